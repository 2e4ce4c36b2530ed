#include "app/LiveOutline.h"

#include "table/TraverseModel.h"
#include "traverse/Closure.h"
#include "traverse/OutlinePlan.h"
#include "traverse/TraverseMath.h"

LiveOutline liveOutline(const TraverseModel& model, bool closeOutline, const QLocale& locale) {
    LiveOutline outline;
    traverse::Calls calls;
    for (int line = 1; line <= model.lineCount(); ++line) {
        if (model.isComplete(line, locale)) {
            outline.lines << line;
            calls << model.call(line, locale);
        } else if (!model.isBlank(line, locale)) {
            outline.incomplete << line;
        }
    }
    if (calls.isEmpty())
        return outline;

    const traverse::OutlinePlan plan = traverse::planOutline(calls, closeOutline, locale);
    const traverse::Closure closure = traverse::closureOf(calls);
    outline.corners.reserve(calls.size() + 1);
    for (int i = 0; i <= calls.size(); ++i)
        outline.corners << QPointF(plan.cornerX[i] / traverse::inchesPerFoot,
                                   plan.cornerY[i] / traverse::inchesPerFoot);
    outline.misclosure = closure.misclosure;
    outline.closes = closure.closes;
    outline.closingDrawn = plan.closingDrawn;
    outline.area = plan.areaCaption;
    outline.squareFeet = traverse::squareFeetText(plan.signedArea, locale);
    outline.closure = traverse::closureText(closure, locale);
    return outline;
}
