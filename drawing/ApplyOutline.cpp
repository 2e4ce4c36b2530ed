// One drawing pass: the table becomes an outline in the host's active drawing.
#include "app/MainWindow.h"

#include "app/Messages.h"
#include "table/TraverseGrid.h"
#include "texts/Texts.h"

#include <QCheckBox>
#include <cmath>

namespace {
// A last corner this close to the start in both x and y already closes the outline.
constexpr double closeTolerance = 0.001;
constexpr int restoredRows = 6;
} // namespace

bool MainWindow::ApplyOutline() {
    Platform().SetBusyCursor(this, true);
    if (!CheckActiveDrawing()) {
        applyOutcome_ = ApplyOutcome::NoDrawing;
        Platform().SetBusyCursor(this, false);
        return false;
    }

    bool updatingOff = false;
    bool answering = true;
    QString failure;
    try {
        Host->SetScreenUpdating(false);
        updatingOff = true;
        SegmentCount = 0;
        if (CheckTraverse()) {
            if (PointGrid->Rows() != 2) {
                // "Required entry.": the cursor stays on the missing entry.
                applyOutcome_ = ApplyOutcome::Incomplete;
                Host->SetScreenUpdating(true);
                Host->Sync();
                updatingOff = false;
                Platform().SetBusyCursor(this, false);
                return true;
            }
        } else {
            const int n = PointGrid->Rows();
            SegmentShapes = QVector<std::optional<host::Shape>>(n);
            ZeroLength = false;
            WalkTraverse();
        }
        const qint16 walked = SegmentCount;
        if (walked == 0) {
            applyOutcome_ = ApplyOutcome::Empty;
        } else {
            applyOutcome_ = ApplyOutcome::Drawn;
            const bool closesItself = std::fabs(Corners.CornerX[walked]) < closeTolerance &&
                                      std::fabs(Corners.CornerY[walked]) < closeTolerance;
            if (!chkClose->isChecked() || ZeroLength || closesItself)
                --SegmentCount;

            DrawOutlinePolygon(SegmentCount);
            MeasureAndDraw();
            Host->SetScreenUpdating(true);
            GroupOutline();
            // Every refusal of this pass is reported here at the latest.
            Host->Sync();
            updatingOff = false;
        }
    } catch (const host::HostError& e) {
        applyOutcome_ = ApplyOutcome::Failed;
        failure = e.text();
        // A host that does not answer must not hold the window for one more
        // timeout per finishing step.
        answering = !host::Transport::unanswered(e);
    }

    // Finishing steps, on every way that got past the drawing check.
    if (updatingOff && !answering) {
        Host->SetScreenUpdatingUnawaited(true);
    } else if (updatingOff) {
        try {
            Host->SetScreenUpdating(true);
            Host->Sync();
        } catch (const host::HostError&) {
            // Nothing more to do for it; the watch ends the program if the host is gone.
        }
    }
    if (PointGrid->Rows() < restoredRows) {
        PointGrid->SetRows(restoredRows);
        if (BearingParts.Rows() < restoredRows)
            BearingParts.Resize(restoredRows);
        NumberRows();
    }
    PointGrid->SetRow(1);
    PointGrid->SetCol(1);
    try {
        const qint16 handle = answering ? Host->MainWindowHandle() : HostWindowHandle;
        Platform().FocusWindow(platform::WidenHandle(handle));
    } catch (const host::HostError&) {
        // Nothing to give the focus to.
    }
    Platform().SetBusyCursor(this, false);

    if (applyOutcome_ == ApplyOutcome::Failed)
        app::ShowMessage(this, texts::Text(texts::MsgLbl, texts::MsgDrawingFailed).arg(failure),
                         texts::Title());
    return true;
}
