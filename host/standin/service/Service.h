#pragma once

#include "PlandraService.h"
#include "host/standin/service/CallLog.h"
#include "host/standin/service/Frontend.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusUnixFileDescriptor>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QDBusServer;
class QDBusServiceWatcher;
class QTimer;
class QTemporaryDir;

namespace model {
class Application;
}

namespace standin {

// The host's automation interface: the object behind the adaptors generated
// from the interface descriptions, offered at /application on the session bus
// under "plandra.application" and on every private peer-to-peer connection:
// plandra.Application and plandra.Record always, plandra.Control when asked for.
// Its methods are the interface's operations; a refusal of the model goes back
// to the caller as a D-Bus error with the model's error name and text.
class Service : public QObject, protected QDBusContext {
    Q_OBJECT

public:
    Service(model::Application& app, Frontend& frontend, QObject* parent = nullptr);
    ~Service() override;

    // Offers plandra.Control too: fault injection and closing the window, for
    // tests and benchmarks. Before Start.
    void offerControl();

    enum class Claim { Owned, Taken, Failed };
    // Opens the peer-to-peer server, puts the object on the session bus and
    // claims the well-known name without queueing for it. why says what failed.
    Claim start(QString* why);
    // Lets go of the well-known name and of the peer socket and its folder,
    // so that another host may start while this one ends.
    void stop();

    // A peer connection whose replies waiting to be written pass this many
    // bytes reads none of them: it is disconnected, and what it held given back.
    static constexpr qint64 defaultUnreadLimit = 64 * 1024 * 1024;
    void setUnreadLimit(qint64 bytes) { unreadLimit_ = bytes; }

    const CallLog& log() const { return log_; }
    // The peer socket's address; the socket is made again if it has gone.
    QString peerAddress();

    // plandra.Application, one method per operation of its description; Run
    // carries out a batch of the others (see Batch.cpp).
    PLANDRA_APPLICATION_METHODS

    // plandra.Record and plandra.Control; these calls are not counted.
    QString Dump();
    QString ExportSvg();
    void WriteDrawingFile(const QDBusUnixFileDescriptor& file);
    void FailCall(const QString& operation, int nth);
    void StrikeAt(const QString& operation, int nth, const QString& how);
    void CloseMainWindow();

private Q_SLOTS:
    // A peer's connection has ended: delivered after every call it sent.
    void peerDisconnected();

private:
    template <typename F> auto call(const QString& operation, F&& body);
    template <typename F> auto control(F&& body);
    void refuse(const QString& name, const QString& text);
    // A refusal of a batch as such, not of an operation in it: it refuses what
    // its peer sends after it as well, as any refusal does.
    void refuseBatch(const QString& name, const QString& text);
    // The peer connection the call came from, or none for the bus and for
    // calls not made over D-Bus.
    QString callingPeer() const;
    bool dropIfNotReading();
    template <typename Write> QString answerLater(Write write);
    // Makes the socket folder and listens in it; empty, or why not.
    QString listen();
    void acceptPeer(const QDBusConnection& connection);
    // The connection (peer) or bus name (bus client) a call came from.
    QString caller() const;
    // A client that turned screen updating off and has gone turns it on again.
    void clientGone(const QString& who);
    // Closes, with commit, the undo scopes a client left open.
    void closeScopes(const QString& who);
    void checkPeers();

    model::Application& app_;
    Frontend& frontend_;
    CallLog log_;
    quint64 refusals_ = 0;   // refusals sent so far, so that a batch stops at one
    QSet<QString> refusing_; // peer connections whose last refusal was not resumed from
    // While a batch runs, the peer it came from, found once for all its operations.
    std::optional<QString> batchPeer_;
    std::unique_ptr<QTemporaryDir> socketFolder_;
    QDBusServer* server_ = nullptr;
    std::vector<QDBusConnection> peers_;
    qint64 unreadLimit_ = defaultUnreadLimit;
    quint32 peerCalls_ = 0; // calls from peers, to look at their unread replies now and then
    // Peer connections whose end has been delivered: only these are let go.
    // One that merely reads as disconnected may still have calls to deliver,
    // and letting go of its last reference then frees it under them.
    QSet<QString> ended_;
    QSet<QString> screenOff_;    // callers whose SetScreenUpdating(false) still holds
    QHash<QString, int> scopes_; // callers' open undo scopes, by how deep
    QDBusServiceWatcher* busClients_ = nullptr;
    QTimer* peerCheck_ = nullptr;
    // Drawing files are written on threads of their own: a caller that reads
    // its pipe slowly, or never, holds up none of the other records.
    QThreadPool fileWriters_;
};

} // namespace standin
