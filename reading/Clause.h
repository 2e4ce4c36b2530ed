#pragma once

#include "texts/Texts.h"

#include <QString>
#include <QVector>

// The parts a description is read into. Every part of a text that is not
// blank is one clause, so that what the reader took, left out or refused can
// be shown beside the words it stands for.
namespace reading {

// Where a clause is written: in the text as it was given, in UTF-16 units.
struct Span {
    qsizetype start = 0;
    qsizetype length = 0;

    qsizetype end() const { return start + length; }
    friend bool operator==(const Span& a, const Span& b) {
        return a.start == b.start && a.length == b.length;
    }
};

struct Clause {
    enum class Kind {
        Boundary,   // a boundary line call
        Tie,        // a tie call, from the point of commencement towards the point of beginning
        Curve,      // a boundary curve (a curve that is a tie is a Tie)
        StatedArea, // "containing 4.033 acres"
        Heading,    // a heading or preamble: the land, the point of beginning or commencement
        Prose,      // monument or adjoiner prose, left out
        RecordCall, // a record call beside a measured one, left out; inside its call's span
        ListMarker, // "1.", "(1)", "Course 3:"
        Closing,    // "to the point of beginning" and the like
        Refused,    // could not be read: reason and phrase
    };
    Kind kind = Kind::Prose;
    Span span;
    // Boundary, Tie, Curve: the index of its row in the reading's rows;
    // RecordCall: the row of the measured call it stands beside; else -1.
    int row = -1;
    texts::Msg reason{}; // Refused: why
    QString phrase;      // Refused: the words at fault, as written

    bool refused() const { return kind == Kind::Refused; }
};

using Clauses = QVector<Clause>;

} // namespace reading
