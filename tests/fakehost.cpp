// A program that owns the host's name on the bus, as any local program of the
// session may, and answers PeerAddress with the address it is given; it
// offers nothing else.
//   fakehost ADDRESS
#include "host/Wire.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVirtualObject>

namespace {

class FakeHost : public QDBusVirtualObject {
public:
    explicit FakeHost(QString address) : address_(std::move(address)) {}

    QString introspect(const QString&) const override { return QString(); }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() == QLatin1String("PeerAddress"))
            connection.send(message.createReply(address_));
        else
            connection.send(message.createErrorReply(QDBusError::UnknownMethod, message.member()));
        return true;
    }

private:
    QString address_;
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    FakeHost host(QString::fromLocal8Bit(argv[1]));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerVirtualObject(wire::hostPath, &host) ||
        !bus.registerService(wire::hostService))
        return 1;
    return app.exec();
}
