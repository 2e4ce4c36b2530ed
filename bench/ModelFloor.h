#pragma once

#include "traverse/OutlinePlan.h"

#include <QString>

namespace bench {

// What the host's own work for one Apply costs: the operations an Apply makes,
// in its order and with its values, called on the stand-in's model library in
// this process, with no bus and no window. Nanoseconds; -1 when the model
// refused (why then says so).
double modelFloorNs(const traverse::OutlinePlan& plan, const QString& stencilFolder, QString* why);

// The same shapes made, then their step undone and redone on the model.
struct UndoFigures {
    double makeNs = 0, undoNs = 0, redoNs = 0;
};
bool modelUndo(const traverse::OutlinePlan& plan, const QString& stencilFolder, UndoFigures* out,
               QString* why);

// The same shapes made, their drawing written as its file (saveMainNs the
// part that reads the drawing, on the caller's thread; saveNs the whole) and
// that file opened in a model of its own.
struct FileFigures {
    double makeNs = 0, saveMainNs = 0, saveNs = 0, openNs = 0;
    qint64 bytes = 0;
};
bool modelFile(const traverse::OutlinePlan& plan, const QString& stencilFolder, FileFigures* out,
               QString* why);

} // namespace bench
