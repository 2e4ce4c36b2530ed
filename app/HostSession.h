#pragma once

#include "drawing/DrawingTarget.h"
#include "host/Host.h"
#include "platform/Platform.h"

#include <QObject>
#include <QTimer>
#include <optional>

class QWidget;

namespace app {

// The program's hold on the running host: attaching to it (never starting
// one), the start-up steps, the watch that notices the host's window going away,
// and the host's objects that live as long as the program.
class HostSession : public QObject {
    Q_OBJECT

public:
    // Statuses of a program that could not start its work.
    enum ExitStatus { ExitNoHost = 1, ExitHostFailed = 2, ExitNoStencil = 3 };

    explicit HostSession(platform::Platform& platform, QObject* parent = nullptr);

    // The identifier under which the running host is registered.
    static QString hostIdentifier();

    // The start-up sequence for window, before it is first shown. None when
    // the program can go on; otherwise the status it ends with (its message,
    // if any, has been shown).
    std::optional<int> start(QWidget* window);

    // Whether the host's active window is a drawing; without one the user is
    // told so, the box's parent being parent.
    bool checkActiveDrawing(QWidget* parent);

    const host::HostApplication& host() const { return *host_; }
    bool attached() const { return host_.has_value(); }
    drawing::DrawingTarget& target() { return target_; }
    qint16 hostWindowHandle() const { return hostWindowHandle_; }

    // Watches the host's main window once a second.
    void startWatch();
    void stopWatch();

signals:
    // The host's main window no longer exists.
    void hostGone();

private:
    platform::Platform& platform_;
    std::optional<host::HostApplication> host_;
    qint16 hostWindowHandle_ = 0;
    drawing::DrawingTarget target_;
    QTimer watch_;
};

} // namespace app
