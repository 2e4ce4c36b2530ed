#pragma once

#include <QString>

// Names that the host's drawing model gives its styles and cells.
namespace drawing {

inline const QString styleNone = QStringLiteral("None");
// The line style of a segment that no call gives: the one that closes the outline.
inline const QString styleClosingLine = QStringLiteral("Closing line");
// The line style of a tie: a call to the point of beginning, no line of the parcel.
inline const QString styleTieLine = QStringLiteral("Tie line");
inline const QString pageSheet = QStringLiteral("ThePage");

namespace cell {
inline const QString beginX = QStringLiteral("BeginX");
inline const QString beginY = QStringLiteral("BeginY");
inline const QString endX = QStringLiteral("EndX");
inline const QString endY = QStringLiteral("EndY");
inline const QString flipY = QStringLiteral("FlipY");
inline const QString pageWidth = QStringLiteral("PageWidth");
inline const QString pageHeight = QStringLiteral("PageHeight");
inline const QString width = QStringLiteral("Width");
inline const QString height = QStringLiteral("Height");
inline const QString pinX = QStringLiteral("PinX");
inline const QString pinY = QStringLiteral("PinY");
inline const QString lockWidth = QStringLiteral("LockWidth");
inline const QString lockHeight = QStringLiteral("LockHeight");
inline const QString angle = QStringLiteral("Angle");
inline const QString lockRotate = QStringLiteral("LockRotate");
// The segment master's user-defined cells for the unit of its label: the
// unit's size in inches and which unit it is (unitMark).
inline const QString unitInches = QStringLiteral("User.UnitInches");
inline const QString unitMark = QStringLiteral("User.UnitMark");
// And how the label gives the direction: bearings (0), or azimuths from north
// (1) or from south (2).
inline const QString directions = QStringLiteral("User.Directions");
// And for a line due east, west, north or south, the quadrant its bearing was
// typed in (1 NE, 2 SE, 3 SW, 4 NW; 0 as its direction gives it), whose
// letters its label keeps.
inline const QString quadrant = QStringLiteral("User.Quadrant");
} // namespace cell

} // namespace drawing
