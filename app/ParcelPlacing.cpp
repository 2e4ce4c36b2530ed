/*
 * Turns the calls of a deed into placed parcels with their areas and closure and, where a
 * description has several outlines, words how they meet. Both entry points walk the calls through
 * planOf and hand the plan to placePlan, which fills in the figures and then places the outline.
 * For several outlines, placeTracts also builds a ring of each from one common point and has the
 * rings measured against each other. Areas stay in square inches until areaIn or smallArea
 * converts them for the reader.
 */
#include "app/ParcelPlacing.h"

#include "app/FigureTexts.h"
#include "texts/Texts.h"
#include "traverse/CallCourses.h"
#include "traverse/OutlinePlan.h"
#include "traverse/geo/CoordinateSystem.h"
#include "traverse/geo/TractOverlaps.h"

#include <QLocale>
#include <cmath>

using texts::ReportText;

namespace app {
namespace {

constexpr double pi = 3.14159265358979323846;
// Gaps between tracts are looked for where they are no wider than this, in
// inches of the walk (2 ft): wider, the tracts are apart by their deeds' intent.
constexpr double gapWidthInches = 24;
// Less than this is rounding, not an overlap or a gap (0.01 sq ft).
constexpr double smallestSquareInches = 1.44;

// The calls walked: the ties as they are, the boundary adjusted by the rule.
traverse::OutlinePlan planOf(const traverse::Calls& calls, const traverse::CallForm& form,
                             traverse::AdjustmentRule rule) {
    // The split keeps the order within each group but puts the ties first, wherever they stood
    // among the calls.
    traverse::Calls ties;
    traverse::Calls boundary;
    for (const traverse::Call& call : calls)
        (call.tie ? ties : boundary).push_back(call);
    // Only the boundary is adjusted: the ties lead up to it and are no part of the loop whose
    // misclosure the rule spreads.
    traverse::Calls walked = ties;
    if (rule != traverse::AdjustmentRule::None)
        walked += traverse::adjustedCalls(traverse::adjust(traverse::coursesOf(boundary), rule),
                                          boundary);
    else
        walked += boundary;
    return traverse::planOutline(walked, true, form.length(1));
}

// For example, 6,272,640 square inches are 43,560 square feet, so 1 acre.
double areaIn(double squareInches, const traverse::CallForm& form) {
    return traverse::isMetric(form.unit) ? traverse::hectares(squareInches)
                                         : traverse::acres(squareInches);
}

PlacedParcel placePlan(const traverse::OutlinePlan& plan, const traverse::Calls& calls,
                       const traverse::CallForm& form,
                       const std::optional<traverse::StatedArea>& statedArea,
                       const PlacingSettings& settings, const traverse::CoordinateSystem* system,
                       const QString& name, const QString& source,
                       const std::optional<QPointF>& walkedAnchor) {
    // The figures are filled in before the placement is tried, so a parcel that cannot be placed
    // still carries its areas and closure.
    PlacedParcel placed;
    GisParcel& parcel = placed.parcel;
    parcel.name = name;
    parcel.source = source;
    parcel.status = QStringLiteral("drawn");
    parcel.outlineKind = QStringLiteral("tract");
    parcel.unit = traverse::unitKey(form.unit);
    parcel.areaUnit =
        traverse::isMetric(form.unit) ? QStringLiteral("hectares") : QStringLiteral("acres");
    // The sign of the plan's area depends on which way round the outline was walked; the parcel's
    // area must not.
    parcel.area = areaIn(std::fabs(plan.signedArea), form);
    if (statedArea) {
        // 144 square inches to the square foot brings the stated area to what areaIn takes, so
        // that it can be compared with the computed one.
        parcel.statedArea = areaIn(statedArea->squareFeet() * 144, form);
        parcel.statedAs = traverse::statedAreaListText(*statedArea);
    }
    parcel.misclosure = plan.closure.misclosure;
    // Three cases: "closes", a ratio such as "1:5000", or an empty text where the outline neither
    // closes nor has a ratio.
    parcel.precision = plan.closure.closes ? QStringLiteral("closes")
                       : plan.closure.precision
                           ? QStringLiteral("1:%1").arg(*plan.closure.precision)
                           : QString();

    traverse::GridPlacement::Made made = traverse::GridPlacement::make(
        settings.georeference, settings.start, form, plan, system, walkedAnchor);
    // The problem is copied before the early return, since it is all that tells the caller why
    // there is no outline; the factor then stays 1.
    placed.problem = made.problem;
    if (!made.placement)
        return placed;
    placed.factor = made.placement->factor();
    // The refusal goes both to the caller and into the parcel's own reason, and the outline stays
    // empty.
    if (plan.unreadableCurve()) {
        placed.refusal = curveNoteTexts(plan, calls, QLocale()).first();
        parcel.status = QStringLiteral("refused");
        parcel.reason = placed.refusal;
    } else if (!plan.isEmpty()) {
        parcel.outline = made.placement->place(plan);
    }
    return placed;
}

// The outline's ring for measuring, from the common point: its corners, a
// curve as chords of at most two degrees.
QVector<QPointF> ringOf(const traverse::OutlinePlan& plan, const QPointF& common) {
    // Each segment adds only the corner it starts from, as its end is the next one's start. The
    // ring therefore does not repeat its first corner at the end.
    QVector<QPointF> ring;
    for (const traverse::OutlineSegment& segment : plan.segments) {
        ring << segment.from - common;
        if (!segment.isArc())
            continue;
        const QPointF centre = segment.centre();
        const double start =
            std::atan2(segment.from.y() - centre.y(), segment.from.x() - centre.x());
        // The count rounds up, so no chord spans more than two degrees: a sweep of 45 degrees
        // gives 23 chords, and one of 1 degree a single chord.
        const int steps =
            std::max(1, static_cast<int>(std::ceil(std::fabs(segment.sweep) / (2 * pi / 180))));
        // Only the points between the arc's ends are added here: 22 of them for 23 chords. The
        // sweep keeps its sign, so the points follow the curve the way it is walked.
        for (int k = 1; k < steps; ++k) {
            const double angle = start + segment.sweep * k / steps;
            ring << centre + QPointF(std::cos(angle), std::sin(angle)) * segment.radius - common;
        }
    }
    return ring;
}

// "12.3 sq ft", "1.2 m²": an area between tracts as the report gives it.
QString smallArea(double squareInches, const traverse::CallForm& form, const QLocale& locale) {
    // For example, 1771.2 square inches read as 12.3 square feet.
    if (traverse::isMetric(form.unit))
        return texts::report(ReportText::SquareMetres)
            .arg(locale.toString(
                squareInches / (traverse::inchesPerMetre * traverse::inchesPerMetre), 'f', 1));
    return texts::report(ReportText::SquareFeet).arg(locale.toString(squareInches / 144, 'f', 1));
}

} // namespace

PlacedParcel placeParcel(const traverse::Calls& calls, const traverse::CallForm& form,
                         const std::optional<traverse::StatedArea>& statedArea,
                         const PlacingSettings& settings, const traverse::CoordinateSystem* system,
                         const QString& name, const QString& source) {
    return placePlan(planOf(calls, form, settings.rule), calls, form, statedArea, settings, system,
                     name, source, std::nullopt);
}

PlacedTracts placeTracts(const QVector<OutlineDeed>& outlines, const PlacingSettings& settings,
                         const traverse::CoordinateSystem* system, const QString& source) {
    PlacedTracts placed;
    QVector<traverse::OutlinePlan> plans;
    for (const OutlineDeed& outline : outlines)
        plans << planOf(outline.deed.calls, outline.deed.form, settings.rule);
    if (plans.isEmpty())
        return placed;
    // Every outline hangs from the one point its ties start from (its point of
    // beginning without ties); the point given is that one, or the first
    // tract's point of beginning.
    const QPointF first = traverse::GridPlacement::commencementOf(plans.front());
    const bool fromCommencement =
        settings.georeference.anchor == traverse::Georeference::Anchor::Commencement;
    QVector<traverse::TractOutline> rings;
    for (qsizetype i = 0; i < outlines.size(); ++i) {
        const OutlineDeed& outline = outlines[i];
        const QPointF common = traverse::GridPlacement::commencementOf(plans[i]);
        // The last argument is the given point in this outline's own walk. If the first tract
        // starts its ties at (-100, 0) and this one at (-300, 0), the first tract's point of
        // beginning lies at (-200, 0) here. For the first tract itself the difference is zero.
        PlacedParcel parcel =
            placePlan(plans[i], outline.deed.calls, outline.deed.form, outline.deed.statedArea,
                      settings, system, outline.name,
                      outlines.size() > 1 && !outline.text.isEmpty() ? outline.text : source,
                      fromCommencement ? common : common - first);
        parcel.parcel.outlineKind =
            outline.exception ? QStringLiteral("exception") : QStringLiteral("tract");
        // A parcel that fails is not appended, so the result holds fewer parcels than there are
        // outlines; figuresOf tests that count before it uses the net areas.
        if (parcel.problem != traverse::GridPlacement::Problem::None) {
            placed.problem = parcel.problem;
            return placed;
        }
        if (!parcel.refusal.isEmpty()) {
            placed.refusal = parcel.refusal;
            return placed;
        }
        // Parcels and rings grow together, so one index serves them, the plans and the outlines
        // alike; the lookups by tract, other and exception below depend on it.
        placed.parcels << parcel;
        rings.push_back({outline.name, outline.exception, ringOf(plans[i], common)});
    }
    if (outlines.size() < 2)
        return placed;

    const QLocale locale;
    // The notes and the deductions use the first outline's unit, which relies on all the outlines
    // being in the same one.
    const traverse::CallForm& form = outlines.front().deed.form;
    const traverse::TractMeeting meeting =
        traverse::measureTracts(rings, gapWidthInches, smallestSquareInches);
    for (const traverse::TractMeeting::Overlap& o : meeting.overlaps)
        placed.notes << texts::report(ReportText::TractOverlaps)
                            .arg(outlines[o.tract].name, outlines[o.other].name,
                                 smallArea(o.area, form, locale));
    for (const traverse::TractMeeting::Gap& g : meeting.gaps)
        placed.notes << texts::report(ReportText::TractGap)
                            .arg(smallArea(g.area, form, locale), outlines[g.other].name,
                                 outlines[g.tract].name);
    for (const traverse::TractMeeting::Exception& e : meeting.exceptions) {
        const QString& name = outlines[e.exception].name;
        // A negative index means that no tract holds the exception, so nothing is deducted.
        if (e.tract < 0) {
            placed.notes << texts::report(ReportText::ExceptionInNoTract).arg(name);
            continue;
        }
        // What the exception takes: its own area, less what lies outside the tract.
        const double exact = std::fabs(plans[e.exception].signedArea);
        // An exception of 2 acres with 0.5 outside takes 1.5. The area comes from the plan but the
        // part outside from rings of chords, so the difference can fall slightly below zero and is
        // held there.
        const double taken = std::max(0.0, exact - e.outside);
        GisParcel& tract = placed.parcels[e.tract].parcel;
        // Several exceptions in one tract add up: 10 acres less 2 gives 8, and a further 1.5
        // leaves 6.5. A tract without exceptions keeps netArea unset, and readers fall back on its
        // area.
        const double net = tract.netArea.value_or(tract.area) - areaIn(taken, form);
        tract.netArea = net;
        placed.notes << texts::report(ReportText::ExceptionTaken)
                            .arg(name, locale.toString(areaIn(taken, form), 'f', 3),
                                 tract.areaUnit == QLatin1String("hectares")
                                     ? texts::report(ReportText::Hectares)
                                     : texts::report(ReportText::Acres),
                                 outlines[e.tract].name, locale.toString(net, 'f', 3));
        // A part outside that is mere rounding is not reported, though it has still been left out
        // of what is taken.
        if (e.outside >= smallestSquareInches)
            placed.notes << texts::report(ReportText::ExceptionOutside)
                                .arg(name, smallArea(e.outside, form, locale),
                                     outlines[e.tract].name);
    }
    return placed;
}

} // namespace app
