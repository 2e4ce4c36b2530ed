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
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>
#include <QtEndian>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace host {
namespace {

const QString batchMethod = QStringLiteral("Run");
const QString condition = QStringLiteral("ProceedIf");
// What the bus library says when a reply does not come in time.
const QString noReplyText = QStringLiteral(
    "Did not receive a reply. Possible causes include: the remote application did not send a "
    "reply, the message bus security policy blocked the reply, the reply timeout expired, or the "
    "network connection was broken.");
// Fewest operations a message holds when the host paused the last one.
constexpr int minOperationsPerMessage = 256;

// The batch is written as Qt's data stream (in its version
// Transport::batchStreamVersion) writes it, big-endian, straight into the
// bytes: through a QDataStream, each value cost a call through QIODevice.
template <typename T> void appendBig(QByteArray& bytes, T value) {
    const qsizetype at = bytes.size();
    bytes.resize(at + static_cast<qsizetype>(sizeof(T)));
    qToBigEndian(value, bytes.data() + at);
}

void appendText(QByteArray& bytes, const QString& text) {
    if (text.isNull()) {
        appendBig(bytes, quint32(0xffffffff));
        return;
    }
    const qsizetype length = text.size();
    appendBig(bytes, static_cast<quint32>(length * 2));
    const qsizetype at = bytes.size();
    bytes.resize(at + length * 2);
    qToBigEndian<char16_t>(text.utf16(), length, bytes.data() + at);
}

// One argument of a batch: a letter for its type, then its value.
void appendInt(QByteArray& bytes, qint32 value) {
    bytes.append('i');
    appendBig(bytes, value);
}

void appendBool(QByteArray& bytes, bool value) {
    bytes.append('b');
    bytes.append(value ? '\1' : '\0');
}

void appendDouble(QByteArray& bytes, double value) {
    bytes.append('d');
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    appendBig(bytes, bits);
}

void appendArgument(QByteArray& bytes, const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        appendBool(bytes, value.toBool());
        break;
    case QMetaType::Double:
        appendDouble(bytes, value.toDouble());
        break;
    case QMetaType::QString:
        bytes.append('s');
        appendText(bytes, value.toString());
        break;
    default:
        appendInt(bytes, static_cast<qint32>(value.toInt()));
        break;
    }
}

// The values of a batch's reply, one after the other as the host writes them:
// a type letter, then the value as the batch's arguments are written (a
// 16-bit integer, 'n', in two bytes). Bytes that are cut short or of another
// letter end them.
class ReplyValues {
public:
    explicit ReplyValues(const QByteArray& bytes)
        : at_(bytes.constData()), end_(bytes.constData() + bytes.size()) {}

    bool next(QVariant& value) {
        if (at_ == end_)
            return false;
        switch (*at_++) {
        case 'b':
            if (!fits(1))
                return false;
            value = *at_++ != 0;
            return true;
        case 'd': {
            quint64 bits = 0;
            if (!take(bits))
                return false;
            double d = 0;
            std::memcpy(&d, &bits, sizeof d);
            value = d;
            return true;
        }
        case 'i': {
            qint32 i = 0;
            if (!take(i))
                return false;
            value = i;
            return true;
        }
        case 'n': {
            qint16 n = 0;
            if (!take(n))
                return false;
            value = QVariant::fromValue(n);
            return true;
        }
        case 's':
            return text(value);
        default:
            at_ = end_;
            return false;
        }
    }

private:
    bool fits(std::size_t bytes) {
        if (static_cast<std::size_t>(end_ - at_) >= bytes)
            return true;
        at_ = end_;
        return false;
    }
    template <typename T> bool take(T& number) {
        if (!fits(sizeof(T)))
            return false;
        number = qFromBigEndian<T>(at_);
        at_ += sizeof(T);
        return true;
    }
    bool text(QVariant& value) {
        quint32 bytes = 0;
        if (!take(bytes))
            return false;
        if (bytes == 0xffffffff) {
            value = QString();
            return true;
        }
        if ((bytes & 1) != 0 || !fits(bytes))
            return false;
        QString t(static_cast<qsizetype>(bytes / 2), Qt::Uninitialized);
        qFromBigEndian<char16_t>(at_, t.size(), t.data());
        at_ += bytes;
        value = std::move(t);
        return true;
    }

    const char* at_;
    const char* end_;
};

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

