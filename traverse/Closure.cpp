#include "traverse/Closure.h"

#include "texts/Texts.h"
#include "traverse/TraverseMath.h"

#include <cmath>

namespace traverse {
namespace {

constexpr double degreesPerRadian = 180.0 / 3.14159265358979323846;
constexpr double squareInchesPerSquareFoot = inchesPerFoot * inchesPerFoot;

// The locale's digit grouping, also where the locale leaves it out by default
// (the C locale): a precision of 1:27915 is read as 1:27,915.
QLocale grouping(const QLocale& locale) {
    QLocale grouped = locale;
    grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouped;
}

} // namespace

Closure closureOf(const Calls& calls) {
    Closure closure;
    const int count = static_cast<int>(calls.size());
    if (count == 0) {
        closure.closes = true;
        closure.onOneLine = true;
        return closure;
    }
    // The walk of the drawing, in feet rather than inches.
    Walk walk;
    walk.cornerX.fill(0.0, count + 1);
    walk.cornerY.fill(0.0, count + 1);
    bool zeroLength = false;
    for (int i = 1; i <= count; ++i) {
        const Call& call = calls[i - 1];
        const double angle =
            bearingAngle(call.northSouth, call.westEast, call.degrees, call.minutes, call.seconds);
        nextCorner(walk, i, angle, call.distance, zeroLength);
        closure.totalDistance += call.distance;
    }
    closure.eastError = walk.cornerX[count];
    closure.northError = walk.cornerY[count];
    closure.misclosure = std::hypot(closure.eastError, closure.northError);
    closure.closes = closure.misclosure < closesBelowFeet;

    // On one line through the start when no corner lies off the line to the
    // corner farthest from it: one call, or calls that double back.
    int farthest = 0;
    double reach = 0;
    for (int i = 1; i <= count; ++i) {
        const double r = std::hypot(walk.cornerX[i], walk.cornerY[i]);
        if (r > reach) {
            reach = r;
            farthest = i;
        }
    }
    closure.onOneLine = true;
    if (reach >= closesBelowFeet) {
        const double fx = walk.cornerX[farthest] / reach;
        const double fy = walk.cornerY[farthest] / reach;
        for (int i = 1; i <= count && closure.onOneLine; ++i) {
            const double off = std::fabs(walk.cornerX[i] * fy - walk.cornerY[i] * fx);
            if (off >= closesBelowFeet)
                closure.onOneLine = false;
        }
    }

    if (!closure.closes && !closure.onOneLine) {
        // Rounded down, but a ratio that is a whole number up to the rounding
        // of the walk stays that number.
        const double ratio = closure.totalDistance / closure.misclosure;
        closure.precision = static_cast<qint64>(std::floor(ratio * (1 + 1e-9)));
    }
    return closure;
}

QString quadrantBearing(double north, double east) {
    const double length = std::hypot(north, east);
    // Rounding noise across a meridian or the east-west line picks no quadrant.
    if (std::fabs(north) <= 1e-12 * length)
        north = 0;
    if (std::fabs(east) <= 1e-12 * length)
        east = 0;
    const double fromMeridian = std::atan2(std::fabs(east), std::fabs(north)) * degreesPerRadian;
    const long long seconds = std::llround(fromMeridian * 3600.0);
    const QString ns = texts::direction(north < 0 ? texts::Direction::S : texts::Direction::N);
    const QString we = texts::direction(east < 0 ? texts::Direction::W : texts::Direction::E);
    return QStringLiteral("%1 %2\u00b0%3'%4\" %5")
        .arg(ns)
        .arg(seconds / 3600)
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'))
        .arg(we);
}

QString closureText(const Closure& closure, const QLocale& locale) {
    using texts::Caption;
    if (closure.closes && !closure.onOneLine)
        return texts::caption(Caption::Closes);
    const QLocale grouped = grouping(locale);
    QString text =
        texts::caption(Caption::Misclosure).arg(grouped.toString(closure.misclosure, 'f', 2));
    if (!closure.closes) {
        // The line that would close the traverse: from the last corner back to the start.
        text += QStringLiteral("  ") + quadrantBearing(-closure.northError, -closure.eastError);
    }
    text += QStringLiteral("   ");
    if (closure.precision)
        text += texts::caption(Caption::Precision).arg(grouped.toString(*closure.precision));
    else
        text += texts::caption(Caption::NoRatio);
    return text;
}

QString squareFeetText(double squareInches, const QLocale& locale) {
    const double squareFeet = std::fabs(squareInches) / squareInchesPerSquareFoot;
    const QString number = std::isfinite(squareFeet)
                               ? grouping(locale).toString(std::llround(squareFeet))
                               : locale.toString(squareFeet);
    return texts::caption(texts::Caption::SquareFeet).arg(number);
}

} // namespace traverse
