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
    const QVector<double>& x = plan_.cornerX;
    const QVector<double>& y = plan_.cornerY;
    const int last = plan_.lastSegment;
    double maxX = -1e15;
    double maxY = -1e15;
    for (int i = 0; i <= last; ++i) {
        if (x[i] > maxX)
            maxX = x[i];
        if (y[i] > maxY)
            maxY = y[i];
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
        polygon.CellAt(section, row, 0).SetValue(x[i] - plan_.minX);
        polygon.CellAt(section, row, 1).SetValue(y[i] - plan_.minY);
    }
}

void OutlineDrawer::drawSegments() {
    const QVector<double>& x = plan_.cornerX;
    const QVector<double>& y = plan_.cornerY;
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
        shape.Cells(cell::beginX).SetFormula(traverse::formulaNumber(x[i]));
        shape.Cells(cell::beginY).SetFormula(traverse::formulaNumber(y[i]));
        shape.Cells(cell::endX).SetFormula(traverse::formulaNumber(x[i + 1]));
        shape.Cells(cell::endY).SetFormula(traverse::formulaNumber(y[i + 1]));
        if (!plan_.clockwise())
            shape.Cells(cell::flipY).SetFormula(traverse::formulaTrue());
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

void OutlineDrawer::place() {
    // Its answer is not needed: placement goes on with the window and page
    // stored. (Grouping has collected every reply due, so a refusal of the
    // drawing cannot pass for a missing drawing here.)
    // A host that fails here fails the drawing, with its reason.
    const bool found = refreshActiveDrawing(host_, target_);
    if (!found && noDrawing_)
        noDrawing_();
    if (!target_.window || !target_.page)
        throw host::HostError(QString(), texts::message(texts::Msg::NoDrawing));
    const host::Shape group = target_.window->Selection().ItemDeferred(1);
    const host::Shape sheet = target_.page->Shapes().Item(pageSheet);
    const host::Cell pageHeight = sheet.Cells(cell::pageHeight);
    const host::Cell pageWidth = sheet.Cells(cell::pageWidth);
    const host::Cell height = group.Cells(cell::height);
    const host::Cell width = group.Cells(cell::width);
    group.Cells(cell::lockWidth).SetFormula(locked);
    group.Cells(cell::lockHeight).SetFormula(locked);
    // Each side's three values are read together, in one exchange.
    const host::Cell pinX = group.Cells(cell::pinX);
    const host::Deferred<double> pw = pageWidth.GetValueDeferred();
    const host::Deferred<double> w = width.GetValueDeferred();
    const host::Deferred<double> px = pinX.GetValueDeferred();
    pinX.SetValue((pw / 2 + px) - (w / 2 + plan_.minX));
    const host::Cell pinY = group.Cells(cell::pinY);
    const host::Deferred<double> ph = pageHeight.GetValueDeferred();
    const host::Deferred<double> h = height.GetValueDeferred();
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
