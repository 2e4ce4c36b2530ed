#pragma once

#include "reading/CallReader.h"

#include <QLocale>
#include <QString>
#include <optional>
#include <utility>

// What one clause of a description is: a call, a tie, a stated area, the
// words of a heading or a place, or why it cannot be read.
namespace reading {

// What one part of a description is.
struct ClauseReading {
    enum class Role {
        Blank,
        Words,        // words without a number: a heading, a place
        Preamble,     // the point of beginning, the tract, a heading that names it
        Commencement, // the point of commencement
        Doubtful,     // numbers that are no call: refused once the text holds a call
        Area,         // the stated area
        OffsetTies,   // "96.8 rods North and 155 rods West from the Southeast corner"
        Call,
        Broken,
    };
    Role role = Role::Blank;
    LineReading line; // Call, Broken
    std::optional<traverse::StatedArea> area;
    bool reachesBeginning = false;
    // Call: the numbered point it ends at ("to point 3"); pointOnly where
    // that is a bare number after the distance, its words as written in
    // pointPhrase, which the point before it must confirm.
    std::optional<int> endPoint;
    bool pointOnly = false;
    QString pointPhrase;
    bool opensParcel = false; // Preamble: a point of beginning or a tract of its own
    // Call: the point of beginning's place from a monument ("Beginning at a
    // point ..., being N. 60° 07' W., 101.17 m. from B.L.L.M. 1"): a tie.
    bool beginningTie = false;
    // Call: the call was given from the point of beginning to the monument
    // ("from this corner the azimuth and distance to Pipe "Cyril" is ..."):
    // read turned about, as the tie from the monument.
    bool reverseTie = false;
    // Call: a curve given by its chord as the line's call ("267.9 feet (the
    // chord of an arc concave to the left ...)").
    bool chordCurve = false;
    // Broken for its missing distance, a line back to the point of beginning
    // that names its way: degrees from north, and whether exactly ("west")
    // or roughly ("southerly").
    std::optional<std::pair<int, bool>> closingWay;
    // OffsetTies: the point of beginning placed by offsets from a monument,
    // each a tie in the order written.
    QVector<LineReading> offsets;
    // OffsetTies: they place the point of commencement ("commencing at a
    // point 1160.8 feet North from the Southwest corner"), which calls after
    // them may lead on from to the point of beginning.
    bool commencing = false;
    QVector<std::pair<int, int>> records; // where each record call left out is written
};
using Role = ClauseReading::Role;

// Reads one part of a description: the words between two "thence", or one
// line. thence: the part opens with "thence"; azimuths: the text says its
// calls are azimuths.
ClauseReading readClause(const QString& text, bool thence, const QLocale& locale, NumberForm form,
                         bool azimuths = false);

} // namespace reading
