#include "traverse/Curve.h"

#include <algorithm>
#include <cmath>

namespace traverse {
namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double secondsPerRadian = 180.0 * 3600.0 / pi;
// Rounding of the arithmetic itself never makes a disagreement.
constexpr double slack = 1e-9;

// The difference of two directions, -pi to pi.
double turnBetween(double from, double to) {
    return std::remainder(to - from, 2 * pi);
}

} // namespace

double radiansOf(const AngleParts& angle) {
    return (angle.degrees + angle.minutes / 60 + angle.seconds / 3600) * pi / 180;
}

CurveGiven CurveGiven::inForm(LengthUnit unit, double unitInches) const {
    CurveGiven curve = *this;
    const auto place = [&](std::optional<Length>& length, bool named) {
        if (length && !named)
            *length = Length{length->value, unit, unitInches};
    };
    place(curve.radius, radiusNamed);
    place(curve.arc, arcNamed);
    place(curve.chord, chordNamed);
    place(curve.tangentLength, tangentLengthNamed);
    return curve;
}

SolvedCurve solveCurve(const CurveGiven& given, std::optional<double> incoming) {
    SolvedCurve s;
    // The curve's unit is its first length's: a deed's rounding is in it.
    for (const std::optional<Length>* l : {&given.radius, &given.arc, &given.chord})
        if (*l) {
            s.unit = (*l)->unit;
            s.unitInches = (*l)->unitInches;
            break;
        }
    // Lengths of 0 are not given.
    const auto inUnit = [&](const std::optional<Length>& l) {
        return l ? l->in(s.unit, s.unitInches) : 0;
    };
    const double radius = inUnit(given.radius);
    const double arc = inUnit(given.arc);
    const double chord = inUnit(given.chord);
    const bool hasDelta = given.delta.has_value();
    const double delta = hasDelta ? radiansOf(*given.delta) : 0;
    if (hasDelta && (delta <= 0 || delta >= 2 * pi)) {
        s.problem = CurveProblem::BadDelta;
        return s;
    }

    // The size: the radius with the first of delta, arc and chord; without a
    // radius, the delta with the arc or the chord.
    bool deltaFixed = false;
    bool arcFixed = false;
    bool chordFixed = false;
    if (radius > 0) {
        s.radius = radius;
        if (hasDelta) {
            s.delta = delta;
            deltaFixed = true;
        } else if (arc > 0) {
            s.delta = arc / s.radius;
            arcFixed = true;
        } else if (chord > 0) {
            if (chord > 2 * s.radius * (1 + slack)) {
                s.problem = CurveProblem::ChordTooLong;
                return s;
            }
            const double half = std::asin(std::min(1.0, chord / (2 * s.radius)));
            s.delta = given.major ? 2 * pi - 2 * half : 2 * half;
            chordFixed = true;
        } else {
            s.problem = CurveProblem::NoSize;
            return s;
        }
    } else if (hasDelta && arc > 0) {
        s.delta = delta;
        s.radius = arc / s.delta;
        deltaFixed = arcFixed = true;
    } else if (hasDelta && chord > 0) {
        s.delta = delta;
        s.radius = chord / (2 * std::sin(s.delta / 2));
        deltaFixed = chordFixed = true;
    } else {
        s.problem = CurveProblem::NoSize;
        return s;
    }
    if (s.delta <= 0 || s.delta >= 2 * pi) {
        s.problem = CurveProblem::BadDelta;
        return s;
    }
    s.arcLength = s.radius * s.delta;
    s.chordLength = 2 * s.radius * std::sin(s.delta / 2);

    const auto checkLength = [&](CurveDisagreement::What what, double value, double computed) {
        if (value > 0 && std::fabs(value - computed) > curveLengthTolerance + slack)
            s.disagreements.push_back({what, value, computed});
    };
    if (!deltaFixed && hasDelta &&
        std::fabs(delta - s.delta) * secondsPerRadian > curveAngleTolerance + slack)
        s.disagreements.push_back(
            {CurveDisagreement::What::Delta, delta * secondsPerRadian, s.delta * secondsPerRadian});
    if (!arcFixed)
        checkLength(CurveDisagreement::What::Arc, arc, s.arcLength);
    if (!chordFixed)
        checkLength(CurveDisagreement::What::Chord, chord, s.chordLength);
    // The tangents never fix the arc. The deed's rounding of the data that
    // do grows in them steeply towards half a circle.
    if (const double tangents = inUnit(given.tangentLength); tangents > 0) {
        const double half = s.delta / 2;
        const double computed = std::fabs(s.radius * std::tan(half));
        const double tolerance =
            curveLengthTolerance / std::min(1.0, std::cos(half) * std::cos(half));
        if (std::fabs(tangents - computed) > tolerance + slack)
            s.disagreements.push_back({CurveDisagreement::What::TangentLength, tangents, computed});
    }

    // The start: the chord bearing, else the radial bearing, else the call
    // before it. Whatever else is given of it is checked.
    const double sweep = s.sweep(given.side);
    const double quarter = given.side == CurveSide::Left ? pi / 2 : -pi / 2;
    const auto checkDirection = [&](CurveDisagreement::What what, double direction) {
        const double off = std::fabs(turnBetween(direction, s.startDirection)) * secondsPerRadian;
        if (off > curveAngleTolerance + slack)
            s.disagreements.push_back({what, off, 0});
    };
    if (given.chordBearing) {
        s.startDirection = given.chordBearing->directionAngle() - sweep / 2;
        if (given.radialBearing)
            checkDirection(CurveDisagreement::What::RadialBearing,
                           given.radialBearing->directionAngle() - quarter);
    } else if (given.radialBearing) {
        s.startDirection = given.radialBearing->directionAngle() - quarter;
    } else if (incoming) {
        s.startDirection = *incoming;
    } else {
        s.problem = CurveProblem::NoStart;
        return s;
    }
    if (given.tangent && incoming && (given.chordBearing || given.radialBearing))
        checkDirection(CurveDisagreement::What::Tangent, *incoming);
    s.chordDirection = s.startDirection + sweep / 2;
    s.endDirection = s.startDirection + sweep;
    return s;
}

} // namespace traverse
