// A client of the host that opens its undo scope, draws two rectangles, says
// so on its output and waits, its scope open: the program a test kills there.
//   scopeclient NAME
// Or one that opens its scope, has the host stop at its next rectangle, sends
// rectangles without waiting for them, prints how many and ends: its calls are
// still on their way when it has gone.
//   scopeclient NAME in-flight
#include "host/Host.h"
#include "host/Wire.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <cstdio>

namespace {

// Fewer than the socket holds, so that all are on their way when it ends.
constexpr int inFlight = 100;

QDBusMessage Call(const QString& interface, const QString& method, const QVariantList& arguments) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(QString(), wire::hostPath, interface, method);
    message.setArguments(arguments);
    return message;
}

int SendInFlight(const QString& name) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusMessage ask =
        QDBusMessage::createMethodCall(wire::hostService, wire::hostPath,
                                       wire::applicationInterface, QStringLiteral("PeerAddress"));
    const QString address = bus.call(ask).arguments().value(0).toString();
    QDBusConnection peer = QDBusConnection::connectToPeer(address, QStringLiteral("in-flight"));
    if (!peer.isConnected())
        return 1;
    const auto value = [&](const QString& method, const QVariantList& arguments) {
        return peer.call(Call(wire::applicationInterface, method, arguments)).arguments().value(0);
    };
    const QVariant page =
        value(QStringLiteral("PageOfWindow"), {value(QStringLiteral("ActiveWindow"), {})});
    peer.call(Call(wire::applicationInterface, QStringLiteral("OpenUndoScope"), {name}));
    QDBusMessage strike = QDBusMessage::createMethodCall(
        wire::hostService, wire::hostPath, wire::controlInterface, QStringLiteral("StrikeAt"));
    strike << QStringLiteral("DrawRectangle") << 1 << QStringLiteral("freeze");
    if (bus.call(strike).type() != QDBusMessage::ReplyMessage)
        return 1;
    for (int i = 0; i < inFlight; ++i)
        peer.send(Call(wire::applicationInterface, QStringLiteral("DrawRectangle"),
                       {page, 1.0 + i, 1.0, 2.0 + i, 2.0}));
    // Unanswered, the host being stopped; by then everything before it has
    // been written to the host.
    peer.call(Call(wire::applicationInterface, QStringLiteral("ActiveWindow"), {}), QDBus::Block,
              500);
    std::printf("%d\n", inFlight);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[2], "in-flight") == 0)
        return SendInFlight(QString::fromLocal8Bit(argv[1]));
    if (argc != 2)
        return 2;
    const std::optional<host::HostApplication> host = host::GetRunningHost(wire::hostService);
    if (!host)
        return 1;
    const host::Page page = host->ActiveWindow().PageOfWindow();
    host->OpenUndoScope(QString::fromLocal8Bit(argv[1]));
    page.DrawRectangle(1, 1, 2, 2);
    page.DrawRectangle(3, 3, 4, 4);
    host->Sync();
    std::puts("drawn");
    std::fflush(stdout);
    return app.exec();
}
