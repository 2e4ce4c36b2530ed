#pragma once

#include <QLocale>
#include <QString>
#include <optional>

// The rules of a single table entry, on plain values: reading a number with the
// user's locale, its normal form, and each column's tests with their messages.
namespace cellrules {

// Table columns.
enum Column {
    ColLine = 0,
    ColNS = 1,
    ColDegrees = 2,
    ColMinutes = 3,
    ColSeconds = 4,
    ColWE = 5,
    ColDistance = 6
};

// The number a text stands for in locale, or none when it is not a finite number
// (letters, blanks only, "inf", "nan", a value too large for a double). The one
// conversion that every test, the normal form and the stored value use.
std::optional<double> NumberOf(const QString& text, const QLocale& locale);

// The number back as text in locale: general format, up to 15 significant digits,
// no group separators, no leading zeros, no trailing zeros after the separator.
QString NormalForm(double value, const QLocale& locale);

// What the check of one entry decided.
struct Verdict {
    bool rejected = false;
    int message = -1;            // MsgLbl index of a rejection
    QString text;                // the text to store: the entry, numbers in normal form
    std::optional<double> value; // the number to keep for Degrees, Minutes and Seconds
    bool skipMinSec = false;     // 90 degrees accepted: the row's minutes and seconds become 0
};

// Checks text for column, given what the row's Degrees, Minutes and Seconds were
// last accepted with. An empty text is accepted in every column (value 0 in the
// bearing columns). The tests see the number as the cell will show and keep it,
// that is rounded to the normal form's 15 digits, so that no cell ever holds a
// value its column refuses. A rejected verdict carries the entry unchanged.
Verdict CheckEntry(int column, const QString& text, double storedDegrees, double storedMinutes,
                   double storedSeconds, const QLocale& locale);

} // namespace cellrules
