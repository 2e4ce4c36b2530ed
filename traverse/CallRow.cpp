#include "traverse/CallRow.h"

#include "traverse/CurveCells.h"
#include "traverse/EntryRules.h"
#include "traverse/TraverseMath.h"

#include <algorithm>

namespace traverse {

void CallRow::readCell(Column column, const QLocale& locale) {
    if (column == Column::Line)
        return;
    const QString& text = cell(column);
    switch (column) {
    case Column::NorthSouth:
        northSouth = texts::directionOf(text);
        break;
    case Column::WestEast:
        westEast = texts::directionOf(text);
        break;
    case Column::Distance:
        // A distance that names its own units keeps them; a number is the
        // traverse's unit's.
        distance = givenLengthOf(text, locale);
        given[slot(column)] = !distance.isZero();
        return;
    default:
        break;
    }
    given[slot(column)] = !cellMissing(column, text, locale);
}

void CallRow::readCells(const QLocale& locale) {
    for (int c = 1; c < columnCount; ++c)
        readCell(static_cast<Column>(c), locale);
}

Call CallRow::call(const CallForm& form) const {
    Call call;
    if (kind == Call::Kind::Arc) {
        call = Call::arc(curve.inForm(form.unit, form.unitInches()));
    } else {
        const Bearing bearing = form.azimuths() ? Bearing::azimuth(parts, form.directions)
                                                : Bearing::quadrant(northSouth, parts, westEast);
        call = Call::line(bearing, distance.in(form));
    }
    call.tie = tie;
    return call;
}

Call CallRow::call(const QLocale& locale, const CallForm& form) const {
    CallRow read = *this;
    read.readCells(locale);
    return read.call(form);
}

bool CallRow::isBlank() const {
    return kind != Call::Kind::Arc &&
           std::none_of(given.begin(), given.end(), [](bool g) { return g; });
}

std::optional<Column> CallRow::missing(const CallForm& form) const {
    if (kind == Call::Kind::Arc)
        return curveMissing(*this);
    const auto has = [this](Column column) { return given[slot(column)]; };
    const bool letters = form.azimuths() || (has(Column::NorthSouth) && has(Column::WestEast));
    if (letters && has(Column::Degrees) && has(Column::Distance))
        return std::nullopt;
    // The first entry missing, past the letters of an azimuth.
    const auto from = given.begin() + (form.azimuths() ? 1 : 0);
    const auto first = std::find(from, given.end(), false);
    return static_cast<Column>(first - given.begin() + 1);
}

} // namespace traverse
