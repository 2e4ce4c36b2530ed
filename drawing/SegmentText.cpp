#include "drawing/SegmentText.h"

#include "drawing/LabelCodes.h"
#include "traverse/AngleFormat.h"

#include <cmath>
#include <iterator>

namespace drawing::segmentText {
namespace {
constexpr double pi = 3.14159265358979323846;

// Degrees, minutes and whole seconds, an azimuth marked: Az 45°00'00".
const traverse::AngleFormat angleFormat =
    traverse::AngleFormat().wholeSeconds().inForm(traverse::AngleFormat::Form::MarkedAzimuth);

traverse::AngleParts ofSeconds(long long seconds) {
    return {0, 0, static_cast<double>(seconds)};
}

} // namespace

QString direction(double angle, const traverse::CallForm& form) {
    if (form.azimuths()) {
        const bool fromSouth = form.directions == traverse::Bearing::Kind::SouthAzimuth;
        const double degrees = 90.0 - angle * 180.0 / pi + (fromSouth ? 180.0 : 0.0);
        long long seconds = std::llround(degrees * 3600.0) % (360LL * 3600);
        if (seconds < 0)
            seconds += 360LL * 3600;
        return angleFormat.bearing(traverse::Bearing::azimuth(
            ofSeconds(seconds),
            fromSouth ? traverse::Bearing::Kind::SouthAzimuth : traverse::Bearing::Kind::Azimuth));
    }
    double east = std::cos(angle);
    double north = std::sin(angle);
    if (std::abs(east) < 1e-12)
        east = 0;
    if (std::abs(north) < 1e-12)
        north = 0;
    const double fromMeridian = std::atan2(std::abs(east), std::abs(north)) * 180.0 / pi;
    using texts::Direction;
    return angleFormat.bearing(traverse::Bearing::quadrant(
        north < 0 ? Direction::S : Direction::N, ofSeconds(std::llround(fromMeridian * 3600.0)),
        east < 0 ? Direction::W : Direction::E));
}

QString distance(double inches, const traverse::CallForm& form) {
    return QString::number(inches / form.unitInches(), 'f', 2) +
           wire::label::unitMarkText(labelCodes::unitMark(form.unit));
}

QString angle(double radians) {
    return angleFormat.angle(ofSeconds(std::llround(std::abs(radians) * 180.0 / pi * 3600.0)));
}

double chordAngle(const traverse::OutlineSegment& segment) {
    return std::atan2(segment.to.y() - segment.from.y(), segment.to.x() - segment.from.x());
}

QString label(const traverse::OutlineSegment& segment, const traverse::CallForm& form) {
    if (segment.closing) {
        const QString length = distance(segment.chordLength(), form);
        if (length.startsWith(QLatin1String("0.00")))
            return QString();
        return QStringLiteral("closure ") + length;
    }
    if (segment.isArc())
        return QStringLiteral("R=%1 L=%2 \u0394=%3")
            .arg(distance(segment.radius, form), distance(segment.arcLength(), form),
                 angle(segment.sweep));
    return direction(chordAngle(segment), form) + u' ' + distance(segment.chordLength(), form);
}

} // namespace drawing::segmentText
