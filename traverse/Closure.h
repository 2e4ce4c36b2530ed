#pragma once

#include <QtGlobal>
#include <optional>

namespace traverse {

// How well the typed calls close: where their walk ends, measured from the
// start, in the traverse's unit. A surveyor reads it before anything else, since
// a mistyped call, a missing call or a bearing in the wrong quadrant shows here
// first.
struct Closure {
    double northError = 0;  // north of the start where the last call ends (south below 0)
    double eastError = 0;   // east of it (west below 0)
    double misclosure = 0;  // from the last corner back to the start
    double perimeter = 0;   // the sum of the typed distances
    bool closes = false;    // the misclosure is below closesBelow
    bool onOneLine = false; // every corner lies on one line through the start
    // N of the precision 1:N, the perimeter over the misclosure rounded down;
    // none when the traverse closes or lies on one line.
    std::optional<qint64> precision;
};

// A misclosure below this many of the traverse's units is no misclosure: the
// traverse closes.
constexpr double closesBelow = 0.005;

} // namespace traverse
