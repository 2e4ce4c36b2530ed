#include "app/LiveOutline.h"

#include "app/FigureTexts.h"
#include "table/TraverseModel.h"
#include "traverse/CallCourses.h"
#include "traverse/OutlinePlan.h"
#include "traverse/TraverseMath.h"

#include <algorithm>
#include <cmath>

namespace app {

QVector<QPointF> LiveOutline::tiePath() const {
    QVector<QPointF> path;
    path.reserve(tieCorners.size());
    for (int i = 0; i < tieCorners.size(); ++i) {
        if (i > 0 && i - 1 < tieArcs.size())
            path << tieArcs[i - 1];
        path << tieCorners[i];
    }
    return path;
}

QVector<QPointF> LiveOutline::drawnPath() const {
    QVector<QPointF> path;
    path.reserve(corners.size());
    for (int i = 0; i < corners.size(); ++i) {
        if (i > 0 && i - 1 < arcs.size())
            path << arcs[i - 1];
        path << corners[i];
    }
    return path;
}

LiveOutline liveOutline(const table::TraverseModel& model, bool closeOutline, const QLocale& locale,
                        traverse::AdjustmentRule rule, int current) {
    LiveOutline outline;
    traverse::Calls calls;
    // One outline of several: from its heading to the next.
    int first = 1;
    int last = model.lineCount();
    const QVector<table::TraverseModel::Outline> outlines = model.outlines(model.lineCount());
    for (qsizetype k = 0; k < outlines.size(); ++k)
        if (k == 0 || outlines[k].first - 1 <= current) {
            first = outlines[k].first;
            last = outlines[k].last;
        }
    for (int line = first; line <= last; ++line) {
        // A line is drawn once it has every entry its call needs (a curve its
        // side and size); a line with some of them is incomplete.
        if (model.isComplete(line)) {
            (model.isTie(line) ? outline.tieLines : outline.lines) << line;
            if (!model.isTie(line))
                outline.numbers << model.callNumber(line);
            calls << model.call(line);
        } else if (!model.isBlank(line) && !model.isUnread(line) && !model.isHeading(line)) {
            outline.incomplete << line;
            outline.incompleteNames << model.lineName(line).trimmed();
        }
    }
    const traverse::CallForm& form = model.form();
    // An empty table is an outline that closes: the plot still names its gap.
    outline.misclosureText = app::lengthText(0, form.unit, locale);
    if (calls.isEmpty())
        return outline;

    const traverse::OutlinePlan plan = traverse::planOutline(
        traverse::adjustedTraverse(calls, rule), closeOutline, form.length(1));
    const traverse::Closure& closure = plan.closure;
    const double inchesPerUnit = form.unitInches();
    outline.corners.reserve(outline.lines.size() + 1);
    for (int i = 0; i <= outline.lines.size(); ++i)
        outline.corners << plan.corners[i] / inchesPerUnit;
    // Steps of at most two degrees along an arc, its points turned about its centre.
    const auto arcPoints = [inchesPerUnit](const traverse::OutlineSegment& segment) {
        QVector<QPointF> points;
        if (!segment.isArc() || segment.radius <= 0)
            return points;
        const QPointF centre = segment.centre() / inchesPerUnit;
        const QPointF from = segment.from / inchesPerUnit - centre;
        const int steps = std::max(
            2, static_cast<int>(std::ceil(std::fabs(segment.sweep) * 90 / 3.14159265358979)));
        for (int k = 1; k < steps; ++k) {
            const double a = segment.sweep * k / steps;
            points << centre + QPointF(from.x() * std::cos(a) - from.y() * std::sin(a),
                                       from.x() * std::sin(a) + from.y() * std::cos(a));
        }
        return points;
    };
    outline.arcs.resize(outline.lines.size());
    for (int i = 0; i < outline.lines.size(); ++i)
        outline.arcs[i] = arcPoints(plan.segments[i]);
    for (const traverse::OutlineSegment& tie : plan.ties) {
        if (outline.tieCorners.isEmpty())
            outline.tieCorners << tie.from / inchesPerUnit;
        outline.tieCorners << tie.to / inchesPerUnit;
        outline.tieArcs << arcPoints(tie);
    }
    outline.misclosure = closure.misclosure;
    outline.misclosureText = app::lengthText(closure.misclosure, form.unit, locale);
    outline.closes = closure.closes;
    outline.closingDrawn = plan.closingDrawn;
    outline.enclosedSquareFeet =
        traverse::squareUnits(std::abs(plan.signedArea), traverse::LengthUnit::Foot);
    outline.area = app::areaCaption(plan.signedArea, locale, form.unit);
    outline.squareFeet = app::unitAreaText(plan.signedArea, locale, form.unit);
    outline.areaBoth = app::areaBothText(plan.signedArea, locale);
    outline.closure = app::closureText(closure, locale, form.unit);
    return outline;
}

} // namespace app
