#pragma once

#include <QPaintDevice>
#include <QtGlobal>

namespace table {

// The window's design is laid out in twips, 1440 to the inch (15 to a pixel at
// 96 dpi). This is the one conversion to pixels, scaled with the screen's
// logical dpi; the window and the table both go through it.
constexpr int twipsPerInch = 1440;

inline int pixelsOfTwips(int twips, const QPaintDevice& device) {
    return qRound(twips * device.logicalDpiX() / static_cast<double>(twipsPerInch));
}

} // namespace table
