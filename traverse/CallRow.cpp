#include "traverse/CallRow.h"

#include "traverse/TraverseMath.h"

namespace traverse {

namespace {

Call lineCall(const CallRow& row, const QLocale& locale) {
    const Bearing bearing =
        Bearing::quadrant(texts::directionOf(row.cell(Column::NorthSouth)), row.parts,
                          texts::directionOf(row.cell(Column::WestEast)));
    return Call::line(bearing, Length{distanceOf(row.cell(Column::Distance), locale), tableUnit});
}

} // namespace

Call CallRow::call(const QLocale& locale) const {
    Call call = kind == Call::Kind::Arc ? Call::arc(curve) : lineCall(*this, locale);
    call.tie = tie;
    return call;
}

} // namespace traverse
