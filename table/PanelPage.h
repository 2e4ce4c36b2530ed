#pragma once

#include <QRect>
#include <QVector>

namespace table {

// A word of a scanned page beside the description panel's text: where it
// stands on which page, and which stretch of the text it became.
struct PanelWord {
    int page = 1;         // counted from 1
    QRect box;            // on the page's image
    int line = 0;         // the page's line of print it stands on
    qsizetype start = 0;  // in the panel's text, UTF-16 units
    qsizetype length = 0; // 0 where the text no longer holds it (typed over)

    qsizetype end() const { return start + length; }
};

using PanelWords = QVector<PanelWord>;

} // namespace table
