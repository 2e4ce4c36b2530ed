#pragma once

#include "reading/Clause.h"
#include "reading/DeedNumbers.h"
#include "texts/Texts.h"
#include "traverse/CallForm.h"
#include "traverse/CallRow.h"
#include "traverse/EntryRules.h"
#include "traverse/StatedArea.h"

#include <QLocale>
#include <QString>
#include <QVector>
#include <optional>

// Reading calls out of text: a description pasted from a deed, a spreadsheet's
// columns, a line typed into the edit bar, a call list. Every call read passes
// the rules of a typed entry, so what the table takes from here it could have
// taken from the keyboard.
namespace reading {

// What one line of text is.
struct LineReading {
    enum class Kind {
        Blank,  // nothing but blanks
        NoCall, // words without a call: a heading, the point of beginning
        Call,   // one call, passing every rule
        Broken, // meant as a call, but one that is incomplete or breaks a rule
    };
    Kind kind = Kind::Blank;
    traverse::CallRow row;                       // Call: the row as the table will hold it
    texts::Msg reason = texts::Msg::CallMissing; // Broken: what is wrong with it
    QString phrase; // Broken: the words at fault, as written; empty: the whole line
    std::optional<traverse::LengthUnit> unit; // Call: the unit its distance's words name, if any
    bool azimuth = false;                     // Call: its direction is an azimuth (no letters)
};

// Reads one line. Numbers are read as form says (by default with a point for
// the decimals and commas between groups of three digits, as deeds and the
// call list write them); the cells get them in locale's normal form.
LineReading readCallLine(const QString& line, const QLocale& locale,
                         NumberForm form = NumberForm::Point);

// A part of a text that could not be taken: the line it starts on, counted
// from 1, and its words as written.
struct LineProblem {
    int line = 0;
    QString text;
    texts::Msg reason = texts::Msg::CallMissing;
};

struct CallReading {
    traverse::CallRows rows; // the tie calls first, marked as ties, then the boundary's
    int ties = 0;            // how many of rows are tie calls
    // All or nothing (readCalls): the part that breaks the reading, and then no rows.
    std::optional<LineProblem> problem;
    // Every clause of the text in its order, together covering every part of
    // it that is not blank; and every refused one with the line it begins on,
    // in the same order.
    Clauses clauses;
    QVector<LineProblem> refusals;
    std::optional<traverse::StatedArea> statedArea; // what the description says it contains
    int recordCalls = 0; // record calls in parentheses, left out for the measured ones
    // The unit the description's words name for its first call's distance,
    // which it sets for the traverse; none where its distances name none.
    std::optional<traverse::LengthUnit> unit;
    bool azimuths = false;          // its calls are azimuths
    bool azimuthsFromSouth = false; // and the text says they are counted from south
    // A description of several outlines (tracts, and exceptions taken out of
    // them): where each one's rows and clauses begin, in the text's order.
    // Empty for a description of one outline.
    struct Outline {
        QString name; // as the text names it: "Tract 2", "Parcel A", "Exception 1"
        bool exception = false;
        int firstRow = 0;    // its first row in rows
        int firstClause = 0; // its first clause in clauses
        std::optional<traverse::StatedArea> statedArea;
    };
    QVector<Outline> outlines;
};

// The rows of a description in the unit it names, written as a traverse in
// that unit holds them: a distance of one part in the unit is a number.
traverse::CallRows rowsInUnit(const traverse::CallRows& rows, const traverse::CallForm& form,
                              const QLocale& locale);

enum class Leniency {
    // A description as deeds write it: calls split on "thence", ";" and line
    // ends, a call broken across lines joined, the point of beginning, places,
    // monuments and the stated area taken for what they are. Every other part
    // that holds a number is refused, as long as the text holds a call.
    Description,
    // Only blank lines and comment lines (from '#') are passed over: every
    // other line must be a call.
    EveryLineACall,
};

// Reads text. All or nothing: where a part breaks the reading, no calls and
// the problem of the part that decides (the first one refused); its clauses
// and refusals are still every one the text holds. A text without any call
// and without a broken part reads as no calls and no problem.
CallReading readCalls(const QString& text, const QLocale& locale, Leniency leniency);

// Reads the whole of a description before it decides anything: every row it
// could read, and every clause, refused ones among them. What to do with a
// text that has refused clauses is the caller's to decide.
CallReading readDescription(const QString& text, const QLocale& locale);

// A row's cells as one line of text that readCallLine reads back into the
// same cells: "N 45 30 15 E 200.5", numbers with a point. Empty minutes or
// seconds are left out; where the minutes are empty and the seconds are not,
// the parts carry their marks.
QString callText(const traverse::CallRow& row, const QLocale& locale);
// The same as six tab-separated columns, empty cells as empty columns.
QString columnsText(const traverse::CallRow& row, const QLocale& locale);

} // namespace reading
