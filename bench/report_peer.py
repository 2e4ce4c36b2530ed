#!/usr/bin/python3
"""The report's floor: a call list of straight calls in feet and bearings
walked, adjusted by the compass rule, its area taken and its corners written
as CSV, as `lotwright --report F --adjust compass --csv` does.

    report_peer.py FILE
"""
import math
import sys

from shapely.geometry import Polygon


def main():
    courses = []
    with open(sys.argv[1], encoding="utf-8") as calls:
        for line in calls:
            fields = line.split()
            if not fields or fields[0].startswith("#"):
                continue
            ns, deg, minutes, sec, we, dist = fields
            angle = math.radians(float(deg) + float(minutes) / 60 + float(sec) / 3600)
            length = float(dist)
            lat = length * math.cos(angle) * (1 if ns == "N" else -1)
            dep = length * math.sin(angle) * (1 if we == "E" else -1)
            courses.append((lat, dep, length))
    perimeter = sum(c[2] for c in courses)
    miss_n = sum(c[0] for c in courses)
    miss_e = sum(c[1] for c in courses)
    n = e = an = ae = 0.0
    rows = [(n, e, an, ae)]
    for lat, dep, length in courses:
        n += lat
        e += dep
        an += lat - miss_n * length / perimeter
        ae += dep - miss_e * length / perimeter
        rows.append((n, e, an, ae))
    area = Polygon([(r[1], r[0]) for r in rows[:-1]]).area
    adjusted = Polygon([(r[3], r[2]) for r in rows[:-1]]).area

    def number(v):
        return "%.4f" % (0.0 if abs(v) < 0.00005 else v)

    out = ["point,northing,easting,adjusted northing,adjusted easting"]
    for i, r in enumerate(rows):
        out.append("%d,%s" % (i + 1, ",".join(number(v) for v in r)))
    sys.stdout.write("\n".join(out) + "\n")
    sys.stderr.write("area %.4f adjusted %.4f\n" % (area, adjusted))


if __name__ == "__main__":
    main()
