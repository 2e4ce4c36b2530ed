#pragma once

#include <QStandardPaths>
#include <QString>

// The names under which the running host is found and spoken to on the bus,
// for the add-on, the stand-in, the tests and the benchmarks alike. Scripts
// take them from scripts/session.sh.
namespace wire {

inline const QString hostService = QStringLiteral("plandra.application");
inline const QString hostPath = QStringLiteral("/application");
inline const QString applicationInterface = QStringLiteral("plandra.Application");
// The stand-in's own: what it shows (always) and fault injection (for tests).
inline const QString recordInterface = QStringLiteral("plandra.Record");
inline const QString controlInterface = QStringLiteral("plandra.Control");

// The user's own runtime folder, where the host puts its peer socket and the
// only place a client connects to one: Qt makes it (private to the user) when
// the session names none.
inline QString runtimeFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

} // namespace wire
