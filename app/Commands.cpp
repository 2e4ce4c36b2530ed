#include "app/Commands.h"

#include "app/FigureTexts.h"
#include "app/HelpLauncher.h"
#include "app/HostSession.h"
#include "app/Messages.h"
#include "app/ScreenUpdatingOff.h"
#include "app/UndoScope.h"
#include "drawing/OutlineDrawer.h"
#include "table/TraverseModel.h"
#include "table/TraverseTable.h"
#include "texts/Texts.h"
#include "traverse/OutlinePlan.h"

#include <QDate>
#include <QElapsedTimer>
#include <QLocale>
#include <QScopeGuard>
#include <QWidget>
#include <cmath>
#include <optional>
#include <utility>

using texts::Msg;

namespace app {

namespace {
const QString helpFile = QStringLiteral("Quenmark.chm");
// The name of an Apply's step in the host's undo.
const QString undoScopeName = QStringLiteral("Lotwright outline");
constexpr int helpTopic = 1000;
} // namespace

Commands::Commands(HostSession& session, table::TraverseTable& table, platform::Platform& platform,
                   QWidget& window, AreaDisplay showArea)
    : session_(session), table_(table), model_(*table.traverseModel()), platform_(platform),
      window_(window), showArea_(std::move(showArea)), helpFactory_(&app::createHelpLauncher) {}

Commands::~Commands() = default;

namespace {

// How far an Apply long enough to be waited for has got, shown once it has
// run for a while; on every way out nobody is told any more, and what was
// shown goes.
class ApplyProgress {
public:
    ApplyProgress(const host::HostApplication& host, const Commands::ProgressDisplay& show,
                  int afterMs)
        : host_(host), show_(show), afterMs_(afterMs) {
        running_.start();
        host_.setProgress([this](int done, int total) {
            if (!show_ || (!shown_ && running_.elapsed() < afterMs_))
                return;
            shown_ = true;
            show_(done, total);
        });
    }
    ApplyProgress(const ApplyProgress&) = delete;
    ApplyProgress& operator=(const ApplyProgress&) = delete;
    ~ApplyProgress() {
        if (!ended_)
            end();
    }

