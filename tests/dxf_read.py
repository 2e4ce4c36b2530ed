#!/usr/bin/python3
"""Reads a DXF file with ezdxf, as a CAD program would, and prints what it
holds as JSON: the header's units, the audit's errors, and every entity of
the model space with its layer and points (an arc's centre, its radius and
angles; a polyline's bulges; a text's place, height and lines)."""
import json
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
entities = []
for e in doc.modelspace():
    kind = e.dxftype()
    item = {"type": kind, "layer": e.dxf.layer}
    if kind == "LINE":
        item["points"] = [[e.dxf.start.x, e.dxf.start.y], [e.dxf.end.x, e.dxf.end.y]]
    elif kind == "LWPOLYLINE":
        item["points"] = [[x, y] for x, y in e.get_points("xy")]
        item["bulges"] = [b for (b,) in e.get_points("b")]
        item["closed"] = bool(e.closed)
    elif kind == "ARC":
        item["points"] = [[e.dxf.center.x, e.dxf.center.y]]
        item["radius"] = e.dxf.radius
        item["angles"] = [e.dxf.start_angle, e.dxf.end_angle]
    elif kind == "TEXT":
        at = e.dxf.align_point if e.dxf.hasattr("align_point") else e.dxf.insert
        item["points"] = [[at.x, at.y]]
        item["text"] = e.plain_text()
        item["rotation"] = e.dxf.rotation
        item["height"] = e.dxf.height
    elif kind == "MTEXT":
        item["points"] = [[e.dxf.insert.x, e.dxf.insert.y]]
        item["text"] = e.plain_text(split=False)
        item["height"] = e.dxf.char_height
    entities.append(item)
print(json.dumps({
    "version": doc.dxfversion,
    "insunits": doc.header.get("$INSUNITS"),
    "errors": len(auditor.errors),
    "layers": sorted(layer.dxf.name for layer in doc.layers),
    "entities": entities,
}))
