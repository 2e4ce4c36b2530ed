// A real plandra-standin on the test's private session bus: what it holds for
// its clients, within its memory and given back when they go.
#include "tst_standin_bus.h"

// A host given little more memory than it holds: the record of a full page,
// written on a thread of its own, is refused for want of memory, and the host
// goes on; with its memory back, the record is written.
void TestStandinBus::recordBeyondTheMemoryLimitIsRefused() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer's shadow memory fills any address-space limit before the host "
          "allocates anything");
#endif
    Standin standin;
    QVERIFY(standin.started());
    {
        const std::optional<host::HostApplication> app = host::GetRunningHost(wire::hostService);
        QVERIFY(app);
        const host::Page page = app->ActiveWindow().PageOfWindow();
        for (int i = 0; i < 8000; ++i)
            page.DrawRectangle(i % 100, i / 100, i % 100 + 0.5, i / 100 + 0.5);
        app->Sync();
    }
    // Once written, so that the thread that writes records is there already.
    QCOMPARE(Standin::control(QStringLiteral("Dump")).type(), QDBusMessage::ReplyMessage);
    const auto pid = static_cast<pid_t>(standin.pid());
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    QVERIFY(status.open(QIODevice::ReadOnly));
    const QByteArray vm = status.readAll();
    const qsizetype at = vm.indexOf("VmSize:");
    QVERIFY(at >= 0);
    const rlim_t held =
        vm.mid(at + 7, vm.indexOf('\n', at) - at - 7).trimmed().split(' ')[0].toULongLong() * 1024;
    rlimit before{};
    QCOMPARE(::prlimit(pid, RLIMIT_AS, nullptr, &before), 0);
    rlimit tight = before;
    tight.rlim_cur = held + (8 << 20);
    QCOMPARE(::prlimit(pid, RLIMIT_AS, &tight, nullptr), 0);
    const QDBusMessage refused = Standin::control(QStringLiteral("Dump"));
    QCOMPARE(::prlimit(pid, RLIMIT_AS, &before, nullptr), 0);
    QCOMPARE(refused.errorName(), QStringLiteral("plandra.Error.NoMemory"));
    QCOMPARE(refused.errorMessage(), QStringLiteral("not enough memory for the record"));
    QVERIFY(standin.running());
    QCOMPARE(standin.dump().value(QStringLiteral("shapes")).toArray().size(), 8000);
}

namespace {
// The resident memory of a process, in kilobytes.
qint64 ResidentKb(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}
} // namespace

// A client that sends many calls and reads none of their replies holds the
// host's memory for them only while it is there: once it has gone, that
// memory is given back.
void TestStandinBus::unreadRepliesAreGivenBackWithTheirClient() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer keeps freed memory in quarantine instead of giving it back");
#endif
    Standin standin;
    QVERIFY(standin.started());
    constexpr int calls = 30000;
    const qint64 before = ResidentKb(standin.pid());
    QProcess client;
    client.start(QStringLiteral(SCOPECLIENT_PATH),
                 {QStringLiteral("-"), QStringLiteral("flood"), QString::number(calls)});
    QVERIFY(client.waitForReadyRead(20000));
    const auto answered = [&] {
        return standin.dump()
            .value(QStringLiteral("calls"))
            .toObject()
            .value(QStringLiteral("WindowsCount"))
            .toInt();
    };
    QTRY_COMPARE_WITH_TIMEOUT(answered(), calls, 20000);
    const qint64 holding = ResidentKb(standin.pid());
    const QString figures =
        QStringLiteral("%1 kB, %2 kB with the replies").arg(before).arg(holding);
    QVERIFY2(holding - before > 4 * 1024, qPrintable(figures));
    client.kill();
    QVERIFY(client.waitForFinished());
    QTRY_VERIFY2(
        ResidentKb(standin.pid()) < before + (holding - before) / 2,
        qPrintable(figures + QStringLiteral(", %1 kB after").arg(ResidentKb(standin.pid()))));
    QVERIFY(standin.running());
}

// Peers that end with calls still on their way, each followed at once by a
// new one: the host lets go of an ended connection only after delivering what
// it carried, and keeps answering.
void TestStandinBus::peersEndingWithCallsOnTheirWay() {
    Standin standin;
    QVERIFY(standin.started());
    QDBusMessage ask =
        QDBusMessage::createMethodCall(wire::hostService, wire::hostPath,
                                       wire::applicationInterface, QStringLiteral("PeerAddress"));
    const QString address = QDBusConnection::sessionBus().call(ask).arguments().value(0).toString();
    QVERIFY(!address.isEmpty());
    constexpr int peers = 300;
    constexpr int callsEach = 2;
    for (int i = 0; i < peers; ++i) {
        const QString name = QStringLiteral("ending-%1").arg(i);
        QDBusConnection peer = QDBusConnection::connectToPeer(address, name);
        QVERIFY(peer.isConnected());
        for (int c = 0; c < callsEach; ++c)
            peer.send(QDBusMessage::createMethodCall(QString(), wire::hostPath,
                                                     wire::applicationInterface,
                                                     QStringLiteral("WindowsCount")));
        QDBusConnection::disconnectFromPeer(name);
    }
    QVERIFY2(standin.running(), "the host ended");
    QDBusConnection after = QDBusConnection::connectToPeer(address, QStringLiteral("after"));
    const QDBusMessage answer = after.call(QDBusMessage::createMethodCall(
        QString(), wire::hostPath, wire::applicationInterface, QStringLiteral("WindowsCount")));
    QDBusConnection::disconnectFromPeer(QStringLiteral("after"));
    QCOMPARE(answer.type(), QDBusMessage::ReplyMessage);
}

// A client that goes on sending calls and reads none of their replies is
// disconnected once they pass the host's limit, and what they held is given
// back while other clients are served as before.
void TestStandinBus::aClientReadingNoRepliesIsDisconnected() {
    Standin standin({QStringLiteral("--unread-limit"), QStringLiteral("1")});
    QVERIFY(standin.started());
    constexpr int calls = 60000; // about 8 MiB of replies when all are answered
    QProcess client;
    client.start(QStringLiteral(SCOPECLIENT_PATH),
                 {QStringLiteral("-"), QStringLiteral("flood"), QString::number(calls)});
    // Disconnected, it finds its socket hung up and ends by itself.
    QVERIFY(client.waitForFinished(30000));
    QCOMPARE(client.exitCode(), 0);
    QVERIFY(client.readAllStandardOutput().contains("ended"));
    QVERIFY(standin.running());
    QDBusMessage ask =
        QDBusMessage::createMethodCall(wire::hostService, wire::hostPath,
                                       wire::applicationInterface, QStringLiteral("PeerAddress"));
    const QString address = QDBusConnection::sessionBus().call(ask).arguments().value(0).toString();
    QDBusConnection other = QDBusConnection::connectToPeer(address, QStringLiteral("other"));
    const QDBusMessage answer = other.call(QDBusMessage::createMethodCall(
        QString(), wire::hostPath, wire::applicationInterface, QStringLiteral("WindowsCount")));
    QDBusConnection::disconnectFromPeer(QStringLiteral("other"));
    QCOMPARE(answer.type(), QDBusMessage::ReplyMessage);
}