    void end() {
        ended_ = true;
        host_.setProgress({});
        if (shown_)
            show_(0, 0);
        shown_ = false;
    }

private:
    const host::HostApplication& host_;
    const Commands::ProgressDisplay& show_;
    const int afterMs_;
    QElapsedTimer running_;
    bool shown_ = false;
    bool ended_ = false;
};

} // namespace

// What one Apply has found out on its way, for the steps after it.
struct Commands::ApplyRun {
    const QLocale locale;
    // Whether the host still answers: a silent one is not waited for again.
    bool answering = true;
    // Whether the check has refused the table and told the user so.
    bool checkSpoke = false;
    // The drawn outline's closure and area in the table's unit, shown once
    // the table is restored, so that restoring it does not clear it.
    std::optional<std::pair<QString, QString>> closure;
    // Whether the plat sheet had to be widened to hold what it says.
    bool platWidened = false;
    // The lines of the table that the check found to be the traverse.
    int callCount = 0;
};

bool Commands::apply(bool closeOutline) {
    QString failure;
    bool drawingActive = true;
    {
        platform_.setBusyCursor(&window_, true);
        const auto normalCursor = qScopeGuard([this] { platform_.setBusyCursor(&window_, false); });
        drawingActive = draw(closeOutline, &failure);
    }
    // Told once the cursor is normal again.
    if (outcome_ == Outcome::Failed)
        app::showMessage(&window_, texts::message(Msg::DrawingFailed).arg(failure), texts::title());
    return drawingActive;
}

bool Commands::draw(bool closeOutline, QString* failure) {
    if (!session_.checkActiveDrawing(&window_)) {
        outcome_ = Outcome::NoDrawing;
        return false;
    }
    const host::HostApplication& host = session_.host();
    ApplyProgress progress(host, showProgress_, progressAfter_);
    ApplyRun run;
    // Each step waits for the host to have carried out the one before it that
    // the user would see the result of: nothing is shown that did not happen.
    {
        app::ScreenUpdatingOff updating(host);
        app::UndoScope scope(host); // closed before screen updating comes back on
        try {
            updating.switchOff();
            const std::optional<traverse::Calls> calls = checkedCalls(run);
            if (!calls) {
                updating.switchOn();
                return true;
            }
            // A table of several outlines draws each as one, all placed together.
            if (holdsOutlines(run.callCount)) {
                drawOutlines(run.callCount, closeOutline, run.locale, updating, scope, failure,
                             &run.closure, &run.checkSpoke);
                if (run.checkSpoke)
                    return true;
            } else {
                const traverse::Calls drawn = callsToDraw_ ? callsToDraw_(*calls) : *calls;
                const std::optional<traverse::OutlinePlan> plan = planned(run, drawn, closeOutline);
                if (!plan) {
                    updating.switchOn();
                    return true;
                }
                tellCurveNotes(run, *plan, drawn);
                if (plan->isEmpty())
                    outcome_ = Outcome::Empty;
                else
                    drawOutline(run, *plan, updating, scope, failure);
            }
        } catch (const host::HostError& e) {
            hostFailed(run, e, updating, scope, failure);
            // The check has spoken and placed the cursor on the missing entry;
            // only the host's failure is left to tell.
            if (run.checkSpoke)
                return true;
        }
    }
    // Done before the finishing steps, which wait for nothing long.
    progress.end();
    finish(run);
    return true;
}

std::optional<traverse::Calls> Commands::checkedCalls(ApplyRun& run) {
    // A blank line between typed ones is dropped, not taken for the end.
    model_.removeInnerBlankLines();
    const table::TraverseModel::Check check = model_.check();
    if (check.outcome == table::TraverseModel::Check::Outcome::Incomplete) {
        // "Required entry.": the cursor stays on the missing entry.
        refuseAt(run, check.line, check.column);
        app::showMessage(&window_, texts::message(Msg::RequiredEntry), texts::title());
        return std::nullopt;
    }
    // A clause the description's reading could not take: nothing is
    // drawn that the text does not say. The cursor goes to its line.
    if (check.outcome == table::TraverseModel::Check::Outcome::Unread) {
        refuseAt(run, check.line, check.column);
        const traverse::CallRow row = model_.row(check.line);
        app::showMessage(&window_,
                         texts::message(Msg::UnreadLine)
                             .arg(QString::number(check.line), row.unread->phrase,
                                  texts::message(row.unread->reason)),
                         texts::title());
        return std::nullopt;
    }
    // The traverse ends at the first blank line; the lines below it go.
    if (check.blankLine > 0)
        model_.setLineCount(check.blankLine);
    run.callCount = check.callCount;
    return model_.calls(check.callCount);
}

std::optional<traverse::OutlinePlan> Commands::planned(ApplyRun& run, const traverse::Calls& drawn,
                                                       bool closeOutline) {
    traverse::OutlinePlan plan =
        traverse::planOutline(drawn, closeOutline, model_.form().length(1));
    // A curve that fixes no arc draws nothing; the cursor goes to its line.
    if (const traverse::OutlinePlan::CurveNote* unreadable = plan.unreadableCurve()) {
        refuseAt(run, unreadable->call + 1, traverse::Column::NorthSouth);
        app::showMessage(&window_, app::curveNoteTexts(plan, drawn, run.locale).first(),
                         texts::title());
        return std::nullopt;
    }
    return plan;
}

void Commands::refuseAt(ApplyRun& run, int line, traverse::Column column) {
    outcome_ = Outcome::Incomplete;
    run.checkSpoke = true;
    table_.setFocus();
    table_.setCurrentCell(line, column);
}

void Commands::tellCurveNotes(const ApplyRun& run, const traverse::OutlinePlan& plan,
                              const traverse::Calls& drawn) {
    // A deed whose curves disagree with themselves is drawn as their
    // arcs are fixed, and the user hears of every datum that disagrees.
    const QStringList curveNotes = app::curveNoteTexts(plan, drawn, run.locale);
    if (!curveNotes.isEmpty())
        app::showMessage(&window_, curveNotes.join(QLatin1Char('\n')), texts::title());
}

void Commands::drawOutline(ApplyRun& run, const traverse::OutlinePlan& plan,
                           app::ScreenUpdatingOff& updating, app::UndoScope& scope,
                           QString* failure) {
    const host::HostApplication& host = session_.host();
    const traverse::CallForm& form = model_.form();
    outcome_ = Outcome::Drawn;
    scope.open(undoScopeName);
    drawing::OutlineDrawer drawer(host, session_.target(), plan, form);
    // Told once the sheet is drawn, so that the user sees what it says.
    if (platSheet_)
        run.platWidened = drawer.layOutPlat(platSheet(run, plan)).widened;
    drawer.drawPolygon();
    host.Sync();
    showReadOuts(run, plan);
    drawer.drawSegments();
    drawer.drawSheet();
    updating.switchOn();
    placeGroup(drawer, scope, failure);
}

drawing::PlatSheet::Sheet Commands::platSheet(const ApplyRun& run,
                                              const traverse::OutlinePlan& plan) const {
    const traverse::CallForm& form = model_.form();
    drawing::PlatSheet::Sheet sheet;
    sheet.title = platName_;
    sheet.area = app::areaCaption(plan.signedArea, run.locale, form.unit).trimmed() +
                 QStringLiteral(" (") + app::unitAreaText(plan.signedArea, run.locale, form.unit) +
                 QLatin1Char(')');
    sheet.closure = app::closureText(plan.closure, run.locale, form.unit);
    sheet.unit = app::unitName(form.unit);
    sheet.date = run.locale.toString(QDate::currentDate(), QLocale::ShortFormat);
    return sheet;
}

void Commands::showReadOuts(ApplyRun& run, const traverse::OutlinePlan& plan) {
    const traverse::CallForm& form = model_.form();
    drawnSquareInches_ = std::abs(plan.signedArea);
    showArea_(app::areaCaption(plan.signedArea, run.locale, form.unit));
    // The read-outs are the drawn outline's, its area and closure
    // alike: the adjusted one's where that is drawn.
    run.closure.emplace(app::closureText(plan.closure, run.locale, form.unit),
                        app::unitAreaText(plan.signedArea, run.locale, form.unit));
}

void Commands::placeGroup(drawing::OutlineDrawer& drawer, app::UndoScope& scope, QString* failure) {
    // Without a drawing at the placement the user hears of it, and the
    // group is placed on the drawing kept before; with none kept, the
    // drawing fails for want of one.
    if (!drawer.groupAndCheck())
        app::showMessage(window_.isVisible() ? &window_ : nullptr, texts::message(Msg::NoDrawing),
                         texts::title());
    if (!drawer.place()) {
        outcome_ = Outcome::Failed;
        *failure = texts::message(Msg::NoDrawing);
    } else {
        scope.close();
        // Every refusal of this pass is reported here at the latest.
        session_.host().Sync();
    }
}

void Commands::hostFailed(ApplyRun& run, const host::HostError& e, app::ScreenUpdatingOff& updating,
                          app::UndoScope& scope, QString* failure) {
    *failure = e.text();
    // A host that does not answer must not hold the window for one more
    // timeout per finishing step.
    run.answering = !host::Transport::unanswered(e);
    if (!run.answering) {
        // Told in the program's words: the bus's own say nothing of
        // what the host holds now.
        *failure = texts::message(scope.opened() ? Msg::HostSilentWhileDrawing
                                                 : Msg::HostSilentBeforeDrawing);
        updating.hostSilent();
        scope.hostSilent();
    }
    outcome_ = Outcome::Failed;
}

void Commands::finish(const ApplyRun& run) {
    // Finishing steps, on every way that got past the drawing check.
    if (model_.lineCount() < table::TraverseModel::startLines)
        model_.setLineCount(table::TraverseModel::startLines);
    // Back to the first line's first cell: its degrees where an azimuth has
    // no letters; the first call's where the first line heads an outline.
    const int home = model_.isHeading(1) ? 2 : 1;
    table_.setCurrentCell(home, model_.firstColumn(home));
    if (run.closure && showClosure_)
        showClosure_(run.closure->first, run.closure->second);
    if (run.platWidened && outcome_ == Outcome::Drawn)
        app::showMessage(&window_, texts::message(Msg::PlatWidened), texts::title());
    try {
        const qint16 handle = run.answering ? session_.host().MainWindowHandle().value()
                                            : session_.hostWindowHandle();
        platform_.focusWindow(platform::widenHandle(handle));
    } catch (const host::HostError&) {
        // Nothing to give the focus to.
    }
}

QString Commands::undoStepName() {
    return undoScopeName;
}

bool Commands::ok(bool closeOutline) {
    if (!apply(closeOutline))
        return false;
    // Ending after a refused entry or a failed drawing would throw away the
    // table the user typed: the window stays open to mend it.
    return outcome_ == Outcome::Drawn || outcome_ == Outcome::Empty;
}

void Commands::setHelpFactory(HelpFactory factory) {
    helpFactory_ = std::move(factory);
    helpLauncher_.reset();
}

void Commands::help() {
    try {
        if (!helpLauncher_)
            helpLauncher_ = helpFactory_();
        if (!helpLauncher_)
            throw app::HelpError(std::string());
        helpLauncher_->showHelp(helpFile, helpTopic, &window_);
    } catch (const std::exception& e) {
        app::showMessage(&window_,
                         texts::message(Msg::NoHelp).arg(QString::fromStdString(e.what())),
                         texts::title());
    }
}

} // namespace app
