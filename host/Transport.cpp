#include "host/Transport.h"
#include "host/Wire.h"

#include "host/HostError.h"

#include <QAtomicInteger>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QIODevice>

namespace host {
namespace {

const QString batchMethod = QStringLiteral("Run");
const QString condition = QStringLiteral("ProceedIf");
// What the host answers for a batch it gave up on, its deadline passed.
const QString hostGaveUp = QStringLiteral("plandra.Error.Aborted");
// What the bus library says when a reply does not come in time.
const QString noReplyText = QStringLiteral(
    "Did not receive a reply. Possible causes include: the remote application did not send a "
    "reply, the message bus security policy blocked the reply, the reply timeout expired, or the "
    "network connection was broken.");
// Fewest operations a message holds when the host paused the last one.
constexpr int minOperationsPerMessage = 256;

// One argument of a batch: a letter for its type, then its value.
void writeArgument(QDataStream& out, const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        out << quint8('b') << value.toBool();
        break;
    case QMetaType::Double:
        out << quint8('d') << value.toDouble();
        break;
    case QMetaType::QString:
        out << quint8('s') << value.toString();
        break;
    default:
        out << quint8('i') << static_cast<qint32>(value.toInt());
        break;
    }
}

// A call through the bus daemon that can never start a service.
QDBusMessage callBus(const QDBusConnection& bus, QDBusMessage message) {
    message.setAutoStartService(false);
    return bus.call(message, QDBus::Block, Transport::callTimeoutMs);
}

} // namespace

Transport::~Transport() {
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

    const QDBusMessage peer = callBus(
        bus, QDBusMessage::createMethodCall(serviceName, wire::hostPath, wire::applicationInterface,
                                            QStringLiteral("PeerAddress")));
    if (peer.type() != QDBusMessage::ReplyMessage)
        return nullptr;
    const QString address = peer.arguments().value(0).toString();

    static QAtomicInteger<int> serial;
    std::shared_ptr<Transport> transport(new Transport);
    transport->connectionName_ =
        QStringLiteral("plandra-peer-%1").arg(serial.fetchAndAddRelaxed(1));
    transport->connection_ = QDBusConnection::connectToPeer(address, transport->connectionName_);
    if (!transport->connection_.isConnected())
        return nullptr;
    return transport;
}

void Transport::post(const QString& operation, const QVariantList& arguments) {
    ++calls_;
    names_ << operation;
    firstArgument_.push_back(static_cast<int>(arguments_.size()));
    arguments_ << arguments;
}

Transport::AnswerPtr Transport::ask(const QString& operation, const QVariantList& arguments) {
    auto answer = std::make_shared<Answer>();
    answer->exchange = exchange_;
    answer->index = static_cast<int>(names_.size());
    answers_.emplace_back(answer->index, answer);
    post(operation, arguments);
    return answer;
}

void Transport::proceedIf(const AnswerPtr& answer, const QVariant& value, bool equal) {
    // One on an answer known already is the caller's to check.
    if (answer->known)
        return;
    names_ << condition;
    firstArgument_.push_back(static_cast<int>(arguments_.size()));
    arguments_ << QVariant::fromValue(answer) << value << equal;
}

const QVariant& Transport::valueOf(const AnswerPtr& answer) {
    if (!answer->known)
        sync();
    return answer->value;
}

QVariant Transport::object(int handle, const AnswerPtr& made) const {
    if (!made)
        return handle;
    if (made->known)
        return made->value.toInt();
    if (made->exchange != exchange_)
        return 0; // its batch failed: the object was never made
    return QVariant::fromValue(made);
}

QDBusMessage Transport::batchMessage(int from, int* to, qint64 deadline) const {
    // The batch travels as one block of bytes: each operation's name, the
    // number of its arguments and each argument as a type letter and a value,
    // in Qt's data stream format. Marshalled as D-Bus values (or as streamed
    // variants) one by one, a large batch cost more than the host's work for it.
    QByteArray batch;
    QDataStream out(&batch, QIODevice::WriteOnly);
    out.setVersion(batchStreamVersion);
    const int answerType = qMetaTypeId<AnswerPtr>();
    for (int k = from; k < *to; ++k) {
        if (names_[k] == condition) {
            const AnswerPtr on =
                arguments_[firstArgument_[static_cast<std::size_t>(k)]].value<AnswerPtr>();
            if (on->known) {
                // Its operation went in an earlier message: settled here.
                const QVariant& value = arguments_[firstArgument_[static_cast<std::size_t>(k)] + 1];
                const bool equal =
                    arguments_[firstArgument_[static_cast<std::size_t>(k)] + 2].toBool();
                if ((on->value == value) != equal) {
                    *to = k;
                    break;
                }
                // A condition on no operation holds.
                out << names_[k] << quint8(3);
                writeArgument(out, 0);
                writeArgument(out, 0);
                writeArgument(out, true);
                continue;
            }
        }
        const int first = firstArgument_[static_cast<std::size_t>(k)];
        const int end = k + 1 < static_cast<int>(names_.size())
                            ? firstArgument_[static_cast<std::size_t>(k + 1)]
                            : static_cast<int>(arguments_.size());
        out << names_[k] << static_cast<quint8>(end - first);
        for (int a = first; a < end; ++a) {
            const QVariant& argument = arguments_[a];
            if (argument.userType() != answerType) {
                writeArgument(out, argument);
                continue;
            }
            // An object made in this message is named by its place in it,
            // counted from 1 and negative; one made in an earlier message has
            // its handle now.
            const AnswerPtr made = argument.value<AnswerPtr>();
            // An object of a batch that failed or stopped was never made.
            const bool here = made->exchange == exchange_ && made->index >= from;
            writeArgument(out, made->known ? made->value.toInt()
                               : here      ? -(made->index - from + 1)
                                           : 0);
        }
    }
    QDBusMessage message = QDBusMessage::createMethodCall(QString(), wire::hostPath,
                                                          wire::applicationInterface, batchMethod);
    // The host gives up what is left once the wait below has ended; the
    // deadline is on the monotonic clock that both ends share.
    message << batch << static_cast<qlonglong>(deadline);
    return message;
}

