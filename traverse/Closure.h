#pragma once

#include "traverse/Call.h"

#include <QLocale>
#include <QString>
#include <optional>

namespace traverse {

// How well the typed calls close: where their walk ends, measured from the
// start, in feet. A surveyor reads it before anything else, since a mistyped
// call, a missing call or a bearing in the wrong quadrant shows here first.
struct Closure {
    double northError = 0;    // feet north of the start where the last call ends (south below 0)
    double eastError = 0;     // feet east of it (west below 0)
    double misclosure = 0;    // feet from the last corner back to the start
    double totalDistance = 0; // feet, the sum of the typed distances
    bool closes = false;      // the misclosure is below closesBelowFeet
    bool onOneLine = false;   // every corner lies on one line through the start
    // N of the precision 1:N, the total distance over the misclosure rounded
    // down; none when the traverse closes or lies on one line.
    std::optional<qint64> precision;
};

// A misclosure below this many feet is no misclosure: the traverse closes.
constexpr double closesBelowFeet = 0.005;

// Walks the calls in feet from the start and measures how far the walk ends
// from it.
Closure closureOf(const Calls& calls);

// The bearing of a line that runs north and east by the given amounts (either
// may be negative), in quadrant form with whole seconds: N 55°12'09" W. A line
// due east or due west reads N 90°00'00" E or W.
QString quadrantBearing(double north, double east);

// The read-out of a closure: "0.88 ft  N 55°12'09" W   1:2,792", the misclosure
// with its bearing from the last corner back to the start and the precision,
// or "closes"; "—" in place of the precision when the calls lie on one line.
// Numbers are grouped and pointed as the locale does.
QString closureText(const Closure& closure, const QLocale& locale);

// An area in square inches as whole square feet, grouped as the locale does:
// "43,560 sq ft".
QString squareFeetText(double squareInches, const QLocale& locale);

} // namespace traverse
