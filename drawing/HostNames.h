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
// Where the master draws its label: by these cells (1) or its own way (0);
// along the line (0 its start, 1 its end), its near edge's offset from the
// line in paper inches, on its usual side (1) or the other (-1); and the
// tag's number that stands for it (0 none).
inline const QString labelPlace = QStringLiteral("User.LabelPlace");
inline const QString labelPosition = QStringLiteral("User.LabelPosition");
inline const QString labelOffset = QStringLiteral("User.LabelOffset");
inline const QString labelSide = QStringLiteral("User.LabelSide");
inline const QString labelTag = QStringLiteral("User.LabelTag");
inline const QString drawingScale = QStringLiteral("DrawingScale");
inline const QString pageScale = QStringLiteral("PageScale");
// And for a line due east, west, north or south, the quadrant its bearing was
// typed in (1 NE, 2 SE, 3 SW, 4 NW; 0 as its direction gives it), whose
// letters its label keeps.
inline const QString quadrant = QStringLiteral("User.Quadrant");
} // namespace cell

// The stencil's masters of a plat sheet.
namespace masterName {
inline const QString northArrow = QStringLiteral("North arrow");
inline const QString scaleBar = QStringLiteral("Scale bar");
inline const QString sheetFrame = QStringLiteral("Sheet frame");
inline const QString tableFrame = QStringLiteral("Table frame");
inline const QString sheetText = QStringLiteral("Sheet text");
inline const QString tableText = QStringLiteral("Table text");
inline const QString platLabel = QStringLiteral("Plat label");
} // namespace masterName

// The letters the master's tags begin with: a line's, a curve's, a tie's.
namespace tagPrefix {
inline const QString line = QStringLiteral("L");
inline const QString curve = QStringLiteral("C");
inline const QString tie = QStringLiteral("T");
} // namespace tagPrefix

} // namespace drawing
