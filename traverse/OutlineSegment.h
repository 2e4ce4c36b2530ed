#pragma once

#include "traverse/Call.h"

#include <QPointF>

namespace traverse {

// One piece of an outline, from one corner to the next, in inches of drawing.
// Each kind gives its own part of the outline's area, so that the walk only
// sums what its segments give.
struct OutlineSegment {
    Call::Kind kind = Call::Kind::Line;
    QPointF from;
    QPointF to;
    bool closing = false; // back to the start: no call of the deed
    bool tie = false;     // to the point of beginning: no line of the parcel

    // A segment's part of the signed area, twice over (the shoelace terms of
    // a line): the area sums (ahead + sum) - behind, segment by segment, in the
    // order that has always given its last bit.
    struct AreaTerms {
        double ahead = 0;
        double behind = 0;
    };
    AreaTerms areaTerms() const { return {to.y() * from.x(), from.y() * to.x()}; }
};

} // namespace traverse
