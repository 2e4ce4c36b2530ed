#pragma once

#include <cmath>

// Points and placements in the plane of a page, in drawing units (inches of
// the real world), y up.
namespace model {

struct Point {
    double x = 0;
    double y = 0;
};

// x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy (the layout of QTransform,
// so that the view can take it over as it is).
struct Affine {
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

    Point map(Point p) const { return {m11 * p.x + m21 * p.y + dx, m12 * p.x + m22 * p.y + dy}; }

    // This placement followed by outer.
    Affine then(const Affine& outer) const {
        return {
            m11 * outer.m11 + m12 * outer.m21,          m11 * outer.m12 + m12 * outer.m22,
            m21 * outer.m11 + m22 * outer.m21,          m21 * outer.m12 + m22 * outer.m22,
            dx * outer.m11 + dy * outer.m21 + outer.dx, dx * outer.m12 + dy * outer.m22 + outer.dy};
    }

    // Puts the local point locPin at pin and turns the shape about it by angle
    // (radians, counterclockwise).
    static Affine placement(Point pin, Point locPin, double angle) {
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        return {
            c, s, -s, c, pin.x - c * locPin.x + s * locPin.y, pin.y - s * locPin.x - c * locPin.y};
    }
};

// The circle of an arc from a to b whose middle stands bow off the middle of
// its chord, counterclockwise for a bow above 0: its centre, its radius, the
// direction from the centre to a (radians, counterclockwise from x) and the
// angle it turns through (above 0 counterclockwise).
struct ArcCircle {
    Point centre;
    double radius = 0;
    double start = 0;
    double sweep = 0;
};
inline ArcCircle arcThrough(Point a, Point b, double bow) {
    ArcCircle arc;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double chord = std::hypot(dx, dy);
    if (chord <= 0 || bow == 0)
        return arc;
    const double s = std::abs(bow);
    const double half = chord / 2;
    arc.radius = (half * half + s * s) / (2 * s);
    // A quarter of the central angle has the tangent of the bow over half the chord.
    const double delta = 4 * std::atan(s / half);
    arc.sweep = bow > 0 ? delta : -delta;
    // The centre beside the chord's middle: to the left of a to b for a
    // counterclockwise arc, past the chord for one of more than half a circle.
    const double off = arc.radius - s;
    const double side = bow > 0 ? 1 : -1;
    const Point middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
    arc.centre = {middle.x - dy / chord * off * side, middle.y + dx / chord * off * side};
    arc.start = std::atan2(a.y - arc.centre.y, a.x - arc.centre.x);
    return arc;
}

} // namespace model
