#include "platform/WindowRegistry.h"

#include "platform/Platform.h"
#include "platform/X11Activation.h"

#include <QDBusArgument>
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

QList<int> WindowRegistration::Frame() {
    if (!window_ || !window_->isVisible())
        return {};
    const QRect frame = window_->window()->frameGeometry();
    return {frame.x(), frame.y(), frame.width(), frame.height()};
}

qulonglong WindowRegistration::NativeWindow() {
    if (!window_ || QGuiApplication::platformName() != QLatin1String("xcb"))
        return 0;
    return static_cast<qulonglong>(window_->window()->winId());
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

namespace {
// One answer of the window published under handle, or none.
QVariant askPublishedWindow(qintptr handle, const QString& method) {
    QDBusMessage ask =
        QDBusMessage::createMethodCall(windowBusName(handle), objectPath, interfaceName, method);
    ask.setAutoStartService(false);
    const QDBusMessage reply = QDBusConnection::sessionBus().call(ask, QDBus::Block, busTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return {};
    return reply.arguments().first();
}
} // namespace

std::optional<QRect> publishedWindowFrame(qintptr handle) {
    const QVariant answer = askPublishedWindow(handle, QStringLiteral("Frame"));
    const QDBusArgument argument = answer.value<QDBusArgument>();
    QList<int> frame;
    if (answer.canConvert<QDBusArgument>() && argument.currentSignature() == QLatin1String("ai"))
        argument >> frame;
    // A window on a screen, no larger than any screen is: anything else is no
    // window's frame.
    constexpr int largest = 1 << 16;
    if (frame.size() != 4 || frame[2] <= 0 || frame[3] <= 0 || frame[2] > largest ||
        frame[3] > largest || qAbs(frame[0]) > largest || qAbs(frame[1]) > largest)
        return std::nullopt;
    return QRect(frame[0], frame[1], frame[2], frame[3]);
}

std::optional<quintptr> publishedNativeWindow(qintptr handle) {
    const QVariant answer = askPublishedWindow(handle, QStringLiteral("NativeWindow"));
    if (answer.metaType() != QMetaType::fromType<qulonglong>())
        return std::nullopt;
    const qulonglong window = answer.toULongLong();
    // An X window id has 29 bits.
    if (window == 0 || window > 0x1fffffffULL)
        return std::nullopt;
    return static_cast<quintptr>(window);
}

} // namespace platform
