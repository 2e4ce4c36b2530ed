#include "support/Standin.h"
#include "host/Wire.h"

#include <csignal>
#include <sys/prctl.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QThread>
#include <signal.h>
#include <sys/types.h>

namespace {

constexpr int startMs = 5000;
constexpr int callMs = 5000;

} // namespace

QDBusMessage Standin::control(const QString& method, const QVariantList& arguments) {
    // What the host shows is read through its record, which is always offered.
    const bool record = method == QLatin1String("Dump") || method == QLatin1String("ExportSvg");
    QDBusMessage message = QDBusMessage::createMethodCall(
        wire::hostService, wire::hostPath, record ? wire::recordInterface : wire::controlInterface,
        method);
    message.setArguments(arguments);
    message.setAutoStartService(false);
    return QDBusConnection::sessionBus().call(message, QDBus::Block, callMs);
}

Standin::Standin(const QStringList& options, Control control, int startWithinMs) {
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    // A test that aborts must not leave its host behind, holding CTest's pipe open.
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    QStringList arguments{QStringLiteral("--headless")};
    if (control == Control::Offered)
        arguments << QStringLiteral("--test-control");
    process_.start(program(), arguments + options);
    if (!process_.waitForStarted(startWithinMs))
        return;
    // Started means: this process owns the name now. Another owner (a host
    // that already ran) does not count.
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    const QDeadlineTimer deadline(startWithinMs);
    while (!deadline.hasExpired() && process_.state() == QProcess::Running) {
        const QDBusReply<uint> owner = bus->servicePid(wire::hostService);
        if (owner.isValid() && static_cast<qint64>(owner.value()) == process_.processId()) {
            started_ = true;
            return;
        }
        process_.waitForFinished(20);
    }
}

Standin::~Standin() {
    if (process_.state() == QProcess::NotRunning)
        return;
    resume();
    process_.terminate();
    if (!process_.waitForFinished(startMs)) {
        process_.kill();
        process_.waitForFinished(startMs);
    }
}

bool Standin::running() const {
    return process_.state() != QProcess::NotRunning;
}

qint64 Standin::pid() const {
    return process_.processId();
}

QJsonObject Standin::dump() const {
    const QDBusMessage reply = control(QStringLiteral("Dump"));
    if (reply.type() != QDBusMessage::ReplyMessage)
        return {};
    return QJsonDocument::fromJson(reply.arguments().value(0).toString().toUtf8()).object();
}

void Standin::failCall(const QString& operation, int nth) {
    control(QStringLiteral("FailCall"), {operation, nth});
}

void Standin::strikeAt(const QString& operation, int nth, const QString& how) {
    control(QStringLiteral("StrikeAt"), {operation, nth, how});
}

bool Standin::stopped() const {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid()));
    if (pid() <= 0 || !stat.open(QIODevice::ReadOnly))
        return false;
    // The state follows the command name, which is in parentheses.
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close > 0 && line.mid(close + 2, 1) == "T";
}

void Standin::closeMainWindow() {
    control(QStringLiteral("CloseMainWindow"));
}

void Standin::kill() {
    if (pid() > 0)
        ::kill(static_cast<pid_t>(pid()), SIGKILL);
}

void Standin::pause() {
    if (pid() > 0)
        ::kill(static_cast<pid_t>(pid()), SIGSTOP);
}

void Standin::resume() {
    if (pid() > 0)
        ::kill(static_cast<pid_t>(pid()), SIGCONT);
}

bool Standin::waitForEnd(int ms) {
    if (process_.state() == QProcess::NotRunning)
        return true;
    return process_.waitForFinished(ms);
}

QString Standin::program() {
    return QStringLiteral(PLANDRA_STANDIN_PATH);
}
