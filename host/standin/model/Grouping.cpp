// Selection, grouping and placement: which shapes a window has selected, a
// group made of them, and where shapes show on their page.
#include "host/standin/model/Model.h"
#include "host/standin/model/ModelParts.h"

#include "host/standin/model/Label.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>

namespace model {

using namespace detail;
using formula::Expr;
using formula::Node;

// ---- windows and selection ----

Page& Application::PageOfWindow(const Window& window) const {
    if (!window.page_)
        Refuse(errors::NoPage, QStringLiteral("This window shows a stencil, not a page."));
    return *window.page_;
}

void Application::DeselectAll(Window& window) {
    window.selection_.clear();
    window.selected_.clear();
    touch();
}

void Application::Select(Window& window, Shape& shape, int flags) {
    if (!window.page_)
        Refuse(errors::NotOnPage,
               QStringLiteral("A stencil window shows no page; select shapes in a drawing "
                              "window."));
    if (shape.kind_ == ShapeKind::PageSheet)
        Refuse(errors::BadSelection, QStringLiteral("The page sheet cannot be selected."));
    if (shape.page_ != window.page_)
        Refuse(errors::NotOnPage,
               QStringLiteral("%1 is not on the page that this window shows.").arg(shape.name_));
    if (flags == selectAdd) {
        if (!window.selected_.contains(&shape)) {
            window.selection_.push_back(&shape);
            window.selected_.insert(&shape);
        }
    } else {
        window.selection_ = {&shape};
        window.selected_ = {&shape};
    }
    touch();
}

int Application::SelectionCount(const Window& window) const {
    return static_cast<int>(window.selection_.size());
}

Shape& Application::SelectionItem(const Window& window, int index) const {
    const auto& selection = window.selection_;
    if (selection.empty())
        Refuse(errors::EmptySelection, QStringLiteral("Nothing is selected in this window."));
    if (index < 1 || index > static_cast<int>(selection.size()))
        Refuse(errors::BadIndex,
               QStringLiteral("Item %1 is not in the selection, which holds %2 shapes counted "
                              "from 1.")
                   .arg(index)
                   .arg(selection.size()));
    return *selection[static_cast<std::size_t>(index - 1)];
}

Shape& Application::Group(Window& window) {
    if (window.selection_.empty())
        Refuse(errors::EmptySelection, QStringLiteral("Nothing is selected to group."));
    checkRoom(*window.page_);
    const std::vector<Shape*> members = window.selection_;
    {
        // The group's extent must be a size the host can hold: measured as
        // below, where the members' cells count in the page's frame.
        std::vector<Shape*> parents;
        for (Shape* member : members) {
            parents.push_back(member->parent_);
            member->parent_ = nullptr;
        }
        double left = std::numeric_limits<double>::infinity();
        double bottom = left, right = -left, top = -left;
        for (Shape* member : members)
            for (const Point& p : PageCorners(*member)) {
                left = std::min(left, p.x);
                right = std::max(right, p.x);
                bottom = std::min(bottom, p.y);
                top = std::max(top, p.y);
            }
        for (std::size_t i = 0; i < members.size(); ++i)
            members[i]->parent_ = parents[i];
        if (std::isfinite(left) &&
            (!std::isfinite(right - left) || !std::isfinite(top - bottom) ||
             !std::isfinite((left + right) / 2) || !std::isfinite((bottom + top) / 2)))
            Refuse(errors::BadValue,
                   QStringLiteral("The selected shapes spread too far to be measured as a group."));
    }
    const QSet<const Shape*> memberSet = window.selected_;
    Page& page = *window.page_;
    // What changes, for undo: the page's top level, the members and the groups
    // they leave.
    if (std::any_of(members.begin(), members.end(), [](const Shape* s) { return !s->parent_; }))
        noteTopLevel(page);
    for (Shape* member : members) {
        note(*member);
        if (member->parent_)
            note(*member->parent_);
    }

    // Out of the lists they are in (the page's top level, old groups), each
    // list gone through once.
    std::vector<std::vector<Shape*>*> lists;
    QSet<const std::vector<Shape*>*> seen;
    for (Shape* member : members) {
        auto* siblings = member->parent_ ? &member->parent_->members_ : &member->page_->topLevel_;
        if (!seen.contains(siblings)) {
            seen.insert(siblings);
            lists.push_back(siblings);
        }
    }
    for (std::vector<Shape*>* siblings : lists)
        siblings->erase(std::remove_if(siblings->begin(), siblings->end(),
                                       [&](const Shape* s) { return memberSet.contains(s); }),
                        siblings->end());
    for (Shape* member : members)
        member->parent_ = nullptr;

    // The members keep their cells; those now count in the group's frame,
    // which at this moment is the page's.
    double left = std::numeric_limits<double>::infinity();
    double bottom = left, right = -left, top = -left;
    for (Shape* member : members) {
        for (const Point& p : PageCorners(*member)) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
    }
    if (!std::isfinite(left))
        left = bottom = right = top = 0;

    Shape& group = addShape(page, makeShape(ShapeKind::Group));
    const double pinX = (left + right) / 2, pinY = (bottom + top) / 2;
    setNumber(group, *findCell(group, wire::cell::pinX), pinX);
    setNumber(group, *findCell(group, wire::cell::pinY), pinY);
    setNumber(group, *findCell(group, wire::cell::width), right - left);
    setNumber(group, *findCell(group, wire::cell::height), top - bottom);
    setNumber(group, *findCell(group, wire::cell::locPinX), pinX);
    setNumber(group, *findCell(group, wire::cell::locPinY), pinY);
    for (Shape* member : members)
        member->parent_ = &group;
    group.members_ = members;

    for (const auto& other : windows_) {
        auto& selection = other->selection_;
        selection.erase(std::remove_if(selection.begin(), selection.end(),
                                       [&](const Shape* s) {
                                           if (!memberSet.contains(s))
                                               return false;
                                           other->selected_.remove(s);
                                           return true;
                                       }),
                        selection.end());
    }
    window.selection_ = {&group};
    window.selected_ = {&group};
    edited(window.document_);
    return group;
}

// ---- where shapes show ----

double Application::PaperPerDrawing(Page& page) {
    const double paper = ValueOf(page.sheet(), wire::cell::pageScale);
    const double drawing = ValueOf(page.sheet(), wire::cell::drawingScale);
    const double ratio = paper / drawing;
    if (!(paper > 0) || !(drawing > 0) || !std::isfinite(ratio) || !(ratio > 0))
        return 1;
    return ratio;
}

Affine Application::LocalToPage(Shape& shape) {
    Affine total;
    int depth = 0;
    for (Shape* s = &shape; s && depth < 1000; s = s->parent_, ++depth) {
        if (s->kind_ == ShapeKind::PageSheet)
            break;
        const Affine placement =
            Affine::Placement({ValueOf(*s, wire::cell::pinX), ValueOf(*s, wire::cell::pinY)},
                              {ValueOf(*s, wire::cell::locPinX), ValueOf(*s, wire::cell::locPinY)},
                              ValueOf(*s, wire::cell::angle));
        total = total.then(placement);
    }
    return total;
}

std::vector<Point> Application::PageCorners(Shape& shape) {
    std::vector<Point> corners;
    if (shape.kind_ == ShapeKind::PageSheet)
        return corners;
    if (shape.kind_ == ShapeKind::Line) {
        corners = {{ValueOf(shape, wire::cell::beginX), ValueOf(shape, wire::cell::beginY)},
                   {ValueOf(shape, wire::cell::endX), ValueOf(shape, wire::cell::endY)}};
        if (shape.parent_) {
            const Affine toPage = LocalToPage(*shape.parent_);
            for (Point& p : corners)
                p = toPage.map(p);
        }
        return corners;
    }
    const double w = ValueOf(shape, wire::cell::width), h = ValueOf(shape, wire::cell::height);
    double x0 = 0, y0 = 0;
    if (shape.kind_ == ShapeKind::Group) {
        x0 = ValueOf(shape, wire::cell::locPinX) - w / 2;
        y0 = ValueOf(shape, wire::cell::locPinY) - h / 2;
    }
    const Affine toPage = LocalToPage(shape);
    for (const Point& p :
         {Point{x0, y0}, Point{x0 + w, y0}, Point{x0 + w, y0 + h}, Point{x0, y0 + h}})
        corners.push_back(toPage.map(p));
    return corners;
}

std::vector<Application::PathPoint> Application::PagePath(Shape& shape) {
    std::vector<PathPoint> path;
    const Affine toPage = LocalToPage(shape);
    // A mirrored shape turns its arcs the other way on the page; so does a
    // flipped one, mirrored about its own middle (which moves no straight
    // line of a line shape).
    double turn = toPage.m11 * toPage.m22 - toPage.m12 * toPage.m21 < 0 ? -1 : 1;
    if (findCell(shape, wire::cell::flipY) && ValueOf(shape, wire::cell::flipY) != 0)
        turn = -turn;
    for (std::size_t row = 1; row < shape.geometry_.size(); ++row) {
        GeometryRow& r = shape.geometry_[row];
        const Point local{evaluate(shape, r.x), evaluate(shape, r.y)};
        PathPoint point{row == 1 || r.type == moveToRow, toPage.map(local)};
        if (r.type == arcToRow && row > 1) {
            point.bow = evaluate(shape, r.a) * turn;
            point.arc = point.bow != 0;
        }
        path.push_back(point);
    }
    return path;
}

double Application::SegmentBow(Shape& shape) {
    for (std::size_t row = 2; row < shape.geometry_.size(); ++row) {
        GeometryRow& r = shape.geometry_[row];
        if (r.type == arcToRow)
            return evaluate(shape, r.a);
    }
    return 0;
}

QString Application::Text(Shape& shape) {
    if (shape.text_ == TextKind::Own)
        return shape.ownText_;
    if (shape.text_ != TextKind::BearingDistance)
        return QString();
    // A tag stands in for a label that a table gives; below 0 neither shows.
    const double tag = ValueOf(shape, wire::cell::labelTag);
    if (tag < 0)
        return QString();
    if (tag >= 1 && tag < 1e6) {
        const QString& kind = Same(shape.style1_, tieLineStyle) ? wire::label::tieTag
                              : SegmentBow(shape) != 0          ? wire::label::curveTag
                                                                : wire::label::lineTag;
        return kind + QString::number(static_cast<int>(tag));
    }
    // A closing line is no call of the deed: it shows its length, not a bearing.
    const LabelUnit unit = TextUnit(shape);
    if (Same(shape.style1_, closingLineStyle))
        return ClosingLineText(ValueOf(shape, wire::cell::width), unit);
    // A segment in arc form shows its curve's data.
    if (const double bow = SegmentBow(shape); bow != 0)
        return ArcText(ValueOf(shape, wire::cell::width), bow, unit);
    return BearingDistanceText(ValueOf(shape, wire::cell::angle), ValueOf(shape, wire::cell::width),
                               unit);
}

LabelUnit Application::TextUnit(Shape& shape) {
    LabelUnit unit;
    // Directions a label cannot give leave it in bearings.
    if (Cell* directions = findCell(shape, wire::cell::directions)) {
        const double code = evaluate(shape, *directions);
        if (code >= 0 && code < wire::label::directionsCount && code == std::floor(code))
            unit.directions = static_cast<LabelDirections>(static_cast<int>(code));
    }
    // The letters of a line on an axis; any other number gives them as its direction does.
    if (Cell* quadrant = findCell(shape, wire::cell::quadrant)) {
        const double code = evaluate(shape, *quadrant);
        if (code >= static_cast<int>(Quadrant::NorthEast) &&
            code <= static_cast<int>(Quadrant::NorthWest) && code == std::floor(code))
            unit.quadrant = static_cast<Quadrant>(static_cast<int>(code));
    }
    Cell* inches = findCell(shape, wire::cell::unitInches);
    Cell* mark = findCell(shape, wire::cell::unitMark);
    if (!inches || !mark)
        return unit;
    const double size = evaluate(shape, *inches);
    const double code = evaluate(shape, *mark);
    // A unit the label cannot name, or no size, leaves it in feet.
    if (!(size > 0) || !std::isfinite(size) || !(code >= 0 && code < wire::label::unitMarkCount) ||
        code != std::floor(code))
        return unit;
    unit.inches = size;
    unit.mark = static_cast<UnitMark>(static_cast<int>(code));
    return unit;
}

Application::TextPlace Application::TextPlacement(Shape& shape) {
    if (ValueOf(shape, wire::cell::labelPlace) != 0)
        return PlacedText(shape);
    const Affine toPage = LocalToPage(shape);
    const double w = ValueOf(shape, wire::cell::width), h = ValueOf(shape, wire::cell::height);
    const bool flipped = ValueOf(shape, wire::cell::flipY) != 0;
    TextPlace place;
    place.direction = std::atan2(toPage.m12, toPage.m11);
    // Left of the direction of travel, or right of it when flipped.
    const double side = flipped ? -1 : 1;
    place.outward = {-std::sin(place.direction) * side, std::cos(place.direction) * side};
    const Point middle = toPage.map({w / 2, h / 2});
    place.anchor = {middle.x + place.outward.x * h / 2, middle.y + place.outward.y * h / 2};
    // An arc's label stands by the arc's middle, on the side a line's would.
    if (const double shapeBow = SegmentBow(shape); shapeBow != 0) {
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

Application::TextPlace Application::PlacedText(Shape& shape) {
    const std::vector<PathPoint> path = PagePath(shape);
    TextPlace place;
    if (path.size() < 2)
        return place;
    const Point a = path.front().at, b = path.back().at;
    const double bow = path.back().arc ? path.back().bow : 0;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double chord = std::hypot(dx, dy);
    const double position = std::clamp(ValueOf(shape, wire::cell::labelPosition), 0.0, 1.0);
    Point at{a.x + dx * position, a.y + dy * position};
    Point way{chord > 0 ? dx / chord : 1, chord > 0 ? dy / chord : 0};
    if (bow != 0 && chord > 0) {
        // Along the circle through both ends whose middle stands bow off the chord.
        const ArcCircle arc = ArcThrough(a, b, bow);
        const double sign = bow > 0 ? 1 : -1;
        const double turn = arc.sweep * position;
        const double rx = a.x - arc.centre.x, ry = a.y - arc.centre.y;
        at = {arc.centre.x + rx * std::cos(turn) - ry * std::sin(turn),
              arc.centre.y + rx * std::sin(turn) + ry * std::cos(turn)};
        way = {-(at.y - arc.centre.y) / arc.radius * sign,
               (at.x - arc.centre.x) / arc.radius * sign};
    }
    const bool flipped = ValueOf(shape, wire::cell::flipY) != 0;
    const double side = (flipped ? -1 : 1) *
                        (ValueOf(shape, wire::cell::labelSide) < 0 ? wire::label::otherSide : 1);
    place.anchor = at;
    place.direction = std::atan2(way.y, way.x);
    place.outward = {-way.y * side, way.x * side};
    const double offset = ValueOf(shape, wire::cell::labelOffset);
    place.offset = std::isfinite(offset) ? std::clamp(offset, 0.0, 10.0) : 0;
    return place;
}

} // namespace model
