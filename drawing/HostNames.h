#pragma once

#include <QString>

// Names that the host's drawing model gives its styles and cells.
namespace drawing {

inline const QString styleNone = QStringLiteral("None");
inline const QString pageSheet = QStringLiteral("ThePage");

namespace cell {
inline const QString BeginX = QStringLiteral("BeginX");
inline const QString BeginY = QStringLiteral("BeginY");
inline const QString EndX = QStringLiteral("EndX");
inline const QString EndY = QStringLiteral("EndY");
inline const QString FlipY = QStringLiteral("FlipY");
inline const QString PageWidth = QStringLiteral("PageWidth");
inline const QString PageHeight = QStringLiteral("PageHeight");
inline const QString Width = QStringLiteral("Width");
inline const QString Height = QStringLiteral("Height");
inline const QString PinX = QStringLiteral("PinX");
inline const QString PinY = QStringLiteral("PinY");
inline const QString LockWidth = QStringLiteral("LockWidth");
inline const QString LockHeight = QStringLiteral("LockHeight");
inline const QString Angle = QStringLiteral("Angle");
inline const QString LockRotate = QStringLiteral("LockRotate");
} // namespace cell

} // namespace drawing
