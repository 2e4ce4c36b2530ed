#include "host/Transport.h"

#include "host/HostError.h"
#include "plandra_interface.h"

#include <QAtomicInteger>
#include <QDBusMessage>
#include <optional>

namespace host {
namespace {

const QString objectPath = QStringLiteral("/application");
const QString interfaceName = QStringLiteral("plandra.Application");

// A call through the bus daemon that can never start a service.
QDBusMessage callBus(const QDBusConnection& bus, QDBusMessage message) {
    message.setAutoStartService(false);
    return bus.call(message, QDBus::Block, Transport::callTimeoutMs);
}

} // namespace

Transport::~Transport() {
    proxy_.reset();
    if (!connectionName_.isEmpty())
        QDBusConnection::disconnectFromPeer(connectionName_);
}

std::shared_ptr<Transport> Transport::attach(const QString& serviceName) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return nullptr;

    QDBusMessage hasOwner = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    hasOwner << serviceName;
    const QDBusMessage owned = callBus(bus, hasOwner);
    if (owned.type() != QDBusMessage::ReplyMessage || owned.arguments().value(0).toBool() != true)
        return nullptr;

    const QDBusMessage peer =
        callBus(bus, QDBusMessage::createMethodCall(serviceName, objectPath, interfaceName,
                                                    QStringLiteral("PeerAddress")));
    if (peer.type() != QDBusMessage::ReplyMessage)
        return nullptr;
    const QString address = peer.arguments().value(0).toString();

    static QAtomicInteger<int> serial;
    std::shared_ptr<Transport> transport(new Transport);
    transport->connectionName_ =
        QStringLiteral("plandra-peer-%1").arg(serial.fetchAndAddRelaxed(1));
    QDBusConnection connection =
        QDBusConnection::connectToPeer(address, transport->connectionName_);
    if (!connection.isConnected())
        return nullptr;
    transport->proxy_ =
        std::make_unique<PlandraApplicationInterface>(QString(), objectPath, connection);
    transport->proxy_->setTimeout(callTimeoutMs);
    return transport;
}

void Transport::wait(QDBusPendingCall& call) {
    call.waitForFinished();
    ++calls_;
    if (call.isError()) {
        const QDBusError error = call.error();
        throw HostError(error.name(), error.message());
    }
}

void Transport::forget(const QString& method, const QVariantList& arguments) {
    ++calls_;
    proxy_->callWithArgumentList(QDBus::NoBlock, method, arguments);
}

bool Transport::unanswered(const HostError& error) {
    return error.name() == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
           error.name() == QLatin1String("org.freedesktop.DBus.Error.Timeout") ||
           error.name() == QLatin1String("org.freedesktop.DBus.Error.Disconnected");
}

void Transport::sync() {
    if (due_.empty())
        return;
    std::vector<QDBusPendingCall> due;
    due.swap(due_);
    std::optional<HostError> first;
    for (QDBusPendingCall& call : due) {
        // Each call times out on its own clock, started when it was sent, so a
        // host that stopped answering costs one timeout, not one per call.
        try {
            wait(call);
        } catch (const HostError& e) {
            if (!first)
                first = e;
        }
    }
    if (first) {
        // The host refuses everything after a refusal until told to go on; a
        // host that did not answer refused nothing.
        if (!unanswered(*first)) {
            QDBusPendingCall resume = proxy_->Resume();
            resume.waitForFinished();
            ++calls_;
        }
        throw *first;
    }
}

} // namespace host
