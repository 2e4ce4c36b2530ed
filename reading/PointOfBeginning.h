#pragma once

#include "traverse/Adjustment.h"

#include <QString>
#include <optional>

// The point of beginning kept in a call list. It stands on a comment line, so
// that a list that has it still opens where comment lines are all that is
// passed over, and a list without it begins at 0, 0.
namespace reading {

// "# point of beginning: N 5000 E 1000", numbers with a point.
QString pointOfBeginningLine(const traverse::Point& start);

// The point of beginning a call list's text names, if it names one.
std::optional<traverse::Point> pointOfBeginningIn(const QString& callListText);

// Reads "N,E" (as a command line gives it): two numbers with a point, a comma
// between them.
std::optional<traverse::Point> readPointOfBeginning(const QString& text);

} // namespace reading
