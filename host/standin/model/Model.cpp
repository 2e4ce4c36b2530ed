#include "host/standin/model/Model.h"

#include "host/standin/model/Label.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace model {
namespace {

using formula::Expr;
using formula::Node;

// Longest chain of cells that a value set on one is passed along (through
// formulas that only name a cell, and lines that move their ends); and most
// cells one value change may store a value in, which bounds the fan-out of
// lines whose ends name other lines.
constexpr int maxChain = 64;
constexpr int maxStores = 4096;

struct GeometryCellName {
    bool valid = false;
    int row = 0;
    int column = 0;
};

// Geometry1.X<row> is column 0 of a row of section 10, Geometry1.Y<row> column 1.
GeometryCellName ParseGeometryName(QStringView name) {
    const QLatin1String prefix("Geometry1.");
    if (!name.startsWith(prefix, Qt::CaseInsensitive) || name.size() < prefix.size() + 2 ||
        name.size() > prefix.size() + 6)
        return {};
    const QChar axis = name[prefix.size()].toUpper();
    if (axis != u'X' && axis != u'Y')
        return {};
    const QStringView digits = name.mid(prefix.size() + 1);
    for (QChar c : digits)
        if (c < u'0' || c > u'9')
            return {};
    return {true, digits.toInt(), axis == u'X' ? 0 : 1};
}

QString GeometryName(int row, int column) {
    return (column == 0 ? QLatin1String("Geometry1.X") : QLatin1String("Geometry1.Y")) +
           QString::number(row);
}

QString Quoted(const QString& text) {
    const int shown = 80;
    return u'"' + (text.size() > shown ? text.left(shown) + QStringLiteral("...") : text) + u'"';
}

void CheckFinite(double value) {
    if (!std::isfinite(value))
        Refuse(errors::BadValue, QStringLiteral("The value is not a finite number."));
}

// For a cell that is not in a shape yet.
void SetNumber(Cell& cell, double value) {
    cell.formula = formula::NumberText(value);
    cell.expr = formula::MakeNumber(value);
    cell.mentionsGeometry = false;
    cell.value = value;
}

// Marks a cell as being computed for as long as it is in scope.
class Evaluating {
public:
    explicit Evaluating(Cell& cell) : cell_(cell) { cell_.evaluating = true; }
    ~Evaluating() { cell_.evaluating = false; }
    Evaluating(const Evaluating&) = delete;
    Evaluating& operator=(const Evaluating&) = delete;

private:
    Cell& cell_;
};

bool Same(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

const std::vector<Style>& Styles() {
    static const std::vector<Style> styles = {
        {QStringLiteral("Normal"), true, 0.01, true},
        {QStringLiteral("None"), false, 0, false},
        {QStringLiteral("Thick"), true, 0.03, false},
        {closingLineStyle, true, 0.01, false, true},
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

// ---- documents and windows ----

Window& Application::addWindow(int type, Document& document, Page* page) {
    auto window = std::make_unique<Window>();
    window->type_ = type;
    window->document_ = &document;
    window->page_ = page;
    issue(*window);
    windows_.push_back(std::move(window));
    return *windows_.back();
}

Document& Application::NewDrawing() {
    auto document = std::make_unique<Document>();
    document->kind_ = Document::Kind::Drawing;
    document->name_ = QStringLiteral("Drawing%1").arg(nextDrawing_++);
    issue(*document);

    auto page = std::make_unique<Page>();
    page->name_ = QStringLiteral("Page-1");
    page->document_ = document.get();
    issue(*page);
    page->sheet_ = makeShape(ShapeKind::PageSheet);
    page->sheet_->name_ = QStringLiteral("ThePage");
    page->sheet_->page_ = page.get();
    issue(*page->sheet_);
    enroll(*page->sheet_);
    page->byName_.insert(page->sheet_->name_.toLower(), page->sheet_.get());
    // The paper stays the same; what it shows of the drawing follows the scale.
    Shape& sheet = *page->sheet_;
    setNumber(sheet, *findCell(sheet, u"PageScale"), pageScale_);
    setNumber(sheet, *findCell(sheet, u"DrawingScale"), drawingScale_);
    setNumber(sheet, *findCell(sheet, u"PageWidth"), paperWidth * drawingScale_ / pageScale_);
    setNumber(sheet, *findCell(sheet, u"PageHeight"), paperHeight * drawingScale_ / pageScale_);

    Page& shown = *page;
    document->pages_.push_back(std::move(page));
    documents_.push_back(std::move(document));
    Activate(addWindow(drawingWindowType, *documents_.back(), &shown));
    return *documents_.back();
}

void Application::SetDrawingScale(double pageScale, double drawingScale) {
    CheckFinite(pageScale);
    CheckFinite(drawingScale);
    if (pageScale <= 0 || drawingScale <= 0)
        Refuse(errors::BadValue, QStringLiteral("A drawing scale needs a paper length and a "
                                                "drawing length greater than 0."));
    const double pagePerPaper = drawingScale / pageScale;
    if (!std::isfinite(paperWidth * pagePerPaper) || paperHeight * pagePerPaper <= 0)
        Refuse(errors::BadValue,
               QStringLiteral("The drawing scale %1 : %2 gives a page that cannot be measured.")
                   .arg(pageScale)
                   .arg(drawingScale));
    pageScale_ = pageScale;
    drawingScale_ = drawingScale;
}

void Application::Activate(Window& window) {
    active_ = &window;
    if (window.type_ == drawingWindowType)
        lastDrawingWindow_ = &window;
    touch();
}

Page* Application::ShownPage() const {
    Window* window = ShownDrawingWindow();
    return window ? window->page_ : nullptr;
}

Window* Application::ShownDrawingWindow() const {
    if (active_ && active_->type_ == drawingWindowType)
        return active_;
    return lastDrawingWindow_;
}

void Application::SetScreenUpdating(bool on) {
    if (on == screenUpdating_)
        return;
    screenUpdating_ = on;
    emit screenUpdatingChanged(on);
}

void Application::edited(const Shape& shape) {
    edited(shape.page_ ? shape.page_->document_ : nullptr);
}

void Application::edited(Document* document) {
    if (document)
        ++document->revision_;
    touch();
}

Document& Application::DocumentsItem(const QString& name) const {
    for (const auto& document : documents_)
        if (Same(document->name_, name))
            return *document;
    Refuse(errors::NoSuchDocument,
           QStringLiteral("No open document is named %1.").arg(Quoted(name)));
}

Document& Application::OpenEx(const QString& fileName, int /*flags: every stencil opens docked
                                                                 and read-only*/) {
    if (fileName.isEmpty() || fileName.contains(u'/') || fileName.contains(u'\\') ||
        fileName.contains(QLatin1String("..")) || fileName.contains(QChar(0)) ||
        fileName == QLatin1String("."))
        Refuse(errors::BadFileName,
               QStringLiteral("%1 is not a bare file name; give a stencil's file name without a "
                              "folder.")
                   .arg(Quoted(fileName)));
    for (const auto& document : documents_)
        if (document->kind_ == Document::Kind::Stencil && Same(document->name_, fileName))
            return *document;

    const QString path = stencilPath(fileName);
    if (path.isEmpty())
        Refuse(errors::NoSuchDocument, QStringLiteral("There is no stencil %1 in the stencil "
                                                      "folder %2.")
                                           .arg(Quoted(fileName), stencilFolder_));
    Document& stencil = loadStencil(path, QFileInfo(path).fileName());
    addWindow(stencilWindowType, stencil, nullptr);
    touch();
    return stencil;
}

// Only a regular file that lies inside the stencil folder once links are
// resolved is a stencil: a link out of the folder, a pipe or a device is not
// there. The name is matched exactly first, then without regard to case.
QString Application::stencilPath(const QString& fileName) const {
    const QString folder = QFileInfo(stencilFolder_).canonicalFilePath();
    if (folder.isEmpty())
        return QString();
    const auto inside = [&](const QString& entry) {
        const QFileInfo info(QDir(folder).filePath(entry));
        const QString resolved = info.canonicalFilePath();
        if (resolved.isEmpty() || !resolved.startsWith(folder + u'/'))
            return QString();
        const QFileInfo file(resolved);
        // isFile() holds for pipes and devices too on some platforms; the
        // type is checked again on the open file.
        return file.isFile() && !file.isSymLink() ? resolved : QString();
    };
    QString found = inside(fileName);
    if (!found.isEmpty())
        return found;
    const QStringList entries =
        QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    for (const QString& entry : entries)
        if (Same(entry, fileName) && !(found = inside(entry)).isEmpty())
            return found;
    return QString();
}

Document& Application::loadStencil(const QString& path, const QString& name) {
    // Opened without blocking and checked on the open file, so that what the
    // name came to mean after the check cannot make the host wait.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat status = {};
    if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        Refuse(errors::NoSuchDocument,
               QStringLiteral("There is no stencil %1 in the stencil folder %2.")
                   .arg(Quoted(name), stencilFolder_));
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        Refuse(errors::NoSuchDocument, QStringLiteral("The stencil %1 cannot be read: %2.")
                                           .arg(Quoted(name), file.errorString()));
    }
    const QByteArray data = file.read(maxStencilBytes + 1);
    if (data.size() > maxStencilBytes)
        Refuse(errors::BadStencil,
               QStringLiteral("%1 is larger than a stencil can be.").arg(Quoted(name)));
    const StencilDef definition = ReadStencil(data);

    auto document = std::make_unique<Document>();
    document->kind_ = Document::Kind::Stencil;
    document->name_ = name;
    for (const MasterDef& def : definition.masters) {
        const auto bad = [&](const QString& what) {
            Refuse(errors::BadStencil,
                   QStringLiteral("%1, master %2: %3").arg(name, Quoted(def.name), what));
        };
        auto shape = makeShape(def.kind);
        shape->name_ = def.name;
        shape->text_ = def.text;
        for (const QString* style : {&def.style1, &def.style2}) {
            if (style->isEmpty())
                continue;
            const Style* found = FindStyle(*style);
            if (!found)
                bad(QStringLiteral("there is no style named %1").arg(Quoted(*style)));
            (style == &def.style1 ? shape->style1_ : shape->style2_) = found->name;
        }
        for (const auto& [cellName, text] : def.cells) {
            Cell* cell = findCell(*shape, cellName);
            if (!cell) {
                addCell(*shape, cellName, QStringLiteral("0"));
                cell = &shape->cells_.back();
            }
            cell->formula = text;
            cell->expr = formula::Read(text).expr;
        }
        if (!def.geometry.empty()) {
            shape->geometry_.resize(1);
            for (const MasterRowDef& row : def.geometry)
                addRow(*shape, row.type, row.x, row.y);
            nameRows(*shape);
        }
        indexMentions(*shape);
        enroll(*shape);
        // Every formula must be computable from the master's own cells, and
        // none may come back to its own cell: computed in the order they
        // follow from each other, a cell on a cycle is never reached.
        std::vector<Cell*> cells;
        for (Cell& cell : shape->cells_)
            cells.push_back(&cell);
        for (std::size_t row = 1; row < shape->geometry_.size(); ++row) {
            cells.push_back(&shape->geometry_[row].x);
            cells.push_back(&shape->geometry_[row].y);
        }
        QHash<quint32, int> waiting; // precedents not computed yet
        std::vector<Cell*> ready;
        for (Cell* cell : cells) {
            waiting.insert(cell->id, static_cast<int>(cell->precedents.size()));
            if (cell->precedents.empty())
                ready.push_back(cell);
        }
        std::size_t done = 0;
        while (!ready.empty()) {
            Cell& cell = *ready.back();
            ready.pop_back();
            ++done;
            try {
                ++evaluations_;
                holdValue(cell, formula::Evaluate(*cell.expr, [&](const Node& reference) {
                              return cachedValue(*shape, reference);
                          }));
            } catch (const formula::EvaluationError& error) {
                bad(QStringLiteral("cell %1: %2").arg(cell.name, error.text()));
            }
            for (quint32 dependent : cell.dependents)
                if (--waiting[dependent] == 0)
                    ready.push_back(cellsById_.value(dependent).cell);
        }
        if (done < cells.size())
            for (Cell* cell : cells)
                if (waiting.value(cell->id) > 0)
                    bad(QStringLiteral("cell %1: it depends on itself, through the cells it names")
                            .arg(cell->name));

        auto master = std::make_unique<Master>();
        master->name_ = def.name;
        master->stencil_ = document.get();
        master->shape_ = std::move(shape);
        document->masters_.push_back(std::move(master));
    }
    issue(*document);
    for (const auto& master : document->masters_)
        issue(*master);
    documents_.push_back(std::move(document));
    return *documents_.back();
}

Master& Application::MastersItem(const Document& document, const QString& name) const {
    for (const auto& master : document.masters_)
        if (Same(master->name_, name))
            return *master;
    Refuse(errors::NoSuchMaster,
           QStringLiteral("%1 has no master named %2.").arg(document.name_, Quoted(name)));
}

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
    setNumber(group, *findCell(group, u"PinX"), pinX);
    setNumber(group, *findCell(group, u"PinY"), pinY);
    setNumber(group, *findCell(group, u"Width"), right - left);
    setNumber(group, *findCell(group, u"Height"), top - bottom);
    setNumber(group, *findCell(group, u"LocPinX"), pinX);
    setNumber(group, *findCell(group, u"LocPinY"), pinY);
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
        addCell(s, QStringLiteral("LockWidth"), QStringLiteral("0"));
        addCell(s, QStringLiteral("LockHeight"), QStringLiteral("0"));
        addCell(s, QStringLiteral("LockRotate"), QStringLiteral("0"));
    };
    switch (kind) {
    case ShapeKind::Box:
        addCell(s, QStringLiteral("PinX"), QStringLiteral("0"));
        addCell(s, QStringLiteral("PinY"), QStringLiteral("0"));
        addCell(s, QStringLiteral("Width"), QStringLiteral("1"));
        addCell(s, QStringLiteral("Height"), QStringLiteral("1"));
        addCell(s, QStringLiteral("Angle"), QStringLiteral("0"));
        addCell(s, QStringLiteral("LocPinX"), QStringLiteral("Width*0.5"));
        addCell(s, QStringLiteral("LocPinY"), QStringLiteral("Height*0.5"));
        locks();
        s.geometry_.resize(1);
        addRow(s, moveToRow, QStringLiteral("Width*0"), QStringLiteral("Height*0"));
        addRow(s, lineToRow, QStringLiteral("Width*1"), QStringLiteral("Height*0"));
        addRow(s, lineToRow, QStringLiteral("Width*1"), QStringLiteral("Height*1"));
        addRow(s, lineToRow, QStringLiteral("Width*0"), QStringLiteral("Height*1"));
        addRow(s, lineToRow, QStringLiteral("Geometry1.X1"), QStringLiteral("Geometry1.Y1"));
        break;
    case ShapeKind::Line:
        addCell(s, QStringLiteral("BeginX"), QStringLiteral("0"));
        addCell(s, QStringLiteral("BeginY"), QStringLiteral("0"));
        addCell(s, QStringLiteral("EndX"), QStringLiteral("1"));
        addCell(s, QStringLiteral("EndY"), QStringLiteral("0"));
        addCell(s, QStringLiteral("PinX"), QStringLiteral("(BeginX+EndX)/2"), true);
        addCell(s, QStringLiteral("PinY"), QStringLiteral("(BeginY+EndY)/2"), true);
        addCell(s, QStringLiteral("Width"),
                QStringLiteral("SQRT((EndX-BeginX)*(EndX-BeginX)+(EndY-BeginY)*(EndY-BeginY))"),
                true);
        addCell(s, QStringLiteral("Height"), QStringLiteral("0.25"));
        addCell(s, QStringLiteral("Angle"), QStringLiteral("ATAN2(EndY-BeginY,EndX-BeginX)"), true);
        addCell(s, QStringLiteral("LocPinX"), QStringLiteral("Width*0.5"));
        addCell(s, QStringLiteral("LocPinY"), QStringLiteral("Height*0.5"));
        addCell(s, QStringLiteral("FlipY"), QStringLiteral("False"));
        locks();
        s.geometry_.resize(1);
        addRow(s, moveToRow, QStringLiteral("0"), QStringLiteral("Height*0.5"));
        addRow(s, lineToRow, QStringLiteral("Width"), QStringLiteral("Height*0.5"));
        break;
    case ShapeKind::Group:
        addCell(s, QStringLiteral("PinX"), QStringLiteral("0"));
        addCell(s, QStringLiteral("PinY"), QStringLiteral("0"));
        addCell(s, QStringLiteral("Width"), QStringLiteral("0"));
        addCell(s, QStringLiteral("Height"), QStringLiteral("0"));
        addCell(s, QStringLiteral("Angle"), QStringLiteral("0"));
        addCell(s, QStringLiteral("LocPinX"), QStringLiteral("0"));
        addCell(s, QStringLiteral("LocPinY"), QStringLiteral("0"));
        locks();
        break;
    case ShapeKind::PageSheet:
        // NewDrawing writes them for its drawing scale.
        addCell(s, QStringLiteral("PageWidth"), QStringLiteral("0"));
        addCell(s, QStringLiteral("PageHeight"), QStringLiteral("0"));
        addCell(s, QStringLiteral("PageScale"), QStringLiteral("0"));
        addCell(s, QStringLiteral("DrawingScale"), QStringLiteral("0"));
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

void Application::addRow(Shape& shape, int type, const QString& x, const QString& y) {
    GeometryRow row;
    row.type = type;
    row.x.formula = x;
    row.x.expr = formula::Read(x).expr;
    row.y.formula = y;
    row.y.expr = formula::Read(y).expr;
    shape.geometry_.push_back(std::move(row));
}

void Application::nameRows(Shape& shape, std::size_t from) {
    auto& rows = shape.geometry_;
    if (!rows.empty()) {
        rows[0].type = componentRow;
        rows[0].x.expr = rows[0].y.expr = formula::MakeNumber(0);
    }
    for (std::size_t row = std::max<std::size_t>(from, 1); row < rows.size(); ++row) {
        rows[row].x.name = GeometryName(static_cast<int>(row), 0);
        rows[row].y.name = GeometryName(static_cast<int>(row), 1);
        rows[row].x.row = rows[row].y.row = static_cast<int>(row);
    }
}

void Application::setExpr(Shape& shape, Cell& cell, formula::Expr expr) {
    const bool mentions = expr && formula::MentionsGeometry(*expr);
    cell.expr = std::move(expr);
    link(shape, cell);
    invalidate(cell);
    if (mentions == cell.mentionsGeometry)
        return;
    cell.mentionsGeometry = mentions;
    if (cell.row == 0) {
        shape.cellMentions_ += mentions ? 1 : -1;
    } else {
        const GeometryRow& row = shape.geometry_[static_cast<std::size_t>(cell.row)];
        const bool listed = row.x.mentionsGeometry || row.y.mentionsGeometry;
        auto& list = shape.rowMentions_;
        const auto at = std::lower_bound(list.begin(), list.end(), cell.row);
        const bool there = at != list.end() && *at == cell.row;
        if (listed && !there)
            list.insert(at, cell.row);
        else if (!listed && there)
            list.erase(at);
    }
    listMentioning(shape);
}

void Application::setNumber(Shape& shape, Cell& cell, double value) {
    save(shape, cell);
    cell.formula = formula::NumberText(value);
    setExpr(shape, cell, formula::MakeNumber(value));
    holdValue(cell, value);
}

// Everything known about a shape's formulas, from scratch: for a shape just made.
void Application::indexMentions(Shape& shape) {
    const auto mentions = [](Cell& cell) {
        cell.mentionsGeometry = cell.expr && formula::MentionsGeometry(*cell.expr);
        return cell.mentionsGeometry;
    };
    shape.cellMentions_ = 0;
    for (Cell& cell : shape.cells_) {
        cell.row = 0;
        if (mentions(cell))
            ++shape.cellMentions_;
    }
    shape.rowMentions_.clear();
    for (std::size_t row = 1; row < shape.geometry_.size(); ++row) {
        GeometryRow& r = shape.geometry_[row];
        const bool x = mentions(r.x);
        if (mentions(r.y) || x)
            shape.rowMentions_.push_back(static_cast<int>(row));
    }
    listMentioning(shape);
}

// The page keeps the shapes, not its sheet, whose formulas name geometry cells.
void Application::listMentioning(Shape& shape) {
    if (!shape.page_ || shape.kind_ == ShapeKind::PageSheet)
        return;
    if (shape.cellMentions_ > 0 || !shape.rowMentions_.empty())
        shape.page_->mentioning_.insert(&shape);
    else
        shape.page_->mentioning_.remove(&shape);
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
    copy->cells_ = source.cells_;
    copy->geometry_ = source.geometry_;
    copy->cellMentions_ = source.cellMentions_;
    copy->rowMentions_ = source.rowMentions_;
    Shape& shape = addShape(page, std::move(copy));
    if (shape.kind_ == ShapeKind::Line) {
        const double dx = x - ValueOf(shape, u"PinX");
        const double dy = y - ValueOf(shape, u"PinY");
        for (const auto& [name, shift] : {std::pair{u"BeginX", dx}, std::pair{u"EndX", dx},
                                          std::pair{u"BeginY", dy}, std::pair{u"EndY", dy}}) {
            Cell& cell = *findCell(shape, name);
            setNumber(shape, cell, evaluate(shape, cell) + shift);
        }
    } else {
        setNumber(shape, *findCell(shape, u"PinX"), x);
        setNumber(shape, *findCell(shape, u"PinY"), y);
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
    setNumber(shape, *findCell(shape, u"PinX"), (x1 + x2) / 2);
    setNumber(shape, *findCell(shape, u"PinY"), (y1 + y2) / 2);
    setNumber(shape, *findCell(shape, u"Width"), std::abs(x2 - x1));
    setNumber(shape, *findCell(shape, u"Height"), std::abs(y2 - y1));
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
        Refuse(errors::NoSuchStyle,
               QStringLiteral("There is no style named %1; the styles are Normal, None, Thick and Closing line.")
                   .arg(Quoted(style)));
    shape.style1_ = found->name;
    edited(shape);
}

void Application::AssignStyle2(Shape& shape, const QString& style) {
    const Style* found = FindStyle(style);
    if (!found)
        Refuse(errors::NoSuchStyle,
               QStringLiteral("There is no style named %1; the styles are Normal, None, Thick and Closing line.")
                   .arg(Quoted(style)));
    shape.style2_ = found->name;
    edited(shape);
}

// ---- geometry ----

void Application::checkVertexRow(const Shape& shape, int section, int row,
                                 const QString& rowZero) const {
    checkSection(shape, section);
    const int count = static_cast<int>(shape.geometry_.size());
    if (row == 0)
        Refuse(errors::BadRow, QStringLiteral("Row 0 is the component row of section %1 and %2.")
                                   .arg(geometrySection)
                                   .arg(rowZero));
    if (row < 0 || row >= count)
        Refuse(errors::BadRow,
               QStringLiteral("Section %1 of %2 has no row %3; its vertex rows are 1 to %4.")
                   .arg(geometrySection)
                   .arg(shape.name_)
                   .arg(row)
                   .arg(count - 1));
}

void Application::checkSection(const Shape& shape, int section) const {
    if (section != geometrySection)
        Refuse(errors::NoSuchSection,
               QStringLiteral("Section %1 is not one the host offers; the geometry is section %2.")
                   .arg(section)
                   .arg(geometrySection));
    if (shape.geometry_.empty())
        Refuse(errors::NoSuchSection,
               QStringLiteral("%1 has no geometry section.").arg(shape.name_));
}

int Application::InsertSectionRow(Shape& shape, int section, int row, int rowType) {
    checkSection(shape, section);
    if (rowType != lineToRow && rowType != moveToRow)
        Refuse(errors::BadRowType,
               QStringLiteral("Row type %1 cannot be inserted into section %2; use %3 (a line to "
                              "a vertex) or %4 (a move to a vertex).")
                   .arg(rowType)
                   .arg(geometrySection)
                   .arg(lineToRow)
                   .arg(moveToRow));
    const int count = static_cast<int>(shape.geometry_.size());
    if (row < 1 || row > count)
        Refuse(errors::BadRow, QStringLiteral("A row can be inserted at rows 1 to %1 of section "
                                              "%2 of %3, not at row %4.")
                                   .arg(count)
                                   .arg(geometrySection)
                                   .arg(shape.name_)
                                   .arg(row));
    // The new vertex starts where the vertex before it is, so the figure does
    // not jump before its values are written.
    const int from = row > 1 ? row - 1 : (count > 1 ? 1 : 0);
    double x = 0, y = 0;
    if (from > 0) {
        x = evaluate(shape, shape.geometry_[static_cast<std::size_t>(from)].x);
        y = evaluate(shape, shape.geometry_[static_cast<std::size_t>(from)].y);
    }
    renumberReferences(shape, row, +1);
    for (int& listed : shape.rowMentions_)
        if (listed >= row)
            ++listed;
    GeometryRow inserted;
    inserted.type = rowType;
    SetNumber(inserted.x, x);
    SetNumber(inserted.y, y);
    shape.geometry_.insert(shape.geometry_.begin() + row, std::move(inserted));
    nameRows(shape, static_cast<std::size_t>(row));
    GeometryRow& added = shape.geometry_[static_cast<std::size_t>(row)];
    for (Cell* cell : {&added.x, &added.y}) {
        cell->id = nextCell_++;
        cell->stale = false;
    }
    relinkGeometry(shape);
    edited(shape);
    return row;
}

void Application::DeleteSectionRow(Shape& shape, int section, int row) {
    checkVertexRow(shape, section, row, QStringLiteral("cannot be deleted"));
    renumberReferences(shape, row, -1);
    auto& listed = shape.rowMentions_;
    listed.erase(std::remove(listed.begin(), listed.end(), row), listed.end());
    for (int& r : listed)
        if (r > row)
            --r;
    listMentioning(shape);
    GeometryRow& gone = shape.geometry_[static_cast<std::size_t>(row)];
    for (Cell* cell : {&gone.x, &gone.y}) {
        unlink(*cell);
        invalidate(*cell);
        cellsById_.remove(cell->id);
    }
    shape.geometry_.erase(shape.geometry_.begin() + row);
    nameRows(shape, static_cast<std::size_t>(row));
    relinkGeometry(shape);
    edited(shape);
}

// After rows of target came or went: its cells are where they are now, and
// every formula that names a geometry cell names the cell its text says.
void Application::relinkGeometry(Shape& target) {
    locate(target);
    std::vector<Shape*> shapes;
    if (target.page_)
        shapes.assign(target.page_->mentioning_.begin(), target.page_->mentioning_.end());
    if (std::find(shapes.begin(), shapes.end(), &target) == shapes.end())
        shapes.push_back(&target);
    for (Shape* shape : shapes) {
        const auto relink = [&](Cell& cell) {
            if (cell.mentionsGeometry) {
                link(*shape, cell);
                invalidate(cell);
            }
        };
        for (Cell& cell : shape->cells_)
            relink(cell);
        for (int r : shape->rowMentions_) {
            relink(shape->geometry_[static_cast<std::size_t>(r)].x);
            relink(shape->geometry_[static_cast<std::size_t>(r)].y);
        }
    }
}

// Keeps references to geometry rows on their rows when rows come and go: a
// reference to a row after the change point moves with it, and a reference to
// a deleted row becomes that row's last value.
void Application::renumberReferences(Shape& target, int row, int delta) {
    // Only the shapes whose formulas name geometry cells, in the order they were made.
    std::vector<Shape*> shapes;
    if (target.page_)
        shapes.assign(target.page_->mentioning_.begin(), target.page_->mentioning_.end());
    std::sort(shapes.begin(), shapes.end(),
              [](const Shape* a, const Shape* b) { return a->handle() < b->handle(); });
    if (std::find(shapes.begin(), shapes.end(), &target) == shapes.end())
        shapes.push_back(&target);
    for (Shape* shape : shapes) {
        const auto rewrite = [&](Cell& cell) {
            if (!cell.expr || !cell.mentionsGeometry)
                return;
            Expr changed = formula::ReplaceReferences(cell.expr, [&](const Node& ref) -> Expr {
                const bool toTarget =
                    ref.shape.isEmpty() ? shape == &target : Same(ref.shape, target.name_);
                const GeometryCellName name = ParseGeometryName(ref.cell);
                if (!toTarget || !name.valid || name.row < row)
                    return nullptr;
                if (delta < 0 && name.row == row) {
                    if (name.row >= static_cast<int>(target.geometry_.size()))
                        return nullptr;
                    GeometryRow& gone = target.geometry_[static_cast<std::size_t>(row)];
                    return formula::MakeNumber(
                        evaluate(target, name.column == 0 ? gone.x : gone.y));
                }
                auto moved = std::make_shared<Node>(ref);
                moved->cell = GeometryName(name.row + delta, name.column);
                return moved;
            });
            if (changed != cell.expr) {
                cell.formula = formula::Print(*changed);
                setExpr(*shape, cell, changed);
            }
        };
        if (shape->cellMentions_ > 0)
            for (Cell& cell : shape->cells_)
                rewrite(cell);
        // A copy: a row whose reference became a number leaves the list.
        const std::vector<int> rows = shape->rowMentions_;
        for (int r : rows) {
            rewrite(shape->geometry_[static_cast<std::size_t>(r)].x);
            rewrite(shape->geometry_[static_cast<std::size_t>(r)].y);
        }
    }
}

// ---- cells ----

Cell* Application::findCell(Shape& shape, QStringView name) const {
    for (Cell& cell : shape.cells_)
        if (Same(cell.name, name))
            return &cell;
    const GeometryCellName geometry = ParseGeometryName(name);
    if (geometry.valid && geometry.row >= 1 &&
        geometry.row < static_cast<int>(shape.geometry_.size())) {
        GeometryRow& row = shape.geometry_[static_cast<std::size_t>(geometry.row)];
        return geometry.column == 0 ? &row.x : &row.y;
    }
    return nullptr;
}

Cell& Application::cellNamed(Shape& shape, const QString& name) const {
    Cell* cell = findCell(shape, name);
    if (!cell)
        Refuse(errors::NoSuchCell,
               QStringLiteral("%1 has no cell named %2.").arg(shape.name_, Quoted(name)));
    return *cell;
}

Cell& Application::cellAt(Shape& shape, int section, int row, int column) const {
    checkVertexRow(shape, section, row, QStringLiteral("holds no vertex"));
    if (column != 0 && column != 1)
        Refuse(errors::BadColumn, QStringLiteral("A vertex row has column 0 (x) and column 1 (y), "
                                                 "no column %1.")
                                      .arg(column));
    GeometryRow& r = shape.geometry_[static_cast<std::size_t>(row)];
    return column == 0 ? r.x : r.y;
}

bool Application::HasCell(const Shape& shape, const QString& cell) const {
    return findCell(const_cast<Shape&>(shape), cell) != nullptr;
}

formula::Expr Application::readFormula(const QString& text) const {
    formula::Reading reading = formula::Read(text);
    if (!reading.expr)
        Refuse(
            errors::BadFormula,
            QStringLiteral("The formula %1 cannot be read: %2.").arg(Quoted(text), reading.error));
    return reading.expr;
}

void Application::assignFormula(Shape& shape, Cell& cell, const QString& text) {
    if (cell.computed)
        Refuse(errors::ComputedCell,
               QStringLiteral("%1 of %2 follows from the line's end points; write BeginX, BeginY, "
                              "EndX or EndY, or set its value.")
                   .arg(cell.name, shape.name_));
    const Expr expr = readFormula(text);
    double value = 0;
    try {
        value = computeAs(shape, cell, *expr);
    } catch (const formula::EvaluationError& error) {
        Refuse(errors::BadFormula, QStringLiteral("The formula %1 cannot be computed: %2.")
                                       .arg(Quoted(text), error.text()));
    }
    cell.formula = text;
    setExpr(shape, cell, expr);
    holdValue(cell, value);
}

Application::CellRef Application::target(Shape& shape, const Node& reference) const {
    Shape* owner = &shape;
    if (!reference.shape.isEmpty())
        owner =
            shape.page_ ? shape.page_->byName_.value(reference.shape.toLower(), nullptr) : nullptr;
    return {owner, owner ? findCell(*owner, reference.cell) : nullptr};
}

void Application::collectReferences(Shape& shape, const Node& node,
                                    std::vector<CellRef>& into) const {
    if (node.kind == Node::Kind::Reference) {
        const CellRef ref = target(shape, node);
        if (ref.cell)
            into.push_back(ref);
        return;
    }
    // The reader keeps trees low (formula::maxDepth), so this recursion is shallow.
    for (const Expr& operand : node.operands)
        collectReferences(shape, *operand, into);
}

double Application::cachedValue(Shape& shape, const Node& reference) const {
    const CellRef ref = target(shape, reference);
    if (!ref.shape)
        throw formula::EvaluationError(
            QStringLiteral("there is no shape named %1").arg(Quoted(reference.shape)));
    if (!ref.cell)
        throw formula::EvaluationError(QStringLiteral("%1 has no cell named %2")
                                           .arg(ref.shape->name_, Quoted(reference.cell)));
    return ref.cell->value;
}

namespace {

// A formula that only names a cell ("Sheet.7!Angle"): a link, which may come
// back on itself, so that two shapes turn together.
bool IsLink(const Cell& cell) {
    return cell.expr && cell.expr->kind == Node::Kind::Reference;
}

} // namespace

// A cell's value is kept until a cell its formula names changes, which makes
// it and everything that follows from it stale. A stale cell is computed again
// when read, once the stale cells it names are: depth first, on a stack of its
// own rather than the program's, so that neither long chains nor many paths to
// one cell cost more than one computation per stale cell. The cells of a cycle
// of links keep the value they hold.
void Application::refresh(Shape& shape, Cell& cell) {
    if (!cell.stale || cell.evaluating)
        return;
    struct Frame {
        Shape* shape;
        Cell* cell;
        std::size_t next = 0;
        bool onCycle = false;
    };
    std::vector<Frame> stack;
    const auto push = [&](Shape& s, Cell& c) {
        c.evaluating = true;
        stack.push_back({&s, &c});
    };
    push(shape, cell);
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next < top.cell->precedents.size()) {
            const CellRef need = cellsById_.value(top.cell->precedents[top.next++]);
            if (!need.cell)
                continue;
            if (need.cell->evaluating) {
                for (std::size_t i = stack.size(); i-- > 0;) {
                    stack[i].onCycle = true;
                    if (stack[i].cell == need.cell)
                        break;
                }
            } else if (need.cell->stale) {
                push(*need.shape, *need.cell);
            }
            continue;
        }
        Shape& s = *top.shape;
        Cell& c = *top.cell;
        const bool onCycle = top.onCycle;
        stack.pop_back();
        c.evaluating = false;
        c.stale = false;
        if (!c.expr || onCycle)
            continue;
        ++evaluations_;
        try {
            c.value = formula::Evaluate(
                *c.expr, [&](const Node& reference) { return cachedValue(s, reference); });
        } catch (const formula::EvaluationError&) {
            // The cell keeps its last value until its formula can be computed again.
        }
    }
}

// A cycle through cell would run from one of the cells the formula names, on
// through the cells that follow from cell, back to it. Only the cells that
// follow from cell are looked at.
bool Application::closesCycle(const Cell& cell, const Node& expr,
                              const std::vector<CellRef>& needs) const {
    QSet<quint32> following;
    std::vector<const Cell*> queue{&cell};
    while (!queue.empty()) {
        const Cell* c = queue.back();
        queue.pop_back();
        for (quint32 dependent : c->dependents)
            if (!following.contains(dependent)) {
                following.insert(dependent);
                if (const Cell* next = cellsById_.value(dependent).cell)
                    queue.push_back(next);
            }
    }
    const Cell* back = nullptr;
    for (const CellRef& need : needs) {
        if (need.cell == &cell)
            return true;
        if (following.contains(need.cell->id))
            back = need.cell;
    }
    if (!back)
        return false;
    if (expr.kind != Node::Kind::Reference)
        return true;
    // A link back: every cell on the way from cell to it must be a link too.
    QSet<quint32> seen{back->id};
    queue = {back};
    while (!queue.empty()) {
        const Cell* c = queue.back();
        queue.pop_back();
        if (!IsLink(*c))
            return true;
        for (quint32 precedent : c->precedents)
            if (following.contains(precedent) && !seen.contains(precedent)) {
                seen.insert(precedent);
                queue.push_back(cellsById_.value(precedent).cell);
            }
    }
    return false;
}

double Application::computeAs(Shape& shape, Cell& cell, const Node& expr) {
    std::vector<CellRef> needs;
    collectReferences(shape, expr, needs);
    if (closesCycle(cell, expr, needs))
        throw formula::EvaluationError(
            QStringLiteral("it depends on %1 itself, through the cells it names").arg(cell.name));
    {
        Evaluating guard(cell);
        for (const CellRef& need : needs)
            refresh(*need.shape, *need.cell);
    }
    ++evaluations_;
    return formula::Evaluate(expr,
                             [&](const Node& reference) { return cachedValue(shape, reference); });
}

void Application::enroll(Shape& shape) {
    const auto number = [&](Cell& cell) {
        cell.id = nextCell_++;
        cell.precedents.clear();
        cell.dependents.clear();
        cell.stale = true;
        cellsById_.insert(cell.id, {&shape, &cell});
    };
    for (Cell& cell : shape.cells_)
        number(cell);
    for (std::size_t row = 1; row < shape.geometry_.size(); ++row) {
        number(shape.geometry_[row].x);
        number(shape.geometry_[row].y);
    }
    for (Cell& cell : shape.cells_)
        link(shape, cell);
    for (std::size_t row = 1; row < shape.geometry_.size(); ++row) {
        link(shape, shape.geometry_[row].x);
        link(shape, shape.geometry_[row].y);
    }
}

void Application::locate(Shape& shape) {
    for (std::size_t row = 1; row < shape.geometry_.size(); ++row)
        for (Cell* cell : {&shape.geometry_[row].x, &shape.geometry_[row].y})
            if (cell->id != 0)
                cellsById_.insert(cell->id, {&shape, cell});
}

void Application::unlink(Cell& cell) {
    for (quint32 precedent : cell.precedents)
        if (Cell* named = cellsById_.value(precedent).cell) {
            auto& list = named->dependents;
            list.erase(std::remove(list.begin(), list.end(), cell.id), list.end());
        }
    cell.precedents.clear();
}

void Application::link(Shape& shape, Cell& cell) {
    if (cell.id == 0)
        return; // not in the graph: the component row
    unlink(cell);
    std::vector<CellRef> needs;
    if (cell.expr)
        collectReferences(shape, *cell.expr, needs);
    for (const CellRef& need : needs) {
        if (need.cell->id == 0 || std::find(cell.precedents.begin(), cell.precedents.end(),
                                            need.cell->id) != cell.precedents.end())
            continue;
        cell.precedents.push_back(need.cell->id);
        need.cell->dependents.push_back(cell.id);
    }
}

void Application::invalidate(Cell& cell) {
    cell.stale = true;
    std::vector<const Cell*> queue{&cell};
    while (!queue.empty()) {
        const Cell* c = queue.back();
        queue.pop_back();
        for (quint32 dependent : c->dependents) {
            Cell* next = cellsById_.value(dependent).cell;
            // A stale cell's dependents are stale already.
            if (next && !next->stale) {
                next->stale = true;
                queue.push_back(next);
            }
        }
    }
}

void Application::holdValue(Cell& cell, double value) {
    invalidate(cell);
    cell.value = value;
    cell.stale = false;
}

void Application::SetFormula(Shape& shape, const QString& cell, const QString& formula) {
    assignFormula(shape, cellNamed(shape, cell), formula);
    edited(shape);
}

double Application::GetValue(Shape& shape, const QString& cell) {
    return evaluate(shape, cellNamed(shape, cell));
}

void Application::SetValue(Shape& shape, const QString& cell, double value) {
    CheckFinite(value);
    changeValue(shape, cellNamed(shape, cell), value);
    edited(shape);
}

void Application::SetFormulaAt(Shape& shape, int section, int row, int column,
                               const QString& formula) {
    assignFormula(shape, cellAt(shape, section, row, column), formula);
    edited(shape);
}

double Application::GetValueAt(Shape& shape, int section, int row, int column) {
    return evaluate(shape, cellAt(shape, section, row, column));
}

void Application::SetValueAt(Shape& shape, int section, int row, int column, double value) {
    CheckFinite(value);
    changeValue(shape, cellAt(shape, section, row, column), value);
    edited(shape);
}

double Application::ValueOf(Shape& shape, QStringView cell) {
    Cell* found = findCell(shape, cell);
    return found ? evaluate(shape, *found) : 0;
}

void Application::save(Shape& shape, Cell& cell) {
    if (journal_)
        journal_->push_back({&shape, &cell, cell.formula, cell.expr, cell.value});
}

// A value change leaves every cell as it was when any part of it is refused:
// a value that is not a finite number, a line whose length, middle or
// direction cannot be computed any more, or too many cells.
void Application::changeValue(Shape& shape, Cell& cell, double value) {
    std::vector<Saved> journal;
    journal_ = &journal;
    stores_ = 0;
    try {
        storeValue(shape, cell, value, 0);
        QSet<Shape*> lines;
        for (const Saved& saved : journal)
            if (saved.shape->kind_ == ShapeKind::Line)
                lines.insert(saved.shape);
        for (Shape* line : lines)
            for (Cell& computed : line->cells_)
                if (computed.computed) {
                    try {
                        computeAs(*line, computed, *computed.expr);
                    } catch (const formula::EvaluationError& error) {
                        Refuse(errors::BadValue,
                               QStringLiteral("%1 of %2 would be out of range (%3); the value %4 "
                                              "is not set.")
                                   .arg(computed.name, line->name_, error.text())
                                   .arg(value));
                    }
                }
    } catch (...) {
        journal_ = nullptr;
        for (auto it = journal.rbegin(); it != journal.rend(); ++it) {
            it->cell->formula = it->formula;
            setExpr(*it->shape, *it->cell, it->expr);
            it->cell->value = it->value;
        }
        throw;
    }
    journal_ = nullptr;
}

// A value set on a cell whose formula only names another cell goes on to that
// cell, and from there on while formulas only name cells, so that a shape
// whose angle follows another turns that other one. The chain ends at a cell
// with a formula of its own, which takes the value as its new formula, or
// where it comes back on itself, where every cell of the cycle keeps its
// formula and takes the value.
void Application::storeValue(Shape& shape, Cell& cell, double value, int depth) {
    CheckFinite(value);
    if (++stores_ > maxStores)
        Refuse(errors::BadValue,
               QStringLiteral("The value would pass on to more than %1 cells.").arg(maxStores));
    if (depth > maxChain)
        return; // a chain of lines whose ends follow other lines' middles: stop here
    std::vector<std::pair<Shape*, Cell*>> chain{{&shape, &cell}};
    QSet<const Cell*> seen{&cell};
    while (!chain.back().second->computed &&
           chain.back().second->expr->kind == Node::Kind::Reference) {
        Shape& from = *chain.back().first;
        const Node& reference = *chain.back().second->expr;
        Shape* target = &from;
        if (!reference.shape.isEmpty())
            target = from.page_ ? from.page_->byName_.value(reference.shape.toLower(), nullptr)
                                : nullptr;
        Cell* next = target ? findCell(*target, reference.cell) : nullptr;
        if (!next || seen.contains(next))
            break;
        seen.insert(next);
        chain.emplace_back(target, next);
    }
    auto [lastShape, last] = chain.back();
    if (last->computed) {
        moveLine(*lastShape, *last, value, depth);
    } else if (last->expr->kind == Node::Kind::Reference) {
        // A name of a cell that cannot be found: the value stays until it can.
        save(*lastShape, *last);
        holdValue(*last, value);
    } else {
        setNumber(*lastShape, *last, value);
    }
    // The links on the way hold the value too: where they come back in a
    // cycle, that is the value they keep.
    for (auto& [s, c] : chain)
        if (!c->computed && c != last) {
            save(*s, *c);
            holdValue(*c, value);
        }
}

// The cells a line computes from its end points take a value by moving the
// ends: PinX and PinY shift the line, Width stretches it about its middle,
// Angle turns it about its middle.
void Application::moveLine(Shape& shape, Cell& cell, double value, int depth) {
    if (Same(cell.name, u"Width") && value < 0)
        Refuse(errors::BadValue, QStringLiteral("A line cannot be shorter than 0."));
    Cell& bx = *findCell(shape, u"BeginX");
    Cell& by = *findCell(shape, u"BeginY");
    Cell& ex = *findCell(shape, u"EndX");
    Cell& ey = *findCell(shape, u"EndY");
    const Point b{evaluate(shape, bx), evaluate(shape, by)};
    const Point e{evaluate(shape, ex), evaluate(shape, ey)};
    const Point mid{(b.x + e.x) / 2, (b.y + e.y) / 2};
    if (Same(cell.name, u"PinX")) {
        storeValue(shape, bx, b.x + value - mid.x, depth + 1);
        storeValue(shape, ex, e.x + value - mid.x, depth + 1);
        return;
    }
    if (Same(cell.name, u"PinY")) {
        storeValue(shape, by, b.y + value - mid.y, depth + 1);
        storeValue(shape, ey, e.y + value - mid.y, depth + 1);
        return;
    }
    double length = std::hypot(e.x - b.x, e.y - b.y);
    double angle = std::atan2(e.y - b.y, e.x - b.x);
    if (Same(cell.name, u"Width"))
        length = value;
    else
        angle = value;
    const double hx = std::cos(angle) * length / 2, hy = std::sin(angle) * length / 2;
    storeValue(shape, bx, mid.x - hx, depth + 1);
    storeValue(shape, by, mid.y - hy, depth + 1);
    storeValue(shape, ex, mid.x + hx, depth + 1);
    storeValue(shape, ey, mid.y + hy, depth + 1);
}

// ---- where shapes show ----

double Application::PaperPerDrawing(Page& page) {
    const double paper = ValueOf(page.sheet(), u"PageScale");
    const double drawing = ValueOf(page.sheet(), u"DrawingScale");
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
        const Affine placement = Affine::Placement(
            {ValueOf(*s, u"PinX"), ValueOf(*s, u"PinY")},
            {ValueOf(*s, u"LocPinX"), ValueOf(*s, u"LocPinY")}, ValueOf(*s, u"Angle"));
        total = total.then(placement);
    }
    return total;
}

std::vector<Point> Application::PageCorners(Shape& shape) {
    std::vector<Point> corners;
    if (shape.kind_ == ShapeKind::PageSheet)
        return corners;
    if (shape.kind_ == ShapeKind::Line) {
        corners = {{ValueOf(shape, u"BeginX"), ValueOf(shape, u"BeginY")},
                   {ValueOf(shape, u"EndX"), ValueOf(shape, u"EndY")}};
        if (shape.parent_) {
            const Affine toPage = LocalToPage(*shape.parent_);
            for (Point& p : corners)
                p = toPage.map(p);
        }
        return corners;
    }
    const double w = ValueOf(shape, u"Width"), h = ValueOf(shape, u"Height");
    double x0 = 0, y0 = 0;
    if (shape.kind_ == ShapeKind::Group) {
        x0 = ValueOf(shape, u"LocPinX") - w / 2;
        y0 = ValueOf(shape, u"LocPinY") - h / 2;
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
    for (std::size_t row = 1; row < shape.geometry_.size(); ++row) {
        GeometryRow& r = shape.geometry_[row];
        const Point local{evaluate(shape, r.x), evaluate(shape, r.y)};
        path.push_back({row == 1 || r.type == moveToRow, toPage.map(local)});
    }
    return path;
}

QString Application::Text(Shape& shape) {
    if (shape.text_ != TextKind::BearingDistance)
        return QString();
    // A closing line is no call of the deed: it shows its length, not a bearing.
    if (Same(shape.style1_, closingLineStyle))
        return ClosingLineText(ValueOf(shape, u"Width"));
    return BearingDistanceText(ValueOf(shape, u"Angle"), ValueOf(shape, u"Width"));
}

Application::TextPlace Application::TextPlacement(Shape& shape) {
    const Affine toPage = LocalToPage(shape);
    const double w = ValueOf(shape, u"Width"), h = ValueOf(shape, u"Height");
    const bool flipped = ValueOf(shape, u"FlipY") != 0;
    TextPlace place;
    place.direction = std::atan2(toPage.m12, toPage.m11);
    // Left of the direction of travel, or right of it when flipped.
    const double side = flipped ? -1 : 1;
    place.outward = {-std::sin(place.direction) * side, std::cos(place.direction) * side};
    const Point middle = toPage.map({w / 2, h / 2});
    place.anchor = {middle.x + place.outward.x * h / 2, middle.y + place.outward.y * h / 2};
    return place;
}

} // namespace model
