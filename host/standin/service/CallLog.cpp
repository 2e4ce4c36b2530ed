#include "host/standin/service/CallLog.h"

#include "host/standin/model/Error.h"

#include <csignal>

namespace standin {

CallLog::CallLog(QStringList operations) : operations_(std::move(operations)) {}

void CallLog::Enter(const QString& operation) {
    const quint64 number = ++counts_[operation];
    history_.push_back(operation);
    if (history_.size() > maxHistory)
        history_.pop_front();
    auto marks = marked_.find(operation);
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
        model::Refuse(
            model::errors::Injected,
            QStringLiteral("Call %1 of %2 is refused, as asked for.").arg(number).arg(operation));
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

bool CallLog::Due(const QString& operation, Fault fault) {
    if (marked_.isEmpty())
        return false;
    auto marks = marked_.find(operation);
    if (marks == marked_.end())
        return false;
    const auto mark = marks->constFind(counts_.value(operation) + 1);
    if (mark == marks->cend() || *mark != fault)
        return false;
    marks->erase(mark);
    if (marks->isEmpty())
        marked_.erase(marks);
    return true;
}

void CallLog::Mark(const QString& operation, int nth, Fault fault) {
    if (!operations_.contains(operation))
        model::Refuse(
            model::errors::NoSuchOperation,
            QStringLiteral("The host has no operation named \"%1\".").arg(operation.left(80)));
    if (nth < 1)
        model::Refuse(
            model::errors::BadArgument,
            QStringLiteral("The call to mark counts from 1 (the next call), not %1.").arg(nth));
    marked_[operation].insert(counts_.value(operation) + static_cast<quint64>(nth), fault);
}

} // namespace standin
