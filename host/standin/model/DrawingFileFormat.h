#pragma once

#include <QString>

// What the reader and the writer of drawing files share.
namespace model::detail {

// The format's name, which a drawing file begins with.
inline const QString drawingFormatName = QStringLiteral("plandra-drawing");

} // namespace model::detail
