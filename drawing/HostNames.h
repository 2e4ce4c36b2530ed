#pragma once

#include "host/Wire.h"

#include <QString>

// Names that the host's drawing model gives its styles, cells and masters.
namespace drawing {

// The host's styles, cells and page sheet, as the bus names them.
namespace style = wire::style;
namespace cell = wire::cell;
using wire::pageSheet;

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

} // namespace drawing
