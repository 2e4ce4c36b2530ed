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
    static Affine Placement(Point pin, Point locPin, double angle) {
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        return {
            c, s, -s, c, pin.x - c * locPin.x + s * locPin.y, pin.y - s * locPin.x - c * locPin.y};
    }
};

} // namespace model
