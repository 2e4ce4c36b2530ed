#include "drawing/OutlineDrawer.h"

#include "drawing/HostNames.h"
#include "drawing/LabelCodes.h"
#include "texts/Texts.h"
#include "traverse/FormulaText.h"

#include <algorithm>
#include <cmath>

namespace drawing {
namespace {
const QString angleReference = u'!' + cell::angle;
const QString locked = QStringLiteral("1");

} // namespace

OutlineDrawer::OutlineDrawer(const host::HostApplication& host, DrawingTarget& target,
                             const traverse::OutlinePlan& plan, const traverse::CallForm& form)
    : host_(host), target_(target), plan_(plan), form_(form) {}

const PlatSheet::Layout& OutlineDrawer::layOutPlat(const PlatSheet::Sheet& given) {
    // The paper as the page has it now, whatever its scale.
    const host::Shape sheet = target_.page()->Shapes().Item(pageSheet);
    const host::Cell width = sheet.Cells(cell::pageWidth);
    const host::Cell height = sheet.Cells(cell::pageHeight);
    const host::Cell paperScale = sheet.Cells(cell::pageScale);
    const host::Cell drawingScale = sheet.Cells(cell::drawingScale);
    const host::Deferred<double> w = width.GetValue();
    const host::Deferred<double> h = height.GetValue();
    const host::Deferred<double> paper = paperScale.GetValue();
    const host::Deferred<double> drawn = drawingScale.GetValue();
    const double paperPerDrawing = drawn.value() != 0 ? paper.value() / drawn.value() : 0;
    PlatSheet::Sheet request = given;
    request.paper = QSizeF(w.value() * paperPerDrawing, h.value() * paperPerDrawing);
    // A page of no size the host can give is taken for Letter, across.
    if (!(request.paper.width() > 1 && request.paper.height() > 1) ||
        !std::isfinite(request.paper.width()) || !std::isfinite(request.paper.height()))
        request.paper = QSizeF(11, 8.5);
    plat_ = PlatSheet::layOut(plan_, form_, request);
    const double k = plat_->drawingPerPaper;
    paperScale.SetValue(1);
    drawingScale.SetValue(k);
    width.SetValue(plat_->paper.width() * k);
    height.SetValue(plat_->paper.height() * k);
    return *plat_;
}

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
    // An arc may bulge beyond its corners: the rectangle spans it too.
    for (int i = 0; i <= last; ++i) {
        const traverse::OutlineSegment& segment = plan_.segments[i];
        if (!segment.isArc())
            continue;
        const QPointF centre = segment.centre();
        const QPointF from = segment.from - centre;
        constexpr int steps = 32;
        for (int k = 1; k < steps; ++k) {
            const double a = segment.sweep * k / steps;
            const QPointF p = centre + QPointF(from.x() * std::cos(a) - from.y() * std::sin(a),
                                               from.x() * std::sin(a) + from.y() * std::cos(a));
            maxX = std::max(maxX, p.x());
            maxY = std::max(maxY, p.y());
        }
    }
    // The rectangle spans the corners, so that its rows, counted from its
    // lower left corner at the minima, lie on the segments wherever the start is.
    polygon_ = target_.page()->DrawRectangle(plan_.parcelMinX, plan_.parcelMinY, maxX, maxY);
    const host::Shape& polygon = *polygon_;
    polygon.AssignStyle1(style::none);
    constexpr qint16 section = host::Shape::geometrySection;
    for (int k = 0; k < 3; ++k)
        polygon.DeleteSectionRow(section, 2);
    // Row i + 1 holds corner i and ends segment i - 1: an arc row for a
    // curve, with the arc's bow. The rectangle's last row closes the polygon.
    for (int i = 0; i <= last; ++i) {
        const auto row = static_cast<qint16>(i + 1);
        const bool arc = i >= 1 && plan_.segments[i - 1].isArc();
        if (i >= 1)
            polygon.InsertSectionRow(section, row,
                                     arc ? host::Shape::arcToRow : host::Shape::lineToRow);
        polygon.CellAt(section, row, 0).SetValue(corners[i].x() - plan_.parcelMinX);
        polygon.CellAt(section, row, 1).SetValue(corners[i].y() - plan_.parcelMinY);
        if (arc)
            polygon.CellAt(section, row, host::Shape::bowColumn)
                .SetValue(plan_.segments[i - 1].bow());
    }
    // A last segment that is a curve back to the start: its arc before the
    // closing row, which is then of no length.
    if (plan_.segments[last].isArc()) {
        const auto row = static_cast<qint16>(last + 2);
        polygon.InsertSectionRow(section, row, host::Shape::arcToRow);
        polygon.CellAt(section, row, 0).SetValue(corners[last + 1].x() - plan_.parcelMinX);
        polygon.CellAt(section, row, 1).SetValue(corners[last + 1].y() - plan_.parcelMinY);
        polygon.CellAt(section, row, host::Shape::bowColumn).SetValue(plan_.segments[last].bow());
    }
}