namespace {

// The value of a D-Bus address, its escapes (%xx) undone; empty when one is
// malformed.
QByteArray unescapedAddressValue(QStringView value) {
    QByteArray bytes;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'%') {
            if (value[i].unicode() > 0x7f)
                return QByteArray();
            bytes.append(static_cast<char>(value[i].unicode()));
            continue;
        }
        bool ok = false;
        const int byte = i + 2 < value.size() ? value.mid(i + 1, 2).toInt(&ok, 16) : -1;
        if (!ok || byte <= 0)
            return QByteArray();
        bytes.append(static_cast<char>(byte));
        i += 2;
    }
    return bytes;
}

// A path written as a D-Bus address value: every byte but the plainest escaped.
QString escapedAddressValue(const QByteArray& bytes) {
    QString value;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || std::strchr("-_/.", c))
            value += QLatin1Char(c);
        else
            value += QStringLiteral("%%1").arg(u, 2, 16, QLatin1Char('0'));
    }
    return value;
}

} // namespace

QString Transport::trustedPeerAddress(const QString& offered) {
    // One address, of the Unix transport, naming a path: never a program to
    // run (unixexec:), a host on the network (tcp:), an abstract socket or a
    // list to try in turn.
    if (!offered.startsWith(QLatin1String("unix:")) || offered.contains(u';'))
        return QString();
    QByteArray path;
    QString guid;
    for (const QString& pair : QStringView(offered).mid(5).toString().split(u',')) {
        const qsizetype equals = pair.indexOf(u'=');
        if (equals <= 0)
            return QString();
        const QStringView key = QStringView(pair).left(equals);
        const QStringView value = QStringView(pair).mid(equals + 1);
        if (key == QLatin1String("path") && path.isEmpty())
            path = unescapedAddressValue(value);
        else if (key == QLatin1String("guid") && guid.isEmpty())
            guid = value.toString();
        else
            return QString();
        if (key == QLatin1String("path") && path.isEmpty())
            return QString();
    }
    if (path.isEmpty() || path.contains('\0'))
        return QString();
    // The folder it is in, with every link followed, must be the user's
    // runtime folder or one inside it; the socket itself no link, and the
    // user's. What is dialled is the path as checked.
    const QString runtime = QFileInfo(wire::runtimeFolder()).canonicalFilePath();
    const QFileInfo socket(QFile::decodeName(path));
    const QString folder = QFileInfo(socket.absolutePath()).canonicalFilePath();
    if (runtime.isEmpty() || folder.isEmpty() ||
        (folder != runtime && !folder.startsWith(runtime + u'/')))
        return QString();
    const QByteArray checked = QFile::encodeName(folder + u'/' + socket.fileName());
    struct stat info {};
    if (::lstat(checked.constData(), &info) != 0 || !S_ISSOCK(info.st_mode) ||
        info.st_uid != ::getuid())
        return QString();
    QString address = QStringLiteral("unix:path=") + escapedAddressValue(checked);
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{32}$"));
    if (!guid.isEmpty() && hex.match(guid).hasMatch())
        address += QStringLiteral(",guid=") + guid;
    return address;
}

std::shared_ptr<Transport> Transport::attach(const QString& serviceName, Failure* why) {
    Failure ignored;
    Failure& failure = why ? *why : ignored;
    failure = Failure::NotRunning;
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

    failure = Failure::Unreachable;
    const QDBusMessage peer = callBus(
        bus, QDBusMessage::createMethodCall(serviceName, wire::hostPath, wire::applicationInterface,
                                            QStringLiteral("PeerAddress")));
    if (peer.type() != QDBusMessage::ReplyMessage)
        return nullptr;
    const QString offered = peer.arguments().value(0).toString();
    if (offered.isEmpty())
        return nullptr; // it has no socket to offer
    const QString address = trustedPeerAddress(offered);
    if (address.isEmpty()) {
        failure = Failure::UntrustedAddress;
        return nullptr;
    }

    static QAtomicInteger<int> serial;
    std::shared_ptr<Transport> transport(new Transport);
    transport->connectionName_ =
        QStringLiteral("plandra-peer-%1").arg(serial.fetchAndAddRelaxed(1));
    transport->connection_ = QDBusConnection::connectToPeer(address, transport->connectionName_);
    if (!transport->connection_.isConnected())
        return nullptr;
    return transport;
}

Transport::AnswerPtr Transport::expect() {
    auto answer = std::make_shared<Answer>();
    answer->exchange = exchange_;
    answer->index = static_cast<int>(starts_.size());
    answers_.emplace_back(answer->index, answer);
    return answer;
}

