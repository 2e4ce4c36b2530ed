#pragma once

#include "traverse/Adjustment.h"

#include <QString>
#include <optional>

// The point of beginning kept in a call list. It stands on a comment line, so
// that a list that has it still opens where comment lines are all that is
// passed over, and a list without it begins at 0, 0.
namespace reading {

// The largest northing or easting a point of beginning has: more than any
// grid of coordinates gives, and still printed as a survey's numbers.
constexpr double maxCoordinate = 1e9;

// "# point of beginning: N 5000 E 1000", numbers with a point.
QString pointOfBeginningLine(const traverse::Point& start);

// Whether a line of a call list is its point of beginning's, read or not.
bool isPointOfBeginningLine(const QString& line);

// The point of beginning a call list's text names, if it names one whose
// numbers are finite and no larger than maxCoordinate.
std::optional<traverse::Point> pointOfBeginningIn(const QString& callListText);

// Reads "N,E" (as a command line gives it): two numbers with a point, a comma
// between them, each finite and no larger than maxCoordinate.
std::optional<traverse::Point> readPointOfBeginning(const QString& text);

} // namespace reading
