/*
 * Reaches the host by D-Bus method calls and turns the replies into values a test can compare. The
 * free functions leave it to the test to judge a reply, while Prober also lists the calls that
 * failed at the D-Bus level, so a probe can make a series of calls and have the list looked at
 * afterwards. Both switch auto-start off, so a call with no host running ends in an error instead
 * of launching one. QtTest runs the slots of the test class, and a slot with a _data twin runs
 * once for each row the twin adds.
 */
#pragma once

// What the tests of a real plandra-standin on the test's private session bus
// share: plain bus calls, a prober of the host's robustness, and helpers.

#include "host/Host.h"
#include "host/Wire.h"
#include "support/Run.h"
#include "support/Standin.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <functional>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Asks the bus daemon, not the host, so it gets an answer even when the host hangs or is gone.
inline bool NameOwned() {
    return QDBusConnection::sessionBus()
        .interface()
        ->isServiceRegistered(wire::hostService)
        .value();
}

// Returns the first match in the order of the dump; a missing "shapes" array and an unknown name
// both give an empty object.
inline QJsonObject ShapeNamed(const QJsonObject& dump, const QString& name) {
    for (const QJsonValue& shape : dump.value(QStringLiteral("shapes")).toArray())
        if (shape.toObject().value(QStringLiteral("name")).toString() == name)
            return shape.toObject();
    return {};
}

// One call of plandra.Application through the bus daemon, as any client could make it.
inline QDBusMessage Call(const QString& method, const QVariantList& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(wire::hostService, wire::hostPath,
                                                          wire::applicationInterface, method);
    message.setArguments(arguments);
    message.setAutoStartService(false);
    // Blocks for up to five seconds. A timeout comes back as an error message, so check type()
    // before reading the arguments.
    return QDBusConnection::sessionBus().call(message, QDBus::Block, 5000);
}

// A client of the host as the probes of its robustness are: plain bus calls,
// each with the add-on's call timeout; a call that gets no answer in time is
// noted. Handles and values come back as the first argument of the reply.
struct Prober {
    static constexpr int timeoutMs = 3000;
    QStringList unanswered;

    QDBusMessage call(const QString& method, const QVariantList& arguments = {}) {
        QDBusMessage message = QDBusMessage::createMethodCall(wire::hostService, wire::hostPath,
                                                              wire::applicationInterface, method);
        message.setArguments(arguments);
        message.setAutoStartService(false);
        const QDBusMessage reply =
            QDBusConnection::sessionBus().call(message, QDBus::Block, timeoutMs);
        // Decides by the error's name: a timeout is noted as "GetValue
        // org.freedesktop.DBus.Error.NoReply", while a refusal under a name such as
        // plandra.Error.ScopeKept counts as an answer.
        if (reply.type() != QDBusMessage::ReplyMessage &&
            reply.errorName().startsWith(QLatin1String("org.freedesktop.DBus.Error.")))
            unanswered << method + u' ' + reply.errorName();
        return reply;
    }
    // Gives 0 when the first argument is missing or is not a number, so a failed call goes on as
    // handle 0 into the calls built on it.
    int handle(const QString& method, const QVariantList& arguments = {}) {
        return call(method, arguments).arguments().value(0).toInt();
    }
    double value(int shape, const QString& cell) {
        return call(QStringLiteral("GetValue"), {shape, cell}).arguments().value(0).toDouble();
    }
    // A timeout gives a name here as well, since it also arrives as an error message.
    QString refusal(const QDBusMessage& reply) {
        return reply.type() == QDBusMessage::ErrorMessage ? reply.errorName() : QString();
    }
    int page() {
        return handle(QStringLiteral("PageOfWindow"), {handle(QStringLiteral("ActiveWindow"))});
    }
    int bornelle() {
        const int stencil =
            handle(QStringLiteral("OpenEx"), {QStringLiteral("Annotations.QSX"), 4});
        return handle(QStringLiteral("MastersItem"), {stencil, QStringLiteral("Bornelle")});
    }
    int shape(int page, int number) {
        return handle(QStringLiteral("ShapesItem"), {page, QStringLiteral("Sheet.%1").arg(number)});
    }
    // Builds its own message because call() is tied to the application interface. An error of any
    // name is noted here, the host's refusals included.
    QString record() {
        QDBusMessage message = QDBusMessage::createMethodCall(
            wire::hostService, wire::hostPath, wire::recordInterface, QStringLiteral("Dump"));
        message.setAutoStartService(false);
        const QDBusMessage reply =
            QDBusConnection::sessionBus().call(message, QDBus::Block, timeoutMs);
        if (reply.type() != QDBusMessage::ReplyMessage)
            unanswered << QStringLiteral("Dump ") + reply.errorName();
        return reply.arguments().value(0).toString();
    }
};

using Probe = std::function<void(Prober&)>;

// "a+a+...": count names of the same cell.
inline QString Repeated(const QString& term, int count) {
    QStringList terms;
    // A count of 3 turns "Width" into "Width+Width+Width"; zero or less gives an empty string.
    for (int i = 0; i < count; ++i)
        terms << term;
    return terms.join(u'+');
}

} // namespace

// Lets a Probe be a column of a QtTest data table. The macro specialises a template of the global
// namespace, so it has to stand outside the unnamed one.
Q_DECLARE_METATYPE(Probe)

class TestStandinBus : public QObject {
    Q_OBJECT

private slots:
    void dropBornelleAndDump();
    void secondInstanceEnds();
    void clientModesNeverStartAHost_data();
    void clientModesNeverStartAHost();
    void startOptions_data();
    void startOptions();
    void drawingScale_data();
    void drawingScale();
    void drawingScaleRefused_data();
    void drawingScaleRefused();
    void refusalsOverTheBus_data();
    void refusalsOverTheBus();
    void failCall_data();
    void failCall();
    void badFaultMarks_data();
    void badFaultMarks();
    void lostHostRefusesCalls_data();
    void lostHostRefusesCalls();
    void closeMainWindowEndsTheHost();
    void controlOnlyWithTheTestOption();
    void screenUpdatingComesBackWhenItsClientGoes_data();
    void screenUpdatingComesBackWhenItsClientGoes();
    void screenUpdatingStaysOffWhileAnyClientHoldsIt();
    void goneClientsRefusalEndsWithIt();
    void killedHostsFolderIsRemoved();
    void probesAreAnswered_data();
    void probesAreAnswered();
    void undoScopeOfAGoneClientIsClosed_data();
    void undoScopeOfAGoneClientIsClosed();
    void recordBeyondTheMemoryLimitIsRefused();
    void undoScopesArePerClient_data();
    void undoScopesArePerClient();
    void killedClientsCallsInFlightAreOneStep();
    void unreadRepliesAreGivenBackWithTheirClient();
    void peersEndingWithCallsOnTheirWay();
    void aClientReadingNoRepliesIsDisconnected();
};
