/*
 * Turns a georeference into the comment lines of a call list and reads it back from the list's
 * text. Writer, reader and line test share one set of line openings, so a changed opening changes
 * in all three, but lists already written with the old one are no longer read. Both ways of giving
 * longitude and latitude, a comment line and a plain "LON,LAT", end in the same range check.
 */
#include "reading/GeoreferenceText.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace reading {

using traverse::Georeference;
using traverse::LonLat;
namespace {

const QString systemPrefix = QStringLiteral("# coordinate system: ");
const QString lonLatPrefix = QStringLiteral("# point of beginning: longitude ");
const QString anchorLine = QStringLiteral("# coordinates at: point of commencement");
const QString rotationPrefix = QStringLiteral("# rotation to grid: ");
const QString factorPrefix = QStringLiteral("# combined factor: ");
const QString atPoint = QStringLiteral("at the point");
// The ground's height for the factor at the point, in the system's unit.
const QString elevationPrefix = QStringLiteral("# elevation: ");

// The shortest digits that read back as the same double, so writing and reading a list again does
// not shift a value.
QString number(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

std::optional<double> finite(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value + 0.0;
}

} // namespace

QStringList georeferenceLines(const Georeference& g) {
    QStringList lines;
    // Line ends inside the name become spaces, since the reader takes one line at a time and would
    // lose the rest.
    if (!g.crs.isEmpty())
        lines << systemPrefix + g.crs.simplified();
    if (g.lonLat)
        lines << lonLatPrefix + QStringLiteral("%1 latitude %2")
                                    .arg(number(g.lonLat->longitude), number(g.lonLat->latitude));
    if (g.anchor == Georeference::Anchor::Commencement)
        lines << anchorLine;
    if (g.rotation != 0)
        lines << rotationPrefix + number(g.rotation) + QStringLiteral(" degrees");
    // A factor taken at the point goes before a number: where both are set, only "at the point" is
    // written.
    if (g.factorAtPoint)
        lines << factorPrefix + atPoint;
    else if (g.combinedFactor)
        lines << factorPrefix + number(*g.combinedFactor);
    if (g.elevation != 0)
        lines << elevationPrefix + number(g.elevation);
    return lines;
}

Georeference georeferenceIn(const QString& text) {
    Georeference g;
    static const QRegularExpression lonLat(QStringLiteral("^(\\S+) latitude (\\S+)$"));
    static const QRegularExpression rotation(QStringLiteral("^(\\S+) degrees$"));
    for (QStringView view : QStringView(text).split(QLatin1Char('\n'))) {
        const QString line = view.trimmed().toString();
        if (line.startsWith(systemPrefix)) {
            g.crs = line.mid(systemPrefix.size()).trimmed();
        } else if (line.startsWith(lonLatPrefix)) {
            // "-118.25 latitude 34.05" is joined again as "-118.25,34.05", so that readLonLat
            // checks the ranges.
            const QRegularExpressionMatch m = lonLat.match(line.mid(lonLatPrefix.size()));
            if (m.hasMatch())
                g.lonLat = readLonLat(m.captured(1) + QLatin1Char(',') + m.captured(2));
        } else if (line == anchorLine) {
            g.anchor = Georeference::Anchor::Commencement;
        } else if (line.startsWith(rotationPrefix)) {
            const QRegularExpressionMatch m = rotation.match(line.mid(rotationPrefix.size()));
            // A turn beyond 360 degrees either way is passed over and the rotation stays as it
            // was.
            if (const std::optional<double> value =
                    m.hasMatch() ? finite(m.captured(1)) : std::nullopt;
                value && std::fabs(*value) <= 360)
                g.rotation = *value;
        } else if (line.startsWith(factorPrefix)) {
            const QString rest = line.mid(factorPrefix.size()).trimmed();
            if (rest == atPoint) {
                // Both bounds are exclusive: 0.99996 is taken, 0.5 and 2 are not.
                g.factorAtPoint = true;
            } else if (const std::optional<double> value = finite(rest);
                       value && *value > 0.5 && *value < 2) {
                g.combinedFactor = *value;
            }
        } else if (line.startsWith(elevationPrefix)) {
            if (const std::optional<double> value = finite(line.mid(elevationPrefix.size()));
                value && std::fabs(*value) <= traverse::maxElevation)
                g.elevation = *value;
        }
    }
    return g;
}

// Looks at the opening alone, so a line whose value georeferenceIn cannot read still counts.
bool isGeoreferenceLine(const QString& line) {
    for (const QString& prefix :
         {systemPrefix, lonLatPrefix, anchorLine, rotationPrefix, factorPrefix, elevationPrefix})
        if (line.startsWith(prefix))
            return true;
    return false;
}

// Longitude comes first. Decimal commas make more than two parts, as in "-118,25,34,05", and give
// nothing.
std::optional<LonLat> readLonLat(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<double> lon = finite(parts[0]);
    const std::optional<double> lat = finite(parts[1]);
    if (!lon || !lat || std::fabs(*lon) > 180 || std::fabs(*lat) > 90)
        return std::nullopt;
    return LonLat{*lon, *lat};
}

} // namespace reading
