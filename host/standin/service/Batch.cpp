// The batch of operations that a client sends in one message: each is carried
// out as if it had been called on its own, in order, one at a time, and the
// first refusal stops the batch there. A condition in the batch can end it
// early, so that what the client would not have called is not called.
#include "host/standin/model/Error.h"
#include "host/standin/service/Service.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QThread>
#include <functional>

namespace standin {
namespace {

// How long one message may keep the host before it pauses between two
// entries: well within any sender's deadline, and short enough that a long
// batch leaves the sender time to show how far it has got.
constexpr qint64 shareMs = 200;

// The arguments of one operation of a batch, read in order. An object named
// by a negative number is the one that the operation at that place of the
// batch (counted from 1) made.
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

struct Operation {
    int arity;
    enum Gives { Nothing, Value, Object } gives;
    std::function<QVariant(Service&, Arguments&)> run;
};

using Table = QHash<QString, Operation>;

// One argument of a batch: a letter for its type, then its value.
bool ReadArgument(QDataStream& in, QVariant& value) {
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

const Table& Operations() {
    static const Table table = [] {
        Table t;
        using O = Operation;
        auto none = [](auto&& f) {
            return [f](Service& s, Arguments& a) {
                f(s, a);
                return QVariant();
            };
        };
        t.insert(QStringLiteral("ActiveWindow"),
                 {0, O::Object, [](Service& s, Arguments&) { return QVariant(s.ActiveWindow()); }});
        t.insert(QStringLiteral("WindowsCount"),
                 {0, O::Value, [](Service& s, Arguments&) { return QVariant(s.WindowsCount()); }});
        t.insert(QStringLiteral("MainWindowHandle"),
                 {0, O::Value, [](Service& s, Arguments&) {
                      return QVariant::fromValue(s.MainWindowHandle());
                  }});
        t.insert(
            QStringLiteral("SetScreenUpdating"),
            {1, O::Nothing, none([](Service& s, Arguments& a) { s.SetScreenUpdating(a.b()); })});
        t.insert(QStringLiteral("WindowType"), {1, O::Value, [](Service& s, Arguments& a) {
                                                    return QVariant(s.WindowType(a.object()));
                                                }});
        t.insert(QStringLiteral("PageOfWindow"), {1, O::Object, [](Service& s, Arguments& a) {
                                                      return QVariant(s.PageOfWindow(a.object()));
                                                  }});
        t.insert(QStringLiteral("DeselectAll"), {1, O::Nothing, none([](Service& s, Arguments& a) {
                                                     s.DeselectAll(a.object());
                                                 })});
        t.insert(QStringLiteral("Select"), {3, O::Nothing, none([](Service& s, Arguments& a) {
                                                const int window = a.object();
                                                const int shape = a.object();
                                                s.Select(window, shape, a.i());
                                            })});
        t.insert(QStringLiteral("Group"),
                 {1, O::Nothing, none([](Service& s, Arguments& a) { s.Group(a.object()); })});
        t.insert(QStringLiteral("SelectionCount"),
                 {1, O::Value,
                  [](Service& s, Arguments& a) { return QVariant(s.SelectionCount(a.object())); }});
        t.insert(QStringLiteral("SelectionItem"),
                 {2, O::Object, [](Service& s, Arguments& a) {
                      const int window = a.object();
                      return QVariant(s.SelectionItem(window, a.i()));
                  }});
        t.insert(QStringLiteral("DocumentsItem"), {1, O::Object, [](Service& s, Arguments& a) {
                                                       return QVariant(s.DocumentsItem(a.s()));
                                                   }});
        t.insert(QStringLiteral("OpenEx"), {2, O::Object, [](Service& s, Arguments& a) {
                                                const QString file = a.s();
                                                return QVariant(s.OpenEx(file, a.i()));
                                            }});
        t.insert(QStringLiteral("MastersItem"),
                 {2, O::Object, [](Service& s, Arguments& a) {
                      const int document = a.object();
                      return QVariant(s.MastersItem(document, a.s()));
                  }});
        t.insert(QStringLiteral("MasterName"), {1, O::Value, [](Service& s, Arguments& a) {
                                                    return QVariant(s.MasterName(a.object()));
                                                }});
        t.insert(QStringLiteral("Drop"), {4, O::Object, [](Service& s, Arguments& a) {
                                              const int page = a.object();
                                              const int master = a.object();
                                              const double x = a.d();
                                              return QVariant(s.Drop(page, master, x, a.d()));
                                          }});
        t.insert(QStringLiteral("DrawRectangle"),
                 {5, O::Object, [](Service& s, Arguments& a) {
                      const int page = a.object();
                      const double x1 = a.d();
                      const double y1 = a.d();
                      const double x2 = a.d();
                      return QVariant(s.DrawRectangle(page, x1, y1, x2, a.d()));
                  }});
        t.insert(QStringLiteral("ShapesItem"), {2, O::Object, [](Service& s, Arguments& a) {
                                                    const int page = a.object();
                                                    return QVariant(s.ShapesItem(page, a.s()));
                                                }});
        t.insert(QStringLiteral("ShapeName"), {1, O::Value, [](Service& s, Arguments& a) {
                                                   return QVariant(s.ShapeName(a.object()));
                                               }});
        t.insert(QStringLiteral("MasterOfShape"), {1, O::Object, [](Service& s, Arguments& a) {
                                                       return QVariant(s.MasterOfShape(a.object()));
                                                   }});
        t.insert(QStringLiteral("AssignStyle1"), {2, O::Nothing, none([](Service& s, Arguments& a) {
                                                      const int shape = a.object();
                                                      s.AssignStyle1(shape, a.s());
                                                  })});
        t.insert(QStringLiteral("AssignStyle2"), {2, O::Nothing, none([](Service& s, Arguments& a) {
                                                      const int shape = a.object();
                                                      s.AssignStyle2(shape, a.s());
                                                  })});
        t.insert(QStringLiteral("InsertSectionRow"),
                 {4, O::Value, [](Service& s, Arguments& a) {
                      const int shape = a.object();
                      const short section = a.n();
                      const short row = a.n();
                      return QVariant::fromValue(s.InsertSectionRow(shape, section, row, a.n()));
                  }});
        t.insert(QStringLiteral("DeleteSectionRow"),
                 {3, O::Nothing, none([](Service& s, Arguments& a) {
                      const int shape = a.object();
                      const short section = a.n();
                      s.DeleteSectionRow(shape, section, a.n());
                  })});
        t.insert(QStringLiteral("HasCell"), {2, O::Value, [](Service& s, Arguments& a) {
                                                 const int shape = a.object();
                                                 return QVariant(s.HasCell(shape, a.s()));
                                             }});
        t.insert(QStringLiteral("SetFormula"), {3, O::Nothing, none([](Service& s, Arguments& a) {
                                                    const int shape = a.object();
                                                    const QString cell = a.s();
                                                    s.SetFormula(shape, cell, a.s());
                                                })});
        t.insert(QStringLiteral("GetValue"), {2, O::Value, [](Service& s, Arguments& a) {
                                                  const int shape = a.object();
                                                  return QVariant(s.GetValue(shape, a.s()));
                                              }});
        t.insert(QStringLiteral("SetValue"), {3, O::Nothing, none([](Service& s, Arguments& a) {
                                                  const int shape = a.object();
                                                  const QString cell = a.s();
                                                  s.SetValue(shape, cell, a.d());
                                              })});
        t.insert(QStringLiteral("SetFormulaAt"), {5, O::Nothing, none([](Service& s, Arguments& a) {
                                                      const int shape = a.object();
                                                      const short section = a.n();
                                                      const short row = a.n();
                                                      const short column = a.n();
                                                      s.SetFormulaAt(shape, section, row, column,
                                                                     a.s());
                                                  })});
        t.insert(QStringLiteral("GetValueAt"),
                 {4, O::Value, [](Service& s, Arguments& a) {
                      const int shape = a.object();
                      const short section = a.n();
                      const short row = a.n();
                      return QVariant(s.GetValueAt(shape, section, row, a.n()));
                  }});
        t.insert(QStringLiteral("SetValueAt"), {5, O::Nothing, none([](Service& s, Arguments& a) {
                                                    const int shape = a.object();
                                                    const short section = a.n();
                                                    const short row = a.n();
                                                    const short column = a.n();
                                                    s.SetValueAt(shape, section, row, column,
                                                                 a.d());
                                                })});
        return t;
    }();
    return table;
}

} // namespace

QVariantList Service::Run(const QByteArray& batch, qlonglong deadline, bool& whole, int& paused) {
    whole = false;
    paused = 0;
    QElapsedTimer share;
    share.start();
    // The sender's clock is this machine's: the peer connection is a local socket.
    QDeadlineTimer waiting;
    waiting.setDeadline(deadline, Qt::PreciseTimer);
    const Table& table = Operations();
    const QString proceedIf = QStringLiteral("ProceedIf");
    QDataStream in(batch);
    in.setVersion(QDataStream::Qt_6_0);
    QVariantList values;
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
            sendErrorReply(model::errors::Aborted,
                           QStringLiteral("The sender stopped waiting; %1 and what follows were "
                                          "not carried out.")
                               .arg(name.left(80)));
            return {};
        }
        const auto operation = table.constFind(name);
        const bool condition = name == proceedIf;
        if (operation == table.cend() && !condition) {
            sendErrorReply(model::errors::BadArgument,
                           QStringLiteral("The host has no operation named \"%1\" to carry out "
                                          "in a batch.")
                               .arg(name.left(80)));
            return {};
        }
        quint8 count = 0;
        in >> count;
        bool read = count == (condition ? 3 : operation->arity);
        arguments.resize(count);
        for (QVariant& argument : arguments)
            read = read && ReadArgument(in, argument);
        if (!read) {
            sendErrorReply(model::errors::BadArgument,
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
        given.push_back(operation->gives == Operation::Nothing ? QVariant() : value);
        if (operation->gives != Operation::Nothing)
            values << value;
    }
    whole = true;
    return values;
}

} // namespace standin