void OutlineDrawer::labelInTheTraversesForm(const host::Shape& shape,
                                            const traverse::OutlineSegment& segment) const {
    // A segment in feet and bearings keeps the master's label: its operations
    // stay as they were. A line due east, west, north or south is told the
    // letters typed, which its direction leaves open.
    if (segment.kind == traverse::Call::Kind::Line && !segment.closing && segment.bearing.onAxis())
        shape.Cells(cell::quadrant)
            .SetFormula(labelCodes::formula(labelCodes::quadrant(segment.bearing)));
    if (form_.unit != traverse::LengthUnit::Foot) {
        shape.Cells(cell::unitInches).SetFormula(traverse::formulaNumber(form_.unitInches()));
        shape.Cells(cell::unitMark)
            .SetFormula(labelCodes::formula(labelCodes::unitMark(form_.unit)));
    }
    if (form_.azimuths())
        shape.Cells(cell::directions)
            .SetFormula(labelCodes::formula(labelCodes::directions(form_.directions)));
}

void OutlineDrawer::drawSegments() {
    const host::Master master = target_.stencil()->Masters().Item(texts::shapeName());
    segments_.clear();
    segments_.reserve(plan_.segmentCount());
    for (int i = 0; i <= plan_.lastSegment; ++i) {
        const std::optional<host::Shape> taken = i == 0 ? target_.takeFirstSegment() : std::nullopt;
        const host::Shape shape = taken ? *taken : target_.page()->Drop(master, 0, 0);
        const traverse::OutlineSegment& segment = plan_.segments[i];
        shape.Cells(cell::beginX).SetFormula(traverse::formulaNumber(segment.from.x()));
        shape.Cells(cell::beginY).SetFormula(traverse::formulaNumber(segment.from.y()));
        shape.Cells(cell::endX).SetFormula(traverse::formulaNumber(segment.to.x()));
        shape.Cells(cell::endY).SetFormula(traverse::formulaNumber(segment.to.y()));
        if (!plan_.clockwise())
            shape.Cells(cell::flipY).SetFormula(traverse::formulaTrue());
        if (segment.isArc())
            bendSegment(shape, segment, !plan_.clockwise());
        labelInTheTraversesForm(shape, segment);
        placeLabel(shape, i);
        // The closing segment is no call of the deed, and must not look like one.
        if (segment.closing)
            shape.AssignStyle1(style::closingLine);
        segments_.push_back(shape);
    }
    // The ties go into the same group, so that the parcel stays where the
    // description puts it from the monument; they are no line of the parcel
    // and look like none.
    for (const traverse::OutlineSegment& tie : plan_.ties) {
        const host::Shape shape = target_.page()->Drop(master, 0, 0);
        shape.Cells(cell::beginX).SetFormula(traverse::formulaNumber(tie.from.x()));
        shape.Cells(cell::beginY).SetFormula(traverse::formulaNumber(tie.from.y()));
        shape.Cells(cell::endX).SetFormula(traverse::formulaNumber(tie.to.x()));
        shape.Cells(cell::endY).SetFormula(traverse::formulaNumber(tie.to.y()));
        if (tie.isArc())
            bendSegment(shape, tie, false);
        labelInTheTraversesForm(shape, tie);
        placeLabel(shape, int(segments_.size()));
        shape.AssignStyle1(style::tieLine);
        segments_.push_back(shape);
    }
}

void OutlineDrawer::placeLabel(const host::Shape& shape, int line) const {
    if (!plat_ || line < 0 || line >= plat_->places.size())
        return;
    const LabelPlacement::Place& place = plat_->places[line];
    shape.Cells(cell::labelPlace).SetFormula(labelCodes::formula(wire::label::placedByCells));
    shape.Cells(cell::labelPosition).SetFormula(traverse::formulaNumber(place.position));
    shape.Cells(cell::labelOffset).SetFormula(traverse::formulaNumber(place.offset));
    shape.Cells(cell::labelSide).SetFormula(QString::number(place.side));
    shape.Cells(cell::labelTag).SetFormula(QString::number(plat_->tags[line]));
}

void OutlineDrawer::drawSheet() {
    sheetShapes_.clear();
    if (!plat_)
        return;
    const double k = plat_->drawingPerPaper;
    const host::Masters masters = target_.stencil()->Masters();
    for (const PlatSheet::Piece& piece : plat_->pieces) {
        const host::Shape shape = target_.page()->Drop(masters.Item(piece.master), 0, 0);
        // Drawn where the plan's points are, so that the group's move takes
        // it to its place on the paper with the outline.
        const QPointF centre = piece.box.center() * k - plat_->shift;
        shape.Cells(cell::width).SetValue(piece.box.width() * k);
        shape.Cells(cell::height).SetValue(piece.box.height() * k);
        shape.Cells(cell::pinX).SetValue(centre.x());
        shape.Cells(cell::pinY).SetValue(centre.y());
        if (!piece.text.isEmpty())
            shape.SetText(piece.text);
        sheetShapes_.push_back(shape);
    }
}

