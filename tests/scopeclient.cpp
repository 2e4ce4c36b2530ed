// A client of the host that opens its undo scope, draws two rectangles, says
// so on its output and waits, its scope open: the program a test kills there.
//   scopeclient NAME
// Or one that opens its scope, has the host stop at its next rectangle, sends
// rectangles without waiting for them, prints how many and ends: its calls are
// still on their way when it has gone.
//   scopeclient NAME in-flight
// Or one that sends calls over a socket of its own and reads none of their
// replies, then waits for its end: killed, or the host shutting its socket
// (then it prints "ended" and ends).
//   scopeclient NAME flood COUNT
#include "host/Host.h"
#include "host/Wire.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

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

// A method call with no arguments, as the wire carries it (little-endian).
QByteArray Marshalled(const QByteArray& member, quint32 serial) {
    QByteArray m;
    const auto pad = [&](int to) {
        while (m.size() % to)
            m.append('\0');
    };
    const auto u32 = [&](quint32 v) {
        pad(4);
        m.append(reinterpret_cast<const char*>(&v), 4);
    };
    const auto field = [&](char code, char type, const QByteArray& value) {
        pad(8);
        m.append(code);
        m.append('\1');
        m.append(type);
        m.append('\0');
        u32(static_cast<quint32>(value.size()));
        m.append(value);
        m.append('\0');
    };
    m.append("l\1\0\1", 4);
    u32(0);
    u32(serial);
    u32(0); // the fields' length, filled in below
    const int start = static_cast<int>(m.size());
    field(1, 'o', "/application");
    field(2, 's', "plandra.Application");
    field(3, 's', member);
    const quint32 length = static_cast<quint32>(m.size() - start);
    std::memcpy(m.data() + 12, &length, 4);
    pad(8);
    return m;
}

int Flood(int count) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusMessage ask =
        QDBusMessage::createMethodCall(wire::hostService, wire::hostPath,
                                       wire::applicationInterface, QStringLiteral("PeerAddress"));
    const QString address = bus.call(ask).arguments().value(0).toString();
    const QByteArray path =
        address.section(QLatin1String("path="), 1).section(u',', 0, 0).toLocal8Bit();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un to{};
    to.sun_family = AF_UNIX;
    std::memcpy(to.sun_path, path.constData(), static_cast<size_t>(path.size()));
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0)
        return 1;
    const QByteArray uid = QByteArray::number(::getuid()).toHex();
    const QByteArray hello = QByteArray(1, '\0') + "AUTH EXTERNAL " + uid + "\r\n";
    char answer[256] = {};
    if (::write(fd, hello.constData(), static_cast<size_t>(hello.size())) != hello.size() ||
        ::read(fd, answer, sizeof answer - 1) <= 0 || std::strncmp(answer, "OK ", 3) != 0 ||
        ::write(fd, "BEGIN\r\n", 7) != 7)
        return 1;
    // A host that shuts the socket while calls are still being written ends
    // the writing: that is its end too.
    std::signal(SIGPIPE, SIG_IGN);
    bool writing = true;
    for (int i = 0; i < count && writing; ++i) {
        const QByteArray call = Marshalled("WindowsCount", static_cast<quint32>(i + 1));
        writing = ::write(fd, call.constData(), static_cast<size_t>(call.size())) == call.size();
    }
    if (writing) {
        std::printf("sent\n");
        std::fflush(stdout);
    }
    // Holds the connection, reading nothing, until the host hangs up.
    pollfd end{fd, 0, 0};
    while (writing && !(end.revents & (POLLHUP | POLLERR)))
        ::poll(&end, 1, -1);
    std::printf("ended\n");
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[2], "in-flight") == 0)
        return SendInFlight(QString::fromLocal8Bit(argv[1]));
    if (argc == 4 && qstrcmp(argv[2], "flood") == 0)
        return Flood(QByteArray(argv[3]).toInt());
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
