#pragma once

#include <QColor>
#include <QPalette>

namespace table {

// The colours of the table's and the description's marks, taken from the
// palette so that they hold in a dark theme as in a light one. No mark is
// colour alone: each has a tag or a line style as well.
namespace markColours {

// Red as strong against the palette's base as its text is: dark on a light
// base, light on a dark one.
inline QColor warning(const QPalette& palette) {
    return palette.color(QPalette::Base).lightnessF() > 0.5 ? QColor(190, 0, 0)
                                                            : QColor(255, 120, 110);
}

// Amber, for what was changed without doubt (a scan's repairs), as strong as warning.
inline QColor repaired(const QPalette& palette) {
    return palette.color(QPalette::Base).lightnessF() > 0.5 ? QColor(150, 90, 0)
                                                            : QColor(240, 180, 80);
}

// colour laid over the palette's base with a share of 0 to 1.
inline QColor tint(const QPalette& palette, const QColor& colour, float share) {
    const QColor base = palette.color(QPalette::Base);
    return QColor::fromRgbF(base.redF() + (colour.redF() - base.redF()) * share,
                            base.greenF() + (colour.greenF() - base.greenF()) * share,
                            base.blueF() + (colour.blueF() - base.blueF()) * share);
}

// The background of something not read, and of the words of the current line.
inline QColor warningTint(const QPalette& palette) {
    return tint(palette, warning(palette), 0.22f);
}
inline QColor currentTint(const QPalette& palette) {
    return tint(palette, palette.color(QPalette::Highlight), 0.35f);
}

} // namespace markColours

} // namespace table
