// The window-system layer of a Linux desktop: windows published on the session
// bus stand for the handles the host hands out.
#include "platform/Platform.h"

#include "platform/WindowRegistry.h"
#include "platform/X11Transient.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace platform {
namespace {

const QString instanceName = QStringLiteral("lotwright.instance");

class DesktopPlatform : public Platform {
public:
    void makeTopmost(QWidget* window) override {
        const bool visible = window->isVisible();
        const QRect geometry = window->geometry();
        window->setAttribute(Qt::WA_ShowWithoutActivating, true);
        window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        if (visible) {
            // Changing the flags of a shown window hides it; bring it back where it was.
            window->setGeometry(geometry);
            window->show();
        }
        window->setAttribute(Qt::WA_ShowWithoutActivating, false);
    }

    void keepAbove(QWidget* window, qintptr handle) override {
        // On X the window manager keeps a window transient for another above
        // that one alone, as it keeps its dialogs: the host's own dialogs
        // then come above both. Elsewhere, topmost as before.
        const std::optional<quintptr> host = QGuiApplication::platformName() == QLatin1String("xcb")
                                                 ? publishedNativeWindow(handle)
                                                 : std::nullopt;
        if (!host) {
            makeTopmost(window);
            return;
        }
        // Said again each time the window is shown, once the toolkit has set
        // up the window's properties for showing it, which clears this one.
        window->winId();
        QWindow* shown = window->windowHandle();
        const quintptr parent = *host;
        QObject::connect(shown, &QWindow::visibleChanged, shown, [shown, parent](bool visible) {
            if (!visible)
                return;
            QMetaObject::invokeMethod(
                shown,
                [shown, parent] {
                    setTransientOnX11(static_cast<quintptr>(shown->winId()), parent);
                },
                Qt::QueuedConnection);
        });
    }

    std::optional<QRect> windowFrame(qintptr handle) override {
        return publishedWindowFrame(handle);
    }

    bool windowExists(qintptr handle) override { return windowPublished(handle); }

    void focusWindow(qintptr handle) override { activatePublishedWindow(handle); }

    void setBusyCursor(QWidget* window, bool busy) override {
        if (busy)
            window->setCursor(Qt::WaitCursor);
        else
            window->unsetCursor();
    }

    void centre(QWidget* window) override {
        QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect area = screen->geometry();
        const QSize size = window->frameGeometry().size();
        window->move(area.x() + (area.width() - size.width()) / 2,
                     area.y() + (area.height() - size.height()) / 2);
    }

    bool anotherInstanceRunning() override {
        QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        if (!bus)
            return false;
        const auto reply =
            bus->registerService(instanceName, QDBusConnectionInterface::DontQueueService,
                                 QDBusConnectionInterface::DontAllowReplacement);
        return reply.isValid() && reply.value() != QDBusConnectionInterface::ServiceRegistered;
    }
};

} // namespace

std::unique_ptr<Platform> createDesktopPlatform() {
    return std::make_unique<DesktopPlatform>();
}

} // namespace platform
