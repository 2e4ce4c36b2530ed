#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <optional>

// A registry of top-level windows on the session bus: a window published under
// a handle owns a bus name made from that handle, so any process can ask whether
// the window still exists and ask it to take the keyboard focus. The bus daemon
// drops the name when the process ends, however it ends.
namespace platform {

// The bus name that stands for handle.
QString windowBusName(qintptr handle);

// Publishes window under the 16-bit handle, widened by sign extension, for the
// life of this object.
class WindowRegistration : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "lotwright.Window")

public:
    WindowRegistration(QWidget* window, qint16 handle);
    ~WindowRegistration() override;

    bool published() const { return published_; }

public slots:
    Q_SCRIPTABLE void Activate();
    // The window's frame on the screen: left, top, width and height.
    Q_SCRIPTABLE QList<int> Frame();
    // The window system's own id of the window (an X window), 0 where it has none.
    Q_SCRIPTABLE qulonglong NativeWindow();

private:
    QPointer<QWidget> window_;
    QString name_;
    bool published_ = false;
};

// Whether a window is published under handle now.
bool windowPublished(qintptr handle);
// Asks the window published under handle to take the keyboard focus.
void activatePublishedWindow(qintptr handle);
// The frame of the window published under handle, and its X window; none
// where no window answers, or with what no window can be.
std::optional<QRect> publishedWindowFrame(qintptr handle);
std::optional<quintptr> publishedNativeWindow(qintptr handle);

} // namespace platform
