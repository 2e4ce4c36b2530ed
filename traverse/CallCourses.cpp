#include "traverse/CallCourses.h"

#include "texts/Texts.h"
#include "traverse/TraverseMath.h"

#include <cmath>

namespace traverse {

namespace {

constexpr double degreesPerRadian = 180.0 / 3.14159265358979323846;

// Each call's arc as the walk fixes it, none for a line or a curve that fixes none.
QVector<std::optional<SolvedCurve>> arcsOf(const Calls& calls) {
    QVector<std::optional<SolvedCurve>> arcs;
    arcs.reserve(calls.size());
    std::optional<double> heading;
    for (const Call& call : calls) {
        if (call.kind != Call::Kind::Arc) {
            heading = call.bearing.directionAngle();
            arcs.push_back(std::nullopt);
            continue;
        }
        const SolvedCurve arc = solveCurve(call.curve, heading);
        heading = arc.solved() ? std::optional<double>(arc.endDirection) : std::nullopt;
        arcs.push_back(arc.solved() ? std::optional<SolvedCurve>(arc) : std::nullopt);
    }
    return arcs;
}

// The unit the courses are in: the typed lines' (their numbers are taken as
// they are), else the first curve's.
Length unitOf(const Calls& calls, const QVector<std::optional<SolvedCurve>>& arcs) {
    for (const Call& call : calls)
        if (call.kind == Call::Kind::Line)
            return Length{1, call.length.unit, call.length.unitInches};
    for (const std::optional<SolvedCurve>& arc : arcs)
        if (arc)
            return arc->length(1);
    return Length{1, tableUnit};
}

Bearing bearingOf(const AdjustedCourse& c) {
    AngleParts angle;
    angle.degrees = std::atan2(std::fabs(c.departure), std::fabs(c.latitude)) * degreesPerRadian;
    return Bearing::quadrant(c.latitude < 0 ? texts::Direction::S : texts::Direction::N, angle,
                             c.departure < 0 ? texts::Direction::W : texts::Direction::E);
}

} // namespace

QVector<Course> coursesOf(const Calls& calls) {
    QVector<Course> courses;
    courses.reserve(calls.size());
    const QVector<std::optional<SolvedCurve>> arcs = arcsOf(calls);
    const Length unit = unitOf(calls, arcs);
    for (int i = 0; i < calls.size(); ++i) {
        const Call& call = calls[i];
        if (call.kind == Call::Kind::Arc) {
            // A curve's course is its chord, weighed by its arc.
            const std::optional<SolvedCurve>& arc = arcs[i];
            if (!arc) {
                courses.push_back({});
                continue;
            }
            const double angle = arc->chordDirection;
            const double chord = arc->length(arc->chordLength).in(unit.unit, unit.unitInches);
            courses.push_back({snapSin(angle) * chord, snapCos(angle) * chord,
                               arc->length(arc->arcLength).in(unit.unit, unit.unitInches)});
            continue;
        }
        const double angle = call.bearing.directionAngle();
        // A line may name a unit of its own ("100 ft" in a traverse in chains).
        const double length = call.length.in(unit.unit, unit.unitInches);
        courses.push_back({snapSin(angle) * length, snapCos(angle) * length, length});
    }
    return courses;
}

Length unitOfCourses(const Calls& calls) {
    return unitOf(calls, arcsOf(calls));
}

Calls adjustedCalls(const Adjustment& adjustment, const Length& unit) {
    Calls calls;
    calls.reserve(adjustment.courses.size());
    for (const AdjustedCourse& c : adjustment.courses)
        calls.push_back(Call::line(bearingOf(c), Length{c.length, unit.unit, unit.unitInches}));
    return calls;
}

Calls adjustedCalls(const Adjustment& adjustment, const Calls& typed) {
    // In the unit of the courses.
    const QVector<std::optional<SolvedCurve>> arcs = arcsOf(typed);
    Calls calls = adjustedCalls(adjustment, unitOf(typed, arcs));
    for (int i = 0; i < calls.size() && i < typed.size(); ++i) {
        // A line that stays on an axis keeps the letters typed, for its label.
        if (typed[i].kind == Call::Kind::Line)
            calls[i].bearing = calls[i].bearing.withLettersOf(typed[i].bearing);
        if (typed[i].kind != Call::Kind::Arc || !arcs[i])
            continue;
        // The radius stays; the adjusted chord and its bearing fix the arc.
        CurveGiven curve;
        curve.side = typed[i].curve.side;
        curve.radius = arcs[i]->length(arcs[i]->radius);
        curve.radiusNamed = curve.chordNamed = true;
        curve.chord = calls[i].length;
        curve.chordBearing = calls[i].bearing;
        curve.major = arcs[i]->delta > 3.14159265358979323846;
        calls[i] = Call::arc(curve);
    }
    return calls;
}

Calls adjustedTraverse(const Calls& calls, AdjustmentRule rule) {
    if (rule == AdjustmentRule::None)
        return calls;
    Calls ties;
    Calls boundary;
    for (const Call& call : calls)
        (call.tie ? ties : boundary).push_back(call);
    return ties + adjustedCalls(adjust(coursesOf(boundary), rule), boundary);
}

} // namespace traverse
