#include "traverse/CallRow.h"

#include "traverse/EntryRules.h"
#include "traverse/TraverseMath.h"

namespace traverse {

Call CallRow::call(const QLocale& locale, const CallForm& form) const {
    if (kind == Call::Kind::Arc)
        return Call::arc(curve);
    const Bearing bearing =
        form.azimuths() ? Bearing::azimuth(parts, form.directions)
                        : Bearing::quadrant(texts::directionOf(cell(Column::NorthSouth)), parts,
                                            texts::directionOf(cell(Column::WestEast)));
    // A distance that names its own units keeps them; a number is the traverse's unit's.
    const QString& distance = cell(Column::Distance);
    if (!numberOf(distance, locale))
        if (const std::optional<NamedDistance> named = namedDistance(distance, locale, form))
            return Call::line(bearing, named->length);
    return Call::line(bearing, form.length(distanceOf(distance, locale)));
}

} // namespace traverse
