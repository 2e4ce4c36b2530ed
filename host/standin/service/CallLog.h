#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

namespace standin {

// The record of the operations callers made, and the faults a test asked for at
// given calls. An operation is counted by its place in the list the log is
// made with, so that recording a call neither hashes nor copies its name.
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

    // The place of operation among the operations, which a name that is none
    // of them is given.
    int idOf(const QString& operation);

    // Records one call of the operation with that place, and brings about the
    // fault it was marked with.
    void enter(int operation);
    void enter(const QString& operation) { enter(idOf(operation)); }

    // Whether the next call of operation is marked with fault, which this takes
    // off; for a fault that the caller brings about itself.
    bool isDue(const QString& operation, Fault fault);

    // The nth following call (1 = the next one) of operation meets fault.
    void mark(const QString& operation, int nth, Fault fault);

    const QStringList& operations() const { return operations_; }
    // The operations called so far, each with how often.
    QHash<QString, quint64> counts() const;
    QStringList history() const;

private:
    quint64 count(const QString& operation) const;

    QStringList operations_;
    QStringList names_; // by place: the operations, then other names called
    QHash<QString, int> ids_;
    std::vector<quint64> counts_; // by place
    std::deque<quint16> history_;
    QHash<QString, QHash<quint64, Fault>> marked_; // operation -> call number -> fault
};

} // namespace standin
