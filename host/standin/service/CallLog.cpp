#include "host/standin/service/CallLog.h"

#include "host/standin/model/Error.h"

namespace standin {

CallLog::CallLog(QStringList operations) : operations_(std::move(operations)) {}

void CallLog::Enter(const QString& operation) {
    const quint64 number = ++counts_[operation];
    history_.push_back(operation);
    if (history_.size() > maxHistory)
        history_.pop_front();
    auto failing = failing_.find(operation);
    if (failing != failing_.end() && failing->remove(number)) {
        if (failing->isEmpty())
            failing_.erase(failing);
        model::Refuse(
            model::errors::Injected,
            QStringLiteral("Call %1 of %2 is refused, as asked for.").arg(number).arg(operation));
    }
}

void CallLog::FailCall(const QString& operation, int nth) {
    if (!operations_.contains(operation))
        model::Refuse(
            model::errors::NoSuchOperation,
            QStringLiteral("The host has no operation named \"%1\".").arg(operation.left(80)));
    if (nth < 1)
        model::Refuse(
            model::errors::BadArgument,
            QStringLiteral("The call to refuse counts from 1 (the next call), not %1.").arg(nth));
    failing_[operation].insert(counts_.value(operation) + static_cast<quint64>(nth));
}

} // namespace standin
