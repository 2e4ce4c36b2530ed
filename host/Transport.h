#pragma once

#include <QDBusConnection>
#include <QDataStream>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "host/HostError.h"

namespace host {

// The one seam between the host's client objects and the wire. It finds the
// running host on the session bus (without ever starting one), then moves to
// the private peer-to-peer connection that the host offers.
//
// Operations are queued, not sent one by one: they go to the host together,
// in as few messages as the wire takes, when a value is needed (or at sync()),
// and each message costs one reply. An operation that makes a host object
// gives a reference at once, which later operations may name, queued or not:
// the host resolves it to the object made. The host carries the operations
// out in order, one at a time; the first it refuses stops it there, and is
// thrown as HostError when the values are waited for. On this connection the
// host also refuses every later message after a refusal until told to resume,
// so nothing sent after it acts. Every message times out after a few seconds,
// and the host gives up what is left of a message once its sender no longer
// waits for it. A long batch goes in several messages, each with a deadline of
// its own: the host pauses one once it has had its share of time, and the rest
// follows, so that a batch of any length completes while a host that stops
// answering still fails within one timeout.
class Transport {
public:
    // Milliseconds a message may take before it counts as refused.
    static constexpr int callTimeoutMs = 3000;
    // Most operations in one message; a larger batch goes as several.
    static constexpr int maxOperationsPerMessage = 100000;
    // The data stream format of a batch, as the host reads it.
    static constexpr int batchStreamVersion = QDataStream::Qt_6_0;

    // The value an operation gives, known once its message has been answered.
    struct Answer {
        QVariant value;
        bool known = false;
        quint64 exchange = 0; // the batch it was queued in
        int index = 0;        // its place there
    };
    using AnswerPtr = std::shared_ptr<Answer>;

    ~Transport();

    // Why attach() gave no transport.
    enum class Failure {
        NotRunning,       // nobody owns the name
        UntrustedAddress, // the owner offered a connection other than the user's own socket
        Unreachable,      // the owner did not answer, or its socket took no connection
    };

    // Connects to the host that owns serviceName now, or returns null and says
    // why in *why. Never starts a host: the name must have an owner already,
    // and the one call made through the bus carries the no-auto-start flag.
    // Whoever owns the name is trusted no further than the user: its address
    // is taken only as a Unix socket of the user's in the user's runtime
    // folder, checked before anything is dialled.
    static std::shared_ptr<Transport> attach(const QString& serviceName, Failure* why = nullptr);
    // The address to dial for the peer address a host offered, or empty where
    // it is not a socket of this user's in this user's runtime folder.
    static QString trustedPeerAddress(const QString& offered);

    // Queues an operation that gives nothing. Each argument is an int, a
    // qint16, a double, a bool, a QString or an object (object()).
    template <typename... Arguments>
    void post(const QString& operation, const Arguments&... arguments) {
        ++calls_;
        begin(operation, sizeof...(Arguments));
        (put(arguments), ...);
    }
    // Queues an operation that gives a value.
    template <typename... Arguments>
    AnswerPtr ask(const QString& operation, const Arguments&... arguments) {
        AnswerPtr answer = expect();
        post(operation, arguments...);
        return answer;
    }
    // What is queued after this is carried out only when answer, still
    // queued, turns out to be value (equal) or not to be it (!equal);
    // otherwise the host stops there, and the answers after it stay unknown.
    // It costs no round trip of its own.
    void proceedIf(const AnswerPtr& answer, const QVariant& value, bool equal);
    // The value of answer, sending what is queued and waiting for it first when
    // it is not known yet. Throws HostError for the first refusal among them.
    const QVariant& valueOf(const AnswerPtr& answer);
    // An argument that names a host object: its handle when known, else the
    // queued operation that makes it; 0 (none) for one that was never made.
    QVariant object(int handle, const AnswerPtr& made) const;

    // Sends what is queued and waits for it; throws HostError for the first
    // refusal.
    void sync();
    // Told, after each message of a batch that goes in several, how many of
    // its operations are carried out so far and how many it holds; the
    // caller may show it. Empty: nobody is told.
    using Progress = std::function<void(int done, int total)>;
    void setProgress(Progress progress) { progress_ = std::move(progress); }

    // Sends one operation on its own whose reply nobody waits for.
    void forget(const QString& operation, const QVariantList& arguments);

    // Whether error says that the host did not answer or is gone, rather than
    // that it refused.
    static bool unanswered(const HostError& error);

    // Operations made through this transport, and replies waited for, for the
    // benchmark.
    quint64 callCount() const { return calls_; }
    quint64 waitCount() const { return waits_; }

private:
    Transport() = default;
    // The answer of the operation queued next.
    AnswerPtr expect();
    // Starts an operation in the queue; its arguments follow.
    void begin(const QString& operation, int count);
    void put(int value);
    void put(qint16 value) { put(static_cast<int>(value)); }
    void put(double value);
    void put(bool value);
    void put(const QString& value);
    void put(const QVariant& value);
    // Where the queued operation at index starts in the bytes, or their end.
    qsizetype startOf(int index) const;
    // The bytes from begin to end appended to batch, each object named in them
    // as the message that starts at from names it.
    void copyQueued(QByteArray& batch, qsizetype begin, qsizetype end, int from) const;
    // The message for the queued operations from on, as far as to or as far as
    // a condition already known not to hold, where it sets to; the objects
    // they name that are made earlier in it are given as places in it.
    QDBusMessage batchMessage(int from, int* to, qint64 deadline) const;
    // Sends them and waits; gives where the next message starts (to, or less
    // where the host paused), or -1 when the host stopped at a condition.
    int exchange(int from, int to);

    QString connectionName_;
    QDBusConnection connection_{QString()};
    // The queue, written as the batch's bytes as each operation is queued:
    // where each starts, the objects named by a queued operation (the place
    // of the number that names them, filled in when a message is made), the
    // conditions, and the answers still due, by place in the queue.
    QByteArray queued_;
    std::vector<qsizetype> starts_;
    struct Reference {
        qsizetype at;
        AnswerPtr made;
    };
    std::vector<Reference> references_;
    struct Condition {
        int index;
        AnswerPtr on;
        QVariant value;
        bool equal;
    };
    std::vector<Condition> conditions_;
    std::vector<std::pair<int, AnswerPtr>> answers_;
    quint64 exchange_ = 1;
    // Most operations the next message holds: about what the host carries
    // out in its share of time, as the last pause showed.
    int perMessage_ = maxOperationsPerMessage;
    Progress progress_;
    quint64 calls_ = 0;
    quint64 waits_ = 0;
};

using TransportPtr = std::shared_ptr<Transport>;

} // namespace host

// Moved as its bytes, like every shared pointer of the library: a QVariant then
// holds one in place, without an allocation for each object an operation names.
Q_DECLARE_TYPEINFO(host::Transport::AnswerPtr, Q_RELOCATABLE_TYPE);
Q_DECLARE_METATYPE(host::Transport::AnswerPtr)
