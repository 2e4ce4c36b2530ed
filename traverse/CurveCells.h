#pragma once

#include "texts/Texts.h"
#include "traverse/CallForm.h"
#include "traverse/CallRow.h"
#include "traverse/Column.h"

#include <QLocale>
#include <QString>
#include <optional>

// A curve's row in the table, one datum a cell: which datum each entry column
// holds, how it shows, and the rules of an entry typed into it. The curve is
// the row's value; its cells show it and take it datum by datum.
namespace traverse {

// What each entry column holds on a curve's row, in the order the cursor
// takes them: the side in N/S, the radius in Degrees, the delta in Minutes,
// the arc length in Seconds, the chord in W/E, the chord bearing in Distance.
enum class CurveDatum { Side = 0, Radius, Delta, Arc, Chord, ChordBearing };

constexpr CurveDatum curveDatumOf(Column column) {
    return static_cast<CurveDatum>(static_cast<int>(column) - 1);
}
constexpr Column columnOf(CurveDatum datum) {
    return static_cast<Column>(static_cast<int>(datum) + 1);
}

// The short heading of a curve's column and what it holds, whole.
QString curveHeading(Column column);
QString curveCellName(Column column);

// A line's entry in its first cell that makes it a curve: "C" or "curve"
// (the side still to come), or the side, L or R. None for any other text.
std::optional<CallRow> curveStartedBy(const CallRow& line, const QString& text);

// The text a curve's cell shows: numbers in locale's normal form, an angle
// as 90°00'00", a bearing as S 45°47'20" E; the side cell shows C until it
// has a side.
QString curveCellText(const CallRow& row, Column column, const QLocale& locale);

// What the check of an entry into a curve's cell decided.
struct CurveVerdict {
    std::optional<texts::Msg> refusal;
    CallRow row; // accepted: the row with the entry taken

    bool refused() const { return refusal.has_value(); }
};

// Checks an entry for a curve's cell and takes it into the row. An empty
// entry takes the datum away (an empty chord bearing makes the curve tangent).
// A length is read as a Distance is; an entry that leaves the curve with a
// chord longer than its circle is wide is refused.
CurveVerdict enterCurveCell(const CallRow& row, Column column, const QString& text,
                            const QLocale& locale, const CallForm& form);

// The first cell of a curve's row that misses what the curve needs (its side,
// then what fixes its size), none when the row is a whole curve.
std::optional<Column> curveMissing(const CallRow& row);

} // namespace traverse
