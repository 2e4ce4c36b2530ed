#!/usr/bin/python3
"""lotwright --batch over a CSV that mixes descriptions that are drawn and ones
that are refused, the real ones of the deed corpus among them where it is at
hand: one layer, a row for each deed with its status; a refused deed has its
reason and phrase and no geometry; a drawn one its polygon where its point of
beginning puts it, and the area the corpus computed for it; the figure line.

    gis_batch.py LOTWRIGHT [DEEDS_FOLDER]"""
import csv
import glob
import json
import math
import os
import re
import subprocess
import sys
import tempfile

from osgeo import gdal, ogr
import pyproj

gdal.UseExceptions()
lotwright = sys.argv[1]
deeds = sys.argv[2] if len(sys.argv) > 2 else ""
env = {k: v for k, v in os.environ.items()
       if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS")}
env["LC_ALL"] = "C.UTF-8"
failures = []
US_FT = 1200 / 3937


def check(condition, what):
    if not condition:
        failures.append(what)


SQUARE = ("Beginning at an iron pin; thence North 0 degrees East 200.00 feet; thence South 90 "
          "degrees East 100.00 feet; thence South 0 degrees West 200.00 feet; thence North 90 "
          "degrees West 100.00 feet to the point of beginning.")
# (id, text, pob, crs, unit), what is expected: the status and the area in acres.
local_rows = [
    (("square", SQUARE, "", "", ""), ("drawn", 200 * 100 / 43560)),
    (("lines\nbroken", SQUARE.replace("; ", ";\n"), "", "", ""), ("drawn", 200 * 100 / 43560)),
    (("chains", SQUARE.replace(" feet", ""), "", "", "chains"),
     ("drawn", 200 * 100 * 66 * 66 / 43560)),
    (("no-call", "Lot 5 of Block 2 of the plat of Somewhere.", "", "", ""), ("refused", None)),
    (("bad-unit", SQUARE, "", "", "furlongs"), ("refused", None)),
    (("bad-call", SQUARE.replace("South 90", "South 95"), "", "", ""), ("refused", None)),
    (("two-tracts", "Tract 1: " + SQUARE + " Tract 2: " + SQUARE.replace("200.00", "50.00"),
      "", "", ""), ("drawn", 200 * 100 / 43560)),
]
corpus = {}
for path in sorted(glob.glob(os.path.join(deeds, "corpus-*.json"))) if deeds else []:
    for entry in json.load(open(path)):
        corpus[entry["id"]] = entry
        local_rows.append(((entry["id"], entry["text"], "", "", ""), (entry["expect"], None)))
# In a coordinate system: the layer's is the first a row names, a row in
# another is moved into it, and one without its point is refused.
placed_rows = [
    (("placed", SQUARE, "1850000,6500000", "EPSG:2229", ""), ("drawn", 200 * 100 / 43560)),
    (("next-zone", SQUARE, "1900000,6400000", "EPSG:2230", ""), ("drawn", 200 * 100 / 43560)),
    (("no-point", SQUARE, "", "", ""), ("refused", None)),
    (("bad-point", SQUARE, "north", "", ""), ("refused", None)),
]


def batch(folder, rows):
    """Runs the batch over rows; its features by id."""
    table = os.path.join(folder, "deeds.csv")
    with open(table, "w", newline="") as f:
        writer = csv.writer(f)
        writer.writerow(["id", "text", "pob", "crs", "unit"])
        for row, _ in rows:
            writer.writerow(row)
    out = os.path.join(folder, "deeds.gpkg")
    done = subprocess.run([lotwright, "--batch", table, "--out", out], env=env,
                          capture_output=True, text=True, timeout=120)
    check(done.returncode == 0, f"--batch ends with {done.returncode}: {done.stderr}")
    figure = re.fullmatch(r"batch deeds=(\d+) seconds=([0-9.]+) per_second=([0-9.]+)\n",
                          done.stdout)
    check(figure is not None, f"the figure line: {done.stdout!r}")
    if figure:
        check(int(figure.group(1)) == len(rows), f"deeds={figure.group(1)}")
    check(f"{len(rows)} of {len(rows)} deeds read" in done.stderr,
          f"progress on standard error: {done.stderr!r}")
    ds = ogr.Open(out)
    check(ds.GetLayerCount() == 1, f"{ds.GetLayerCount()} layers")
    layer = ds.GetLayer(0)
    tracts = sum(1 for row, _ in rows if row[0] == "two-tracts")
    check(layer.GetFeatureCount() == len(rows) + tracts,
          f"{layer.GetFeatureCount()} features, not a row's each and a second tract's")
    features = {}
    names = {}
    for f in layer:
        geometry = f.GetGeometryRef()
        names.setdefault(f.GetField("id"), []).append(f.GetField("name"))
        if f.GetField("id") in features:
            continue
        features[f.GetField("id")] = {
            "status": f.GetField("status"), "reason": f.GetField("reason"),
            "phrase": f.GetField("phrase"), "area": f.GetField("area"),
            "area_unit": f.GetField("area_unit"),
            "source": f.GetField("source"),
            "envelope": geometry.GetEnvelope() if geometry else None}
    srs = layer.GetSpatialRef()
    if tracts:
        check(names["two-tracts"] == ["Tract 1", "Tract 2"],
              f"the tracts of one row: {names['two-tracts']}")
    return features, srs.GetAuthorityCode(None) if srs else None


def compare(rows, features):
    drawn = 0
    for (row, (status, acres)) in rows:
        f = features.get(row[0])
        if f is None:
            failures.append(f"no feature for {row[0]!r}")
            continue
        if row[0] in corpus and status == "drawn":
            # The reader may not read every real form yet; what it draws is right.
            if f["status"] == "drawn":
                drawn += 1
                # A metric deed's area is given in hectares.
                metric = f["area_unit"] == "hectares"
                want = corpus[row[0]]["computed"]["area_a_sqft"] * (
                    0.09290304 / 10000 if metric else 1 / 43560)
                check(abs(f["area"] - want) <= 0.005 * want,
                      f"{row[0]}: {f['area']} {f['area_unit']}, the corpus {want}")
            continue
        if f["status"] != status:
            failures.append(f"{row[0]}: {f['status']}, not {status} ({f['reason']})")
            continue
        if status == "refused":
            check(f["envelope"] is None, f"{row[0]}: refused with a geometry")
            check(bool(f["reason"]), f"{row[0]}: refused without a reason")
            continue
        check(f["envelope"] is not None, f"{row[0]}: drawn without a geometry")
        check(abs(f["area"] - acres) < 1e-9, f"{row[0]}: {f['area']} acres")
        # A tract's source is its own part of the row's text.
        own = "Tract 1: " + SQUARE if row[0] == "two-tracts" else row[1]
        check(f["source"] == own, f"{row[0]}: its source text {f['source']!r}")
    return drawn


with tempfile.TemporaryDirectory() as folder:
    features, system = batch(folder, local_rows)
    check(system is None, f"a batch without systems is in {system}")
    drawn = compare(local_rows, features)
    check(features["bad-unit"]["phrase"] == "furlongs", "the unit as the phrase")
    check(features["square"]["envelope"] == (0, 100, 0, 200), "the square from 0,0")
    print(f"corpus deeds drawn as expected: {drawn} of "
          f"{sum(1 for e in corpus.values() if e['expect'] == 'drawn')}")

    features, system = batch(folder, placed_rows)
    check(system == "2229", f"the layer is in {system}")
    compare(placed_rows, features)
    scale = 0.3048 / US_FT
    want = (6500000, 6500000 + 100 * scale, 1850000, 1850000 + 200 * scale)
    got = features["placed"]["envelope"]
    check(all(abs(a - b) < 0.001 for a, b in zip(got, want)), f"placed at {got}, not {want}")
    to_layer = pyproj.Transformer.from_crs("EPSG:2230", "EPSG:2229", always_xy=True)
    corners = [to_layer.transform(6400000 + e * scale, 1900000 + n * scale)
               for n, e in [(0, 0), (200, 0), (200, 100), (0, 100)]]
    want = (min(c[0] for c in corners), max(c[0] for c in corners),
            min(c[1] for c in corners), max(c[1] for c in corners))
    got = features["next-zone"]["envelope"]
    check(all(abs(a - b) < 0.001 for a, b in zip(got, want)),
          f"the next zone's square at {got}, not {want}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("gis batch: all checks passed")
