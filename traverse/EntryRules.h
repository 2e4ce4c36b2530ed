#pragma once

#include "texts/Texts.h"
#include "traverse/AngleParts.h"
#include "traverse/CallForm.h"
#include "traverse/Column.h"
#include "traverse/GivenLength.h"

#include <QLocale>
#include <QString>
#include <optional>

// The rules of a single table entry, on plain values: reading a number with the
// user's locale, its normal form, and each column's tests with their messages.
namespace traverse {

// The number a text stands for in locale, or none when it is not a finite number
// (letters, blanks only, "inf", "nan", a value too large for a double). The one
// conversion that every test, the normal form and the stored value use.
std::optional<double> numberOf(const QString& text, const QLocale& locale);

// The number back as text in locale: general format, up to 15 significant digits,
// no group separators, no leading zeros, no trailing zeros after the separator.
QString normalForm(double value, const QLocale& locale);

// A distance that names its units, as a mixed description gives it: numbers
// each with its unit ("12 rods 5 feet", "3 chains and 25 links", "53 poles
// and 12 links"). The call's unit is the first one named, and a vara is the
// traverse's kind of vara; the text is the cell's, "12 rd 5 ft". None for a
// text that is not such a distance (a plain number is the traverse's unit's,
// and read as a number); unknownUnit is set where a word after a number names
// no unit read here.
struct NamedDistance {
    Length length;
    QString text;
};
std::optional<NamedDistance> namedDistance(const QString& text, const QLocale& locale,
                                           const CallForm& form, bool* unknownUnit = nullptr);
// The numbers and units of such a distance, as it names them, whatever the
// traverse: the one reading of its words, which namedDistance puts in a form.
std::optional<QVector<GivenLength::Part>> namedParts(const QString& text, const QLocale& locale,
                                                     bool* unknownUnit = nullptr);

// What the check of one entry decided.
struct Verdict {
    std::optional<texts::Msg> refusal; // why the entry is refused, if it is
    QString text;                      // the text to store: the entry, numbers in normal form
    std::optional<double> value;       // the number to keep for Degrees, Minutes and Seconds
    bool skipMinSec = false; // 90 degrees accepted: the row's minutes and seconds become 0

    bool refused() const { return refusal.has_value(); }
};

// Checks text for column, given what the row's angle parts were last accepted
// with. An empty text is accepted in every column (value 0 in the angle
// columns). The tests see the number as the cell will show and keep it, that is
// rounded to the normal form's 15 digits, so that no cell ever holds a value its
// column refuses. A refused verdict carries the entry unchanged. The form
// gives each column its terms: an azimuth takes no letters and runs from 0 to
// under 360 degrees, a distance is below the longest line in the traverse's unit.
Verdict checkEntry(Column column, const QString& text, const AngleParts& stored,
                   const QLocale& locale, const CallForm& form = {});

} // namespace traverse
