#!/usr/bin/python3
"""lotwright --export as a script uses it, each file read back with GDAL's own
Python bindings and its corners compared with where PROJ (pyproj) puts the
corners of the walk: 1e-7 degrees in longitude and latitude, 0.001 ft in grid
units. The walk's corners come from lotwright --report --csv, from 0,0; the
grid's from them by the test's own rotation and scale, and PROJ's
transformation of those.

    gis_export.py LOTWRIGHT"""
import csv
import io
import math
import os
import subprocess
import sys
import tempfile

from osgeo import gdal, ogr
import pyproj

gdal.UseExceptions()
lotwright = sys.argv[1]
env = {k: v for k, v in os.environ.items()
       if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS")}
env["LC_ALL"] = "C.UTF-8"
failures = []
US_FT = 1200 / 3937  # metres
FT = 0.3048


def check(condition, what):
    if not condition:
        failures.append(what)


def run(*args):
    done = subprocess.run([lotwright, *args], env=env, capture_output=True, text=True,
                          timeout=120)
    return done.returncode, done.stdout, done.stderr


# A lot with a tie from a monument and a curve, in feet, and one that closes.
LOT = """# Lotwright call list, version 2
tie N 10 0 0 E 300
N 0 0 0 E 100
curve right R=50 \u0394=90\u00b00'0"
S 90 0 0 E 100
S 0 0 0 E 150
N 90 0 0 W 150
"""
TIE = (300 * math.cos(math.radians(10)), 300 * math.sin(math.radians(10)))  # north, east
START = (1850000.0, 6500000.0)  # northing, easting in EPSG:2229, US survey feet
to_lonlat = pyproj.Transformer.from_crs("EPSG:2229", "EPSG:4326", always_xy=True)
to_grid = pyproj.Transformer.from_crs("EPSG:4326", "EPSG:2229", always_xy=True)


def walked(path):
    """The walk's corners in feet from the point of beginning, as the report gives them."""
    status, out, err = run("--report", path, "--csv", "--pob", "0,0")
    check(status == 0, f"--report --csv ends with {status}: {err}")
    points = [(float(r[1]), float(r[2])) for r in list(csv.reader(io.StringIO(out)))[1:]]
    # The last corner of a traverse that closes is the first again.
    return points[:-1] if points and points[-1] == points[0] else points


def on_grid(corners, start, factor=1.0, rotation=0.0, offset=(0.0, 0.0)):
    """Ground feet from the point of beginning to the grid's US survey feet: turned
    clockwise by rotation degrees, scaled by factor, from start."""
    t = math.radians(rotation)
    s = factor * FT / US_FT
    out = []
    for n, e in corners:
        n, e = n + offset[0], e + offset[1]
        out.append((start[0] + s * (-e * math.sin(t) + n * math.cos(t)),
                    start[1] + s * (e * math.cos(t) + n * math.sin(t))))
    return out


def layer_points(path, layer_name=None, kind=None):
    ds = ogr.Open(path)  # kept while its layer is read
    layer = ds.GetLayerByName(layer_name) if layer_name else ds.GetLayer(0)
    points = []
    for f in layer:
        if kind and f.GetField("kind") != kind:
            continue
        g = f.GetGeometryRef()
        points.append((f.GetField("number"), g.GetX(), g.GetY()))
    return sorted(points)


def close_to(got, want, tolerance, what):
    check(len(got) == len(want), f"{what}: {len(got)} points, not {len(want)}")
    for i, (g, w) in enumerate(zip(got, want)):
        if abs(g[0] - w[0]) > tolerance or abs(g[1] - w[1]) > tolerance:
            failures.append(f"{what}: point {i + 1} at {g}, not {w}")


with tempfile.TemporaryDirectory() as folder:
    lot = os.path.join(folder, "lot.calls")
    with open(lot, "w") as f:
        f.write(LOT)
    corners = walked(lot)
    check(len(corners) == 5, f"the walk has {len(corners)} corners")
    pob = f"{START[0]},{START[1]}"

    # GeoPackage in the state plane zone: corners on the grid, the curve a curve.
    gpkg = os.path.join(folder, "lot.gpkg")
    status, out, err = run("--export", gpkg, "--crs", "EPSG:2229", "--pob", pob, lot)
    check(status == 0, f"--export gpkg ends with {status}: {err}")
    grid = on_grid(corners, START)
    got = [(y, x) for _, x, y in layer_points(gpkg, "corners")]
    close_to(got, grid, 0.001, "GeoPackage corners")
    ds = ogr.Open(gpkg)
    parcels = ds.GetLayerByName("parcels")
    check(parcels.GetSpatialRef().GetAuthorityCode(None) == "2229", "the GeoPackage's system")
    parcel = parcels.GetNextFeature()
    geometry = parcel.GetGeometryRef()
    check(geometry.GetGeometryType() == ogr.wkbCurvePolygon,
          f"the parcel is a {geometry.GetGeometryName()}, not a curve polygon")
    ring = geometry.GetGeometryRef(0)
    kinds = [ring.GetGeometryRef(i).GetGeometryName() for i in range(ring.GetGeometryCount())]
    check("CIRCULARSTRING" in kinds, f"the ring's parts are {kinds}")
    # The curve polygon's area (arc included) against the walk's, in grid units.
    square = math.pi * 50 * 50 / 4  # the quarter circle's
    walked_area = 150 * 150 - (50 * 50 - square)
    check(abs(geometry.GetArea() - walked_area * (FT / US_FT) ** 2) < 0.01,
          f"the curve polygon's area {geometry.GetArea()}")
    check(abs(parcel.GetField("area") - walked_area / 43560) < 1e-6,
          f"the area attribute {parcel.GetField('area')}")
    check(parcel.GetField("area_unit") == "acres", "the area's unit")
    check(parcel.GetField("unit") == "feet", "the traverse's unit")
    check(parcel.GetField("precision") == "closes", f"closure {parcel.GetField('precision')}")
    check("tie N 10 0 0 E 300" in parcel.GetField("source"), "the source text")
    ties = ds.GetLayerByName("ties")
    tie_feature = ties.GetNextFeature()
    tie = tie_feature.GetGeometryRef()
    tie_start = tie.GetPoint_2D(0) if tie.GetGeometryName() == "LINESTRING" else \
        tie.GetGeometryRef(0).GetPoint_2D(0)
    want = on_grid([(-TIE[0], -TIE[1])], START)[0]
    check(abs(tie_start[0] - want[1]) < 0.001 and abs(tie_start[1] - want[0]) < 0.001,
          f"the tie starts at {tie_start}, not {want}")

    # GeoJSON: longitude and latitude on WGS 84, where PROJ puts the grid's corners.
    geojson = os.path.join(folder, "lot.geojson")
    status, out, err = run("--export", geojson, "--crs", "EPSG:2229", "--pob", pob, lot)
    check(status == 0, f"--export geojson ends with {status}: {err}")
    want = [to_lonlat.transform(e, n)[::-1] for n, e in grid]
    got = [(y, x) for _, x, y in layer_points(geojson, kind="corner")]
    close_to(got, want, 1e-7, "GeoJSON corners")
    # The curve as chords, each vertex on the arc.
    ds = ogr.Open(geojson)
    for f in ds.GetLayer(0):
        if f.GetField("kind") != "parcel":
            continue
        ring = f.GetGeometryRef().GetGeometryRef(0)
        arc = []
        for i in range(ring.GetPointCount()):
            e, n = to_grid.transform(ring.GetX(i), ring.GetY(i))
            local = ((n - START[0]) * US_FT / FT, (e - START[1]) * US_FT / FT)
            if 100 + 1e-6 < local[0] < 150 - 1e-6 and 1e-6 < local[1] < 50 - 1e-6:
                arc.append(local)
        check(len(arc) > 5, f"the curve is {len(arc)} points between its ends")
        for n, e in arc:
            r = math.hypot(n - 100, e - 50)
            check(abs(r - 50) < 0.001, f"a GeoJSON vertex stands {r} ft from the curve's centre")
        # No chord farther off the arc than the tolerance, 0.01 (of US survey
        # feet), and the nine decimals of a degree GeoJSON keeps (0.00036 ft).
        for (n1, e1), (n2, e2) in zip(arc, arc[1:]):
            r = math.hypot((n1 + n2) / 2 - 100, (e1 + e2) / 2 - 50)
            check(50 - r <= 0.01 * US_FT / FT + 0.0004, f"a chord stands {50 - r} ft off the arc")

    # Rotated by the basis of bearings and scaled by the projection's factor at the point.
    status, out, err = run("--export", geojson, "--crs", "EPSG:2229", "--pob", pob,
                           "--rotate", "0.75", "--factor", "point", lot)
    check(status == 0, f"--export with --factor point ends with {status}: {err}")
    lon, lat = pyproj.Transformer.from_crs("EPSG:2229", "EPSG:4269", always_xy=True).transform(
        START[1], START[0])
    k = pyproj.Proj("EPSG:2229").get_factors(lon, lat).meridional_scale
    check(abs(k - 1) > 1e-6, f"the factor {k} tells nothing")
    want = [to_lonlat.transform(e, n)[::-1]
            for n, e in on_grid(corners, START, factor=k, rotation=0.75)]
    got = [(y, x) for _, x, y in layer_points(geojson, kind="corner")]
    close_to(got, want, 1e-7, "rotated and scaled GeoJSON corners")
    # With the ground 5,000 US ft above the ellipsoid: the scale factor times
    # the elevation factor R / (R + h), R the GRS 80 ellipsoid's mean radius
    # of curvature at the point's latitude; in grid feet, where leaving it out
    # moves the corners by some hundredths.
    heights = os.path.join(folder, "heights.shp")
    status, out, err = run("--export", heights, "--crs", "EPSG:2229", "--pob", pob,
                           "--factor", "point", "--elevation", "5000", lot)
    check(status == 0, f"--export with --elevation ends with {status}: {err}")
    grs80 = pyproj.Geod(ellps="GRS80")
    e2 = 1 - grs80.b ** 2 / grs80.a ** 2
    w = 1 - e2 * math.sin(math.radians(lat)) ** 2
    radius = math.sqrt(grs80.a * (1 - e2) / w ** 1.5 * grs80.a / math.sqrt(w))
    elevation = radius / (radius + 5000 * 1200 / 3937)
    got = [(y, x) for _, x, y in layer_points(os.path.join(folder, "heights_corners.shp"))]
    close_to(got, on_grid(corners, START, factor=k * elevation), 0.001,
             "Shapefile corners scaled by the combined factor with the elevation")
    apart = max(math.hypot(a[0] - b[0], a[1] - b[1])
                for a, b in zip(on_grid(corners, START, factor=k * elevation),
                                on_grid(corners, START, factor=k)))
    check(apart > 0.005, f"the elevation factor moves no corner: {apart}")
    status, out, err = run("--export", geojson, "--crs", "EPSG:2229", "--pob", pob,
                           "--factor", "point", "--elevation", "99999", lot)
    check(status == 1 and "99999" in err, f"an elevation above all ground: {status} {err!r}")
    # The basis of bearings as a line's bearing in the deed and on the grid:
    # N 89 59 W (azimuth 270 01) is N 89 58 12 W (270 01 48), 48" clockwise.
    status, out, err = run("--export", geojson, "--crs", "EPSG:2229", "--pob", pob,
                           "--basis", "N 89 59 0 W=N 89 58 12 W", lot)
    check(status == 0, f"--export with --basis ends with {status}: {err}")
    want = [to_lonlat.transform(e, n)[::-1]
            for n, e in on_grid(corners, START, rotation=48 / 3600)]
    got = [(y, x) for _, x, y in layer_points(geojson, kind="corner")]
    close_to(got, want, 1e-7, "GeoJSON corners turned by the basis of bearings")
    # An entered factor.
    shp = os.path.join(folder, "lot.shp")
    status, out, err = run("--export", shp, "--crs", "EPSG:2229", "--pob", pob,
                           "--factor", "0.9999", lot)
    check(status == 0, f"--export shp ends with {status}: {err}")
    got = [(y, x) for _, x, y in layer_points(os.path.join(folder, "lot_corners.shp"))]
    close_to(got, on_grid(corners, START, factor=0.9999), 0.001, "Shapefile corners")
    shp_ds = ogr.Open(shp)
    check(shp_ds.GetLayer(0).GetFeatureCount() == 1, "the Shapefile's parcel")

    # The point of beginning as longitude and latitude.
    at = (-118.2, 34.07)
    kml = os.path.join(folder, "lot.kml")
    status, out, err = run("--export", kml, "--crs", "EPSG:2229", "--pob-lonlat",
                           f"{at[0]},{at[1]}", lot)
    check(status == 0, f"--export kml ends with {status}: {err}")
    e0, n0 = to_grid.transform(*at)
    want = [to_lonlat.transform(e, n)[::-1] for n, e in on_grid(corners, (n0, e0))]
    got = [(y, x) for _, x, y in layer_points(kml, "corners")]
    close_to(got, want, 1e-7, "KML corners")
    check(abs(got[0][0] - at[1]) < 1e-9 and abs(got[0][1] - at[0]) < 1e-9,
          f"the point of beginning at {got[0]}")

    # The point given is the monument's: the parcel lies the tie away from it.
    dxf = os.path.join(folder, "lot.dxf")
    status, out, err = run("--export", dxf, "--crs", "EPSG:2229", "--pob", pob,
                           "--at-commencement", lot)
    check(status == 0, f"--export dxf ends with {status}: {err}")
    ds = ogr.Open(dxf)
    points = [(f.GetGeometryRef().GetY(), f.GetGeometryRef().GetX())
              for f in ds.GetLayer(0) if f.GetField("Layer") == "CORNERS"]
    close_to(points, on_grid(corners, START, offset=TIE), 0.001, "DXF corners")
    # Its unit is the grid's: US survey feet, as a CAD program reads it.
    import ezdxf
    check(ezdxf.readfile(dxf).header["$INSUNITS"] == 21, "the DXF's $INSUNITS")

    # Kept in the call list: the system, the point, the rotation and the factor.
    kept = os.path.join(folder, "kept.calls")
    with open(kept, "w") as f:
        f.write(LOT.replace("version 2\n", "version 2\n# point of beginning: N 1850000 "
                            "E 6500000\n# coordinate system: EPSG:2229\n# rotation to grid: "
                            "0.75 degrees\n# combined factor: 0.9999\n"))
    status, out, err = run("--export", gpkg, kept)
    check(status == 0, f"--export of the kept list ends with {status}: {err}")
    got = [(y, x) for _, x, y in layer_points(gpkg, "corners")]
    close_to(got, on_grid(corners, START, factor=0.9999, rotation=0.75), 0.001,
             "corners from the list's own lines")

    # A name out of PROJ's database.
    status, out, err = run("--export", gpkg, "--crs", "NAD83 / California zone 5 (ftUS)",
                           "--pob", pob, lot)
    check(status == 0, f"--crs by name ends with {status}: {err}")
    got = [(y, x) for _, x, y in layer_points(gpkg, "corners")]
    close_to(got, grid, 0.001, "corners in the system named")

    # Two tracts tied to one monument: each where its ties put it from the
    # point given, and how they meet.
    tracts = os.path.join(folder, "tracts.txt")
    with open(tracts, "w") as f:
        f.write("TRACT 1: Commencing at the southwest corner of Section 12; thence North 0 "
                "degrees East 100.00 feet to the point of beginning; thence North 0 degrees East "
                "100.00 feet; thence South 90 degrees East 100.00 feet; thence South 0 degrees "
                "West 100.00 feet; thence North 90 degrees West 100.00 feet to the point of "
                "beginning.\nTRACT 2: Commencing at the southwest corner of Section 12; thence "
                "South 90 degrees East 90.00 feet to the point of beginning; thence North 0 "
                "degrees East 150.00 feet; thence South 90 degrees East 100.00 feet; thence "
                "South 0 degrees West 150.00 feet; thence North 90 degrees West 100.00 feet to "
                "the point of beginning; LESS AND EXCEPT the following: Commencing at said "
                "corner; thence South 90 degrees East 100.00 feet to the point of beginning; "
                "thence North 0 degrees East 20.00 feet; thence South 90 degrees East 20.00 "
                "feet; thence South 0 degrees West 20.00 feet; thence North 90 degrees West "
                "20.00 feet to the point of beginning.\n")
    walks = {"Tract 1": [(100, 0), (200, 0), (200, 100), (100, 100)],
             "Tract 2": [(0, 90), (150, 90), (150, 190), (0, 190)],
             "Exception 1": [(0, 100), (20, 100), (20, 120), (0, 120)]}
    for at_commencement, shift in ((True, (0, 0)), (False, (-100, 0))):
        args = ["--export", geojson, "--crs", "EPSG:2229", "--pob", pob, tracts]
        if at_commencement:
            args.insert(-1, "--at-commencement")
        status, out, err = run(*args)
        check(status == 0, f"--export of two tracts ends with {status}: {err}")
        check("Tract 2 overlaps Tract 1 by 500.0 sq ft" in out, f"the overlap: {out!r}")
        check("Exception 1 takes 0.009 acres from Tract 2, which leaves 0.335 acres" in out,
              f"the exception: {out!r}")
        ds = ogr.Open(geojson)
        got = {}
        for f in ds.GetLayer(0):
            if f.GetField("kind") == "corner":
                g = f.GetGeometryRef()
                got.setdefault(f.GetField("name"), []).append((f.GetField("number"), g.GetY(), g.GetX()))
            elif f.GetField("kind") == "parcel":
                got.setdefault("outline " + f.GetField("name"), f.GetField("outline"))
                if f.GetField("name") == "Tract 2":
                    check(abs(f.GetField("net_area") - (15000 - 400) / 43560) < 1e-9,
                          f"Tract 2's net area {f.GetField('net_area')}")
        for name, walk in walks.items():
            want = [to_lonlat.transform(e, n)[::-1]
                    for n, e in on_grid(walk, START, offset=shift)]
            close_to([(y, x) for _, y, x in sorted(got.get(name, []))], want, 1e-7,
                     f"{name}'s corners, at commencement {at_commencement}")
        check(got.get("outline Exception 1") == "exception", "the exception is one")

    # The report of the description: a report for each outline, each from its
    # own point of beginning, and how they meet.
    status, out, err = run("--report", tracts, "--csv", "--pob", "1000,2000")
    check(status == 0, f"--report of the tracts ends with {status}: {err}")
    rows = list(csv.reader(io.StringIO(out)))
    check(rows[0][:4] == ["outline", "point", "northing", "easting"], f"the heading {rows[0]}")
    for name, walk in walks.items():
        got = [(float(r[2]), float(r[3])) for r in rows[1:] if r[0] == name][:4]
        want = [(1000 + n - 100, 2000 + e) for n, e in walk]
        close_to(got, want, 1e-4, f"{name} in the report's coordinates")
    status, out, err = run("--report", tracts)
    check(status == 0 and out.startswith("Tract 1\n") and "\nTract 2\n" in out and
          "\nException 1\n" in out, f"the reports under their names: {out[:200]!r}")
    check("Tract 2 overlaps Tract 1 by 500.0 sq ft" in out, "the report says how they meet")

    # What is refused, and says why.
    for args, words in [
        (("--export", geojson, lot), "GeoJSON and KML"),
        (("--export", gpkg, "--crs", "EPSG:999999", lot), "EPSG:999999"),
        (("--export", gpkg, "--crs", "EPSG:4326", lot), "not a projected"),
        (("--export", gpkg, "--crs", "UTM zone 33N", lot), "names several coordinate systems: "),
        (("--export", gpkg, "--factor", "0", lot), "combined factor"),
        (("--export", gpkg, "--pob", pob, "--pob-lonlat", "1,2", lot), "not both"),
        (("--export", os.path.join(folder, "lot.txt"), lot), "GIS file"),
        (("--export", gpkg, "--tolerance", "-1", lot), "chord tolerance"),
        (("--export", gpkg, "--basis", "N 89 W", lot), "basis of bearings"),
        (("--rotate", "1"), "--rotate is read only with --export"),
        (("--crs", "EPSG:2229"), "--crs is read only with --export"),
        (("--out", gpkg), "--batch and --out go together"),
        (("--export", gpkg, "--basis", "N 1 E=N 2 E", "--rotate", "1", lot), "basis of bearings"),
    ]:
        status, out, err = run(*args)
        check(status == 1 and words in err, f"{args}: {status}, {err!r}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("gis export: all checks passed")
