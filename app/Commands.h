#pragma once

#include "traverse/Call.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class HostSession;
class TraverseModel;
class TraverseTable;
class QWidget;

namespace platform {
class Platform;
}
namespace app {
class HelpLauncher;
}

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

    Commands(HostSession& session, TraverseTable& table, platform::Platform& platform,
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
    // Apply without the busy cursor and the failure message; failure gets the
    // host's reason.
    bool draw(bool closeOutline, QString* failure);
    // What a drawing does around what it draws: the host's undo scope opened
    // and closed, its screen updating switched on again.
    struct DrawingSteps {
        std::function<void()> openUndo;
        std::function<void()> closeUndo;
        std::function<void()> screenOn;
        // The closure and the area in the table's square units, shown once
        // the table is restored.
        std::function<void(const QString& closure, const QString& unitArea)> showClosure;
    };
    // Whether lines 1 to callCount hold several outlines under their headings.
    bool holdsOutlines(int callCount) const;
    // Draws each of several outlines as one (its polygon, segments and ties,
    // a group of them), all placed together on the page where the walks from
    // their one point of commencement put them beside each other; shows the
    // net area, and each one's figures. From the table's check on.
    void drawOutlines(int callCount, bool closeOutline, const QLocale& locale,
                      const DrawingSteps& steps, bool* checkSpoke, QString* failure);

    HostSession& session_;
    TraverseTable& table_;
    TraverseModel& model_;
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
