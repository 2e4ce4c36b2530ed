// The window-system layer of a Linux desktop: windows published on the session
// bus stand for the handles the host hands out.
#include "platform/Platform.h"

#include "platform/WindowRegistry.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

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
