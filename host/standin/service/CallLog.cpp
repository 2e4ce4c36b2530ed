#include "host/standin/service/CallLog.h"

#include "host/standin/model/Error.h"

#include <csignal>
#include <limits>

namespace standin {

CallLog::CallLog(QStringList operations) : operations_(std::move(operations)), names_(operations_) {
    for (qsizetype i = 0; i < names_.size(); ++i)
        ids_.insert(names_[i], static_cast<int>(i));
    counts_.resize(static_cast<std::size_t>(names_.size()));
}

int CallLog::idOf(const QString& operation) {
    const auto found = ids_.constFind(operation);
    if (found != ids_.cend())
        return *found;
    // A place is two bytes in the history; the interface has some forty.
    if (names_.size() >= std::numeric_limits<quint16>::max())
        return 0;
    const int id = static_cast<int>(names_.size());
    names_ << operation;
    ids_.insert(operation, id);
    counts_.push_back(0);
    return id;
}

void CallLog::enter(int operation) {
    const quint64 number = ++counts_[static_cast<std::size_t>(operation)];
    history_.push_back(static_cast<quint16>(operation));
    if (history_.size() > maxHistory)
        history_.pop_front();
    if (marked_.isEmpty())
        return;
    const QString& name = names_[operation];
    auto marks = marked_.find(name);
    if (marks == marked_.end())
        return;
    const auto mark = marks->constFind(number);
    if (mark == marks->cend())
        return;
    const Fault fault = *mark;
    marks->erase(mark);
    if (marks->isEmpty())
        marked_.erase(marks);
    switch (fault) {
    case Fault::Refuse:
        model::refuse(
            model::errors::Injected,
            QStringLiteral("Call %1 of %2 is refused, as asked for.").arg(number).arg(name));
    case Fault::Kill:
        std::raise(SIGKILL);
        break;
    case Fault::Freeze:
        std::raise(SIGSTOP);
        break;
    case Fault::Late:
    case Fault::Pause:
        break; // the batch's to bring about, before the call
    }
}

quint64 CallLog::count(const QString& operation) const {
    const auto found = ids_.constFind(operation);
    return found == ids_.cend() ? 0 : counts_[static_cast<std::size_t>(*found)];
}

bool CallLog::isDue(const QString& operation, Fault fault) {
    if (marked_.isEmpty())
        return false;
    auto marks = marked_.find(operation);
    if (marks == marked_.end())
        return false;
    const auto mark = marks->constFind(count(operation) + 1);
    if (mark == marks->cend() || *mark != fault)
        return false;
    marks->erase(mark);
    if (marks->isEmpty())
        marked_.erase(marks);
    return true;
}

void CallLog::mark(const QString& operation, int nth, Fault fault) {
    if (!operations_.contains(operation))
        model::refuse(
            model::errors::NoSuchOperation,
            QStringLiteral("The host has no operation named \"%1\".").arg(operation.left(80)));
    if (nth < 1)
        model::refuse(
            model::errors::BadArgument,
            QStringLiteral("The call to mark counts from 1 (the next call), not %1.").arg(nth));
    marked_[operation].insert(count(operation) + static_cast<quint64>(nth), fault);
}

QHash<QString, quint64> CallLog::counts() const {
    QHash<QString, quint64> counts;
    for (std::size_t i = 0; i < counts_.size(); ++i)
        if (counts_[i] > 0)
            counts.insert(names_[static_cast<qsizetype>(i)], counts_[i]);
    return counts;
}

QStringList CallLog::history() const {
    QStringList history;
    history.reserve(static_cast<qsizetype>(history_.size()));
    for (const quint16 id : history_)
        history << names_[id];
    return history;
}

} // namespace standin
