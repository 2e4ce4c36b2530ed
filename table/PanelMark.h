#pragma once

#include <QString>
#include <QVector>

namespace table {

// A mark on a stretch of the description panel's text: what the words became
// in the table, or what else is known of them, drawn as an underline style
// and a tag in the margin (never as colour alone), and said in a tooltip and
// to a screen reader.
struct PanelMark {
    enum class Kind {
        Line,       // a boundary line call
        Tie,        // a tie call
        Curve,      // a boundary curve
        StatedArea, // the area the description states
        LeftOut,    // prose, a heading, a list marker: read and left out
        RecordCall, // a record call beside a measured one, left out
        Refused,    // could not be read: it stands unread in the table
        Doubt,      // words whose letters are in doubt (a scanned page's)
        Repaired,   // words a scanned page's reading repaired where they read one way only
    };
    Kind kind = Kind::LeftOut;
    qsizetype start = 0; // in the panel's text, UTF-16 units
    qsizetype length = 0;
    // The table's line the words stand for (Line, Tie, Curve, Refused), or
    // the line of the measured call a record call stands beside; 0 for none.
    int line = 0;
    QString tag;    // the margin's tag: "3", "T1", "?"; may be empty
    QString spoken; // the mark in words: "line 3", "not read: the call has no distance"

    qsizetype end() const { return start + length; }
    friend bool operator==(const PanelMark& a, const PanelMark& b) {
        return a.kind == b.kind && a.start == b.start && a.length == b.length && a.line == b.line &&
               a.tag == b.tag && a.spoken == b.spoken;
    }
};

using PanelMarks = QVector<PanelMark>;

} // namespace table
