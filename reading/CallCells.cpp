// The cells of a call read from text, each through the rules of a typed
// entry, so that what the table takes from a text it could have taken from
// the keyboard.
#include "reading/CallGrammar.h"

#include "traverse/EntryRules.h"
#include "traverse/Length.h"

#include <algorithm>
#include <cmath>

namespace reading {
using namespace traverse;
using texts::Msg;
using Kind = LineReading::Kind;

// A number's text with a point, as the locale's cell text; none when it is
// not a finite number.
namespace {

std::optional<QString> cellNumber(const Part& part, const QLocale& locale) {
    // The digits with a point, read as the C locale reads them (most without
    // its parser, as an entry's are).
    const std::optional<double> value = numberOf(part.digits, QLocale::c());
    if (!value)
        return std::nullopt;
    return normalForm(part.negative ? -*value : *value, locale);
}

} // namespace

// The cells of a reading, through the rules of a typed entry in the order the
// cursor visits them.
LineReading checked(const Reading& r, const QLocale& locale, bool withDistance) {
    LineReading result;
    result.kind = Kind::Broken;
    result.azimuth = r.azimuth;
    CallRow& row = result.row;
    CallForm form;
    if (r.azimuth)
        form.directions = Bearing::Kind::Azimuth;
    auto take = [&](Column column, const QString& text) {
        // An azimuth has no letters: its cells stay empty.
        if (r.azimuth && isDirection(column))
            return true;
        const Verdict v = checkEntry(column, text, row.parts, locale, form);
        if (v.refused()) {
            result.reason = *v.refusal;
            return false;
        }
        row.cell(column) = v.text;
        row.readCell(column, locale);
        const double value = v.value.value_or(0);
        if (column == Column::Degrees)
            row.parts.degrees = value;
        else if (column == Column::Minutes)
            row.parts.minutes = value;
        else if (column == Column::Seconds)
            row.parts.seconds = value;
        if (v.skipMinSec) {
            const QString zero = normalForm(0, locale);
            row.cell(Column::Minutes) = zero;
            row.cell(Column::Seconds) = zero;
            row.readCell(Column::Minutes, locale);
            row.readCell(Column::Seconds, locale);
        }
        return true;
    };
    auto number = [&](Column column, const Part& part) {
        if (part.digits.isEmpty())
            return true; // 90 degrees may have put 0 there already
        const std::optional<QString> text = cellNumber(part, locale);
        if (!text) {
            result.reason = Msg::NotANumber;
            return false;
        }
        return take(column, *text);
    };
    if (r.angle[0].digits.isEmpty()) {
        result.reason = Msg::CallNoDegrees;
        return result;
    }
    // "3.57°00'" is no bearing a deed writes: a marked part with decimals is
    // the angle's last. Read, it would be a course number a scan ran into the
    // angle ("3. 57°00'"), drawn as another bearing. (Unmarked parts are the
    // table's cells written out, each of which may have decimals.)
    for (std::size_t i = 0; r.marked && i + 1 < r.angle.size(); ++i)
        if (r.angle[i].digits.contains(QLatin1Char('.')) &&
            std::any_of(r.angle.begin() + static_cast<std::ptrdiff_t>(i) + 1, r.angle.end(),
                        [](const Part& p) { return !p.digits.isEmpty(); })) {
            result.reason = Msg::AngleFractionNotLast;
            return result;
        }
    if (r.distance.digits.isEmpty() && withDistance) {
        result.reason = Msg::CallNoDistance;
        return result;
    }
    result.unit = r.unit;
    // A distance that names no unit is a number, in the traverse's unit; one
    // that names its units keeps them in the cell ("100 ft", "10 ch",
    // "3 ch 25 lk"), so that it stays what it says in a traverse of any unit.
    // rowsInUnit makes it a number where its unit is the traverse's.
    const auto distance = [&] {
        if (!r.unit)
            return number(Column::Distance, r.distance);
        const std::optional<QString> first = cellNumber(r.distance, locale);
        const std::optional<QString> second =
            r.unit2 ? cellNumber(r.distance2, locale) : std::optional<QString>(QString());
        if (!first || !second) {
            result.reason = Msg::NotANumber;
            return false;
        }
        QString text = *first + QLatin1Char(' ') + unitSymbol(*r.unit);
        if (r.unit2)
            text += QLatin1Char(' ') + *second + QLatin1Char(' ') + unitSymbol(*r.unit2);
        return take(Column::Distance, text);
    };
    if (take(Column::NorthSouth, texts::direction(r.northSouth)) &&
        number(Column::Degrees, r.angle[0]) && number(Column::Minutes, r.angle[1]) &&
        number(Column::Seconds, r.angle[2]) &&
        take(Column::WestEast, texts::direction(r.westEast)) && (!withDistance || distance()))
        result.kind = Kind::Call;
    return result;
}

} // namespace reading
