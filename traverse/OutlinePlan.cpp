#include "traverse/OutlinePlan.h"

#include "traverse/TraverseMath.h"

#include <cmath>

namespace traverse {

OutlinePlan planOutline(const Calls& calls, bool closeOutline, const QLocale& locale) {
    OutlinePlan plan;
    const int count = static_cast<int>(calls.size());
    // Corners 0 to count + 1: the one after the last call stays at the start.
    Walk walk;
    walk.cornerX.fill(0.0, count + 2);
    walk.cornerY.fill(0.0, count + 2);
    for (int i = 1; i <= count; ++i) {
        const Call& call = calls[i - 1];
        const double angle =
            bearingAngle(call.northSouth, call.westEast, call.degrees, call.minutes, call.seconds);
        nextCorner(walk, i, angle, call.distance * inchesPerFoot, plan.zeroLength);
    }
    plan.cornerX = std::move(walk.cornerX);
    plan.cornerY = std::move(walk.cornerY);
    plan.minX = walk.minX;
    plan.minY = walk.minY;
    if (count == 0)
        return plan;

    const bool closesItself = std::fabs(plan.cornerX[count]) < closeTolerance &&
                              std::fabs(plan.cornerY[count]) < closeTolerance;
    plan.closingDrawn = closeOutline && !plan.zeroLength && !closesItself;
    plan.lastSegment = plan.closingDrawn ? count : count - 1;
    plan.signedArea = signedArea(plan.cornerX, plan.cornerY, count);
    plan.areaCaption = areaCaption(plan.signedArea, locale);
    return plan;
}

} // namespace traverse
