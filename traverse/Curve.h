#pragma once

#include "traverse/AngleParts.h"
#include "traverse/Bearing.h"
#include "traverse/Length.h"

#include <QVector>
#include <optional>

// A curve of a deed: an arc of a circle, as the deed gives it, and the arc it
// fixes. A deed gives more than fixes the arc (a radius, an arc length, a delta
// and a chord); what is given beyond is checked against the arc, never
// silently taken instead of it.
namespace traverse {

// Which way the curve turns, as the boundary is walked.
enum class CurveSide { Left, Right };

struct CurveGiven {
    CurveSide side = CurveSide::Right;
    std::optional<Length> radius;
    std::optional<AngleParts> delta; // the central angle
    std::optional<Length> arc;       // the length along the arc
    std::optional<Length> chord;
    std::optional<Bearing> chordBearing;
    std::optional<Bearing> radialBearing; // from the curve's start to its centre
    // How long its tangents are, R tan(delta / 2): "Tangent= 18.38 feet".
    std::optional<Length> tangentLength;
    // The deed says it runs on from the call before it ("tangent to", "to a
    // point of curvature"); without a chord or radial bearing it must.
    bool tangent = false;
    // More than half a circle, where only the chord gives the arc's size.
    bool major = false;
    // Which lengths name their own unit ("a radius of 20.00 metres"); the
    // others are numbers in the traverse's unit, which inForm gives them.
    bool radiusNamed = false;
    bool arcNamed = false;
    bool chordNamed = false;
    bool tangentLengthNamed = false;

    // The curve in a traverse of form: its unnamed lengths in form's unit.
    CurveGiven inForm(LengthUnit unit, double unitInches) const;

    friend bool operator==(const CurveGiven& a, const CurveGiven& b) {
        return a.side == b.side && a.radius == b.radius && a.delta == b.delta && a.arc == b.arc &&
               a.chord == b.chord && a.chordBearing == b.chordBearing &&
               a.radialBearing == b.radialBearing && a.tangent == b.tangent && a.major == b.major &&
               a.radiusNamed == b.radiusNamed && a.arcNamed == b.arcNamed &&
               a.chordNamed == b.chordNamed && a.tangentLength == b.tangentLength &&
               a.tangentLengthNamed == b.tangentLengthNamed;
    }
};

// What the deed gives beyond the arc's own data that does not agree with it.
struct CurveDisagreement {
    enum class What { Arc, Delta, Chord, RadialBearing, Tangent, TangentLength };
    What what = What::Arc;
    // Lengths in the curve's unit, angles in seconds of arc (directions as the
    // difference from the arc's, given is then that difference and computed 0).
    double given = 0;
    double computed = 0;
};

// Why a curve fixes no arc.
enum class CurveProblem {
    NoSize,       // neither a radius nor a delta with an arc or a chord
    ChordTooLong, // the chord is longer than the circle is wide
    NoStart,      // no chord or radial bearing, and no call before it to run on from
    BadDelta,     // a delta of no angle, or of a whole circle or more
};

// The arc a curve fixes, in the curve's unit (that of its first length given)
// and radians (directions counterclockwise from east).
struct SolvedCurve {
    std::optional<CurveProblem> problem;
    LengthUnit unit = tableUnit;
    double unitInches = inchesPer(tableUnit);
    double radius = 0;
    double delta = 0; // the central angle, 0 to 2 pi
    double arcLength = 0;
    double chordLength = 0;
    double startDirection = 0; // the tangent where the arc begins
    double chordDirection = 0;
    double endDirection = 0; // the tangent where it ends: a tangent call after it runs on so
    QVector<CurveDisagreement> disagreements;

    bool solved() const { return !problem.has_value(); }
    // The central angle signed as the arc turns: counterclockwise (left) above 0.
    double sweep(CurveSide side) const { return side == CurveSide::Left ? delta : -delta; }
    // A length of the arc as a distance in the curve's unit.
    Length length(double value) const { return Length{value, unit, unitInches}; }
};

// A length given beyond what fixes the arc may differ from it by this much in
// the curve's unit, an angle by one second: the deed's rounding.
constexpr double curveLengthTolerance = 0.01;
constexpr double curveAngleTolerance = 1.0; // seconds of arc

// The arc of a curve. incoming is the direction the call before it ends in,
// none for the first call.
SolvedCurve solveCurve(const CurveGiven& given, std::optional<double> incoming);

// An angle in radians from its degrees, minutes and seconds.
double radiansOf(const AngleParts& angle);

} // namespace traverse
