// The application: its objects by handle, the styles, and making shapes.
#include "host/standin/model/Model.h"
#include "host/standin/model/ModelParts.h"
#include "host/standin/model/Step.h"

#include <algorithm>
#include <cmath>

namespace model {

using namespace detail;
using formula::Expr;
using formula::Node;

const std::vector<Style>& Styles() {
    static const std::vector<Style> styles = {
        {QStringLiteral("Normal"), true, 0.01, true},   {QStringLiteral("None"), false, 0, false},
        {QStringLiteral("Thick"), true, 0.03, false},   {closingLineStyle, true, 0.01, false, true},
        {tieLineStyle, true, 0.005, false, true, true},
    };
    return styles;
}

const Style* FindStyle(QStringView name) {
    for (const Style& style : Styles())
        if (Same(style.name, name))
            return &style;
    return nullptr;
}

std::vector<Shape*> Page::allShapes() const {
    std::vector<Shape*> shapes;
    shapes.reserve(shapes_.size());
    for (const auto& shape : shapes_)
        shapes.push_back(shape.get());
    return shapes;
}

Application::Application(QString stencilFolder, QObject* parent)
    : QObject(parent), stencilFolder_(std::move(stencilFolder)) {}

Application::~Application() = default;

int Application::issue(Object& object) {
    object.handle_ = nextHandle_++;
    objects_.insert(object.handle_, &object);
    return object.handle_;
}

template <typename T>
T& Application::lookup(int handle, const QString& error, const char* what) const {
    T* object = dynamic_cast<T*>(objects_.value(handle, nullptr));
    if (!object)
        Refuse(error, QStringLiteral("There is no %1 with the handle %2.")
                          .arg(QLatin1String(what))
                          .arg(handle));
    return *object;
}

Window& Application::WindowOf(int handle) const {
    return lookup<Window>(handle, errors::NoSuchWindow, "window");
}
Document& Application::DocumentOf(int handle) const {
    return lookup<Document>(handle, errors::NoSuchDocument, "document");
}
Page& Application::PageOf(int handle) const {
    return lookup<Page>(handle, errors::NoSuchPage, "page");
}
Master& Application::MasterOf(int handle) const {
    return lookup<Master>(handle, errors::NoSuchMaster, "master");
}
Shape& Application::ShapeOf(int handle) const {
    return lookup<Shape>(handle, errors::NoSuchShape, "shape");
}

// ---- shapes ----

void Application::checkRoom(const Page& page) const {
    if (page.shapes_.size() >= static_cast<std::size_t>(shapeLimit_))
        Refuse(errors::PageFull, QStringLiteral("%1 holds %2 shapes, as many as a page can.")
                                     .arg(page.name_)
                                     .arg(page.shapes_.size()));
}

std::unique_ptr<Shape> Application::makeShape(ShapeKind kind) {
    auto shape = std::make_unique<Shape>();
    shape->kind_ = kind;
    shape->style1_ = shape->style2_ = QStringLiteral("Normal");
    Shape& s = *shape;
    const auto locks = [&] {
        addCell(s, wire::cell::lockWidth, QStringLiteral("0"));
        addCell(s, wire::cell::lockHeight, QStringLiteral("0"));
        addCell(s, wire::cell::lockRotate, QStringLiteral("0"));
    };
    switch (kind) {
    case ShapeKind::Box:
        addCell(s, wire::cell::pinX, QStringLiteral("0"));
        addCell(s, wire::cell::pinY, QStringLiteral("0"));
        addCell(s, wire::cell::width, QStringLiteral("1"));
        addCell(s, wire::cell::height, QStringLiteral("1"));
        addCell(s, wire::cell::angle, QStringLiteral("0"));
        addCell(s, wire::cell::locPinX, QStringLiteral("Width*0.5"));
        addCell(s, wire::cell::locPinY, QStringLiteral("Height*0.5"));
        locks();
        s.geometry_.resize(1);
        addRow(s, moveToRow, QStringLiteral("Width*0"), QStringLiteral("Height*0"));
        addRow(s, lineToRow, QStringLiteral("Width*1"), QStringLiteral("Height*0"));
        addRow(s, lineToRow, QStringLiteral("Width*1"), QStringLiteral("Height*1"));
        addRow(s, lineToRow, QStringLiteral("Width*0"), QStringLiteral("Height*1"));
        addRow(s, lineToRow, QStringLiteral("Geometry1.X1"), QStringLiteral("Geometry1.Y1"));
        break;
    case ShapeKind::Line:
        addCell(s, wire::cell::beginX, QStringLiteral("0"));
        addCell(s, wire::cell::beginY, QStringLiteral("0"));
        addCell(s, wire::cell::endX, QStringLiteral("1"));
        addCell(s, wire::cell::endY, QStringLiteral("0"));
        addCell(s, wire::cell::pinX, QStringLiteral("(BeginX+EndX)/2"), true);
        addCell(s, wire::cell::pinY, QStringLiteral("(BeginY+EndY)/2"), true);
        addCell(s, wire::cell::width,
                QStringLiteral("SQRT((EndX-BeginX)*(EndX-BeginX)+(EndY-BeginY)*(EndY-BeginY))"),
                true);
        addCell(s, wire::cell::height, QStringLiteral("0.25"));
        addCell(s, wire::cell::angle, QStringLiteral("ATAN2(EndY-BeginY,EndX-BeginX)"), true);
        addCell(s, wire::cell::locPinX, QStringLiteral("Width*0.5"));
        addCell(s, wire::cell::locPinY, QStringLiteral("Height*0.5"));
        addCell(s, wire::cell::flipY, QStringLiteral("False"));
        locks();
        s.geometry_.resize(1);
        addRow(s, moveToRow, QStringLiteral("0"), QStringLiteral("Height*0.5"));
        addRow(s, lineToRow, wire::cell::width, QStringLiteral("Height*0.5"));
        break;
    case ShapeKind::Group:
        addCell(s, wire::cell::pinX, QStringLiteral("0"));
        addCell(s, wire::cell::pinY, QStringLiteral("0"));
        addCell(s, wire::cell::width, QStringLiteral("0"));
        addCell(s, wire::cell::height, QStringLiteral("0"));
        addCell(s, wire::cell::angle, QStringLiteral("0"));
        addCell(s, wire::cell::locPinX, QStringLiteral("0"));
        addCell(s, wire::cell::locPinY, QStringLiteral("0"));
        locks();
        break;
    case ShapeKind::PageSheet:
        // NewDrawing writes them for its drawing scale.
        addCell(s, wire::cell::pageWidth, QStringLiteral("0"));
        addCell(s, wire::cell::pageHeight, QStringLiteral("0"));
        addCell(s, wire::cell::pageScale, QStringLiteral("0"));
        addCell(s, wire::cell::drawingScale, QStringLiteral("0"));
        s.style1_ = s.style2_ = QStringLiteral("None");
        break;
    }
    nameRows(s);
    indexMentions(s);
    return shape;
}

void Application::addCell(Shape& shape, const QString& name, const QString& text, bool computed) {
    Cell cell;
    cell.name = name;
    cell.formula = text;
    cell.expr = formula::Read(text).expr;
    cell.computed = computed;
    shape.cells_.push_back(std::move(cell));
}

Shape& Application::addShape(Page& page, std::unique_ptr<Shape> shape) {
    checkRoom(page);
    shape->name_ = QStringLiteral("Sheet.%1").arg(page.nextSheet_++);
    shape->page_ = &page;
    issue(*shape);
    enroll(*shape);
    page.byName_.insert(shape->name_.toLower(), shape.get());
    page.topLevel_.push_back(shape.get());
    listMentioning(*shape);
    page.shapes_.push_back(std::move(shape));
    noteAdded(*page.shapes_.back());
    return *page.shapes_.back();
}

Shape& Application::Drop(Page& page, Master& master, double x, double y) {
    CheckFinite(x);
    CheckFinite(y);
    // Room to compute a middle of the shape's points around it.
    if (!std::isfinite(2 * x) || !std::isfinite(2 * y))
        Refuse(
            errors::BadValue,
            QStringLiteral("The point (%1, %2) is too far out to place a shape at.").arg(x).arg(y));
    const Shape& source = *master.shape_;
    auto copy = std::make_unique<Shape>();
    copy->kind_ = source.kind_;
    copy->master_ = &master;
    copy->style1_ = source.style1_;
    copy->style2_ = source.style2_;
    copy->text_ = source.text_;
    copy->ownText_ = source.ownText_;
    copy->layer_ = source.layer_;
    copy->cells_ = source.cells_;
    copy->geometry_ = source.geometry_;
    copy->cellMentions_ = source.cellMentions_;
    copy->rowMentions_ = source.rowMentions_;
    copy->namedMentions_ = source.namedMentions_;
    Shape& shape = addShape(page, std::move(copy));
    if (shape.kind_ == ShapeKind::Line) {
        const double dx = x - ValueOf(shape, wire::cell::pinX);
        const double dy = y - ValueOf(shape, wire::cell::pinY);
        for (const auto& [name, shift] :
             {std::pair{wire::cell::beginX, dx}, std::pair{wire::cell::endX, dx},
              std::pair{wire::cell::beginY, dy}, std::pair{wire::cell::endY, dy}}) {
            Cell& cell = *findCell(shape, name);
            setNumber(shape, cell, evaluate(shape, cell) + shift);
        }
    } else {
        setNumber(shape, *findCell(shape, wire::cell::pinX), x);
        setNumber(shape, *findCell(shape, wire::cell::pinY), y);
    }
    edited(page.document_);
    return shape;
}

Shape& Application::DrawRectangle(Page& page, double x1, double y1, double x2, double y2) {
    for (double v : {x1, y1, x2, y2})
        CheckFinite(v);
    for (double v : {(x1 + x2) / 2, (y1 + y2) / 2, x2 - x1, y2 - y1})
        CheckFinite(v);
    Shape& shape = addShape(page, makeShape(ShapeKind::Box));
    setNumber(shape, *findCell(shape, wire::cell::pinX), (x1 + x2) / 2);
    setNumber(shape, *findCell(shape, wire::cell::pinY), (y1 + y2) / 2);
    setNumber(shape, *findCell(shape, wire::cell::width), std::abs(x2 - x1));
    setNumber(shape, *findCell(shape, wire::cell::height), std::abs(y2 - y1));
    edited(page.document_);
    return shape;
}

Shape& Application::ShapesItem(const Page& page, const QString& name) const {
    Shape* shape = page.byName_.value(name.toLower(), nullptr);
    if (!shape)
        Refuse(errors::NoSuchShape,
               QStringLiteral("There is no shape named %1 on %2.").arg(Quoted(name), page.name_));
    return *shape;
}

void Application::AssignStyle1(Shape& shape, const QString& style) {
    const Style* found = FindStyle(style);
    if (!found)
        Refuse(
            errors::NoSuchStyle,
            QStringLiteral(
                "There is no style named %1; the styles are Normal, None, Thick, Closing line and "
                "Tie line.")
                .arg(Quoted(style)));
    note(shape);
    shape.style1_ = found->name;
    edited(shape);
}

void Application::AssignStyle2(Shape& shape, const QString& style) {
    const Style* found = FindStyle(style);
    if (!found)
        Refuse(
            errors::NoSuchStyle,
            QStringLiteral(
                "There is no style named %1; the styles are Normal, None, Thick, Closing line and "
                "Tie line.")
                .arg(Quoted(style)));
    note(shape);
    shape.style2_ = found->name;
    edited(shape);
}

void Application::SetText(Shape& shape, const QString& text) {
    if (shape.text_ != TextKind::Own)
        Refuse(errors::BadValue,
               QStringLiteral("%1 shows no text of its own.").arg(Quoted(shape.name_)));
    if (text.size() > maxOwnText)
        Refuse(errors::BadValue,
               QStringLiteral("A shape's text is at most %1 characters.").arg(maxOwnText));
    note(shape);
    shape.ownText_ = text;
    edited(shape);
}

} // namespace model
