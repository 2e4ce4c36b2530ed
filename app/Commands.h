#pragma once

#include "drawing/PlatSheet.h"
#include "traverse/Call.h"
#include "traverse/Column.h"
#include "traverse/OutlinePlan.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QWidget;
namespace table {
class TraverseModel;
class TraverseTable;
} // namespace table
namespace drawing {
class OutlineDrawer;
}
namespace host {
class HostError;
}
namespace platform {
class Platform;
}

namespace app {

class HostSession;
class HelpLauncher;
class ScreenUpdatingOff;
class UndoScope;

// The window's commands: Apply draws the table's traverse into the host, OK does
// so and lets the program end, Help shows the help page.
class Commands {
public:
    // How the last Apply ended. OK ends the program only after a drawn outline
    // or an empty table.
    enum class Outcome { NoDrawing, Empty, Incomplete, Drawn, Failed };

    // Makes the help launcher on the first Help; tests put a recorder in.
    using HelpFactory = std::function<std::unique_ptr<app::HelpLauncher>()>;
    // Shows the area of a drawn outline.
    using AreaDisplay = std::function<void(const QString& caption)>;
    // Shows how well the calls of an Apply close, and the area in the table's square units.
    using ClosureDisplay = std::function<void(const QString& closure, const QString& unitArea)>;
    // The calls an Apply draws, given the table's: the adjusted ones where the
    // user asks for them. The area and closure shown are those of the calls drawn.
    using CallsToDraw = std::function<traverse::Calls(const traverse::Calls& typed)>;
    // Shows how far a long Apply has got (done of total operations); total 0
    // takes it away.
    using ProgressDisplay = std::function<void(int done, int total)>;
    // How long an Apply runs before it shows how far it has got.
    static constexpr int progressAfterMs = 500;

    Commands(HostSession& session, table::TraverseTable& table, platform::Platform& platform,
             QWidget& window, AreaDisplay showArea);
    ~Commands();

    // Draws the outline of the table's traverse; closeOutline adds the closing
    // line. False when the host has no active drawing.
    bool apply(bool closeOutline);
    // Apply; true when the program may end after it.
    bool ok(bool closeOutline);
    void help();

    Outcome lastOutcome() const { return outcome_; }
    // The area of the last outline drawn, in square inches of the drawing.
    std::optional<double> drawnSquareInches() const { return drawnSquareInches_; }
    // The help launcher, once Help has made it.
    app::HelpLauncher* helpLauncher() const { return helpLauncher_.get(); }
    // The next Help makes its launcher anew with factory.
    void setHelpFactory(HelpFactory factory);
    // Where each Apply that walked the calls shows their closure.
    void setClosureDisplay(ClosureDisplay display) { showClosure_ = std::move(display); }
    void setCallsToDraw(CallsToDraw callsToDraw) { callsToDraw_ = std::move(callsToDraw); }
    void setProgressDisplay(ProgressDisplay display) { showProgress_ = std::move(display); }
    // Whether Apply draws a plat sheet: the outline at the largest standard
    // scale that holds it, its labels clear of each other, the line and
    // curve tables, the north arrow, the scale bar and the title block.
    void setPlatSheet(bool on) { platSheet_ = on; }
    // The parcel's name that the plat's title block gives, empty for none.
    void setPlatName(const QString& name) { platName_ = name; }
    // Shows the progress after ms instead of progressAfterMs, for tests.
    void setProgressAfter(int ms) { progressAfter_ = ms; }
    // Shows what an Apply of several outlines drew: each one's name, area and
    // closure, and how they meet.
    using FiguresDisplay = std::function<void(const QStringList& figures)>;
    void setFiguresDisplay(FiguresDisplay display) { showFigures_ = std::move(display); }

private:
    struct ApplyRun;

    // Apply without the busy cursor and the failure message; failure gets the
    // host's reason. Its steps follow in the order it takes them.
    bool draw(bool closeOutline, QString* failure);
    // The table checked and cut at its first blank line, and its calls; none
    // where the check refuses it, the user told why.
    std::optional<traverse::Calls> checkedCalls(ApplyRun& run);
    // The outline of the calls drawn; none where a curve fixes no arc.
    std::optional<traverse::OutlinePlan> planned(ApplyRun& run, const traverse::Calls& drawn,
                                                 bool closeOutline);
    // A refused Apply's cursor, on the line and column that want mending.
    void refuseAt(ApplyRun& run, int line, traverse::Column column);
    void tellCurveNotes(const ApplyRun& run, const traverse::OutlinePlan& plan,
                        const traverse::Calls& drawn);
    // The outline's shapes inside the host's undo scope, the read-outs as
    // soon as its polygon stands, then its group placed.
    void drawOutline(ApplyRun& run, const traverse::OutlinePlan& plan,
                     app::ScreenUpdatingOff& updating, app::UndoScope& scope, QString* failure);
    drawing::PlatSheet::Sheet platSheet(const ApplyRun& run,
                                        const traverse::OutlinePlan& plan) const;
    void showReadOuts(ApplyRun& run, const traverse::OutlinePlan& plan);
    void placeGroup(drawing::OutlineDrawer& drawer, app::UndoScope& scope, QString* failure);
    void hostFailed(ApplyRun& run, const host::HostError& e, app::ScreenUpdatingOff& updating,
                    app::UndoScope& scope, QString* failure);
    // The table restored, the read-outs and the last message shown, the
    // focus given back to the host.
    void finish(const ApplyRun& run);
    // The name of an Apply's step in the host's undo.
    static QString undoStepName();
    // Whether lines 1 to callCount hold several outlines under their headings.
    bool holdsOutlines(int callCount) const;
    // Draws each of several outlines as one (its polygon, segments and ties,
    // a group of them), all placed together on the page where the walks from
    // their one point of commencement put them beside each other; shows the
    // net area, and each one's figures; closure gets the read-outs to show
    // once the table is restored. Where a curve fixes no arc, nothing is
    // drawn and refused is set, the user told why.
    void drawOutlines(int callCount, bool closeOutline, const QLocale& locale,
                      app::ScreenUpdatingOff& updating, app::UndoScope& scope, QString* failure,
                      std::optional<std::pair<QString, QString>>* closure, bool* refused);

    HostSession& session_;
    table::TraverseTable& table_;
    table::TraverseModel& model_;
    platform::Platform& platform_;
    QWidget& window_;
    AreaDisplay showArea_;
    ClosureDisplay showClosure_;
    CallsToDraw callsToDraw_;
    ProgressDisplay showProgress_;
    FiguresDisplay showFigures_;
    int progressAfter_ = progressAfterMs;
    bool platSheet_ = false;
    QString platName_;
    HelpFactory helpFactory_;
    std::unique_ptr<app::HelpLauncher> helpLauncher_;
    Outcome outcome_ = Outcome::Empty;
    std::optional<double> drawnSquareInches_;
};

} // namespace app
