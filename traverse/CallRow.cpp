#include "traverse/CallRow.h"

#include "traverse/TraverseMath.h"

namespace traverse {

Call CallRow::call(const QLocale& locale) const {
    if (kind == Call::Kind::Arc)
        return Call::arc(curve);
    const Bearing bearing = Bearing::quadrant(texts::directionOf(cell(Column::NorthSouth)), parts,
                                              texts::directionOf(cell(Column::WestEast)));
    return Call::line(bearing, Length{distanceOf(cell(Column::Distance), locale), tableUnit});
}

} // namespace traverse
