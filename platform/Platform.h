#pragma once

#include <QRect>
#include <QtGlobal>
#include <memory>
#include <optional>

class QWidget;

// The window-system layer. The program's code asks it, never the toolkit or the
// window system directly, so that tests can put a recording one in its place.
namespace platform {

class Platform {
public:
    virtual ~Platform() = default;

    // Keeps window above every window that is not topmost, without moving,
    // resizing or activating it.
    virtual void makeTopmost(QWidget* window) = 0;
    // Keeps window above the window handle names and no other, as that
    // window's own dialogs are (transient for it), without moving, resizing or
    // activating it; topmost where the window system cannot say so.
    virtual void keepAbove(QWidget* window, qintptr handle) = 0;
    // Where the window handle names lies on the screen, its frame included;
    // none where that cannot be told.
    virtual std::optional<QRect> windowFrame(qintptr handle) = 0;
    // Whether handle, as widened from the host's 16-bit value, names a window now.
    virtual bool windowExists(qintptr handle) = 0;
    // Gives the keyboard focus to another process's window.
    virtual void focusWindow(qintptr handle) = 0;
    virtual void setBusyCursor(QWidget* window, bool busy) = 0;
    // Centres window on its screen; its size stays.
    virtual void centre(QWidget* window) = 0;
    // Whether another instance of this program runs. The first call claims the
    // instance for this process.
    virtual bool anotherInstanceRunning() = 0;
};

// Widens the host's 16-bit window handle to the platform's handle width by sign
// extension.
inline qintptr widenHandle(qint16 handle) {
    return static_cast<qintptr>(handle);
}

// The real layer of this system.
std::unique_ptr<Platform> createDesktopPlatform();

} // namespace platform
