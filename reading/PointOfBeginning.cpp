/*
 * Writes a traverse's starting point as one comment line of a call list and reads it back, from
 * that line or from a plain "N,E". Both readers pass each number through the same check, and one
 * bad number refuses the whole point.
 */
#include "reading/PointOfBeginning.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace reading {
using namespace traverse;
namespace {

const QString prefix = QStringLiteral("# point of beginning:");

// The limit itself is accepted, on either side of zero.
std::optional<double> finite(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::abs(value) > maxCoordinate)
        return std::nullopt;
    return value + 0.0;
}

} // namespace

QString pointOfBeginningLine(const Point& start) {
    // Fifteen significant digits print a coordinate at the limit without an exponent, with five
    // decimals left.
    return QStringLiteral("%1 N %2 E %3")
        .arg(prefix, QString::number(start.northing, 'g', 15),
             QString::number(start.easting, 'g', 15));
}

// Also true of a line giving longitude and latitude after the same opening; pointOfBeginningIn
// passes over that one, as it needs an "N" there.
bool isPointOfBeginningLine(const QString& line) {
    return line.trimmed().startsWith(prefix);
}

std::optional<Point> pointOfBeginningIn(const QString& callListText) {
    static const QRegularExpression line(
        QStringLiteral("^# point of beginning: N (\\S+) E (\\S+)\\s*$"),
        QRegularExpression::MultilineOption);
    // Only the first line of this form is tried: if its numbers are refused, no later one is read.
    const QRegularExpressionMatch match = line.match(callListText);
    if (!match.hasMatch())
        return std::nullopt;
    const std::optional<double> n = finite(match.captured(1));
    const std::optional<double> e = finite(match.captured(2));
    if (!n || !e)
        return std::nullopt;
    return Point{*n, *e};
}

std::optional<Point> readPointOfBeginning(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<double> n = finite(parts[0]);
    const std::optional<double> e = finite(parts[1]);
    if (!n || !e)
        return std::nullopt;
    return Point{*n, *e};
}

} // namespace reading
