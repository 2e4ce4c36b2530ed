#include "traverse/OutlinePlan.h"

#include "traverse/TraverseMath.h"

#include <algorithm>
#include <cmath>

namespace traverse {
namespace {

// The closure of a walk in the table's unit: corners 0 to count.
Closure closureOf(const QVector<QPointF>& corners, int count, double perimeter) {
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
    closure.onOneLine = true;
    if (reach >= closesBelow) {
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

// The tie calls walked from the point of commencement, moved so that they end
// at the point of beginning.
QVector<OutlineSegment> tieSegments(const Calls& ties) {
    Walk walk;
    walk.corners.fill(QPointF(0, 0), ties.size() + 1);
    bool zeroLength = false;
    for (int i = 1; i <= ties.size(); ++i)
        nextCorner(walk, i, ties[i - 1].bearing.directionAngle(), ties[i - 1].length.inches(),
                   zeroLength);
    const QPointF beginning = walk.corners.last();
    QVector<OutlineSegment> segments;
    segments.reserve(ties.size());
    for (int i = 1; i <= ties.size(); ++i) {
        OutlineSegment segment{ties[i - 1].kind, walk.corners[i - 1] - beginning,
                               walk.corners[i] - beginning, false};
        segment.tie = true;
        segments.push_back(segment);
    }
    return segments;
}

OutlinePlan planParcel(const Calls& calls, bool closeOutline);

} // namespace

OutlinePlan planOutline(const Calls& calls, bool closeOutline) {
    Calls ties;
    Calls boundary;
    for (const Call& call : calls)
        (call.tie ? ties : boundary).push_back(call);
    if (ties.isEmpty())
        return planParcel(calls, closeOutline);
    OutlinePlan plan = planParcel(boundary, closeOutline);
    plan.ties = tieSegments(ties);
    for (const OutlineSegment& tie : plan.ties) {
        plan.minX = std::min(plan.minX, tie.from.x());
        plan.minY = std::min(plan.minY, tie.from.y());
    }
    return plan;
}

namespace {

OutlinePlan planParcel(const Calls& calls, bool closeOutline) {
    OutlinePlan plan;
    const int count = static_cast<int>(calls.size());
    if (count == 0) {
        plan.corners.fill(QPointF(0, 0), 2);
        plan.closure.closes = true;
        plan.closure.onOneLine = true;
        return plan;
    }
    // Corners 0 to count + 1: the one after the last call stays at the start.
    // The same steps in the table's unit give the closure as the deed reads it.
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
    for (int i = 1; i <= count; ++i) {
        const Call& call = calls[i - 1];
        const double angle = call.bearing.directionAngle();
        nextCorner(walk, i, angle, call.length.inches(), plan.zeroLength);
        const double distance = call.length.in(tableUnit);
        nextCorner(unitWalk, i, angle, distance, unitZeroLength);
        perimeter += distance;
        addSegment({call.kind, walk.corners[i - 1], walk.corners[i], false});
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
    plan.lastSegment = plan.closingDrawn ? count : count - 1;
    plan.closure = closureOf(unitWalk.corners, count, perimeter);
    return plan;
}

} // namespace

} // namespace traverse
