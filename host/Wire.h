#pragma once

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

} // namespace wire
