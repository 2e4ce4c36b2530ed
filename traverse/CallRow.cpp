#include "traverse/CallRow.h"

#include "traverse/TraverseMath.h"

namespace traverse {

Call CallRow::call(const QLocale& locale) const {
    const Bearing bearing = Bearing::quadrant(texts::directionOf(cell(Column::NorthSouth)), parts,
                                              texts::directionOf(cell(Column::WestEast)));
    Call call = Call::line(bearing, Length{distanceOf(cell(Column::Distance), locale), tableUnit});
    call.tie = tie;
    return call;
}

} // namespace traverse
