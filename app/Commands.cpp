#include "app/Commands.h"

#include "app/HelpLauncher.h"
#include "app/HostSession.h"
#include "app/Messages.h"
#include "app/Readings.h"
#include "drawing/OutlineDrawer.h"
#include "table/TraverseModel.h"
#include "table/TraverseTable.h"
#include "texts/Texts.h"
#include "traverse/OutlinePlan.h"

#include <QElapsedTimer>
#include <QWidget>
#include <optional>
#include <utility>

using texts::Msg;

namespace {
const QString helpFile = QStringLiteral("Quenmark.chm");
// The name of an Apply's step in the host's undo.
const QString undoScopeName = QStringLiteral("Lotwright outline");
constexpr int helpTopic = 1000;
} // namespace

Commands::Commands(HostSession& session, TraverseTable& table, platform::Platform& platform,
                   QWidget& window, AreaDisplay showArea)
    : session_(session), table_(table), model_(*table.traverseModel()), platform_(platform),
      window_(window), showArea_(std::move(showArea)), helpFactory_(&app::createHelpLauncher) {}

Commands::~Commands() = default;

bool Commands::apply(bool closeOutline) {
    platform_.setBusyCursor(&window_, true);
    if (!session_.checkActiveDrawing(&window_)) {
        outcome_ = Outcome::NoDrawing;
        platform_.setBusyCursor(&window_, false);
        return false;
    }
    const host::HostApplication& host = session_.host();
    // An Apply long enough to be waited for shows how far it has got.
    QElapsedTimer running;
    running.start();
    bool progressShown = false;
    host.setProgress([&](int done, int total) {
        if (!showProgress_ || (!progressShown && running.elapsed() < progressAfter_))
            return;
        progressShown = true;
        showProgress_(done, total);
    });
    // On every way out: nobody is told any more, and what was shown goes.
    struct ProgressEnd {
        std::function<void()> end;
        ~ProgressEnd() { end(); }
    } progressEnd{[&] {
        host.setProgress({});
        if (progressShown)
            showProgress_(0, 0);
        progressShown = false;
    }};
    const QLocale locale;
    bool updatingOff = false;
    bool scopeOpen = false;
    bool answering = true;
    QString failure;
    // Shown once the table is restored, so that restoring it does not clear it.
    std::optional<std::pair<QString, QString>> closure;
    try {
        host.SetScreenUpdating(false);
        updatingOff = true;
        // A blank line between typed ones is dropped, not taken for the end.
        model_.removeInnerBlankLines(locale);
        const TraverseModel::Check check = model_.check(locale);
        if (check.outcome == TraverseModel::Check::Outcome::Incomplete) {
            // "Required entry.": the cursor stays on the missing entry.
            outcome_ = Outcome::Incomplete;
            table_.setFocus();
            table_.setCurrentCell(check.line, check.column);
            app::showMessage(&window_, texts::message(Msg::RequiredEntry), texts::title());
            host.SetScreenUpdating(true);
            host.Sync();
            platform_.setBusyCursor(&window_, false);
            return true;
        }
        // The traverse ends at the first blank line; the lines below it go.
        if (check.blankLine > 0)
            model_.setLineCount(check.blankLine);
        const traverse::Calls calls = model_.calls(check.callCount, locale);
        const traverse::Calls drawn = callsToDraw_ ? callsToDraw_(calls) : calls;
        const traverse::OutlinePlan plan = traverse::planOutline(drawn, closeOutline);
        // The closure shown is the typed calls', also where adjusted ones are drawn.
        const traverse::Closure typedClosure =
            drawn == calls ? plan.closure : traverse::planOutline(calls, closeOutline).closure;
        if (plan.isEmpty()) {
            outcome_ = Outcome::Empty;
        } else {
            outcome_ = Outcome::Drawn;
            closure.emplace(app::closureText(typedClosure, locale),
                            app::unitAreaText(plan.signedArea, locale));
            // The whole outline, and what the Apply changes of the drawing, is
            // one step of the host's undo; the host closes it for a client it
            // gives up.
            host.OpenUndoScope(undoScopeName);
            scopeOpen = true;
            drawing::OutlineDrawer drawer(host, session_.target(), plan);
            drawer.drawPolygon();
            showArea_(app::areaCaption(plan.signedArea, locale));
            drawer.drawSegments();
            host.SetScreenUpdating(true);
            // Without a drawing at the placement the user hears of it, and the
            // group is placed on the drawing kept before; with none kept, the
            // drawing fails for want of one.
            if (!drawer.groupAndCheck())
                app::showMessage(window_.isVisible() ? &window_ : nullptr,
                                 texts::message(Msg::NoDrawing), texts::title());
            if (drawer.place()) {
                host.CloseUndoScope(true);
                scopeOpen = false;
                // Every refusal of this pass is reported here at the latest.
                host.Sync();
                updatingOff = false;
            } else {
                outcome_ = Outcome::Failed;
                failure = texts::message(Msg::NoDrawing);
            }
        }
    } catch (const host::HostError& e) {
        outcome_ = Outcome::Failed;
        failure = e.text();
        // A host that does not answer must not hold the window for one more
        // timeout per finishing step.
        answering = !host::Transport::unanswered(e);
    }
    progressEnd.end();
    // Finishing steps, on every way that got past the drawing check.
    if (updatingOff && !answering) {
        host.SetScreenUpdatingUnawaited(true);
    } else if (updatingOff) {
        try {
            // A failed Apply's shapes are one step too, for the user to take away.
            if (scopeOpen)
                host.CloseUndoScope(true);
            host.SetScreenUpdating(true);
            host.Sync();
        } catch (const host::HostError&) {
            // Nothing more to do for it; the watch ends the program if the host is gone.
        }
    }
    if (model_.lineCount() < TraverseModel::startLines)
        model_.setLineCount(TraverseModel::startLines);
    table_.setCurrentCell(1, traverse::Column::NorthSouth);
    if (closure && showClosure_)
        showClosure_(closure->first, closure->second);
    try {
        const qint16 handle =
            answering ? host.MainWindowHandle().value() : session_.hostWindowHandle();
        platform_.focusWindow(platform::widenHandle(handle));
    } catch (const host::HostError&) {
        // Nothing to give the focus to.
    }
    platform_.setBusyCursor(&window_, false);
    if (outcome_ == Outcome::Failed)
        app::showMessage(&window_, texts::message(Msg::DrawingFailed).arg(failure), texts::title());
    return true;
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
