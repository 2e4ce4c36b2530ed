#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <deque>

namespace standin {

// The record of the operations callers made, and the faults a test asked for at
// given calls.
class CallLog {
public:
    // Longest history kept; older entries go first.
    static constexpr std::size_t maxHistory = 200000;

    explicit CallLog(QStringList operations);

    // What happens to a call that a test marked.
    enum class Fault {
        Refuse, // refused with plandra.Error.Injected
        Kill,   // the host ends at once, as by SIGKILL
        Freeze, // the host stops, as by SIGSTOP, and carries the call out once continued
        Late,   // in a batch, the host comes to the call only after its sender's deadline
        Pause,  // a batch pauses before the call, as when its share of time is used up
    };

    // Records one call of operation, and brings about the fault it was marked with.
    void Enter(const QString& operation);

    // Whether the next call of operation is marked with fault, which this takes
    // off; for a fault that the caller brings about itself.
    bool Due(const QString& operation, Fault fault);

    // The nth following call (1 = the next one) of operation meets fault.
    void Mark(const QString& operation, int nth, Fault fault);

    const QStringList& operations() const { return operations_; }
    const QHash<QString, quint64>& counts() const { return counts_; }
    const std::deque<QString>& history() const { return history_; }

private:
    QStringList operations_;
    QHash<QString, quint64> counts_;
    std::deque<QString> history_;
    QHash<QString, QHash<quint64, Fault>> marked_; // operation -> call number -> fault
};

} // namespace standin
