#include "host/standin/model/Label.h"

#include "host/standin/model/Plane.h"

#include <cmath>

namespace model {

namespace {
constexpr double pi = 3.14159265358979323846;
}

QString bearingText(double angle, int quadrant) {
    double east = std::cos(angle);
    double north = std::sin(angle);
    // Rounding noise of a due east or due north line must not pick a quadrant.
    if (std::abs(east) < 1e-12)
        east = 0;
    if (std::abs(north) < 1e-12)
        north = 0;
    const double fromMeridian = std::atan2(std::abs(east), std::abs(north)) * 180.0 / pi;
    const long long seconds = std::llround(fromMeridian * 3600.0);
    bool south = north < 0;
    bool west = east < 0;
    // On an axis one letter is the writer's; the other must be the line's own.
    const auto is = [quadrant](Quadrant q) { return quadrant == static_cast<int>(q); };
    const bool quadrantSouth = is(Quadrant::SouthEast) || is(Quadrant::SouthWest);
    const bool quadrantWest = is(Quadrant::SouthWest) || is(Quadrant::NorthWest);
    if (quadrant >= static_cast<int>(Quadrant::NorthEast) &&
        quadrant <= static_cast<int>(Quadrant::NorthWest)) {
        if (north == 0 && quadrantWest == west)
            south = quadrantSouth;
        else if (east == 0 && quadrantSouth == south)
            west = quadrantWest;
    }
    return QStringLiteral("%1 %2\u00b0%3'%4\" %5")
        .arg(QChar(south ? u'S' : u'N'))
        .arg(seconds / 3600)
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'))
        .arg(QChar(west ? u'W' : u'E'));
}

QString azimuthText(double angle, bool fromSouth) {
    double degrees = 90.0 - angle * 180.0 / pi + (fromSouth ? 180.0 : 0.0);
    long long seconds = std::llround(degrees * 3600.0) % (360LL * 3600);
    if (seconds < 0)
        seconds += 360LL * 3600;
    return QStringLiteral("%1 %2\u00b0%3'%4\"")
        .arg(fromSouth ? QStringLiteral("Az(S)") : QStringLiteral("Az"))
        .arg(seconds / 3600)
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString distanceText(double inches, const LabelUnit& unit) {
    return QString::number(inches / unit.inches, 'f', 2) + wire::label::unitMarkText(unit.mark);
}

QString bearingDistanceText(double angle, double inches, const LabelUnit& unit) {
    const QString direction =
        unit.directions == LabelDirections::Bearings
            ? bearingText(angle, static_cast<int>(unit.quadrant))
            : azimuthText(angle, unit.directions == LabelDirections::AzimuthsFromSouth);
    return direction + u' ' + distanceText(inches, unit);
}

Arc arcOf(double chord, double bow) {
    Arc arc;
    if (chord <= 0)
        return arc;
    const ArcCircle circle = arcThrough({0, 0}, {chord, 0}, bow);
    arc.radius = circle.radius;
    arc.delta = std::abs(circle.sweep);
    arc.length = arc.radius * arc.delta;
    return arc;
}

QString arcText(double chord, double bow, const LabelUnit& unit) {
    const Arc arc = arcOf(chord, bow);
    const long long seconds = std::llround(arc.delta * 180.0 / pi * 3600.0);
    return QStringLiteral("R=%1 L=%2 \u0394=%3\u00b0%4'%5\"")
        .arg(distanceText(arc.radius, unit), distanceText(arc.length, unit))
        .arg(seconds / 3600)
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString closingLineText(double inches, const LabelUnit& unit) {
    // Too short to read in hundredths of its unit, it says nothing rather than
    // "closure 0.00'" over the first call's label.
    if (QString::number(inches / unit.inches, 'f', 2) == QLatin1String("0.00"))
        return QString();
    return QStringLiteral("closure ") + distanceText(inches, unit);
}

} // namespace model
