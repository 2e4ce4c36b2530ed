#include "traverse/OutlinePlan.h"

#include "traverse/TraverseMath.h"

#include <algorithm>
#include <cmath>

namespace traverse {
namespace {

// The closure of a walk in the traverse's unit: corners 0 to count. With
// arcs the outline bulges off its chords, so it never lies on one line.
Closure closureOf(const QVector<QPointF>& corners, int count, double perimeter, bool arcs) {
    Closure closure;
    closure.perimeter = perimeter;
    closure.eastError = corners[count].x();
    closure.northError = corners[count].y();
    closure.misclosure = std::hypot(closure.eastError, closure.northError);
    closure.closes = closure.misclosure < closesBelow;

    // On one line through the start when no corner lies off the line to the
    // corner farthest from it: one call, or calls that double back.
    int farthest = 0;
    double reach = 0;
    for (int i = 1; i <= count; ++i) {
        const double r = std::hypot(corners[i].x(), corners[i].y());
        if (r > reach) {
            reach = r;
            farthest = i;
        }
    }
    closure.onOneLine = !arcs;
    if (!arcs && reach >= closesBelow) {
        const double fx = corners[farthest].x() / reach;
        const double fy = corners[farthest].y() / reach;
        for (int i = 1; i <= count && closure.onOneLine; ++i) {
            const double off = std::fabs(corners[i].x() * fy - corners[i].y() * fx);
            if (off >= closesBelow)
                closure.onOneLine = false;
        }
    }

    if (!closure.closes && !closure.onOneLine) {
        // Rounded down, but a ratio that is a whole number up to the rounding
        // of the walk stays that number.
        const double ratio = closure.perimeter / closure.misclosure;
        closure.precision = static_cast<qint64>(std::floor(ratio * (1 + 1e-9)));
    }
    return closure;
}

constexpr double pi = 3.14159265358979323846;

// Lowers the walk's minima to an arc's lowest and leftmost points, where it
// passes through west or south of its centre.
void lowerToArc(Walk& walk, const OutlineSegment& arc) {
    const QPointF centre = arc.centre();
    const double start = std::atan2(arc.from.y() - centre.y(), arc.from.x() - centre.x());
    const auto passes = [&](double direction) {
        // How far the arc turns from its start before it points that way.
        double turn = arc.sweep > 0 ? direction - start : start - direction;
        turn = std::fmod(turn, 2 * pi);
        if (turn < 0)
            turn += 2 * pi;
        return turn <= std::fabs(arc.sweep);
    };
    if (passes(pi))
        walk.minX = std::min(walk.minX, centre.x() - arc.radius);
    if (passes(-pi / 2))
        walk.minY = std::min(walk.minY, centre.y() - arc.radius);
}

OutlinePlan planParcel(const Calls& calls, bool closeOutline, const Length& unit);

} // namespace

OutlinePlan planOutline(const Calls& calls, bool closeOutline, const Length& unit) {
    Calls ties;
    Calls boundary;
    QVector<int> tieCall; // each call's place among calls
    QVector<int> boundaryCall;
    for (int i = 0; i < calls.size(); ++i) {
        (calls[i].tie ? ties : boundary).push_back(calls[i]);
        (calls[i].tie ? tieCall : boundaryCall).push_back(i);
    }
    if (ties.isEmpty())
        return planParcel(calls, closeOutline, unit);
    OutlinePlan plan = planParcel(boundary, closeOutline, unit);
    for (OutlinePlan::CurveNote& note : plan.curveNotes)
        note.call = boundaryCall[note.call];
    // The ties walked from the point of commencement as the parcel's calls
    // are walked, then moved so that they end at the point of beginning.
    const OutlinePlan walked = planParcel(ties, false, unit);
    for (OutlinePlan::CurveNote note : walked.curveNotes) {
        note.call = tieCall[note.call];
        plan.curveNotes.push_back(note);
    }
    std::sort(plan.curveNotes.begin(), plan.curveNotes.end(),
              [](const OutlinePlan::CurveNote& a, const OutlinePlan::CurveNote& b) {
                  return a.call < b.call;
              });
    const QPointF beginning = walked.corners[ties.size()];
    plan.ties.reserve(ties.size());
    for (int i = 0; i < ties.size(); ++i) {
        OutlineSegment tie = walked.segments[i];
        tie.from -= beginning;
        tie.to -= beginning;
        tie.tie = true;
        plan.ties.push_back(tie);
    }
    // A tie whose curve fixes no arc leaves the parcel nowhere: nothing is drawn.
    if (walked.isEmpty())
        plan.lastSegment = -1;
    plan.minX = std::min(plan.minX, walked.minX - beginning.x());
    plan.minY = std::min(plan.minY, walked.minY - beginning.y());
    return plan;
}

namespace {

OutlinePlan planParcel(const Calls& calls, bool closeOutline, const Length& unit) {
    OutlinePlan plan;
    const int count = static_cast<int>(calls.size());
    if (count == 0) {
        plan.corners.fill(QPointF(0, 0), 2);
        plan.closure.closes = true;
        plan.closure.onOneLine = true;
        return plan;
    }
    // Corners 0 to count + 1: the one after the last call stays at the start.
    // The same steps in the traverse's unit give the closure as the deed reads it.
    Walk walk;
    walk.corners.fill(QPointF(0, 0), count + 2);
    Walk unitWalk;
    unitWalk.corners.fill(QPointF(0, 0), count + 1);
    bool unitZeroLength = false;
    double perimeter = 0;
    double areaSum = 0;
    const auto addSegment = [&](const OutlineSegment& segment) {
        const OutlineSegment::AreaTerms terms = segment.areaTerms();
        areaSum = (terms.ahead + areaSum) - terms.behind;
        plan.segments.push_back(segment);
    };
    plan.segments.reserve(count + 1);
    // The direction the walk goes on in, for a curve tangent to the call before it.
    std::optional<double> heading;
    bool unreadable = false;
    bool arcs = false;
    for (int i = 1; i <= count; ++i) {
        const Call& call = calls[i - 1];
        if (call.kind == Call::Kind::Arc) {
            const SolvedCurve arc = solveCurve(call.curve, heading);
            if (arc.problem || !arc.disagreements.isEmpty())
                plan.curveNotes.push_back({i - 1, arc.problem, arc.disagreements});
            if (arc.problem) {
                // Nothing is drawn of it: its corner stays where it begins.
                unreadable = true;
                heading.reset();
                walk.corners[i] = walk.corners[i - 1];
                unitWalk.corners[i] = unitWalk.corners[i - 1];
                addSegment({call.kind, walk.corners[i - 1], walk.corners[i], false});
                continue;
            }
            const Length chord = arc.length(arc.chordLength);
            nextCorner(walk, i, arc.chordDirection, chord.inches(), plan.zeroLength);
            nextCorner(unitWalk, i, arc.chordDirection, chord.in(unit.unit, unit.unitInches),
                       unitZeroLength);
            perimeter += arc.length(arc.arcLength).in(unit.unit, unit.unitInches);
            heading = arc.endDirection;
            arcs = true;
            OutlineSegment segment{
                call.kind, walk.corners[i - 1],        walk.corners[i],
                false,     arc.sweep(call.curve.side), arc.length(arc.radius).inches()};
            lowerToArc(walk, segment);
            addSegment(segment);
            continue;
        }
        const double angle = call.bearing.directionAngle();
        nextCorner(walk, i, angle, call.length.inches(), plan.zeroLength);
        const double distance = call.length.in(unit.unit, unit.unitInches);
        nextCorner(unitWalk, i, angle, distance, unitZeroLength);
        perimeter += distance;
        heading = angle;
        OutlineSegment segment{call.kind, walk.corners[i - 1], walk.corners[i], false};
        segment.bearing = call.bearing;
        addSegment(segment);
    }
    addSegment({Call::Kind::Line, walk.corners[count], walk.corners[count + 1], true});
    plan.signedArea = areaSum / 2;

    plan.corners = std::move(walk.corners);
    plan.minX = walk.minX;
    plan.minY = walk.minY;
    plan.parcelMinX = walk.minX;
    plan.parcelMinY = walk.minY;
    const QPointF last = plan.corners[count];
    const bool closesItself =
        std::fabs(last.x()) < closeTolerance && std::fabs(last.y()) < closeTolerance;
    plan.closingDrawn = closeOutline && !plan.zeroLength && !closesItself;
    plan.lastSegment = unreadable ? -1 : plan.closingDrawn ? count : count - 1;
    plan.closure = closureOf(unitWalk.corners, count, perimeter, arcs);
    return plan;
}

} // namespace

OutlinePlan movedPlan(const OutlinePlan& plan, const QPointF& offset) {
    OutlinePlan moved = plan;
    for (QPointF& corner : moved.corners)
        corner += offset;
    for (OutlineSegment& segment : moved.segments) {
        segment.from += offset;
        segment.to += offset;
    }
    for (OutlineSegment& tie : moved.ties) {
        tie.from += offset;
        tie.to += offset;
    }
    moved.minX += offset.x();
    moved.minY += offset.y();
    moved.parcelMinX += offset.x();
    moved.parcelMinY += offset.y();
    return moved;
}

} // namespace traverse
