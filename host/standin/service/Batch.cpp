// The batch of operations that a client sends in one message: each is carried
// out as if it had been called on its own, in order, one at a time, and the
// first refusal stops the batch there. A condition in the batch can end it
// early, so that what the client would not have called is not called.
#include "PlandraService.h"
#include "host/standin/model/Error.h"
#include "host/standin/model/Model.h"
#include "host/standin/service/Service.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QScopeGuard>
#include <QThread>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <limits>

namespace standin {
namespace {

// How long one message may keep the host before it pauses between two
// entries: well within any sender's deadline, and short enough that a long
// batch leaves the sender time to show how far it has got.
constexpr qint64 shareMs = 200;

// One argument of a batch as read: its type letter and its value. A text is
// read into the buffer of the text read before in its place, when nothing
// kept that one, so that reading a batch allocates nothing for each entry.
struct Argument {
    quint8 type = 0;
    qint32 i = 0;
    double d = 0;
    bool b = false;
    QString s;
};

// The most arguments an entry has: an operation's, or ProceedIf's three.
constexpr int maxArguments = std::max(plandra::maxBatchArguments, 3);

// The arguments of one operation of a batch, read in order. An object named
// by a negative number is the one that the operation at that place of the
// batch (counted from 1) made. They are read only once Fits has found them to be
// what the operation takes, so no value is cut here.
class Arguments {
public:
    Arguments(const Argument* list, const std::vector<QVariant>& given)
        : list_(list), given_(given) {}

    void start() { at_ = 0; }
    int object() {
        const int handle = next().i;
        return handle >= 0 ? handle : givenBy(handle).toInt();
    }
    // What the operation named by reference (-k: the kth of the batch) gave.
    QVariant givenBy(int reference) const {
        const std::size_t place = static_cast<std::size_t>(-(reference + 1));
        return reference < 0 && place < given_.size() ? given_[place] : QVariant();
    }
    int i() { return next().i; }
    short n() { return static_cast<short>(next().i); }
    double d() { return next().d; }
    bool b() { return next().b; }
    const QString& s() { return next().s; }

private:
    const Argument& next() { return list_[at_++]; }

    const Argument* list_;
    const std::vector<QVariant>& given_;
    int at_ = 0;
};

using Operation = plandra::BatchOperation<Service, Arguments>;
using Table = QHash<QString, Operation>;

// The clock is read once every so many entries rather than for each: an entry
// takes microseconds, a share of time is a fifth of a second.
constexpr int clockEvery = 32;

// The batch's bytes read as Qt's data stream (version 6.0, big-endian) reads
// them, with the same outcome for bytes that are cut short or corrupt: a
// QDataStream cost a call through QIODevice for each value. A text is read
// into the string given, whose buffer is used again when it is the only one.
class BatchStream {
public:
    explicit BatchStream(const QByteArray& bytes)
        : at_(bytes.constData()), end_(bytes.constData() + bytes.size()) {}

    bool atEnd() const { return at_ == end_; }
    QDataStream::Status status() const { return status_; }

    BatchStream& operator>>(quint8& value) {
        value = take<quint8>();
        return *this;
    }
    BatchStream& operator>>(bool& value) {
        value = take<qint8>() != 0;
        return *this;
    }
    BatchStream& operator>>(qint32& value) {
        value = take<qint32>();
        return *this;
    }
    BatchStream& operator>>(double& value) {
        const quint64 bits = take<quint64>();
        std::memcpy(&value, &bits, sizeof value);
        return *this;
    }
    BatchStream& operator>>(QString& text) {
        const quint32 bytes = take<quint32>();
        if (bytes == 0xffffffff) {
            text = QString();
        } else if (bytes == 0) {
            text = QString(QLatin1StringView(""));
        } else if ((bytes & 1) != 0) {
            text.clear();
            fail(QDataStream::ReadCorruptData);
        } else if (static_cast<quint32>(end_ - at_) < bytes) {
            at_ = end_;
            text.clear();
            fail(QDataStream::ReadPastEnd);
        } else {
            const qsizetype length = static_cast<qsizetype>(bytes / 2);
            if (text.isDetached())
                text.resize(length);
            else
                text = QString(length, Qt::Uninitialized);
            qFromBigEndian<char16_t>(at_, length, text.data());
            at_ += bytes;
        }
        return *this;
    }

