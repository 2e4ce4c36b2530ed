#include "traverse/CallRow.h"

#include "traverse/TraverseMath.h"

namespace traverse {

Call CallRow::call(const QLocale& locale, const CallForm& form) const {
    const Bearing bearing =
        form.azimuths() ? Bearing::azimuth(parts, form.directions)
                        : Bearing::quadrant(texts::directionOf(cell(Column::NorthSouth)), parts,
                                            texts::directionOf(cell(Column::WestEast)));
    return Call::line(bearing, form.length(distanceOf(cell(Column::Distance), locale)));
}

} // namespace traverse
