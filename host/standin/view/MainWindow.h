#pragma once

#include "host/standin/service/Service.h"
#include "host/standin/view/Settle.h"

#include <QMainWindow>
#include <memory>

class QLabel;
class QMenu;

namespace model {
class Application;
}
namespace platform {
class WindowRegistration;
}

namespace standin {

class PageView;

// The stand-in host's main window, "Plandra stand-in": the shown page, a menu
// (New drawing, at the drawing scale the host started with; Export SVG...,
// Quit; the open windows; rotating the selection), a tool bar for rotating the
// selection and a status line that names the page and its drawing scale.
// Closing it ends the host. It is published to the window system under the
// host's main window handle for as long as it exists, shown or not.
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
    void RotateSelection(double turn);

    // Frontend
    QString PageSvg() override;
    std::function<QString()> PageSvgWriter() override;
    void CloseMainWindow() override;

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void exportSvg();
    void fillWindowMenu();
    void statusChanged();
    void showStatus();

    model::Application& app_;
    PageView* view_ = nullptr;
    QLabel* status_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QString note_; // the last thing said about a command, shown until the next change
    // Changes (a client's calls come by the thousand) are shown once they
    // pause; while screen updating is off the line waits for it to come back on.
    Settle statusSettle_;
    bool statusStale_ = false;
    std::unique_ptr<platform::WindowRegistration> registration_;
};

} // namespace standin
