#pragma once

#include "host/standin/model/PageSetup.h"
#include "host/standin/service/Frontend.h"
#include "host/standin/view/Settle.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QMenu;

namespace model {
class Application;
class Document;
} // namespace model
namespace platform {
class WindowRegistration;
}

namespace standin {

class PageView;

// The stand-in host's main window, "Plandra stand-in": the shown page, a menu
// (File: New drawing, at the drawing scale and paper the host started with;
// Open, Save, Save As, Page Setup, Print, Export PDF, DXF and SVG, Quit; Edit:
// Undo and Redo of the shown drawing's undo stack, named by its steps, and
// Delete of the selection; View:
// the zoom; Shape: rotating the selection; Window: the open windows), a tool
// bar for rotating the selection and a status line that names the page, its
// drawing scale and the zoom. The title names the shown drawing's file, with
// an asterisk while its undo stack is away from where the file was read or
// written. Quitting or closing with unsaved
// drawings asks first; closing it ends the host. It is published to the window
// system under the host's main window handle for as long as it exists, shown or not.
class MainWindow : public QMainWindow, public Frontend {
    Q_OBJECT

public:
    // Turn of one press of a rotate button.
    static constexpr double rotateStep = 3.14159265358979323846 / 12; // 15 degrees

    MainWindow(model::Application& app, qint16 handle, QWidget* parent = nullptr);
    ~MainWindow() override;

    PageView& view() const { return *view_; }
    // The status line as it is now, brought up to date first.
    QString statusText();

    // Turns every selected shape by turn radians (counterclockwise) by
    // writing its Angle, so that shapes whose angle follows it turn too. A
    // shape locked against rotation (LockRotate) is left as it is.
    void rotateSelection(double turn);
    // Edit: the shown drawing's last step taken back or done again, and the
    // selection deleted.
    void undo();
    void redo();
    void deleteSelection();

    // The commands behind the menu, without their file dialogs. Each says
    // what went wrong through the asker and gives false then.
    bool openFile(const QString& path);
    bool saveTo(const QString& path); // the shown drawing, which then belongs to path
    bool exportPdfTo(const QString& path);
    bool exportDxfTo(const QString& path);
    bool applyPageSetup(const model::PageSetup& setup);
    // Before printing: a drawing that does not fit its paper is offered the
    // common scale at which it does (or, where none does, printed as it is
    // if the user says so). False when nothing is to be printed.
    bool fitBeforePrint();
    // The shown drawing's file, empty when it has none; whether it has changed since.
    QString filePath() const;
    bool modified();
    // The drawing was read from path, as it is now.
    void adoptFile(model::Document& drawing, const QString& path);
    // The paper new drawings of the File menu get; the model's when not set.
    void setNewDrawingSetup(const model::PageSetup& setup) { newDrawingSetup_ = setup; }

    // How the window asks and tells: a message box, or a recorder in tests.
    using Ask = std::function<QMessageBox::StandardButton(const QString& text,
                                                          QMessageBox::StandardButtons buttons)>;
    void setAsk(Ask ask) { ask_ = std::move(ask); }

    // Frontend
    QString pageSvg() override;
    std::function<QString()> pageSvgWriter() override;
    void CloseMainWindow() override;

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    model::Document* shownDrawing() const;
    // Shows the drawing's undo steps and unsaved mark as they change, once.
    void watch(model::Document& drawing);
    bool isModified(model::Document& drawing);
    bool writeFile(const QString& path, const QByteArray& bytes);
    QString askFileName(const QString& title, const QString& filter, const QString& suffix);
    // Whether the window may close: unsaved drawings saved or given up.
    bool mayClose();
    void open();
    bool save();
    bool saveAs();
    void pageSetup();
    void print();
    void exportPdf();
    void exportDxf();
    void showTitle();
    // The Edit menu's Undo and Redo name the steps they would take.
    void showEditActions();
    void exportSvg();
    void fillWindowMenu();
    // The name a document goes by: its file's once it has one, as "deedA.plandra".
    QString nameOf(model::Document& document) const;
    void statusChanged();
    void showStatus();
    // The status line alone; the title follows once changes have paused.
    void showStatusLine();

    model::Application& app_;
    PageView* view_ = nullptr;
    QLabel* status_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QString note_; // the last thing said about a command, shown until the next change
    // Changes (a client's calls come by the thousand) are shown once they
    // pause; while screen updating is off the line waits for it to come back on.
    Settle statusSettle_;
    // The title waits until a client's calls have paused, so that a batch of
    // thousands of calls does not pay for it as it goes.
    Settle titleSettle_;
    bool statusStale_ = false;
    std::unique_ptr<platform::WindowRegistration> registration_;
    QSet<const model::Document*> watched_;
    std::optional<model::PageSetup> newDrawingSetup_;
    Ask ask_;
    bool closing_ = false; // asked for over the bus: nothing more is asked
};

} // namespace standin
