// Where shapes show on their page.
#include "host/standin/model/Placement.h"

#include "host/standin/model/Model.h"
#include "host/standin/model/ModelParts.h"

#include <cmath>

namespace model {

using namespace detail;

// Paper inches per drawing inch: 1 over 1200 gives about 0.00083. Zero, negative or NaN scales,
// and a ratio that overflows or vanishes to 0, give 1 instead, so callers may divide by the
// result.
double Placement::paperPerDrawing(Page& page) {
    const double paper = parts_.cells->valueOf(page.sheet(), wire::cell::pageScale);
    const double drawing = parts_.cells->valueOf(page.sheet(), wire::cell::drawingScale);
    const double ratio = paper / drawing;
    if (!(paper > 0) || !(drawing > 0) || !std::isfinite(ratio) || !(ratio > 0))
        return 1;
    return ratio;
}

// Starts with the shape's own placement and adds each parent's in turn, innermost first, until
// there is no parent or the page sheet is reached. The depth limit ends the walk even if parents
// formed a loop.
Affine Placement::localToPage(Shape& shape) {
    Affine total;
    int depth = 0;
    for (Shape* s = &shape; s && depth < 1000; s = s->parent_, ++depth) {
        if (s->kind_ == ShapeKind::PageSheet)
            break;
        const Affine placement = Affine::placement({parts_.cells->valueOf(*s, wire::cell::pinX),
                                                    parts_.cells->valueOf(*s, wire::cell::pinY)},
                                                   {parts_.cells->valueOf(*s, wire::cell::locPinX),
                                                    parts_.cells->valueOf(*s, wire::cell::locPinY)},
                                                   parts_.cells->valueOf(*s, wire::cell::angle));
        total = total.then(placement);
    }
    return total;
}

// Two end points for a line, four corners in order around the box for other shapes, and none for
// the page sheet.
std::vector<Point> Placement::pageCorners(Shape& shape) {
    std::vector<Point> corners;
    if (shape.kind_ == ShapeKind::PageSheet)
        return corners;
    if (shape.kind_ == ShapeKind::Line) {
        corners = {{parts_.cells->valueOf(shape, wire::cell::beginX),
                    parts_.cells->valueOf(shape, wire::cell::beginY)},
                   {parts_.cells->valueOf(shape, wire::cell::endX),
                    parts_.cells->valueOf(shape, wire::cell::endY)}};
        // A line's ends are already in its parent's coordinates, so only the parent's transform is
        // applied; using the line's own would place it twice.
        if (shape.parent_) {
            const Affine toPage = localToPage(*shape.parent_);
            for (Point& p : corners)
                p = toPage.map(p);
        }
        return corners;
    }
    const double w = parts_.cells->valueOf(shape, wire::cell::width),
                 h = parts_.cells->valueOf(shape, wire::cell::height);
    double x0 = 0, y0 = 0;
    // A group's box is centred on its local pin instead of starting at 0,0. With the pin at (50,
    // 30), width 20 and height 10, it runs from (40, 25) to (60, 35).
    if (shape.kind_ == ShapeKind::Group) {
        x0 = parts_.cells->valueOf(shape, wire::cell::locPinX) - w / 2;
        y0 = parts_.cells->valueOf(shape, wire::cell::locPinY) - h / 2;
    }
    const Affine toPage = localToPage(shape);
    for (const Point& p :
         {Point{x0, y0}, Point{x0 + w, y0}, Point{x0 + w, y0 + h}, Point{x0, y0 + h}})
        corners.push_back(toPage.map(p));
    return corners;
}

std::vector<Placement::PathPoint> Placement::pagePath(Shape& shape) {
    std::vector<PathPoint> path;
    const Affine toPage = localToPage(shape);
    // A mirrored shape turns its arcs the other way on the page; so does a
    // flipped one, mirrored about its own middle (which moves no straight
    // line of a line shape).
    double turn = toPage.m11 * toPage.m22 - toPage.m12 * toPage.m21 < 0 ? -1 : 1;
    // The cell is looked for first, as not every shape need have it. A flip inside a mirrored
    // placement turns the arcs twice, which leaves the bow's sign as it was.
    if (parts_.cells->findCell(shape, wire::cell::flipY) &&
        parts_.cells->valueOf(shape, wire::cell::flipY) != 0)
        turn = -turn;
    for (std::size_t row = 1; row < shape.geometry_.size(); ++row) {
        GeometryRow& r = shape.geometry_[row];
        const Point local{parts_.cells->evaluate(shape, r.x), parts_.cells->evaluate(shape, r.y)};
        // The first row starts a piece whatever its type, since no point comes before it.
        PathPoint point{row == 1 || r.type == moveToRow, toPage.map(local)};
        // An arc needs a previous point to bow from, so row 1 is never one. A bow of 0 is a
        // straight segment and is not marked as an arc.
        if (r.type == arcToRow && row > 1) {
            point.bow = parts_.cells->evaluate(shape, r.a) * turn;
            point.arc = point.bow != 0;
        }
        path.push_back(point);
    }
    return path;
}

// The bow of the first arc row, in the shape's own terms, without the sign change pagePath makes
// for mirrored or flipped shapes; 0 when no row after the first is an arc.
double Placement::segmentBow(Shape& shape) {
    for (std::size_t row = 2; row < shape.geometry_.size(); ++row) {
        GeometryRow& r = shape.geometry_[row];
        if (r.type == arcToRow)
            return parts_.cells->evaluate(shape, r.a);
    }
    return 0;
}

} // namespace model
