#pragma once

#include "texts/Texts.h"
#include "traverse/CallRow.h"
#include "traverse/EntryRules.h"

#include <QLocale>
#include <QString>
#include <QVector>
#include <optional>

// Reading calls out of text: a description pasted from a deed, a spreadsheet's
// columns, a line typed into the edit bar, a call list. Every call read passes
// the rules of a typed entry, so what the table takes from here it could have
// taken from the keyboard.
namespace traverse {

// What one line of text is.
struct LineReading {
    enum class Kind {
        Blank,  // nothing but blanks
        NoCall, // words without a call: a heading, the point of beginning
        Call,   // one call, passing every rule
        Broken, // meant as a call, but one that is incomplete or breaks a rule
    };
    Kind kind = Kind::Blank;
    CallRow row;                                 // Call: the row as the table will hold it
    texts::Msg reason = texts::Msg::CallMissing; // Broken: what is wrong with it
};

// Reads one line. Numbers are read with a point for the decimals (and commas
// between groups of three digits), as deeds and the call list write them; the
// cells get them in locale's normal form.
LineReading readCallLine(const QString& line, const QLocale& locale);

// A line of text that could not be taken, counted from 1.
struct LineProblem {
    int line = 0;
    QString text;
    texts::Msg reason = texts::Msg::CallMissing;
};

struct CallReading {
    CallRows rows;
    std::optional<LineProblem> problem;
};

enum class Leniency {
    // Blank lines and lines without a call are passed over, as long as the
    // text holds a call somewhere.
    SkipLinesWithoutCalls,
    // Only blank lines and comment lines (from '#') are passed over: every
    // other line must be a call.
    EveryLineACall,
};

// Reads text line by line. All or nothing: on the first line that breaks the
// reading, no calls and that line's problem. A text without any call and
// without a broken line reads as no calls and no problem.
CallReading readCalls(const QString& text, const QLocale& locale, Leniency leniency);

// A row's cells as one line of text that readCallLine reads back into the
// same cells: "N 45 30 15 E 200.5", numbers with a point. Empty minutes or
// seconds are left out; where the minutes are empty and the seconds are not,
// the parts carry their marks.
QString callText(const CallRow& row, const QLocale& locale);
// The same as six tab-separated columns, empty cells as empty columns.
QString columnsText(const CallRow& row, const QLocale& locale);

} // namespace traverse
