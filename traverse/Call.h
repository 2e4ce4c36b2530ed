#pragma once

#include "traverse/Bearing.h"
#include "traverse/Curve.h"
#include "traverse/Length.h"

#include <QVector>

namespace traverse {

// One call of a deed: a straight line of a bearing and a length, or an arc as
// the deed gives it (the walk fixes the arc, since a tangent curve runs on
// from the call before it). A tie is a call that leads from the point of
// commencement to the point of beginning rather than along the boundary: the
// walk takes the ties first and leaves them out of the parcel.
struct Call {
    enum class Kind { Line, Arc };

    Kind kind = Kind::Line;
    Bearing bearing;  // a line's
    Length length;    // a line's
    CurveGiven curve; // an arc's
    bool tie = false;

    static Call line(const Bearing& bearing, const Length& length) {
        Call call;
        call.bearing = bearing;
        call.length = length;
        return call;
    }
    static Call arc(const CurveGiven& curve) {
        Call call;
        call.kind = Kind::Arc;
        call.curve = curve;
        return call;
    }

    friend bool operator==(const Call& a, const Call& b) {
        return a.kind == b.kind && a.bearing == b.bearing && a.length == b.length &&
               a.tie == b.tie && a.curve == b.curve;
    }
};

using Calls = QVector<Call>;

} // namespace traverse
