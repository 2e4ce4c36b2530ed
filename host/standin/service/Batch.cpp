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
#include <cstring>
#include <functional>
#include <limits>

namespace standin {
namespace {

// How long one message may keep the host before it pauses between two
// entries: well within any sender's deadline, and short enough that a long
// batch leaves the sender time to show how far it has got.
constexpr qint64 shareMs = 200;

// The arguments of one operation of a batch, read in order. An object named
// by a negative number is the one that the operation at that place of the
// batch (counted from 1) made. They are read only once Fits has found them to be
// what the operation takes, so no value is cut here.
class Arguments {
public:
    Arguments(const QVariantList& list, const std::vector<QVariant>& given)
        : list_(list), given_(given) {}

    void start() { at_ = 0; }
    int object() {
        const int handle = next().toInt();
        return handle >= 0 ? handle : givenBy(handle).toInt();
    }
    // What the operation named by reference (-k: the kth of the batch) gave.
    QVariant givenBy(int reference) const {
        const std::size_t place = static_cast<std::size_t>(-(reference + 1));
        return reference < 0 && place < given_.size() ? given_[place] : QVariant();
    }
    int i() { return next().toInt(); }
    short n() { return static_cast<short>(next().toInt()); }
    double d() { return next().toDouble(); }
    bool b() { return next().toBool(); }
    QString s() { return next().toString(); }

private:
    const QVariant& next() { return list_[at_++]; }

    const QVariantList& list_;
    const std::vector<QVariant>& given_;
    qsizetype at_ = 0;
};

using Operation = plandra::BatchOperation<Service, Arguments>;
using Table = QHash<QString, Operation>;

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
            text.resize(length);
            qFromBigEndian<char16_t>(at_, length, text.data());
            at_ += bytes;
        }
        return *this;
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
bool ReadArgument(BatchStream& in, QVariant& value) {
    quint8 type = 0;
    in >> type;
    switch (type) {
    case 'b': {
        bool b = false;
        in >> b;
        value = b;
        break;
    }
    case 'd': {
        double d = 0;
        in >> d;
        value = d;
        break;
    }
    case 's': {
        QString text;
        in >> text;
        value = text;
        break;
    }
    case 'i': {
        qint32 i = 0;
        in >> i;
        value = i;
        break;
    }
    default:
        return false;
    }
    return in.status() == QDataStream::Ok;
}

// Whether the arguments read are what an operation takes, as letters gives
// them: an object and the integers travel as 'i', and a 16-bit one must fit
// in 16 bits, so that no value is cut to another.
bool Fits(const QVariantList& arguments, const char* letters) {
    for (const QVariant& argument : arguments) {
        const char letter = *letters++;
        switch (letter) {
        case 'o':
        case 'i':
            if (argument.typeId() != QMetaType::Int)
                return false;
            break;
        case 'n': {
            if (argument.typeId() != QMetaType::Int)
                return false;
            const int value = argument.toInt();
            if (value < std::numeric_limits<short>::min() ||
                value > std::numeric_limits<short>::max())
                return false;
            break;
        }
        case 'd':
            if (argument.typeId() != QMetaType::Double)
                return false;
            break;
        case 'b':
            if (argument.typeId() != QMetaType::Bool)
                return false;
            break;
        case 's':
            if (argument.typeId() != QMetaType::QString)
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
void AppendValue(QByteArray& bytes, const QVariant& value) {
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
        app_.SetStepOwner(QString());
    });
    const QString proceedIf = QStringLiteral("ProceedIf");
    BatchStream in(batch);
    QByteArray values;
    std::vector<QVariant> given; // what each operation so far gave, by place
    QVariantList arguments;
    Arguments next(arguments, given);
    QString name;
    while (!in.atEnd()) {
        in >> name;
        // Its share of time used, the batch pauses here: the sender sends the
        // rest, with a deadline of its own, so that no deadline has to cover
        // the whole of a long batch. (A test may have it pause at a call.)
        if (!given.empty() &&
            (share.hasExpired(shareMs) || log_.Due(name, CallLog::Fault::Pause))) {
            paused = static_cast<int>(given.size());
            return values;
        }
        // A test's host that comes to this call only once its sender's
        // deadline has passed, as one slower than its sender waits.
        if (deadline > 0 && log_.Due(name, CallLog::Fault::Late))
            QThread::msleep(
                static_cast<unsigned long>(qMax<qint64>(0, waiting.remainingTime()) + 1));
        // A sender that has stopped waiting has counted all of this as failed:
        // nothing more of it acts. It refused nothing, so nothing later is
        // refused for it.
        if (deadline > 0 && waiting.hasExpired()) {
            refuse(model::errors::Aborted,
                   QStringLiteral("The sender stopped waiting; %1 and what follows were "
                                  "not carried out.")
                       .arg(name.left(80)));
            return {};
        }
        const auto operation = table.constFind(name);
        const bool condition = name == proceedIf;
        if (operation == table.cend() && !condition) {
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
        arguments.resize(count);
        for (QVariant& argument : arguments)
            read = read && ReadArgument(in, argument);
        if (!read || in.status() != QDataStream::Ok ||
            (condition ? arguments[0].typeId() != QMetaType::Int ||
                             arguments[2].typeId() != QMetaType::Bool
                       : !Fits(arguments, letters))) {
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
            const bool is = next.givenBy(reference) == arguments[1];
            if (reference != 0 && is != arguments[2].toBool())
                return values;
            given.emplace_back();
            continue;
        }
        const quint64 refusals = refusals_;
        const QVariant value = operation->run(*this, next);
        if (refusals_ != refusals)
            return {}; // the refusal is the reply
        given.push_back(value);
        if (operation->gives)
            AppendValue(values, value);
    }
    whole = true;
    return values;
}

} // namespace standin
