#include "drawing/OutlineDrawer.h"

#include "drawing/HostNames.h"
#include "texts/Texts.h"
#include "traverse/FormulaText.h"

namespace drawing {
namespace {
const QString angleReference = QStringLiteral("!Angle");
const QString locked = QStringLiteral("1");
} // namespace

OutlineDrawer::OutlineDrawer(const host::HostApplication& host, DrawingTarget& target,
                             const traverse::OutlinePlan& plan, NoDrawingNotice noDrawing)
    : host_(host), target_(target), plan_(plan), noDrawing_(std::move(noDrawing)) {}

void OutlineDrawer::drawPolygon() {
    const QVector<QPointF>& corners = plan_.corners;
    const int last = plan_.lastSegment;
    double maxX = -1e15;
    double maxY = -1e15;
    for (int i = 0; i <= last; ++i) {
        if (corners[i].x() > maxX)
            maxX = corners[i].x();
        if (corners[i].y() > maxY)
            maxY = corners[i].y();
    }
    // The rectangle spans the corners, so that its rows, counted from its
    // lower left corner at the minima, lie on the segments wherever the start is.
    polygon_ = target_.page->DrawRectangle(plan_.minX, plan_.minY, maxX, maxY);
    const host::Shape& polygon = *polygon_;
    polygon.AssignStyle1(styleNone);
    constexpr qint16 section = host::Shape::geometrySection;
    for (int k = 0; k < 3; ++k)
        polygon.DeleteSectionRow(section, 2);
    for (int i = 0; i <= last; ++i) {
        const auto row = static_cast<qint16>(i + 1);
        if (i >= 1)
            polygon.InsertSectionRow(section, row, host::Shape::lineToRow);
        polygon.CellAt(section, row, 0).SetValue(corners[i].x() - plan_.minX);
        polygon.CellAt(section, row, 1).SetValue(corners[i].y() - plan_.minY);
    }
}

void OutlineDrawer::drawSegments() {
    const host::Master master = target_.stencil->Masters().ItemDeferred(texts::shapeName());
    segments_.clear();
    segments_.reserve(plan_.segmentCount());
    for (int i = 0; i <= plan_.lastSegment; ++i) {
        const bool takeOver = target_.reuseStartShape && i == 0;
        const host::Shape shape = takeOver ? *target_.startShape : target_.page->Drop(master, 0, 0);
        // The selected segment becomes the first outline's; a later outline
        // must not take it out of that one.
        if (takeOver)
            target_.reuseStartShape = false;
        const traverse::OutlineSegment& segment = plan_.segments[i];
        shape.Cells(cell::beginX).SetFormula(traverse::formulaNumber(segment.from.x()));
        shape.Cells(cell::beginY).SetFormula(traverse::formulaNumber(segment.from.y()));
        shape.Cells(cell::endX).SetFormula(traverse::formulaNumber(segment.to.x()));
        shape.Cells(cell::endY).SetFormula(traverse::formulaNumber(segment.to.y()));
        if (!plan_.clockwise())
            shape.Cells(cell::flipY).SetFormula(traverse::formulaTrue());
        // The closing segment is no call of the deed, and must not look like one.
        if (segment.closing)
            shape.AssignStyle1(styleClosingLine);
        segments_.push_back(shape);
    }
}

void OutlineDrawer::groupAndPlace() {
    const host::Window& window = *target_.window;
    window.DeselectAll();
    window.Select(*polygon_, host::Window::selectAdd);
    polygon_->AssignStyle2(styleNone);
    for (const host::Shape& segment : segments_)
        window.Select(segment, host::Window::selectAdd);
    window.Group();
    place();
}

namespace {

// What the placement reads of the page and the group before it moves the group.
struct GroupSize {
    GroupSize(const host::Window& window, const host::Page& page)
        : group(window.Selection().ItemDeferred(1)), sheet(page.Shapes().Item(pageSheet)),
          pageHeight(sheet.Cells(cell::pageHeight)), pageWidth(sheet.Cells(cell::pageWidth)),
          height(group.Cells(cell::height)), width(group.Cells(cell::width)), pinX([this] {
              group.Cells(cell::lockWidth).SetFormula(locked);
              group.Cells(cell::lockHeight).SetFormula(locked);
              return group.Cells(cell::pinX);
          }()),
          // Each side's three values are read together, in one exchange.
          pw(pageWidth.GetValueDeferred()), w(width.GetValueDeferred()),
          px(pinX.GetValueDeferred()) {}

    host::Shape group;
    host::Shape sheet;
    host::Cell pageHeight, pageWidth, height, width, pinX;
    host::Deferred<double> pw, w, px;
};

} // namespace

void OutlineDrawer::place() {
    // The placement's first reads go with the check, for the drawing it finds.
    // Where it finds none they are not carried out, and the placement goes on
    // with the window and page stored. (Grouping is in the same exchange, so
    // a refusal of the drawing cannot pass for a missing drawing here.) A host
    // that fails here fails the drawing, with its reason.
    const DrawingCheck check(host_);
    std::optional<GroupSize> size(std::in_place, check.window(), check.page());
    if (!check.settle(target_)) {
        if (noDrawing_)
            noDrawing_();
        if (!target_.window || !target_.page)
            throw host::HostError(QString(), texts::message(texts::Msg::NoDrawing));
        size.emplace(*target_.window, *target_.page);
    }
    const host::Shape& group = size->group;
    size->pinX.SetValue((size->pw / 2 + size->px) - (size->w / 2 + plan_.minX));
    const host::Cell pinY = group.Cells(cell::pinY);
    const host::Deferred<double> ph = size->pageHeight.GetValueDeferred();
    const host::Deferred<double> h = size->height.GetValueDeferred();
    const host::Deferred<double> py = pinY.GetValueDeferred();
    pinY.SetValue((ph / 2 + py) - (h / 2 + plan_.minY));
    const host::Deferred<QString> groupName = group.NameDeferred();
    if (!target_.angleLinkOff) {
        const host::Deferred<QString> startName = target_.startShape->NameDeferred();
        group.Cells(cell::angle).SetFormula(startName.value() + angleReference);
        target_.startShape->Cells(cell::angle).SetFormula(groupName.value() + angleReference);
        target_.startShape->Cells(cell::lockRotate).SetFormula(locked);
    }
}

} // namespace drawing