void Transport::begin(const QString& operation, int count) {
    starts_.push_back(queued_.size());
    appendText(queued_, operation);
    queued_.append(static_cast<char>(count));
}

void Transport::put(int value) {
    appendInt(queued_, value);
}

void Transport::put(double value) {
    appendDouble(queued_, value);
}

void Transport::put(bool value) {
    appendBool(queued_, value);
}

void Transport::put(const QString& value) {
    queued_.append('s');
    appendText(queued_, value);
}

void Transport::put(const QVariant& value) {
    if (value.userType() != qMetaTypeId<AnswerPtr>()) {
        appendArgument(queued_, value);
        return;
    }
    // Named by a number that is known only when its message is made.
    references_.push_back({queued_.size() + 1, value.value<AnswerPtr>()});
    appendInt(queued_, 0);
}

void Transport::proceedIf(const AnswerPtr& answer, const QVariant& value, bool equal) {
    // One on an answer known already is the caller's to check.
    if (answer->known)
        return;
    conditions_.push_back({static_cast<int>(starts_.size()), answer, value, equal});
    begin(condition, 3);
    put(QVariant::fromValue(answer));
    appendArgument(queued_, value);
    appendBool(queued_, equal);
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

qsizetype Transport::startOf(int index) const {
    return index < static_cast<int>(starts_.size()) ? starts_[static_cast<std::size_t>(index)]
                                                    : queued_.size();
}

void Transport::copyQueued(QByteArray& batch, qsizetype begin, qsizetype end, int from) const {
    const qsizetype base = batch.size() - begin;
    batch.append(queued_.constData() + begin, end - begin);
    auto reference = std::lower_bound(references_.begin(), references_.end(), begin,
                                      [](const Reference& r, qsizetype at) { return r.at < at; });
    for (; reference != references_.end() && reference->at < end; ++reference) {
        // An object made in this message is named by its place in it,
        // counted from 1 and negative; one made in an earlier message has
        // its handle now.
        const AnswerPtr& made = reference->made;
        // An object of a batch that failed or stopped was never made.
        const bool here = made->exchange == exchange_ && made->index >= from;
        const qint32 named = made->known ? made->value.toInt()
                             : here      ? -(made->index - from + 1)
                                         : 0;
        qToBigEndian(named, batch.data() + base + reference->at);
    }
}

QDBusMessage Transport::batchMessage(int from, int* to, qint64 deadline) const {
    // The batch travels as one block of bytes: each operation's name, the
    // number of its arguments and each argument as a type letter and a value,
    // in Qt's data stream format. Marshalled as D-Bus values (or as streamed
    // variants) one by one, a large batch cost more than the host's work for it.
    // The queue holds these bytes already; only the objects named and the
    // conditions settled by an earlier message are filled in here.
    QByteArray batch;
    batch.reserve(startOf(*to) - startOf(from));
    qsizetype copied = startOf(from);
    auto settled = std::lower_bound(conditions_.begin(), conditions_.end(), from,
                                    [](const Condition& c, int index) { return c.index < index; });
    for (; settled != conditions_.end() && settled->index < *to; ++settled) {
        if (!settled->on->known)
            continue;
        // Its operation went in an earlier message: settled here.
        if ((settled->on->value == settled->value) != settled->equal) {
            *to = settled->index;
            break;
        }
        copyQueued(batch, copied, startOf(settled->index), from);
        // A condition on no operation holds.
        appendText(batch, condition);
        batch.append(char(3));
        appendInt(batch, 0);
        appendInt(batch, 0);
        appendBool(batch, true);
        copied = startOf(settled->index + 1);
    }
    copyQueued(batch, copied, startOf(*to), from);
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
        if (reply.errorName() == wire::error::Aborted && deadline.hasExpired())
            throw HostError(QStringLiteral("org.freedesktop.DBus.Error.NoReply"), noReplyText);
        throw HostError(reply.errorName(), reply.errorMessage());
    }
    // The values, one for each operation that gives one, in order, as far as
    // the host went.
    const QByteArray bytes = reply.arguments().value(0).toByteArray();
    const bool whole = reply.arguments().value(1).toBool();
    const int paused = reply.arguments().value(2).toInt();
    ReplyValues values(bytes);
    for (auto& [index, answer] : answers_) {
        if (index < from || index >= end)
            continue;
        if (!values.next(answer->value))
            break;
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
    const int count = static_cast<int>(starts_.size());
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
    queued_.clear();
    starts_.clear();
    references_.clear();
    conditions_.clear();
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
