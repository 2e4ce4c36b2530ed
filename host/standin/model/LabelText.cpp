// A line's label: its text as its cells ask for it, and where it stands.
#include "host/standin/model/LabelText.h"

#include "host/standin/model/Model.h"
#include "host/standin/model/ModelParts.h"

#include <algorithm>
#include <cmath>

namespace model {

using namespace detail;

QString LabelText::text(Shape& shape) {
    if (shape.text_ == TextKind::Own)
        return shape.ownText_;
    if (shape.text_ != TextKind::BearingDistance)
        return QString();
    // A tag stands in for a label that a table gives; below 0 neither shows.
    const double tag = parts_.cells->valueOf(shape, wire::cell::labelTag);
    if (tag < 0)
        return QString();
    if (tag >= 1 && tag < 1e6) {
        const QString& kind = sameName(shape.style1_, tieLineStyle)      ? wire::label::tieTag
                              : parts_.placement->segmentBow(shape) != 0 ? wire::label::curveTag
                                                                         : wire::label::lineTag;
        return kind + QString::number(static_cast<int>(tag));
    }
    // A closing line is no call of the deed: it shows its length, not a bearing.
    const LabelUnit unit = textUnit(shape);
    if (sameName(shape.style1_, closingLineStyle))
        return closingLineText(parts_.cells->valueOf(shape, wire::cell::width), unit);
    // A segment in arc form shows its curve's data.
    if (const double bow = parts_.placement->segmentBow(shape); bow != 0)
        return arcText(parts_.cells->valueOf(shape, wire::cell::width), bow, unit);
    return bearingDistanceText(parts_.cells->valueOf(shape, wire::cell::angle),
                               parts_.cells->valueOf(shape, wire::cell::width), unit);
}

LabelUnit LabelText::textUnit(Shape& shape) {
    LabelUnit unit;
    // Directions a label cannot give leave it in bearings.
    if (Cell* directions = parts_.cells->findCell(shape, wire::cell::directions)) {
        const double code = parts_.cells->evaluate(shape, *directions);
        if (code >= 0 && code < wire::label::directionsCount && code == std::floor(code))
            unit.directions = static_cast<LabelDirections>(static_cast<int>(code));
    }
    // The letters of a line on an axis; any other number gives them as its direction does.
    if (Cell* quadrant = parts_.cells->findCell(shape, wire::cell::quadrant)) {
        const double code = parts_.cells->evaluate(shape, *quadrant);
        if (code >= static_cast<int>(Quadrant::NorthEast) &&
            code <= static_cast<int>(Quadrant::NorthWest) && code == std::floor(code))
            unit.quadrant = static_cast<Quadrant>(static_cast<int>(code));
    }
    Cell* inches = parts_.cells->findCell(shape, wire::cell::unitInches);
    Cell* mark = parts_.cells->findCell(shape, wire::cell::unitMark);
    if (!inches || !mark)
        return unit;
    const double size = parts_.cells->evaluate(shape, *inches);
    const double code = parts_.cells->evaluate(shape, *mark);
    // A unit the label cannot name, or no size, leaves it in feet.
    if (!(size > 0) || !std::isfinite(size) || !(code >= 0 && code < wire::label::unitMarkCount) ||
        code != std::floor(code))
        return unit;
    unit.inches = size;
    unit.mark = static_cast<UnitMark>(static_cast<int>(code));
    return unit;
}

LabelText::TextPlace LabelText::textPlacement(Shape& shape) {
    if (parts_.cells->valueOf(shape, wire::cell::labelPlace) != 0)
        return placedText(shape);
    const Affine toPage = parts_.placement->localToPage(shape);
    const double w = parts_.cells->valueOf(shape, wire::cell::width),
                 h = parts_.cells->valueOf(shape, wire::cell::height);
    const bool flipped = parts_.cells->valueOf(shape, wire::cell::flipY) != 0;
    TextPlace place;
    place.direction = std::atan2(toPage.m12, toPage.m11);
    // Left of the direction of travel, or right of it when flipped.
    const double side = flipped ? -1 : 1;
    place.outward = {-std::sin(place.direction) * side, std::cos(place.direction) * side};
    const Point middle = toPage.map({w / 2, h / 2});
    place.anchor = {middle.x + place.outward.x * h / 2, middle.y + place.outward.y * h / 2};
    // An arc's label stands by the arc's middle, on the side a line's would.
    if (const double shapeBow = parts_.placement->segmentBow(shape); shapeBow != 0) {
        // A flipped shape's arc is mirrored about its middle.
        const double bow = flipped ? -shapeBow : shapeBow;
        const Point arcMiddle = toPage.map({w / 2, h / 2 - bow});
        const double beyond = std::max(0.0, (place.outward.x * (arcMiddle.x - middle.x) +
                                             place.outward.y * (arcMiddle.y - middle.y)));
        place.anchor = {middle.x + place.outward.x * (h / 2 + beyond),
                        middle.y + place.outward.y * (h / 2 + beyond)};
    }
    return place;
}

LabelText::TextPlace LabelText::placedText(Shape& shape) {
    const std::vector<Placement::PathPoint> path = parts_.placement->pagePath(shape);
    TextPlace place;
    if (path.size() < 2)
        return place;
    const Point a = path.front().at, b = path.back().at;
    const double bow = path.back().arc ? path.back().bow : 0;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double chord = std::hypot(dx, dy);
    const double position =
        std::clamp(parts_.cells->valueOf(shape, wire::cell::labelPosition), 0.0, 1.0);
    Point at{a.x + dx * position, a.y + dy * position};
    Point way{chord > 0 ? dx / chord : 1, chord > 0 ? dy / chord : 0};
    if (bow != 0 && chord > 0) {
        // Along the circle through both ends whose middle stands bow off the chord.
        const ArcCircle arc = arcThrough(a, b, bow);
        const double sign = bow > 0 ? 1 : -1;
        const double turn = arc.sweep * position;
        const double rx = a.x - arc.centre.x, ry = a.y - arc.centre.y;
        at = {arc.centre.x + rx * std::cos(turn) - ry * std::sin(turn),
              arc.centre.y + rx * std::sin(turn) + ry * std::cos(turn)};
        way = {-(at.y - arc.centre.y) / arc.radius * sign,
               (at.x - arc.centre.x) / arc.radius * sign};
    }
    const bool flipped = parts_.cells->valueOf(shape, wire::cell::flipY) != 0;
    const double side =
        (flipped ? -1 : 1) *
        (parts_.cells->valueOf(shape, wire::cell::labelSide) < 0 ? wire::label::otherSide : 1);
    place.anchor = at;
    place.direction = std::atan2(way.y, way.x);
    place.outward = {-way.y * side, way.x * side};
    const double offset = parts_.cells->valueOf(shape, wire::cell::labelOffset);
    place.offset = std::isfinite(offset) ? std::clamp(offset, 0.0, 10.0) : 0;
    return place;
}

} // namespace model
