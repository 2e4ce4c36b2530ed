#!/usr/bin/python3
"""lotwright --report as a script uses it: without a display, a platform or a
session bus. Its CSV is read with Python's csv module and checked against the
compass-rule adjustment of the "Sample Traverse Computations" sheet (Scribd
279716815): the corners are where its adjusted latitudes and departures,
added up from the point of beginning, put them; the report prints its
adjusted latitudes, departures and lengths and its area, 1,715,250.0494.
The transit rule's first latitude correction is La Putt's ("Elementary
Surveying"), 2.86.

    report_cli.py LOTWRIGHT"""
import csv
import io
import os
import subprocess
import sys
import tempfile

lotwright = sys.argv[1]
env = {k: v for k, v in os.environ.items()
       if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS")}
env["LC_ALL"] = "C.UTF-8"
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def run(*args):
    done = subprocess.run([lotwright, *args], env=env, capture_output=True, text=True,
                          timeout=60)
    return done.returncode, done.stdout, done.stderr


LOOP = """N 5 30 E 495.85
N 46 2 E 850.62
S 67 38 E 855.45
S 12 25 E 1020.87
S 83 44 W 1117.26
N 55 9 W 660.08
"""
ADJUSTED_LAT = [491.8995, 587.6733, -328.4036, -1000.4252, -125.7134, 374.9694]
ADJUSTED_DEP = [45.7328, 609.1538, 788.0003, 215.8168, -1114.6225, -544.0812]
ADJUSTED_LENGTH = [494.0208, 846.4208, 853.6940, 1023.4390, 1121.6894, 660.7771]

with tempfile.TemporaryDirectory() as folder:
    older = os.path.join(folder, "older.calls")
    with open(older, "w") as f:
        f.write("# Lotwright call list\n" + LOOP)
    kept = os.path.join(folder, "kept.calls")
    with open(kept, "w") as f:
        f.write("# Lotwright call list\n# point of beginning: N 5000 E 1000\n" + LOOP)

    # The CSV, read by a CSV reader; the start from the list's own line.
    status, out, err = run("--report", kept, "--adjust", "compass", "--csv")
    check(status == 0, f"--csv ends with {status}: {err}")
    check(err == "", f"--csv writes to standard error: {err}")
    rows = list(csv.reader(io.StringIO(out)))
    check(rows[0] == ["point", "northing", "easting", "adjusted northing", "adjusted easting"],
          f"heading {rows[0]}")
    check(len(rows) == 1 + 7, f"{len(rows) - 1} points")
    n, e = 5000.0, 1000.0
    for i, row in enumerate(rows[1:]):
        check(row[0] == str(i + 1), f"point {row[0]}")
        if i > 0:
            n += ADJUSTED_LAT[i - 1]
            e += ADJUSTED_DEP[i - 1]
        slack = 0.0001 * max(i, 1) + 1e-9
        check(abs(float(row[3]) - n) <= slack, f"adjusted northing of {i + 1}: {row[3]}, {n:.4f}")
        check(abs(float(row[4]) - e) <= slack, f"adjusted easting of {i + 1}: {row[4]}, {e:.4f}")
    check(rows[1][1:3] == ["5000.0000", "1000.0000"], f"start {rows[1]}")
    check(abs(float(rows[7][1]) - 5016.8171) <= 0.0001, f"record end {rows[7]}")

    # The report: the published adjusted numbers and the area after adjustment.
    status, out, err = run("--report", older, "--adjust", "compass")
    check(status == 0, f"--report ends with {status}: {err}")
    for number in ADJUSTED_LAT + ADJUSTED_DEP + ADJUSTED_LENGTH:
        check(f"{number:.4f}" in out, f"{number:.4f} not in the report")
    check("After adjustment: 39.377 acres, 1,715,250.05 sq ft" in out, "area after adjustment")
    check("Point of beginning: N 0.0000 E 0.0000" in out, "an older list starts at 0, 0")
    check("Beginning at the point of beginning;" in out, "the description")

    # --pob before the list's own; without --adjust no adjusted columns.
    status, out, err = run("--report", kept, "--pob", "100.5,-20", "--csv")
    rows = list(csv.reader(io.StringIO(out)))
    check(status == 0 and rows[1] == ["1", "100.5000", "-20.0000", "", ""], f"--pob {rows[1:2]}")

    status, out, err = run("--report", older, "--adjust", "transit")
    first = [line for line in out.splitlines() if line.startswith("1 ")]
    check(status == 0 and len(first) >= 3, "transit report")
    if len(first) >= 3:
        correction = float(first[2].split()[1])
        check(round(correction, 2) == -2.86, f"transit correction {correction}")

    # What cannot be read ends with a message and no report.
    for args, what in ((["--report", older, "--adjust", "crandall"], "crandall"),
                       (["--report", older, "--pob", "5000"], "5000"),
                       (["--report", os.path.join(folder, "none.calls")], "none.calls"),
                       # Read as the window reads a list: no endless file, no pipe.
                       (["--report", "/dev/zero"], "/dev/zero"),
                       # The report's options without the report start no window.
                       (["--csv"], "--csv"),
                       (["--adjust", "compass"], "--adjust")):
        status, out, err = run(*args)
        check(status == 1 and out == "" and what in err, f"{args}: {status} {out!r} {err!r}")

    # A line that is no call is quoted once, as the window quotes it.
    garbage = os.path.join(folder, "garbage.calls")
    with open(garbage, "w") as f:
        f.write("this is garbage\n")
    status, out, err = run("--report", garbage)
    check(status == 1 and out == "" and '"this is garbage"' in err and '""' not in err,
          f"a line that is no call: {status} {out!r} {err!r}")

    # A list of several outlines: a report for each under its name, each from
    # its own point of beginning, and what the exception takes from its tract.
    tracts = os.path.join(folder, "tracts.calls")
    with open(tracts, "w") as f:
        f.write("# Lotwright call list\n# point of beginning: N 5000 E 1000\n"
                "tract: Parcel A\ntie N 0 E 100\nN 0 E 200\nS 90 E 200\nS 0 W 200\n"
                "N 90 W 200\nexception: Exception 1\ntie N 0 E 250\nN 0 E 50\nS 90 E 50\n"
                "S 0 W 50\nN 90 W 50\n")
    status, out, err = run("--report", tracts)
    check(status == 0 and "Parcel A\n" in out and "Exception 1\n" in out,
          f"a list of outlines: {status} {err!r}")
    check("Point of beginning: N 5150.0000 E 1000.0000" in out,
          f"the exception's point of beginning: {out!r}")
    check("Exception 1 takes 0.057 acres from Parcel A, which leaves 0.861 acres" in out,
          f"the exception's area: {out!r}")
    check(out.count("Calls as typed") == 2, "a report for each outline")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("report command: all checks passed")
