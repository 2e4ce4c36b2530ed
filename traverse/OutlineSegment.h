#pragma once

#include "traverse/Call.h"

#include <QPointF>
#include <cmath>

namespace traverse {

// One piece of an outline, from one corner to the next, in inches of drawing:
// a straight line, or an arc of a radius and a signed central angle. Each kind
// gives its own part of the outline's area, so that the walk only sums what
// its segments give.
struct OutlineSegment {
    Call::Kind kind = Call::Kind::Line;
    QPointF from;
    QPointF to;
    bool closing = false; // back to the start: no call of the deed
    double sweep = 0;     // an arc's central angle, above 0 counterclockwise (turning left)
    double radius = 0;    // an arc's, in inches
    bool tie = false;     // to the point of beginning: no line of the parcel
    Bearing bearing{};    // a line's as typed: its label keeps the letters

    // A segment's part of the signed area, twice over (the shoelace terms of
    // its chord, and for an arc the segment between chord and arc, R^2 (delta -
    // sin delta), on the side it turns to): the area sums (ahead + sum) -
    // behind, segment by segment, in the order that has always given its last
    // bit.
    struct AreaTerms {
        double ahead = 0;
        double behind = 0;
    };
    AreaTerms areaTerms() const {
        AreaTerms terms{to.y() * from.x(), from.y() * to.x()};
        if (kind == Call::Kind::Arc) {
            const double delta = std::fabs(sweep);
            const double twiceSegment = radius * radius * (delta - std::sin(delta));
            terms.ahead += sweep > 0 ? twiceSegment : -twiceSegment;
        }
        return terms;
    }

    bool isArc() const { return kind == Call::Kind::Arc; }
    double chordLength() const { return std::hypot(to.x() - from.x(), to.y() - from.y()); }
    double arcLength() const { return radius * std::fabs(sweep); }
    // How far the arc's middle stands off the chord's, above 0 for an arc that
    // runs counterclockwise (its middle to the right of the chord as walked).
    double bow() const { return sweep > 0 ? sagitta() : -sagitta(); }
    double sagitta() const { return radius * (1 - std::cos(std::fabs(sweep) / 2)); }
    // The arc's centre: beside the chord's middle, on the side it turns to
    // (beyond the chord for an arc of more than half a circle).
    QPointF centre() const {
        const double c = chordLength();
        const QPointF middle = (from + to) / 2;
        if (c <= 0)
            return middle;
        const QPointF left(-(to.y() - from.y()) / c, (to.x() - from.x()) / c);
        const double off = radius * std::cos(std::fabs(sweep) / 2);
        return middle + left * (sweep > 0 ? off : -off);
    }
};

} // namespace traverse