int Transport::exchange(int from, int to) {
    int end = to;
    const QDeadlineTimer deadline(callTimeoutMs, Qt::PreciseTimer);
    const QDBusMessage message = batchMessage(from, &end, deadline.deadline());
    if (end == from)
        return -1; // a condition known not to hold comes first: nothing goes
    // The wait's own timer may end up to a twentieth early; waiting a tenth
    // longer than the deadline that the host is given keeps the host from
    // going on with what its sender has already counted as failed.
    QDBusPendingCall pending = connection_.asyncCall(message, callTimeoutMs + callTimeoutMs / 10);
    pending.waitForFinished();
    ++waits_;
    const QDBusMessage reply = pending.reply();
    if (reply.type() != QDBusMessage::ReplyMessage) {
        // The host found the deadline passed before it came to the batch's
        // end, while this wait still went on for its margin: it did not answer
        // in time, as if the wait had ended first, and it refused nothing.
        if (reply.errorName() == hostGaveUp && deadline.hasExpired())
            throw HostError(QStringLiteral("org.freedesktop.DBus.Error.NoReply"), noReplyText);
        throw HostError(reply.errorName(), reply.errorMessage());
    }
    // The values, one for each operation that gives one, in order, as far as
    // the host went.
    const QVariantList values = qdbus_cast<QVariantList>(reply.arguments().value(0));
    const bool whole = reply.arguments().value(1).toBool();
    const int paused = reply.arguments().value(2).toInt();
    int next = 0;
    for (auto& [index, answer] : answers_) {
        if (index < from || index >= end || next >= values.size())
            continue;
        answer->value = values.value(next++);
        answer->known = true;
    }
    if (paused > 0 && paused < end - from) {
        // The next message holds about what the host gets through in its
        // share of time, with room to spare, so that little is sent twice.
        perMessage_ = std::max(minOperationsPerMessage, 2 * paused);
        return from + paused;
    }
    perMessage_ = std::min(maxOperationsPerMessage, 2 * perMessage_);
    return whole && end == to ? to : -1;
}

void Transport::sync() {
    const int count = static_cast<int>(names_.size());
    if (count == 0)
        return;
    std::optional<HostError> failure;
    int from = 0;
    while (from < count) {
        try {
            from = exchange(from, std::min(count, from + perMessage_));
        } catch (const HostError& e) {
            failure = e;
            break;
        }
        // A condition that did not hold ends the batch: nothing after it goes.
        if (from < 0)
            break;
        if (from < count && progress_)
            progress_(from, count);
    }
    names_.clear();
    arguments_.clear();
    firstArgument_.clear();
    answers_.clear();
    ++exchange_;
    if (failure) {
        // The host refuses everything after a refusal until told to go on; a
        // host that did not answer refused nothing.
        if (!unanswered(*failure)) {
            QDBusMessage resume = QDBusMessage::createMethodCall(
                QString(), wire::hostPath, wire::applicationInterface, QStringLiteral("Resume"));
            connection_.call(resume, QDBus::Block, callTimeoutMs);
            ++waits_;
        }
        throw *failure;
    }
}

void Transport::forget(const QString& operation, const QVariantList& arguments) {
    ++calls_;
    QDBusMessage message = QDBusMessage::createMethodCall(QString(), wire::hostPath,
                                                          wire::applicationInterface, operation);
    message.setArguments(arguments);
    connection_.send(message);
}

bool Transport::unanswered(const HostError& error) {
    return error.name() == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
           error.name() == QLatin1String("org.freedesktop.DBus.Error.Timeout") ||
           error.name() == QLatin1String("org.freedesktop.DBus.Error.Disconnected");
}

} // namespace host
