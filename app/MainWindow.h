#pragma once

#include "app/ReadOut.h"
#include "reading/CallList.h"

#include <QList>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QProgressBar;
class QPushButton;
namespace table {
class DescriptionLink;
class DescriptionPanel;
class EditBar;
class TraverseEditor;
class TraverseModel;
class TraverseTable;
} // namespace table
namespace platform {
class Platform;
}

namespace app {

class Commands;
class HostSession;
class ReportWindow;
class ScanLink;
class ScanWindow;
class OutlinePlot;

// The one window of the program: its controls, their layout and the wiring
// between them, the table, the host session and the commands.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    // How the program ends: at once, with a status. Tests record it instead.
    using EndFn = std::function<void(int status)>;

    MainWindow(std::unique_ptr<platform::Platform> platform, EndFn endProgram,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start-up sequence, run before the window is first shown. False when
    // the program has ended during it.
    bool startUp();

    // Ends the program; nothing of it runs any more.
    void endProgram(int status = 0);
    bool ended() const { return ended_; }

    // The parts a test drives and looks at.
    table::TraverseModel& model() const { return *model_; }
    table::TraverseTable* table() const { return table_; }
    table::EditBar* editBar() const { return editBar_; }
    table::TraverseEditor& editor() const { return *editor_; }
    HostSession& session() const { return *session_; }
    Commands& commands() const { return *commands_; }
    platform::Platform& platform() const { return *platform_; }

    QPushButton* rejectButton() const { return rejectButton_; }
    QPushButton* acceptButton() const { return acceptButton_; }
    QCheckBox* closeBox() const { return closeBox_; }
    QCheckBox* platSheetBox() const { return platBox_; }
    QLineEdit* platNameField() const { return platName_; }
    QLabel* areaCaption() const { return areaCaption_; }
    ReadOut* areaLabel() const { return areaLabel_; }
    // The deed's stated area beside the drawn one, and what the last paste took.
    QLabel* deedAreaLabel() const { return deedAreaLabel_; }
    QLabel* pasteStatus() const { return pasteStatus_; }
    QLabel* closureCaption() const { return closureCaption_; }
    // Read-only: a screen reader reads it as a field named "Closure" whose
    // value is the read-out.
    QLineEdit* closureLabel() const { return closureLabel_; }
    QLineEdit* unitAreaLabel() const { return unitAreaLabel_; }
    QComboBox* unitBox() const { return unitBox_; }
    QComboBox* directionsBox() const { return directionsBox_; }
    QDoubleSpinBox* varaBox() const { return varaBox_; }
    // How far a long Apply has got; null until one has shown it.
    QProgressBar* progressBar() const { return progress_; }
    QPushButton* helpButton() const { return helpButton_; }
    QPushButton* applyButton() const { return applyButton_; }
    QPushButton* okButton() const { return okButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    QPushButton* reportButton() const { return reportButton_; }
    // The report window, once the report has been asked for.
    ReportWindow* reportWindow() const { return reportWindow_; }
    void showReport();
    // The scan's window, once a scan has been opened.
    ScanWindow* scanWindow() const { return scanWindow_; }
    ScanLink* scanLink() const { return scanLink_; }
    // Opens a scan beside the table; false for a file that is no scan by its name.
    bool openScan(const QString& path);
    OutlinePlot* plot() const { return plot_; }
    QMenuBar* menuBar() const { return menuBar_; }
    // The description beside the plot, shown while the table has one.
    table::DescriptionPanel* descriptionPanel() const { return panel_; }
    table::DescriptionLink& descriptionLink() const { return *link_; }

    // Twips to pixels of this window's screen.
    int twips(int value) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A call list or a scan dropped on the window is opened.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildControls();
    void connectControls();
    void runOk();
    void onEditBarLeft(QWidget* receiver);
    void nameEditBar();
    static void fitCaption(QWidget* control, int width);
    void showClosure(const QString& closure, const QString& unitArea);
    // A read-out as the outline the next Apply draws gives it: marked where
    // that outline is the adjusted one.
    QString asDrawn(const QString& reading) const;
    // Puts a control at its place in the window's design, in twips.
    void place(QWidget* control, int left, int top, int width, int height);
    // The menus over the design; its places lie below them.
    void buildMenus();
    int menuHeight() const;
    // The design's places grown to the window's size.
    void layOut();
    // How much wider than its place in the design control must be to be needed wide.
    int wider(QWidget* control, int needed) const;
    // The plot and the read-outs from the table as it stands.
    void showLiveOutline();
    // The traverse's unit and directions as the controls show them, taken by
    // the table and remembered for the next start; and the controls set to the
    // table's, where a call list or a paste set it.
    void takeForm();
    void showForm();
    void rememberForm();
    void showProgress(int done, int total);
    void showStatedArea();
    // F6: the focus goes round the table, the plot and the description.
    void focusNextPart();
    void showDescription(bool described);

    std::unique_ptr<platform::Platform> platform_;
    EndFn endProgram_;
    table::TraverseModel* model_;
    std::unique_ptr<HostSession> session_;

    QPushButton* rejectButton_ = nullptr;
    QPushButton* acceptButton_ = nullptr;
    table::EditBar* editBar_ = nullptr;
    table::TraverseTable* table_ = nullptr;
    QCheckBox* closeBox_ = nullptr;
    QCheckBox* platBox_ = nullptr;
    QLineEdit* platName_ = nullptr;
    QLabel* areaCaption_ = nullptr;
    ReadOut* areaLabel_ = nullptr;
    QLabel* deedAreaLabel_ = nullptr;
    QLabel* pasteStatus_ = nullptr;
    QLabel* closureCaption_ = nullptr;
    QLineEdit* closureLabel_ = nullptr;
    QLineEdit* unitAreaLabel_ = nullptr;
    QLabel* unitCaption_ = nullptr;
    QComboBox* unitBox_ = nullptr;
    QDoubleSpinBox* varaBox_ = nullptr;
    QLabel* directionsCaption_ = nullptr;
    QComboBox* directionsBox_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* helpButton_ = nullptr;
    QPushButton* applyButton_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* reportButton_ = nullptr;
    ReportWindow* reportWindow_ = nullptr;
    ScanWindow* scanWindow_ = nullptr;
    ScanLink* scanLink_ = nullptr;
    std::optional<reading::ListSource> keptScan_; // a call list's scan being read again
    OutlinePlot* plot_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    table::DescriptionPanel* panel_ = nullptr;
    table::DescriptionLink* link_ = nullptr;
    struct DesignPlace {
        QWidget* control;
        QRect twips;
    };
    QList<DesignPlace> design_;
    // The area of the table's outline as it stands, none while it has no line.
    std::optional<double> liveSquareFeet_;
    int plottedOutline_ = 0; // which outline of several the plot shows

    table::TraverseEditor* editor_ = nullptr;
    std::unique_ptr<Commands> commands_;
    bool ended_ = false;
};

} // namespace app
