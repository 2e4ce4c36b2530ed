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

#include <QDate>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QWidget>
#include <cmath>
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

namespace {

// The host's screen updating, off for one drawing and on again on every way
// out of it, once: switched on only while it is off.
class ScreenUpdatingOff {
public:
    explicit ScreenUpdatingOff(const host::HostApplication& host) : host_(host) {}
    ScreenUpdatingOff(const ScreenUpdatingOff&) = delete;
    ScreenUpdatingOff& operator=(const ScreenUpdatingOff&) = delete;

    // Switches it off and waits until the host has done so: nothing that
    // follows may run ahead of it.
    void switchOff() { send(false); }
    // Switches it on again and waits for the host.
    void switchOn() { send(true); }
    // The host has stopped answering: it is switched on without waiting.
    void hostSilent() { answering_ = false; }

    ~ScreenUpdatingOff() {
        if (!off_)
            return;
        if (!answering_) {
            host_.SetScreenUpdatingUnawaited(true);
            return;
        }
        try {
            host_.SetScreenUpdating(true);
            host_.Sync();
        } catch (const host::HostError&) {
            // Nothing more to do for it; the watch ends the program if the host is gone.
        }
    }

private:
    void send(bool on) {
        // Taken as off until the host has answered: one that does not answer
        // may still carry the switch out.
        off_ = true;
        host_.SetScreenUpdating(on);
        try {
            host_.Sync();
        } catch (const host::HostError& e) {
            // A refusal leaves it as it was.
            if (host::Transport::unanswered(e))
                answering_ = false;
            else
                off_ = on;
            throw;
        }
        off_ = !on;
    }

    const host::HostApplication& host_;
    bool off_ = false;
    bool answering_ = true;
};

// The host's undo scope around one drawing, so that Undo in the host takes
// the whole of it back. Both calls go with the batches sent anyway; on a way
// out that did not close it, it is closed with what was drawn, so that a
// failed drawing's shapes are one step too. A host given up on closes it itself.
class UndoScope {
public:
    explicit UndoScope(const host::HostApplication& host) : host_(host) {}
    UndoScope(const UndoScope&) = delete;
    UndoScope& operator=(const UndoScope&) = delete;

    void open(const QString& name) {
        host_.OpenUndoScope(name);
        open_ = true;
        opened_ = true;
    }
    void close() {
        open_ = false;
        host_.CloseUndoScope(true);
    }
    void hostSilent() { answering_ = false; }
    // Whether it was opened: what follows is drawn inside it.
    bool opened() const { return opened_; }

