#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <deque>

namespace standin {

// The record of the operations callers made, and the calls a test asked to be
// refused.
class CallLog {
public:
    // Longest history kept; older entries go first.
    static constexpr std::size_t maxHistory = 200000;

    explicit CallLog(QStringList operations);

    // Records one call of operation. Throws model::Error (plandra.Error.Injected)
    // when this is a call that FailCall marked.
    void Enter(const QString& operation);

    // The nth following call (1 = the next one) of operation is to be refused.
    void FailCall(const QString& operation, int nth);

    const QStringList& operations() const { return operations_; }
    const QHash<QString, quint64>& counts() const { return counts_; }
    const std::deque<QString>& history() const { return history_; }

private:
    QStringList operations_;
    QHash<QString, quint64> counts_;
    std::deque<QString> history_;
    QHash<QString, QSet<quint64>> failing_; // operation -> numbers of the calls to refuse
};

} // namespace standin
