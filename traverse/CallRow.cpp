#include "traverse/CallRow.h"

#include "traverse/EntryRules.h"
#include "traverse/TraverseMath.h"

namespace traverse {

namespace {

Call lineCall(const CallRow& row, const QLocale& locale, const CallForm& form) {
    const AngleParts& parts = row.parts;
    const Bearing bearing =
        form.azimuths() ? Bearing::azimuth(parts, form.directions)
                        : Bearing::quadrant(texts::directionOf(row.cell(Column::NorthSouth)), parts,
                                            texts::directionOf(row.cell(Column::WestEast)));
    // A distance that names its own units keeps them; a number is the traverse's unit's.
    const QString& distance = row.cell(Column::Distance);
    if (!numberOf(distance, locale))
        if (const std::optional<NamedDistance> named = namedDistance(distance, locale, form))
            return Call::line(bearing, named->length);
    return Call::line(bearing, form.length(distanceOf(distance, locale)));
}

} // namespace

Call CallRow::call(const QLocale& locale, const CallForm& form) const {
    Call call = kind == Call::Kind::Arc ? Call::arc(curve.inForm(form.unit, form.unitInches()))
                                        : lineCall(*this, locale, form);
    call.tie = tie;
    return call;
}

} // namespace traverse
