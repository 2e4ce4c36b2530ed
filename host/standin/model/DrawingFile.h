#pragma once

#include <QByteArray>
#include <QString>

// The drawing file: one drawing of the model as a JSON text, whole, so that a
// drawing opened again shows and behaves as it did when it was saved.
//
//   {
//     "format": "plandra-drawing", "version": 1,
//     "masters": [                          the masters the drawing's shapes come from,
//       { "name": "Bornelle",               which become the drawing's own when it is opened
//         "shape": { "kind": ..., "style1": ..., "style2": ..., "text": ...,
//                    "cells": [...], "geometry": [...] } } ],
//     "pages": [
//       { "name": "Page-1",
//         "sheet": [ { "name": "PageWidth", "formula": "13200", "value": 13200 }, ... ],
//         "nextSheet": 12,                  the number the next shape's name takes
//         "shapes": [                       every shape, in the order they were made
//           { "name": "Sheet.1",
//             "kind": "box" | "line" | "group",
//             "master": 0 | null,           an index into "masters"
//             "style1": "Normal", "style2": "None",   line and fill style
//             "text": "none" | "bearing-distance",
//             "cells": [ { "name": "PinX", "formula": "600", "value": 600 }, ... ],
//             "geometry": [ { "type": 138, "x": { "formula": "0", "value": 0 },
//                             "y": { "formula": "Height*0.5", "value": 0.125 } }, ... ],
//             "members": ["Sheet.2", ...] } ],   a group's members, in their order
//         "top": ["Sheet.9", ...] } ]       the shapes outside any group, bottom first
//   }
//
// Cells keep their formulas and their last values (a cell on a cycle of
// references keeps its value); geometry rows count from 1, the component row
// is left out. Lengths are drawing units (inches), angles radians. The page
// sheet's cells hold the paper and the drawing scale. A shape has at least the
// cells its kind has; a line's PinX, PinY, Width and Angle follow from its end
// points as ever.
//
// A file of a later version, or one that is not of this form in every part,
// is refused and changes nothing.
namespace model {

class Application;
class Document;

namespace errors {
inline const QString BadDrawingFile = QStringLiteral("plandra.Error.BadDrawingFile");
}

class DrawingFile {
public:
    static constexpr int version = 1;
    // Largest drawing file that is read.
    static constexpr qint64 maxBytes = qint64(64) << 20;

    static QByteArray Write(Application& app, const Document& drawing);

    // Opens the drawing the text describes as a new drawing document in a
    // window of its own, which becomes active. Throws model::Error
    // (errors::BadDrawingFile) saying what is wrong, and then nothing has changed.
    static Document& Read(Application& app, const QByteArray& data);

private:
    struct Impl;
};

} // namespace model
