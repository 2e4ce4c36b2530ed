#include "platform/WindowRegistry.h"

#include "platform/Platform.h"
#include "platform/X11Activation.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QGuiApplication>

namespace platform {
namespace {
const QString objectPath = QStringLiteral("/window");
const QString interfaceName = QStringLiteral("lotwright.Window");
constexpr int busTimeoutMs = 2000;
} // namespace

QString windowBusName(qintptr handle) {
    return QStringLiteral("lotwright.window.h%1")
        .arg(static_cast<quint64>(handle), 16, 16, QLatin1Char('0'));
}

WindowRegistration::WindowRegistration(QWidget* window, qint16 handle)
    : window_(window), name_(windowBusName(widenHandle(handle))) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    if (!bus.registerObject(objectPath, this, QDBusConnection::ExportScriptableSlots))
        return;
    const auto reply =
        bus.interface()->registerService(name_, QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    published_ = reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
}

WindowRegistration::~WindowRegistration() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (published_)
        bus.unregisterService(name_);
    bus.unregisterObject(objectPath);
}

void WindowRegistration::Activate() {
    if (!window_)
        return;
    // The keyboard focus only: the window keeps its place in the stacking order,
    // so a window kept above it stays above it. On X, stamped with the server's
    // time now rather than with the last event this program saw.
    if (QGuiApplication::platformName() == QLatin1String("xcb") && window_->isVisible() &&
        activateOnX11(static_cast<quintptr>(window_->window()->winId())))
        return;
    window_->activateWindow();
}

bool windowPublished(qintptr handle) {
    QDBusMessage ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    ask << windowBusName(handle);
    ask.setAutoStartService(false);
    const QDBusMessage reply = QDBusConnection::sessionBus().call(ask, QDBus::Block, busTimeoutMs);
    // A bus that cannot answer says nothing about the window: only a clear "no"
    // counts as gone.
    if (reply.type() != QDBusMessage::ReplyMessage)
        return true;
    return reply.arguments().value(0).toBool();
}

void activatePublishedWindow(qintptr handle) {
    QDBusMessage activate = QDBusMessage::createMethodCall(
        windowBusName(handle), objectPath, interfaceName, QStringLiteral("Activate"));
    activate.setAutoStartService(false);
    activate.setDelayedReply(false);
    QDBusConnection::sessionBus().send(activate);
}

} // namespace platform
