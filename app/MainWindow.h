#pragma once

#include "host/Host.h"
#include "platform/Platform.h"
#include "traverse/TraverseMath.h"

#include <QLocale>
#include <QTimer>
#include <QVector>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TraverseGrid;

namespace app {
class HelpLauncher;
}
namespace table {
class KeyQueue;
}

// The numbers behind the Degrees, Minutes and Seconds cells, by column (2 to 4)
// and row (0 to the last row of the table).
class BearingStore {
public:
    void Resize(int rows); // keeps the values of the rows that remain; new ones are 0
    int Rows() const { return static_cast<int>(values_[0].size()); }
    double& operator()(int column, int row);
    double operator()(int column, int row) const;

private:
    std::array<QVector<double>, 3> values_;
};

// The one window of the program. It holds the program's state under the names
// its design gives them; its members live in the folders of their subsystems
// (app/, table/, traverse/, drawing/).
class MainWindow : public QWidget {
    Q_OBJECT

public:
    // How the program ends: at once, with a status. Tests record it instead.
    using EndFn = std::function<void(int status)>;
    // Statuses of a program that could not start its work.
    enum ExitStatus { ExitNoHost = 1, ExitHostFailed = 2, ExitNoStencil = 3 };

    MainWindow(std::unique_ptr<platform::Platform> platform, EndFn endProgram,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start-up sequence, run before the window is first shown. False when
    // the program has ended during it.
    bool Form_Load();

    // The identifier under which the running host is registered.
    static QString hostIdentifier();

    // How the last Apply ended. OK ends the program only after a drawn outline
    // or an empty table.
    enum class ApplyOutcome { NoDrawing, Empty, Incomplete, Drawn, Failed };
    ApplyOutcome lastApplyOutcome() const { return applyOutcome_; }

    // Makes the help launcher on the first click on Help; tests put a recorder in.
    using HelpFactory = std::function<std::unique_ptr<app::HelpLauncher>()>;
    void SetHelpFactory(HelpFactory factory) { helpFactory_ = std::move(factory); }

    // --- app/: start-up, host connection and commands
    bool GetRunningHost();
    bool CheckActiveDrawing();
    void timerCheck_Timer();
    void btnApply_Click();
    void btnPlot_Click();
    void btnExit_Click();
    void btnHelp_Click();
    void EndProgram(int status = 0);
    bool ended() const { return ended_; }

    // --- table/: the traverse table, the edit bar, validation, cursor advance
    void SetColumnWidths();
    void LabelGrid();
    void NumberRows();
    bool ValidateCell(bool& skipMinSec);
    void AddRow();
    void PointGrid_RowColChange();
    void PointGrid_Click();
    void PointGrid_KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void PointGrid_KeyPress(QChar character);
    void GridText_KeyPress(QChar character, bool& discard);
    void GridText_KeyUp(int key);
    void GridText_LostFocus(QWidget* receiver);
    void btnAccept_Click();
    void btnReject_Click();
    // Queues a key press for whichever widget has the focus once the running
    // handler has returned.
    void QueueKey(int key);

    // --- traverse/: reading the table, the walk, the area
    bool CheckTraverse();
    double ReadBearing(qint16 row);
    void WalkTraverse();
    double ParcelArea();
    void MeasureAndDraw();

    // --- drawing/: stencil, Apply, shapes
    void FindStencil();
    bool OpenStencil();
    bool ApplyOutline();
    void DrawOutlinePolygon(qint16 N);
    void DrawSegments(bool Clockwise);
    void GroupOutline();
    void PlaceOutlineGroup();

    // Controls, named as the window's design names them.
    QPushButton* btnReject = nullptr;
    QPushButton* btnAccept = nullptr;
    QLineEdit* GridText = nullptr;
    TraverseGrid* PointGrid = nullptr;
    QCheckBox* chkClose = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* AreaLabel = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnApply = nullptr;
    QPushButton* btnPlot = nullptr;
    QPushButton* btnExit = nullptr;
    QTimer timerCheck;

    // State of the host connection.
    std::optional<host::HostApplication> Host;
    qint16 HostWindowHandle = 0;
    std::optional<host::Window> DrawingWindow;
    std::optional<host::Page> DrawingPage;
    std::optional<host::Shape> StartShape;
    bool ReuseStartShape = false;
    bool AngleLinkOff = false;
    std::optional<host::Document> StencilDocument;
    QVector<std::optional<host::Shape>> SegmentShapes;
    std::optional<host::Shape> OutlinePolygon;

    // The traverse.
    BearingStore BearingParts;
    std::array<bool, 6> MissingCells{};
    traverse::Walk Corners; // CornerX, CornerY, MinX, MinY
    qint16 SegmentCount = 0;
    bool ZeroLength = false;

    std::unique_ptr<app::HelpLauncher> HelpLauncher;

    // The locale that numbers are typed and shown in.
    QLocale locale() const { return QLocale(); }
    platform::Platform& Platform() { return *platform_; }

    // Twips to pixels of this window's screen.
    int twips(int value) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void ConnectHandlers();
    static void FitCaption(QWidget* control, int width);

    std::unique_ptr<platform::Platform> platform_;
    EndFn endProgram_;
    HelpFactory helpFactory_;
    table::KeyQueue* keyQueue_ = nullptr; // owned as a child
    QMetaObject::Connection focusConnection_;
    ApplyOutcome applyOutcome_ = ApplyOutcome::Empty;
    bool ended_ = false;
};