    // A text as it stands in the bytes, big-endian, without reading it into a
    // string: false, and the stream failed as for a string, where it is none
    // or cut short. A null or empty text gives no bytes.
    bool rawText(QByteArrayView& raw) {
        const quint32 bytes = take<quint32>();
        raw = {};
        if (bytes == 0xffffffff || bytes == 0)
            return status_ == QDataStream::Ok;
        if ((bytes & 1) != 0) {
            fail(QDataStream::ReadCorruptData);
            return false;
        }
        if (static_cast<quint32>(end_ - at_) < bytes) {
            at_ = end_;
            fail(QDataStream::ReadPastEnd);
            return false;
        }
        raw = QByteArrayView(at_, static_cast<qsizetype>(bytes));
        at_ += bytes;
        return true;
    }

private:
    // A value cut short reads as 0, what is left of it taken.
    template <typename T> T take() {
        if (static_cast<std::size_t>(end_ - at_) < sizeof(T)) {
            at_ = end_;
            fail(QDataStream::ReadPastEnd);
            return T(0);
        }
        const T value = qFromBigEndian<T>(at_);
        at_ += sizeof(T);
        return value;
    }
    void fail(QDataStream::Status status) {
        if (status_ == QDataStream::Ok)
            status_ = status;
    }

    const char* at_;
    const char* end_;
    QDataStream::Status status_ = QDataStream::Ok;
};

// One argument of a batch: a letter for its type, then its value.
bool readArgument(BatchStream& in, Argument& value) {
    in >> value.type;
    switch (value.type) {
    case 'b':
        in >> value.b;
        break;
    case 'd':
        in >> value.d;
        break;
    case 's':
        in >> value.s;
        break;
    case 'i':
        in >> value.i;
        break;
    default:
        return false;
    }
    return in.status() == QDataStream::Ok;
}

// An argument as the value it gives, for a condition to compare.
QVariant variantOf(const Argument& argument) {
    switch (argument.type) {
    case 'b':
        return argument.b;
    case 'd':
        return argument.d;
    case 's':
        return argument.s;
    default:
        return argument.i;
    }
}

// Whether the arguments read are what an operation takes, as letters gives
// them: an object and the integers travel as 'i', and a 16-bit one must fit
// in 16 bits, so that no value is cut to another.
bool fitsLetters(const Argument* arguments, int count, const char* letters) {
    for (int k = 0; k < count; ++k) {
        const Argument& argument = arguments[k];
        const char letter = *letters++;
        switch (letter) {
        case 'o':
        case 'i':
            if (argument.type != 'i')
                return false;
            break;
        case 'n':
            if (argument.type != 'i' || argument.i < std::numeric_limits<short>::min() ||
                argument.i > std::numeric_limits<short>::max())
                return false;
            break;
        case 'd':
        case 'b':
        case 's':
            if (argument.type != static_cast<quint8>(letter))
                return false;
            break;
        default:
            return false;
        }
    }
    return *letters == 0;
}

// What an operation gave, appended to the reply's values as the batch's
// arguments are written: a type letter, then the value, big-endian (a 16-bit
// integer, 'n', in two bytes). Marshalled as D-Bus variants one by one, the
// values of a batch that makes many shapes cost both ends more than the rest
// of its reply.
void appendValue(QByteArray& bytes, const QVariant& value) {
    const auto big = [&bytes](auto number) {
        const qsizetype at = bytes.size();
        bytes.resize(at + static_cast<qsizetype>(sizeof number));
        qToBigEndian(number, bytes.data() + at);
    };
    switch (value.typeId()) {
    case QMetaType::Bool:
        bytes.append('b');
        bytes.append(value.toBool() ? '\1' : '\0');
        break;
    case QMetaType::Double: {
        bytes.append('d');
        const double d = value.toDouble();
        quint64 bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        big(bits);
        break;
    }
    case QMetaType::QString: {
        bytes.append('s');
        const QString text = value.toString();
        if (text.isNull()) {
            big(quint32(0xffffffff));
            break;
        }
        big(static_cast<quint32>(text.size() * 2));
        const qsizetype at = bytes.size();
        bytes.resize(at + text.size() * 2);
        qToBigEndian<char16_t>(text.utf16(), text.size(), bytes.data() + at);
        break;
    }
    case QMetaType::Short:
        bytes.append('n');
        big(static_cast<qint16>(value.value<short>()));
        break;
    default:
        bytes.append('i');
        big(static_cast<qint32>(value.toInt()));
        break;
    }
}

} // namespace

QByteArray Service::Run(const QByteArray& batch, qlonglong deadline, bool& whole, int& paused) {
    whole = false;
    paused = 0;
    QElapsedTimer share;
    share.start();
    // The sender's clock is this machine's: the peer connection is a local socket.
    QDeadlineTimer waiting;
    waiting.setDeadline(deadline, Qt::PreciseTimer);
    // A sender whose deadline has passed by the time the host answers, however
    // far the batch got, has given it up: its undo scopes are closed with what
    // they did, as the rest of what it sent is not carried out.
    const auto givenUp = qScopeGuard([&] {
        if (deadline > 0 && waiting.hasExpired())
            closeScopes(caller());
    });
    static const Table table = plandra::BatchOperations<Service, Arguments>();
    // Each operation asks which peer it came from: the batch's, asked once.
    batchPeer_ = callingPeer();
    const auto peerKnown = qScopeGuard([this] {
        batchPeer_.reset();
        app_.setStepOwner(QString());
    });
    const QString proceedIf = QStringLiteral("ProceedIf");
    BatchStream in(batch);
    QByteArray values;
    std::vector<QVariant> given; // what each operation so far gave, by place
    // An entry takes a dozen bytes at the least.
    given.reserve(static_cast<std::size_t>(std::min<qsizetype>(batch.size() / 12, 1 << 16)));
    std::array<Argument, maxArguments> arguments;
    Arguments next(arguments.data(), given);
    // The operations that the batch names, each found once: a batch names
    // a few operations thousands of times.
    struct Named {
        QByteArrayView raw; // the name's bytes in the batch
        QString name;
        const Operation* operation = nullptr;
        bool condition = false;
    };
    std::vector<Named> named;
    const QString unreadable;
    while (!in.atEnd()) {
        QByteArrayView raw;
        const Named* entry = nullptr;
        if (in.rawText(raw)) {
            for (const Named& n : named)
                if (n.raw.size() == raw.size() &&
                    std::memcmp(n.raw.data(), raw.data(), static_cast<std::size_t>(raw.size())) ==
                        0) {
                    entry = &n;
                    break;
                }
            if (!entry) {
                Named n;
                n.raw = raw;
                n.name = QString(raw.size() / 2, Qt::Uninitialized);
                qFromBigEndian<char16_t>(raw.data(), raw.size() / 2, n.name.data());
                const auto found = table.constFind(n.name);
                n.operation = found == table.cend() ? nullptr : &*found;
                n.condition = n.name == proceedIf;
                named.push_back(std::move(n));
                entry = &named.back();
            }
        }
        const QString& name = entry ? entry->name : unreadable;
        const bool clock = given.size() % clockEvery == 0;
        // Its share of time used, the batch pauses here: the sender sends the
        // rest, with a deadline of its own, so that no deadline has to cover
        // the whole of a long batch. (A test may have it pause at a call.)
        if (!given.empty() &&
            ((clock && share.hasExpired(shareMs)) || log_.isDue(name, CallLog::Fault::Pause))) {
            paused = static_cast<int>(given.size());
            return values;
        }
        // A test's host that comes to this call only once its sender's
        // deadline has passed, as one slower than its sender waits.
        bool late = false;
        if (deadline > 0 && log_.isDue(name, CallLog::Fault::Late)) {
            QThread::msleep(
                static_cast<unsigned long>(qMax<qint64>(0, waiting.remainingTime()) + 1));
            late = true;
        }
        // A sender that has stopped waiting has counted all of this as failed:
        // nothing more of it acts. It refused nothing, so nothing later is
        // refused for it.
        if (deadline > 0 && (clock || late) && waiting.hasExpired()) {
            refuse(model::errors::Aborted,
                   QStringLiteral("The sender stopped waiting; %1 and what follows were "
                                  "not carried out.")
                       .arg(name.left(80)));
            return {};
        }
        const Operation* const operation = entry ? entry->operation : nullptr;
        const bool condition = entry && entry->condition;
        if (!operation && !condition) {
            refuseBatch(model::errors::BadArgument,
                        QStringLiteral("The host has no operation named \"%1\" to carry out "
                                       "in a batch.")
                            .arg(name.left(80)));
            return {};
        }
        quint8 count = 0;
        in >> count;
        const char* const letters = condition ? nullptr : operation->arguments;
        bool read = count == (condition ? 3 : std::strlen(letters));
        for (int k = 0; read && k < count; ++k)
            read = readArgument(in, arguments[static_cast<std::size_t>(k)]);
        if (!read || in.status() != QDataStream::Ok ||
            (condition ? arguments[0].type != 'i' || arguments[2].type != 'b'
                       : !fitsLetters(arguments.data(), count, letters))) {
            refuseBatch(model::errors::BadArgument,
                        QStringLiteral("The batch does not give %1 its arguments.").arg(name));
            return {};
        }
        next.start();
        if (condition) {
            // ProceedIf(reference, value, equal): the rest of the batch is
            // carried out only when what the operation referred to gave is
            // value (or, equal being false, is not); otherwise the batch ends
            // here, as a whole answer to what was carried out. A condition on
            // no operation (0) holds.
            const int reference = next.i();
            const bool is = next.givenBy(reference) == variantOf(arguments[1]);
            if (reference != 0 && is != arguments[2].b)
                return values;
            given.emplace_back();
            continue;
        }
        const quint64 refusals = refusals_;
        QVariant value = operation->run(*this, next);
        if (refusals_ != refusals)
            return {}; // the refusal is the reply
        if (operation->gives)
            appendValue(values, value);
        given.push_back(std::move(value));
    }
    whole = true;
    return values;
}

} // namespace standin
