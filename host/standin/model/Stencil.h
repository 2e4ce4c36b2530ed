#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

// The stencil file: a JSON text that describes masters.
//
//   {
//     "format": "plandra-stencil", "version": 1,
//     "masters": [
//       { "name": "Bornelle",            unique in the file, any case
//         "kind": "line",                "line" (one-dimensional: placed by its end
//                                        points) or "box" (two-dimensional)
//         "text": "bearing-distance",    optional: "none", "bearing-distance" or "own"
//                                        (the text a client sets on the shape)
//         "layer": "SHEET",              optional: the layer its shapes go on in DXF
//         "style1": "Normal",            optional line style, "style2" fill style
//         "cells": { "EndX": "1", ... }, optional: cell name -> formula
//         "geometry": [ { "type": "MoveTo", "x": "0", "y": "Height*0.5" }, ... ] }
//     ]
//   }
//
// Cells a kind has anyway take their defaults when the file does not name them;
// the cells that a line computes from its end points (PinX, PinY, Width, Angle)
// cannot be given. Any other key, a formula that cannot be read or a file that
// is not of this form is refused with plandra.Error.BadStencil.
namespace model {

enum class ShapeKind { Box, Line, Group, PageSheet };
enum class TextKind { None, BearingDistance, Own };

struct MasterRowDef {
    int type = 0; // a geometry row type (138 MoveTo, 139 LineTo)
    QString x;
    QString y;
};

struct MasterDef {
    QString name;
    ShapeKind kind = ShapeKind::Box;
    TextKind text = TextKind::None;
    QString style1;
    QString style2;
    QString layer;                                  // empty: the layer its kind goes on
    std::vector<std::pair<QString, QString>> cells; // name, formula; in file order
    std::vector<MasterRowDef> geometry;
};

struct StencilDef {
    std::vector<MasterDef> masters;
};

// A layer's name as DXF files keep it: up to 31 capitals, digits and
// underscores; empty for none.
bool isLayerName(const QString& name);

// Largest stencil file the host reads.
constexpr qint64 maxStencilBytes = 1 << 20;

// Reads a stencil file's text. Throws model::Error (plandra.Error.BadStencil)
// naming what is wrong; never anything else.
StencilDef readStencil(const QByteArray& data);

} // namespace model
