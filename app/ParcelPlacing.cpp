#include "app/ParcelPlacing.h"

#include "app/Readings.h"
#include "traverse/CallCourses.h"
#include "traverse/OutlinePlan.h"
#include "traverse/geo/CoordinateSystem.h"

#include <cmath>

namespace app {

PlacedParcel placeParcel(const traverse::Calls& calls, const traverse::CallForm& form,
                         const std::optional<traverse::StatedArea>& statedArea,
                         const PlacingSettings& settings, const traverse::CoordinateSystem* system,
                         const QString& name, const QString& source) {
    using traverse::Call;
    traverse::Calls ties;
    traverse::Calls boundary;
    for (const Call& call : calls)
        (call.tie ? ties : boundary).push_back(call);
    traverse::Calls walked = ties;
    if (settings.rule != traverse::AdjustmentRule::None) {
        const traverse::Adjustment adjustment =
            traverse::adjust(traverse::coursesOf(boundary), settings.rule);
        walked += traverse::adjustedCalls(adjustment, boundary);
    } else {
        walked += boundary;
    }
    const traverse::OutlinePlan plan = traverse::planOutline(walked, true, form.length(1));

    PlacedParcel placed;
    GisParcel& parcel = placed.parcel;
    parcel.name = name;
    parcel.source = source;
    parcel.status = QStringLiteral("drawn");
    parcel.unit = traverse::unitKey(form.unit);
    const bool metric = traverse::isMetric(form.unit);
    parcel.areaUnit = metric ? QStringLiteral("hectares") : QStringLiteral("acres");
    const double squareInches = std::fabs(plan.signedArea);
    parcel.area = metric ? traverse::hectares(squareInches) : traverse::acres(squareInches);
    if (statedArea) {
        const double squareFeet = statedArea->squareFeet();
        const double squareInchesStated = squareFeet * 144;
        parcel.statedArea =
            metric ? traverse::hectares(squareInchesStated) : traverse::acres(squareInchesStated);
        parcel.statedAs = traverse::statedAreaListText(*statedArea);
    }
    parcel.misclosure = plan.closure.misclosure;
    parcel.precision = plan.closure.closes ? QStringLiteral("closes")
                       : plan.closure.precision
                           ? QStringLiteral("1:%1").arg(*plan.closure.precision)
                           : QString();

    traverse::GridPlacement::Made made =
        traverse::GridPlacement::make(settings.georeference, settings.start, form, plan, system);
    placed.problem = made.problem;
    if (!made.placement)
        return placed;
    placed.factor = made.placement->factor();
    if (plan.unreadableCurve()) {
        placed.refusal = curveNoteTexts(plan, QLocale()).first();
        parcel.status = QStringLiteral("refused");
        parcel.reason = placed.refusal;
    } else if (!plan.isEmpty()) {
        parcel.outline = made.placement->place(plan);
    }
    return placed;
}

} // namespace app
