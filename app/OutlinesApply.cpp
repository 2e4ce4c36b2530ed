// Apply of a table of several outlines: each tract and exception drawn as an
// outline of its own, all of them placed on the page together.
#include "app/Commands.h"

#include "app/FigureTexts.h"
#include "app/HostSession.h"
#include "app/Messages.h"
#include "app/ParcelPlacing.h"
#include "app/ScreenUpdatingOff.h"
#include "app/UndoScope.h"
#include "drawing/OutlineDrawer.h"
#include "table/TraverseModel.h"
#include "table/TraverseTable.h"
#include "texts/Texts.h"
#include "traverse/Length.h"
#include "traverse/OutlinePlan.h"
#include "traverse/geo/GridPlacement.h"

#include <QRectF>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using texts::Caption;
using texts::Msg;

namespace app {
namespace {

// One outline of several as an Apply draws it.
struct DrawnOutline {
    table::TraverseModel::Outline outline;
    traverse::Calls calls;
    traverse::OutlinePlan plan;
};

// Square inches of an area in acres, or hectares for a metric traverse, as
// the placement gives it.
double squareInchesOf(double area, const traverse::CallForm& form) {
    return traverse::isMetric(form.unit)
               ? area * 10000 * traverse::inchesPerMetre * traverse::inchesPerMetre
               : area * traverse::squareInchesPerAcre;
}

// Each outline's figures, how they meet, and the net area of them all in
// square inches: the tracts' less what each exception takes from the tract
// it lies in, as GEOS measures it.
struct Figures {
    QStringList lines;
    double netSquareInches = 0;
};

Figures figuresOf(const std::vector<DrawnOutline>& drawn, const traverse::CallForm& form,
                  const QLocale& locale) {
    Figures figures;
    QVector<app::OutlineDeed> deeds;
    for (const DrawnOutline& d : drawn) {
        figures.lines << texts::caption(Caption::OutlineFigures)
                             .arg(d.outline.name,
                                  app::areaCaption(d.plan.signedArea, locale, form.unit).trimmed(),
                                  app::closureText(d.plan.closure, locale, form.unit));
        app::OutlineDeed deed;
        deed.name = d.outline.name;
        deed.exception = d.outline.exception;
        deed.deed.calls = d.calls;
        deed.deed.form = form;
        deeds << deed;
    }
    const app::PlacedTracts placed = app::placeTracts(deeds, {}, nullptr, QString());
    figures.lines << placed.notes;
    if (placed.parcels.size() == static_cast<qsizetype>(drawn.size())) {
        for (qsizetype i = 0; i < placed.parcels.size(); ++i)
            if (!drawn[i].outline.exception)
                figures.netSquareInches += squareInchesOf(
                    placed.parcels[i].parcel.netArea.value_or(placed.parcels[i].parcel.area), form);
    } else {
        // Where they cannot be measured, an exception is taken whole.
        for (const DrawnOutline& d : drawn)
            figures.netSquareInches +=
                d.outline.exception ? -std::fabs(d.plan.signedArea) : std::fabs(d.plan.signedArea);
    }
    figures.netSquareInches = std::max(0.0, figures.netSquareInches);
    return figures;
}

} // namespace

bool Commands::holdsOutlines(int callCount) const {
    return !model_.outlines(callCount).isEmpty();
}

void Commands::drawOutlines(int callCount, bool closeOutline, const QLocale& locale,
                            app::ScreenUpdatingOff& updating, app::UndoScope& scope,
                            QString* failure, std::optional<std::pair<QString, QString>>* closure,
                            bool* refused) {
    const traverse::CallForm& form = model_.form();
    std::vector<DrawnOutline> drawn;
    QStringList curveNotes;
    for (const table::TraverseModel::Outline& outline : model_.outlines(callCount)) {
        traverse::Calls calls;
        for (int line = outline.first; line <= outline.last; ++line)
            calls << model_.call(line);
        // A heading without calls under it draws nothing.
        if (calls.isEmpty())
            continue;
        if (callsToDraw_)
            calls = callsToDraw_(calls);
        traverse::OutlinePlan plan = traverse::planOutline(calls, closeOutline, form.length(1));
        // A curve that fixes no arc draws nothing; the cursor goes to its line.
        if (const traverse::OutlinePlan::CurveNote* unreadable = plan.unreadableCurve()) {
            outcome_ = Outcome::Incomplete;
            *refused = true;
            table_.setFocus();
            table_.setCurrentCell(outline.first + unreadable->call, traverse::Column::NorthSouth);
            app::showMessage(&window_,
                             outline.name + QStringLiteral(": ") +
                                 app::curveNoteTexts(plan, calls, locale).first(),
                             texts::title());
            updating.switchOn();
            return;
        }
        for (const QString& note : app::curveNoteTexts(plan, calls, locale))
            curveNotes << outline.name + QStringLiteral(": ") + note;
        if (!plan.isEmpty())
            drawn.push_back({outline, calls, plan});
    }
    if (!curveNotes.isEmpty())
        app::showMessage(&window_, curveNotes.join(QLatin1Char('\n')), texts::title());
    if (drawn.empty()) {
        outcome_ = Outcome::Empty;
        return;
    }
    outcome_ = Outcome::Drawn;
    const host::HostApplication& host = session_.host();
    scope.open(undoStepName());
    // Every outline hangs from the one point its ties start from (its point of
    // beginning where it has none), as the exports place them: drawn from
    // there, they lie beside each other as the walks put them.
    std::vector<traverse::OutlinePlan> plans;
    plans.reserve(drawn.size());
    for (const DrawnOutline& d : drawn)
        plans.push_back(
            traverse::movedPlan(d.plan, -traverse::GridPlacement::commencementOf(d.plan)));
    std::vector<std::unique_ptr<drawing::OutlineDrawer>> drawers;
    for (const traverse::OutlinePlan& plan : plans) {
        drawers.push_back(
            std::make_unique<drawing::OutlineDrawer>(host, session_.target(), plan, form));
        drawers.back()->drawPolygon();
        drawers.back()->drawSegments();
    }
    host.Sync();
    // The cursor goes home first, so that the read-outs of the outline it
    // comes to give way to those of all that were drawn.
    const int home = model_.isHeading(1) ? 2 : 1;
    table_.setCurrentCell(home, model_.firstColumn(home));
    const Figures figures = figuresOf(drawn, form, locale);
    drawnSquareInches_ = figures.netSquareInches;
    showArea_(app::areaCaption(figures.netSquareInches, locale, form.unit));
    if (showFigures_)
        showFigures_(
            QStringList{
                texts::caption(Caption::NetArea)
                    .arg(app::areaCaption(figures.netSquareInches, locale, form.unit).trimmed())} +
            figures.lines);
    // The closure of the one that closes worst: the others close better.
    const auto worst =
        std::max_element(drawn.begin(), drawn.end(), [](const auto& a, const auto& b) {
            return a.plan.closure.misclosure < b.plan.closure.misclosure;
        });
    closure->emplace(app::closureText(worst->plan.closure, locale, form.unit),
                     app::unitAreaText(figures.netSquareInches, locale, form.unit));
    updating.switchOn();
    // One group per outline; without a drawing at the placement the user
    // hears of it once, and the groups go on the drawing kept before.
    bool found = true;
    for (const auto& drawer : drawers)
        found = drawer->groupAndCheck() && found;
    if (!found)
        app::showMessage(window_.isVisible() ? &window_ : nullptr, texts::message(Msg::NoDrawing),
                         texts::title());
    // The groups together are centred on the page, each moved as far as the others.
    std::optional<QRectF> all;
    for (const auto& drawer : drawers) {
        const std::optional<QRectF> box = drawer->groupBox();
        if (!box) {
            outcome_ = Outcome::Failed;
            *failure = texts::message(Msg::NoDrawing);
            return;
        }
        all = all ? all->united(*box) : *box;
    }
    const QSizeF page = drawers.front()->pageSize();
    const QPointF shift(page.width() / 2 - all->center().x(),
                        page.height() / 2 - all->center().y());
    for (const auto& drawer : drawers)
        drawer->placeBy(shift);
    scope.close();
    // Every refusal of this pass is reported here at the latest.
    host.Sync();
    // The sheet is one outline's: asked for, its absence is told.
    if (platSheet_)
        app::showMessage(window_.isVisible() ? &window_ : nullptr,
                         texts::message(Msg::PlatSheetOneOutline), texts::title());
}

} // namespace app
