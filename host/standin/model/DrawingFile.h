#pragma once

#include "host/standin/model/Model.h"

#include <QByteArray>
#include <QString>
#include <functional>

// The drawing file: one drawing of the model as a JSON text, whole, so that a
// drawing opened again shows and behaves as it did when it was saved.
//
//   {
//     "format": "plandra-drawing", "version": 2,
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
//             "text": "none" | "bearing-distance" | "own",
//             "caption": "LINE TABLE\n...",  optional: an "own" text's text
//             "layer": "TABLE",             optional: its master's DXF layer
//             "cells": [ { "name": "PinX", "formula": "600", "value": 600 }, ... ],
//             "geometry": [ { "type": 138, "x": { "formula": "0", "value": 0 },
//                             "y": { "formula": "Height*0.5", "value": 0.125 } }, ... ],
//             "members": ["Sheet.2", ...] } ],   a group's members, in their order (left
//                                                out when there are none)
//         "top": ["Sheet.9", ...] } ]       the shapes outside any group, bottom first
//   }
//
// Cells keep their formulas; a value is written only for a cell that keeps
// it: one whose formula is a link to one other cell (only such a cell can be on
// a cycle of references), or one whose formula cannot be computed now; every
// other value is computed again on opening.
// Geometry rows count from 1, the component row is left out. A shape dropped
// from a master is written as what it has that the master's shape does not:
//
//           { "name": "Sheet.7", "master": 0,
//             "style1": ..., "style2": ..., "text": ...,  where not the master's
//             "changed": [ { "name": "BeginX", "formula": "12.5" }, ... ],
//                                   its cells whose formula (or kept value) is its
//                                   own, a formula left out where it is the master's,
//                                   then the cells it has that the master's has not
//             "rows": [ {}, { "x": { "formula": "3" } }, ... ] }
//                                   the master's rows, each what it has of its own;
//                                   or "geometry" whole where its rows are others
//
// and one whose cells are not the master's in their order whole, with "kind",
// "cells" and "geometry". Version 1 files, which write every value and every
// shape whole, open as ever. Lengths are drawing units (inches), angles radians. The page
// sheet's cells hold the paper and the drawing scale. A shape has at least the
// cells its kind has; a line's PinX, PinY, Width and Angle follow from its end
// points as ever.
//
// A file of a later version, or one that is not of this form in every part,
// is refused and changes nothing.
namespace model {

class Application;
class Document;

class DrawingFile {
public:
    static constexpr int version = 2;
    // The most a shape of a drawing takes in its file, as version 1 wrote
    // it: a line with its label and all its cells took about 1.2 KB, a
    // polygon some 100 bytes a corner besides (a segment now takes some 200
    // bytes, a polygon 60 a corner).
    static constexpr qint64 maxBytesPerShape = 4 << 10;
    // Largest drawing file that is read: a full page of such shapes and
    // what a drawing has besides.
    static constexpr qint64 maxBytes = maxShapesPerPage * maxBytesPerShape + (qint64(16) << 20);

    static QByteArray write(Application& app, const Document& drawing);
    // The same in two steps: the drawing is read now, and the function given
    // back writes its text on any thread.
    static std::function<QByteArray()> writer(Application& app, const Document& drawing);

    // Opens the drawing the text describes as a new drawing document in a
    // window of its own, which becomes active. Throws model::Error
    // (errors::BadDrawingFile) saying what is wrong, and then nothing has changed.
    static Document& read(Application& app, const QByteArray& data);
    // The same for the file at path, which must be a regular file: it is
    // opened without blocking, and one larger than maxBytes is not read.
    static Document& readFile(Application& app, const QString& path);

private:
    struct Writing; // DrawingFileWriter.cpp
    struct Reading; // DrawingFile.cpp
};

} // namespace model
