#include "app/LiveOutline.h"

#include "app/Readings.h"
#include "table/TraverseModel.h"
#include "traverse/OutlinePlan.h"
#include "traverse/TraverseMath.h"

#include <algorithm>

LiveOutline liveOutline(const TraverseModel& model, bool closeOutline, const QLocale& locale) {
    LiveOutline outline;
    traverse::Calls calls;
    for (int line = 1; line <= model.lineCount(); ++line) {
        // Read once for both questions: the table is read whole at each entry.
        const std::array<bool, 6> missing = traverse::missingCells(model.row(line).cells, locale);
        // Minutes and Seconds may be left empty, as the table's check allows.
        if (!missing[0] && !missing[1] && !missing[4] && !missing[5]) {
            (model.isTie(line) ? outline.tieLines : outline.lines) << line;
            calls << model.call(line, locale);
        } else if (std::find(missing.begin(), missing.end(), false) != missing.end()) {
            outline.incomplete << line;
        }
    }
    if (calls.isEmpty())
        return outline;

    const traverse::OutlinePlan plan = traverse::planOutline(calls, closeOutline);
    const traverse::Closure& closure = plan.closure;
    const double inchesPerUnit = traverse::inchesPer(traverse::tableUnit);
    outline.corners.reserve(outline.lines.size() + 1);
    for (int i = 0; i <= outline.lines.size(); ++i)
        outline.corners << plan.corners[i] / inchesPerUnit;
    for (const traverse::OutlineSegment& tie : plan.ties) {
        if (outline.tieCorners.isEmpty())
            outline.tieCorners << tie.from / inchesPerUnit;
        outline.tieCorners << tie.to / inchesPerUnit;
    }
    outline.misclosure = closure.misclosure;
    outline.closes = closure.closes;
    outline.closingDrawn = plan.closingDrawn;
    outline.area = app::areaCaption(plan.signedArea, locale);
    outline.squareFeet = app::unitAreaText(plan.signedArea, locale);
    outline.closure = app::closureText(closure, locale);
    return outline;
}
