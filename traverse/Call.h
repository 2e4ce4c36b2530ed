#pragma once

#include "traverse/Bearing.h"
#include "traverse/Length.h"

#include <QVector>

namespace traverse {

// One call of a deed: a straight line of a bearing and a length. The kind is
// where a curve joins it; a tie is a call that leads from the point of
// commencement to the point of beginning rather than along the boundary: the
// walk takes the ties first and leaves them out of the parcel.
struct Call {
    enum class Kind { Line };

    Kind kind = Kind::Line;
    Bearing bearing;
    Length length;
    bool tie = false;

    static Call line(const Bearing& bearing, const Length& length) {
        Call call;
        call.bearing = bearing;
        call.length = length;
        return call;
    }

    friend bool operator==(const Call& a, const Call& b) {
        return a.kind == b.kind && a.bearing == b.bearing && a.length == b.length && a.tie == b.tie;
    }
};

using Calls = QVector<Call>;

} // namespace traverse
