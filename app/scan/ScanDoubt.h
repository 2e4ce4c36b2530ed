#pragma once

#include "app/scan/ScanText.h"

#include <QMap>
#include <QString>
#include <QVector>

// What the reader is given of a scan, and where it is in doubt. A recognizer
// confuses letters with digits (O and 0, l and 1, S and 5, B and 8), reads a
// degree sign as a letter o or a digit 0 or loses it, and splits a number in
// two. Only a repair that reads one way is made silently, and each is listed:
// a degree sign read as a superscript zero or as the letter o between the
// degrees and the minutes of a bearing. Every other repair, and every word the
// recognizer is unsure of, is a doubt: the reader is given the repaired word,
// and the call that holds it is not taken until the user confirms or mends it.
namespace scan {

enum class Doubt {
    None,
    LowConfidence,  // the recognizer is not sure of the word
    LetterInNumber, // O, l, I, S or B among a number's digits
    LostMark,       // a degree sign lost or read as 0
    SplitNumber,    // a number in two words
};

struct ScanMark {
    int word = -1; // the first word of the scan it is on
    int words = 1; // how many words it takes (two for a split number)
    TextSpan span; // in ReadableScan::text
    Doubt doubt = Doubt::None;
    QString read;     // as recognized
    QString repaired; // as the reader is given it
};

struct ReadableScan {
    QString text; // the words as the reader is given them, lines as on the scan
    QVector<TextSpan>
        wordSpans; // each word of the scan in text (empty where joined to the one before)
    QVector<ScanMark> doubts;
    QVector<ScanMark> repairs; // made silently, each reading one way
};

// Words the user confirmed or mended, by the index of their first word; the
// text is what the reader is given for them.
using Confirmed = QMap<int, QString>;

// Below this confidence a word is in doubt.
constexpr float doubtBelow = 80;

ReadableScan readableScan(const ScanText& scan, const Confirmed& confirmed = {});

// Whether a doubt can change a call wherever it stands: it holds a digit or
// a degree sign. A doubtful word of a call's own clause holds it back anyway.
bool mayChangeACall(const ScanMark& mark);

// A word's repair, with the words beside it on its line (which say whether a
// number is a bearing's): what the reader is given, and the doubt, if any;
// silent is set where the repair reads one way.
struct WordRepair {
    QString text;
    Doubt doubt = Doubt::None;
    bool silent = false;
};
WordRepair repairWord(const QString& word, const QString& before = {}, const QString& after = {});

} // namespace scan