void OutlineDrawer::bendSegment(const host::Shape& shape, const traverse::OutlineSegment& segment,
                                bool flipped) {
    // The master's line to its end becomes an arc to it: the same end, and
    // the bow in the shape's own coordinates, which a flipped shape mirrors.
    constexpr qint16 section = host::Shape::geometrySection;
    constexpr qint16 row = 2;
    shape.InsertSectionRow(section, row, host::Shape::arcToRow);
    shape.CellAt(section, row, 0).SetFormula(cell::width);
    shape.CellAt(section, row, 1).SetFormula(cell::height + QStringLiteral("*0.5"));
    const double bow = flipped ? -segment.bow() : segment.bow();
    shape.CellAt(section, row, host::Shape::bowColumn).SetFormula(traverse::formulaNumber(bow));
    shape.DeleteSectionRow(section, row + 1);
}

bool OutlineDrawer::groupAndCheck() {
    const host::Window& window = *target_.window();
    window.DeselectAll();
    window.Select(*polygon_, host::Window::selectAdd);
    polygon_->AssignStyle2(style::none);
    for (const host::Shape& segment : segments_)
        window.Select(segment, host::Window::selectAdd);
    for (const host::Shape& piece : sheetShapes_)
        window.Select(piece, host::Window::selectAdd);
    // A refused grouping is thrown at the check's wait, before the check can
    // pass for a missing drawing.
    window.Group();
    // The placement's first reads go with the check, for the drawing it finds;
    // where it finds none they are not carried out.
    const host::DrawingCheck check = host_.CheckActiveDrawing();
    size_ = readSize(check.window(), check.page());
    if (target_.take(check))
        return true;
    size_.reset();
    return false;
}

OutlineDrawer::GroupSize OutlineDrawer::readSize(const host::Window& window,
                                                 const host::Page& page) {
    const host::Shape group = window.Selection().Item(1);
    const host::Shape sheet = page.Shapes().Item(pageSheet);
    const host::Cell pageHeight = sheet.Cells(cell::pageHeight);
    const host::Cell pageWidth = sheet.Cells(cell::pageWidth);
    const host::Cell height = group.Cells(cell::height);
    const host::Cell width = group.Cells(cell::width);
    group.Cells(cell::lockWidth).SetFormula(locked);
    group.Cells(cell::lockHeight).SetFormula(locked);
    const host::Cell pinX = group.Cells(cell::pinX);
    // Each side's three values are read together, in one exchange.
    const host::Deferred<double> pageWidthValue = pageWidth.GetValue();
    const host::Deferred<double> widthValue = width.GetValue();
    const host::Deferred<double> x = pinX.GetValue();
    return GroupSize{group, pageHeight, height, pinX, pageWidthValue, widthValue, x};
}

bool OutlineDrawer::sizeRead() {
    if (!size_) {
        // The check found no drawing: the window and page kept before, if any.
        if (!target_.window() || !target_.page())
            return false;
        size_ = readSize(*target_.window(), *target_.page());
    }
    return true;
}

std::optional<QRectF> OutlineDrawer::groupBox() {
    if (!sizeRead())
        return std::nullopt;
    const host::Deferred<double> height = size_->height.GetValue();
    return QRectF(plan_.minX, plan_.minY, size_->width.value(), height.value());
}

QSizeF OutlineDrawer::pageSize() {
    const host::Deferred<double> height = size_->pageHeight.GetValue();
    return QSizeF(size_->pageWidth.value(), height.value());
}

void OutlineDrawer::placeBy(const QPointF& shift) {
    const GroupSize& size = *size_;
    size.pinX.SetValue(size.x.value() + shift.x());
    const host::Cell pinY = size.group.Cells(cell::pinY);
    const host::Deferred<double> y = pinY.GetValue();
    pinY.SetValue(y.value() + shift.y());
    linkAngle(size.group);
}

bool OutlineDrawer::place() {
    if (!sizeRead())
        return false;
    const GroupSize& size = *size_;
    const host::Shape& group = size.group;
    const host::Cell pinY = group.Cells(cell::pinY);
    if (plat_) {
        // Where the sheet has the outline: its plan's points moved by the shift.
        size.pinX.SetValue(size.x.value() + plat_->shift.x());
        const host::Deferred<double> y = pinY.GetValue();
        pinY.SetValue(y.value() + plat_->shift.y());
    } else {
        size.pinX.SetValue((size.pageWidth.value() / 2 + size.x.value()) -
                           (size.width.value() / 2 + plan_.minX));
        const host::Deferred<double> pageHeight = size.pageHeight.GetValue();
        const host::Deferred<double> height = size.height.GetValue();
        const host::Deferred<double> y = pinY.GetValue();
        pinY.SetValue((pageHeight.value() / 2 + y.value()) - (height.value() / 2 + plan_.minY));
    }
    linkAngle(group);
    return true;
}

void OutlineDrawer::linkAngle(const host::Shape& group) {
    const host::Deferred<QString> groupName = group.Name();
    if (target_.linksAngle()) {
        const host::Shape& start = *target_.startShape();
        const host::Deferred<QString> startName = start.Name();
        group.Cells(cell::angle).SetFormula(startName.value() + angleReference);
        start.Cells(cell::angle).SetFormula(groupName.value() + angleReference);
        start.Cells(cell::lockRotate).SetFormula(locked);
    }
}

} // namespace drawing