    ~UndoScope() {
        if (!open_ || !answering_)
            return;
        try {
            close();
        } catch (const host::HostError&) {
            // The host has closed it for the client it gave up.
        }
    }

private:
    const host::HostApplication& host_;
    bool open_ = false;
    bool opened_ = false;
    bool answering_ = true;
};

} // namespace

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
    const auto endProgress = [&] {
        host.setProgress({});
        if (progressShown)
            showProgress_(0, 0);
        progressShown = false;
    };
    auto progressEnd = qScopeGuard(endProgress);
    const QLocale locale;
    bool answering = true;
    bool checkSpoke = false;
    // Shown once the table is restored, so that restoring it does not clear it.
    std::optional<std::pair<QString, QString>> closure;
    bool platWidened = false;
    // Each step waits for the host to have carried out the one before it that
    // the user would see the result of: nothing is shown that did not happen.
    {
        ScreenUpdatingOff updating(host);
        UndoScope scope(host); // closed before screen updating comes back on
        try {
            updating.switchOff();
            // A blank line between typed ones is dropped, not taken for the end.
            model_.removeInnerBlankLines(locale);
            const TraverseModel::Check check = model_.check(locale);
            if (check.outcome == TraverseModel::Check::Outcome::Incomplete) {
                // "Required entry.": the cursor stays on the missing entry.
                outcome_ = Outcome::Incomplete;
                checkSpoke = true;
                table_.setFocus();
                table_.setCurrentCell(check.line, check.column);
                app::showMessage(&window_, texts::message(Msg::RequiredEntry), texts::title());
                updating.switchOn();
                return true;
            }
            // A clause the description's reading could not take: nothing is
            // drawn that the text does not say. The cursor goes to its line.
            if (check.outcome == TraverseModel::Check::Outcome::Unread) {
                outcome_ = Outcome::Incomplete;
                checkSpoke = true;
                table_.setFocus();
                table_.setCurrentCell(check.line, check.column);
                const traverse::CallRow row = model_.row(check.line);
                app::showMessage(&window_,
                                 texts::message(Msg::UnreadLine)
                                     .arg(QString::number(check.line), row.unread->phrase,
                                          texts::message(row.unread->reason)),
                                 texts::title());
                updating.switchOn();
                return true;
            }
            // The traverse ends at the first blank line; the lines below it go.
            if (check.blankLine > 0)
                model_.setLineCount(check.blankLine);
            // A table of several outlines draws each as one, all placed together.
            if (holdsOutlines(check.callCount)) {
                drawOutlines(check.callCount, closeOutline, locale,
                             {[&] { scope.open(undoScopeName); }, [&] { scope.close(); },
                              [&] { updating.switchOn(); },
                              [&](const QString& text, const QString& unitArea) {
                                  closure.emplace(text, unitArea);
                              }},
                             &checkSpoke, failure);
                if (checkSpoke)
                    return true;
            } else {
                const traverse::Calls calls = model_.calls(check.callCount, locale);
                const traverse::Calls drawn = callsToDraw_ ? callsToDraw_(calls) : calls;
                const traverse::CallForm& form = model_.form();
                const traverse::OutlinePlan plan =
                    traverse::planOutline(drawn, closeOutline, form.length(1));
                // A curve that fixes no arc draws nothing; the cursor goes to its line.
                if (const traverse::OutlinePlan::CurveNote* unreadable = plan.unreadableCurve()) {
                    outcome_ = Outcome::Incomplete;
                    checkSpoke = true;
                    table_.setFocus();
                    table_.setCurrentCell(unreadable->call + 1, traverse::Column::NorthSouth);
                    app::showMessage(&window_, app::curveNoteTexts(plan, drawn, locale).first(),
                                     texts::title());
                    updating.switchOn();
                    return true;
                }
                // A deed whose curves disagree with themselves is drawn as their
                // arcs are fixed, and the user hears of every datum that disagrees.
                const QStringList curveNotes = app::curveNoteTexts(plan, drawn, locale);
                if (!curveNotes.isEmpty())
                    app::showMessage(&window_, curveNotes.join(QLatin1Char('\n')), texts::title());
                if (plan.isEmpty()) {
                    outcome_ = Outcome::Empty;
                } else {
                    outcome_ = Outcome::Drawn;
                    scope.open(undoScopeName);
                    drawing::OutlineDrawer drawer(host, session_.target(), plan, form);
                    if (platSheet_) {
                        drawing::PlatSheet::Sheet sheet;
                        sheet.title = platName_;
                        sheet.area =
                            app::areaCaption(plan.signedArea, locale, form.unit).trimmed() +
                            QStringLiteral(" (") +
                            app::unitAreaText(plan.signedArea, locale, form.unit) +
                            QLatin1Char(')');
                        sheet.closure = app::closureText(plan.closure, locale, form.unit);
                        sheet.unit = app::unitName(form.unit);
                        sheet.date = locale.toString(QDate::currentDate(), QLocale::ShortFormat);
                        // Told once the sheet is drawn, so that the user sees what it says.
                        platWidened = drawer.layOutPlat(sheet).widened;
                    }
                    drawer.drawPolygon();
                    host.Sync();
                    drawnSquareInches_ = std::abs(plan.signedArea);
                    showArea_(app::areaCaption(plan.signedArea, locale, form.unit));
                    // The read-outs are the drawn outline's, its area and closure
                    // alike: the adjusted one's where that is drawn.
                    closure.emplace(app::closureText(plan.closure, locale, form.unit),
                                    app::unitAreaText(plan.signedArea, locale, form.unit));
                    drawer.drawSegments();
                    drawer.drawSheet();
                    updating.switchOn();
                    // Without a drawing at the placement the user hears of it, and the
                    // group is placed on the drawing kept before; with none kept, the
                    // drawing fails for want of one.
                    if (!drawer.groupAndCheck())
                        app::showMessage(window_.isVisible() ? &window_ : nullptr,
                                         texts::message(Msg::NoDrawing), texts::title());
                    if (!drawer.place()) {
                        outcome_ = Outcome::Failed;
                        *failure = texts::message(Msg::NoDrawing);
                    } else {
                        scope.close();
                        // Every refusal of this pass is reported here at the latest.
                        host.Sync();
                    }
                }
            }
        } catch (const host::HostError& e) {
            *failure = e.text();
            // A host that does not answer must not hold the window for one more
            // timeout per finishing step.
            answering = !host::Transport::unanswered(e);
            if (!answering) {
                // Told in the program's words: the bus's own say nothing of
                // what the host holds now.
                *failure = texts::message(scope.opened() ? Msg::HostSilentWhileDrawing
                                                         : Msg::HostSilentBeforeDrawing);
                updating.hostSilent();
                scope.hostSilent();
            }
            outcome_ = Outcome::Failed;
            // The check has spoken and placed the cursor on the missing entry;
            // only the host's failure is left to tell.
            if (checkSpoke)
                return true;
        }
    }
    // Done before the finishing steps, which wait for nothing long.
    endProgress();
    progressEnd.dismiss();
    // Finishing steps, on every way that got past the drawing check.
    if (model_.lineCount() < TraverseModel::startLines)
        model_.setLineCount(TraverseModel::startLines);
    // Back to the first line's first cell: its degrees where an azimuth has
    // no letters; the first call's where the first line heads an outline.
    const int home = model_.isHeading(1) ? 2 : 1;
    table_.setCurrentCell(home, model_.firstColumn(home));
    if (closure && showClosure_)
        showClosure_(closure->first, closure->second);
    if (platWidened && outcome_ == Outcome::Drawn)
        app::showMessage(&window_, texts::message(Msg::PlatWidened), texts::title());
    try {
        const qint16 handle =
            answering ? host.MainWindowHandle().value() : session_.hostWindowHandle();
        platform_.focusWindow(platform::widenHandle(handle));
    } catch (const host::HostError&) {
        // Nothing to give the focus to.
    }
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
