// The documents with their pages and shapes: drawings made, stencils read from
// the stencil folder, which window shows what, shapes made, dropped, drawn and
// styled, objects by handle, and shapes taken off their page and put back.
#include "host/standin/model/Documents.h"

#include "host/standin/model/Model.h"
#include "host/standin/model/ModelParts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace model {

using namespace detail;

namespace {

// The number of a shape named as addShape names shapes, or 0.
int sheetNumber(const QString& name) {
    static const QRegularExpression sheet(QStringLiteral("^Sheet\\.(\\d{1,9})$"));
    const QRegularExpressionMatch match = sheet.match(name);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

Documents::Documents(Parts& parts, QString stencilFolder)
    : parts_(parts), stencilFolder_(std::move(stencilFolder)) {}

Documents::~Documents() = default;

int Documents::issue(Object& object) {
    object.handle_ = nextHandle_++;
    objects_.insert(object.handle_, &object);
    return object.handle_;
}

template <typename T>
T& Documents::lookup(int handle, const QString& error, const char* what) const {
    T* object = dynamic_cast<T*>(objects_.value(handle, nullptr));
    if (!object)
        refuse(error, QStringLiteral("There is no %1 with the handle %2.")
                          .arg(QLatin1String(what))
                          .arg(handle));
    return *object;
}

Window& Documents::windowOf(int handle) const {
    return lookup<Window>(handle, errors::NoSuchWindow, "window");
}

Document& Documents::documentOf(int handle) const {
    return lookup<Document>(handle, errors::NoSuchDocument, "document");
}

Page& Documents::pageOf(int handle) const {
    return lookup<Page>(handle, errors::NoSuchPage, "page");
}

Master& Documents::masterOf(int handle) const {
    return lookup<Master>(handle, errors::NoSuchMaster, "master");
}

Shape& Documents::shapeOf(int handle) const {
    return lookup<Shape>(handle, errors::NoSuchShape, "shape");
}

void Documents::checkRoom(const Page& page) const {
    if (page.shapes_.size() >= static_cast<std::size_t>(shapeLimit_))
        refuse(errors::PageFull, QStringLiteral("%1 holds %2 shapes, as many as a page can.")
                                     .arg(page.name_)
                                     .arg(page.shapes_.size()));
}

std::unique_ptr<Shape> Documents::makeShape(ShapeKind kind) {
    auto shape = std::make_unique<Shape>();
    shape->kind_ = kind;
    shape->style1_ = shape->style2_ = wire::style::normal;
    Shape& s = *shape;
    const auto locks = [&] {
        parts_.cells->addCell(s, wire::cell::lockWidth, QStringLiteral("0"));
        parts_.cells->addCell(s, wire::cell::lockHeight, QStringLiteral("0"));
        parts_.cells->addCell(s, wire::cell::lockRotate, QStringLiteral("0"));
    };
    switch (kind) {
    case ShapeKind::Box:
        parts_.cells->addCell(s, wire::cell::pinX, QStringLiteral("0"));
        parts_.cells->addCell(s, wire::cell::pinY, QStringLiteral("0"));
        parts_.cells->addCell(s, wire::cell::width, QStringLiteral("1"));
        parts_.cells->addCell(s, wire::cell::height, QStringLiteral("1"));
        parts_.cells->addCell(s, wire::cell::angle, QStringLiteral("0"));
        parts_.cells->addCell(s, wire::cell::locPinX, QStringLiteral("Width*0.5"));
        parts_.cells->addCell(s, wire::cell::locPinY, QStringLiteral("Height*0.5"));
        locks();
        s.geometry_.resize(1);
        parts_.geometry->addRow(s, moveToRow, QStringLiteral("Width*0"),
                                QStringLiteral("Height*0"));
        parts_.geometry->addRow(s, lineToRow, QStringLiteral("Width*1"),
                                QStringLiteral("Height*0"));
        parts_.geometry->addRow(s, lineToRow, QStringLiteral("Width*1"),
                                QStringLiteral("Height*1"));
        parts_.geometry->addRow(s, lineToRow, QStringLiteral("Width*0"),
                                QStringLiteral("Height*1"));
        parts_.geometry->addRow(s, lineToRow, QStringLiteral("Geometry1.X1"),
                                QStringLiteral("Geometry1.Y1"));
        break;
    case ShapeKind::Line:
        parts_.cells->addCell(s, wire::cell::beginX, QStringLiteral("0"));
        parts_.cells->addCell(s, wire::cell::beginY, QStringLiteral("0"));
        parts_.cells->addCell(s, wire::cell::endX, QStringLiteral("1"));
        parts_.cells->addCell(s, wire::cell::endY, QStringLiteral("0"));
        parts_.cells->addCell(s, wire::cell::pinX, QStringLiteral("(BeginX+EndX)/2"), true);
        parts_.cells->addCell(s, wire::cell::pinY, QStringLiteral("(BeginY+EndY)/2"), true);
        parts_.cells->addCell(
            s, wire::cell::width,
            QStringLiteral("SQRT((EndX-BeginX)*(EndX-BeginX)+(EndY-BeginY)*(EndY-BeginY))"), true);
        parts_.cells->addCell(s, wire::cell::height, QStringLiteral("0.25"));
        parts_.cells->addCell(s, wire::cell::angle,
                              QStringLiteral("ATAN2(EndY-BeginY,EndX-BeginX)"), true);
        parts_.cells->addCell(s, wire::cell::locPinX, QStringLiteral("Width*0.5"));
        parts_.cells->addCell(s, wire::cell::locPinY, QStringLiteral("Height*0.5"));
        parts_.cells->addCell(s, wire::cell::flipY, QStringLiteral("False"));
        locks();
        s.geometry_.resize(1);
        parts_.geometry->addRow(s, moveToRow, QStringLiteral("0"), QStringLiteral("Height*0.5"));
        parts_.geometry->addRow(s, lineToRow, wire::cell::width, QStringLiteral("Height*0.5"));
        break;
    case ShapeKind::Group:
        parts_.cells->addCell(s, wire::cell::pinX, QStringLiteral("0"));
        parts_.cells->addCell(s, wire::cell::pinY, QStringLiteral("0"));
        parts_.cells->addCell(s, wire::cell::width, QStringLiteral("0"));
        parts_.cells->addCell(s, wire::cell::height, QStringLiteral("0"));
        parts_.cells->addCell(s, wire::cell::angle, QStringLiteral("0"));
        parts_.cells->addCell(s, wire::cell::locPinX, QStringLiteral("0"));
        parts_.cells->addCell(s, wire::cell::locPinY, QStringLiteral("0"));
        locks();
        break;
    case ShapeKind::PageSheet:
        // newDrawing writes them for its drawing scale.
        parts_.cells->addCell(s, wire::cell::pageWidth, QStringLiteral("0"));
        parts_.cells->addCell(s, wire::cell::pageHeight, QStringLiteral("0"));
        parts_.cells->addCell(s, wire::cell::pageScale, QStringLiteral("0"));
        parts_.cells->addCell(s, wire::cell::drawingScale, QStringLiteral("0"));
        s.style1_ = s.style2_ = wire::style::none;
        break;
    }
    parts_.geometry->nameRows(s);
    parts_.cells->indexMentions(s);
    return shape;
}

Shape& Documents::addShape(Page& page, std::unique_ptr<Shape> shape) {
    checkRoom(page);
    shape->name_ = QStringLiteral("Sheet.%1").arg(page.nextSheet_++);
    shape->page_ = &page;
    issue(*shape);
    parts_.cells->enroll(*shape);
    page.byName_.insert(shape->name_.toLower(), shape.get());
    page.topLevel_.push_back(shape.get());
    parts_.cells->listMentioning(*shape);
    page.shapes_.push_back(std::move(shape));
    parts_.history->noteAdded(*page.shapes_.back());
    return *page.shapes_.back();
}

Shape& Documents::drop(Page& page, Master& master, double x, double y) {
    checkFinite(x);
    checkFinite(y);
    // Room to compute a middle of the shape's points around it.
    if (!std::isfinite(2 * x) || !std::isfinite(2 * y))
        refuse(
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
        const double dx = x - parts_.cells->valueOf(shape, wire::cell::pinX);
        const double dy = y - parts_.cells->valueOf(shape, wire::cell::pinY);
        for (const auto& [name, shift] :
             {std::pair{wire::cell::beginX, dx}, std::pair{wire::cell::endX, dx},
              std::pair{wire::cell::beginY, dy}, std::pair{wire::cell::endY, dy}}) {
            Cell& cell = *parts_.cells->findCell(shape, name);
            parts_.cells->setNumber(shape, cell, parts_.cells->evaluate(shape, cell) + shift);
        }
    } else {
        parts_.cells->setNumber(shape, *parts_.cells->findCell(shape, wire::cell::pinX), x);
        parts_.cells->setNumber(shape, *parts_.cells->findCell(shape, wire::cell::pinY), y);
    }
    edited(page.document_);
    return shape;
}

Shape& Documents::drawRectangle(Page& page, double x1, double y1, double x2, double y2) {
    for (double v : {x1, y1, x2, y2})
        checkFinite(v);
    for (double v : {(x1 + x2) / 2, (y1 + y2) / 2, x2 - x1, y2 - y1})
        checkFinite(v);
    Shape& shape = addShape(page, makeShape(ShapeKind::Box));
    parts_.cells->setNumber(shape, *parts_.cells->findCell(shape, wire::cell::pinX), (x1 + x2) / 2);
    parts_.cells->setNumber(shape, *parts_.cells->findCell(shape, wire::cell::pinY), (y1 + y2) / 2);
    parts_.cells->setNumber(shape, *parts_.cells->findCell(shape, wire::cell::width),
                            std::abs(x2 - x1));
    parts_.cells->setNumber(shape, *parts_.cells->findCell(shape, wire::cell::height),
                            std::abs(y2 - y1));
    edited(page.document_);
    return shape;
}

Shape& Documents::shapesItem(const Page& page, const QString& name) const {
    Shape* shape = page.byName_.value(name.toLower(), nullptr);
    if (!shape)
        refuse(errors::NoSuchShape,
               QStringLiteral("There is no shape named %1 on %2.").arg(quoted(name), page.name_));
    return *shape;
}

const Style& Documents::styleNamed(const QString& style) const {
    const Style* found = findStyle(style);
    if (!found)
        refuse(
            errors::NoSuchStyle,
            QStringLiteral(
                "There is no style named %1; the styles are Normal, None, Thick, Closing line and "
                "Tie line.")
                .arg(quoted(style)));
    return *found;
}

void Documents::assignStyle1(Shape& shape, const QString& style) {
    const Style& found = styleNamed(style);
    parts_.history->note(shape);
    shape.style1_ = found.name;
    edited(shape);
}

void Documents::assignStyle2(Shape& shape, const QString& style) {
    const Style& found = styleNamed(style);
    parts_.history->note(shape);
    shape.style2_ = found.name;
    edited(shape);
}

void Documents::setText(Shape& shape, const QString& text) {
    if (shape.text_ != TextKind::Own)
        refuse(errors::BadValue,
               QStringLiteral("%1 shows no text of its own.").arg(quoted(shape.name_)));
    if (text.size() > maxOwnText)
        refuse(errors::BadValue,
               QStringLiteral("A shape's text is at most %1 characters.").arg(maxOwnText));
    parts_.history->note(shape);
    shape.ownText_ = text;
    edited(shape);
}

Window& Documents::addWindow(int type, Document& document, Page* page) {
    auto window = std::make_unique<Window>();
    window->type_ = type;
    window->document_ = &document;
    window->page_ = page;
    issue(*window);
    windows_.push_back(std::move(window));
    return *windows_.back();
}

Document& Documents::newDrawing() {
    // A new drawing starts as it is: nothing of it to undo.
    const bool wasUnrecorded = parts_.history->setUnrecorded(true);
    auto document = std::make_unique<Document>();
    document->kind_ = Document::Kind::Drawing;
    document->name_ = QStringLiteral("Drawing%1").arg(nextDrawing_++);
    issue(*document);

    auto page = std::make_unique<Page>();
    page->name_ = QStringLiteral("Page-1");
    page->document_ = document.get();
    issue(*page);
    page->sheet_ = makeShape(ShapeKind::PageSheet);
    page->sheet_->name_ = wire::pageSheet;
    page->sheet_->page_ = page.get();
    issue(*page->sheet_);
    parts_.cells->enroll(*page->sheet_);
    page->byName_.insert(page->sheet_->name_.toLower(), page->sheet_.get());
    // The paper stays the same; what it shows of the drawing follows the scale.
    Shape& sheet = *page->sheet_;
    parts_.cells->setNumber(sheet, *parts_.cells->findCell(sheet, wire::cell::pageScale),
                            pageScale_);
    parts_.cells->setNumber(sheet, *parts_.cells->findCell(sheet, wire::cell::drawingScale),
                            drawingScale_);
    parts_.cells->setNumber(sheet, *parts_.cells->findCell(sheet, wire::cell::pageWidth),
                            paperWidth * drawingScale_ / pageScale_);
    parts_.cells->setNumber(sheet, *parts_.cells->findCell(sheet, wire::cell::pageHeight),
                            paperHeight * drawingScale_ / pageScale_);
    parts_.history->setUnrecorded(wasUnrecorded);

    Page& shown = *page;
    document->pages_.push_back(std::move(page));
    documents_.push_back(std::move(document));
    activate(addWindow(drawingWindowType, *documents_.back(), &shown));
    return *documents_.back();
}

void Documents::setDrawingScale(double pageScale, double drawingScale) {
    checkFinite(pageScale);
    checkFinite(drawingScale);
    if (pageScale <= 0 || drawingScale <= 0)
        refuse(errors::BadValue, QStringLiteral("A drawing scale needs a paper length and a "
                                                "drawing length greater than 0."));
    const double pagePerPaper = drawingScale / pageScale;
    if (!std::isfinite(paperWidth * pagePerPaper) || paperHeight * pagePerPaper <= 0)
        refuse(errors::BadValue,
               QStringLiteral("The drawing scale %1 : %2 gives a page that cannot be measured.")
                   .arg(pageScale)
                   .arg(drawingScale));
    pageScale_ = pageScale;
    drawingScale_ = drawingScale;
}

void Documents::activate(Window& window) {
    active_ = &window;
    if (window.type_ == drawingWindowType)
        lastDrawingWindow_ = &window;
    parts_.changed();
}

Page* Documents::shownPage() const {
    Window* window = shownDrawingWindow();
    return window ? window->page_ : nullptr;
}

Window* Documents::shownDrawingWindow() const {
    if (active_ && active_->type_ == drawingWindowType)
        return active_;
    return lastDrawingWindow_;
}

bool Documents::setScreenUpdating(bool on) {
    if (on == screenUpdating_)
        return false;
    screenUpdating_ = on;
    return true;
}

void Documents::edited(const Shape& shape) {
    edited(shape.page_ ? shape.page_->document_ : nullptr);
}

void Documents::edited(Document* /*document*/) {
    // What changed is recorded as it changed; outside a step it is a step now.
    parts_.history->closeLooseStep();
    parts_.changed();
}

Document& Documents::documentsItem(const QString& name) const {
    for (const auto& document : documents_)
        if (sameName(document->name_, name))
            return *document;
    refuse(errors::NoSuchDocument,
           QStringLiteral("No open document is named %1.").arg(quoted(name)));
}

Document& Documents::openEx(const QString& fileName) {
    if (fileName.isEmpty() || fileName.contains(u'/') || fileName.contains(u'\\') ||
        fileName.contains(QLatin1String("..")) || fileName.contains(QChar(0)) ||
        fileName == QLatin1String("."))
        refuse(errors::BadFileName,
               QStringLiteral("%1 is not a bare file name; give a stencil's file name without a "
                              "folder.")
                   .arg(quoted(fileName)));
    for (const auto& document : documents_)
        if (document->kind_ == Document::Kind::Stencil && sameName(document->name_, fileName))
            return *document;

    const QString path = stencilPath(fileName);
    if (path.isEmpty())
        refuse(errors::NoSuchDocument, QStringLiteral("There is no stencil %1 in the stencil "
                                                      "folder %2.")
                                           .arg(quoted(fileName), stencilFolder_));
    Document& stencil = loadStencil(path, QFileInfo(path).fileName());
    addWindow(stencilWindowType, stencil, nullptr);
    parts_.changed();
    return stencil;
}

// Only a regular file that lies inside the stencil folder once links are
// resolved is a stencil: a link out of the folder, a pipe or a device is not
// there. The name is matched exactly first, then without regard to case.
QString Documents::stencilPath(const QString& fileName) const {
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
        if (sameName(entry, fileName) && !(found = inside(entry)).isEmpty())
            return found;
    return QString();
}

Document& Documents::loadStencil(const QString& path, const QString& name) {
    // Opened without blocking and checked on the open file, so that what the
    // name came to mean after the check cannot make the host wait.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat status = {};
    if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        refuse(errors::NoSuchDocument,
               QStringLiteral("There is no stencil %1 in the stencil folder %2.")
                   .arg(quoted(name), stencilFolder_));
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        refuse(errors::NoSuchDocument, QStringLiteral("The stencil %1 cannot be read: %2.")
                                           .arg(quoted(name), file.errorString()));
    }
    const QByteArray data = file.read(maxStencilBytes + 1);
    if (data.size() > maxStencilBytes)
        refuse(errors::BadStencil,
               QStringLiteral("%1 is larger than a stencil can be.").arg(quoted(name)));
    const StencilDef definition = readStencil(data);

    auto document = std::make_unique<Document>();
    document->kind_ = Document::Kind::Stencil;
    document->name_ = name;
    for (const MasterDef& def : definition.masters) {
        const auto bad = [&](const QString& what) {
            refuse(errors::BadStencil,
                   QStringLiteral("%1, master %2: %3").arg(name, quoted(def.name), what));
        };
        auto shape = makeShape(def.kind);
        shape->name_ = def.name;
        shape->text_ = def.text;
        shape->layer_ = def.layer;
        for (const QString* style : {&def.style1, &def.style2}) {
            if (style->isEmpty())
                continue;
            const Style* found = findStyle(*style);
            if (!found)
                bad(QStringLiteral("there is no style named %1").arg(quoted(*style)));
            (style == &def.style1 ? shape->style1_ : shape->style2_) = found->name;
        }
        for (const auto& [cellName, text] : def.cells) {
            Cell* cell = parts_.cells->findCell(*shape, cellName);
            if (!cell) {
                parts_.cells->addCell(*shape, cellName, QStringLiteral("0"));
                cell = &shape->cells_.back();
            }
            cell->formula = text;
            cell->expr = formula::read(text).expr;
        }
        if (!def.geometry.empty()) {
            shape->geometry_.resize(1);
            for (const MasterRowDef& row : def.geometry)
                parts_.geometry->addRow(*shape, row.type, row.x, row.y);
            parts_.geometry->nameRows(*shape);
        }
        parts_.cells->indexMentions(*shape);
        parts_.cells->enroll(*shape);
        parts_.cells->computeMaster(*shape, bad);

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

Master& Documents::mastersItem(const Document& document, const QString& name) const {
    for (const auto& master : document.masters_)
        if (sameName(master->name_, name))
            return *master;
    refuse(errors::NoSuchMaster,
           QStringLiteral("%1 has no master named %2.").arg(document.name_, quoted(name)));
}

void Documents::takeOut(Page& page, const std::vector<Shape*>& shapes, bool fromTopLevel,
                        std::vector<std::unique_ptr<Shape>>& owned,
                        std::vector<std::size_t>& places, std::vector<Shape*>& outside) {
    const QSet<const Shape*> leaving(shapes.begin(), shapes.end());
    const std::size_t count = shapes.size();
    const auto eachCell = [](Shape& shape, auto&& f) {
        for (Cell& cell : shape.cells_)
            f(cell);
        for (std::size_t row = 1; row < shape.geometry_.size(); ++row)
            for (Cell* cell : rowCells(shape.geometry_[row]))
                f(*cell);
    };
    // The cells of other shapes that name these keep the values they have now.
    outside.clear();
    QSet<const Shape*> seen;
    for (Shape* shape : shapes)
        eachCell(*shape, [&](Cell& cell) {
            for (quint32 dependent : cell.dependents) {
                const CellGraph::CellRef ref = parts_.cells->cellById(dependent);
                if (!ref.cell || leaving.contains(ref.shape))
                    continue;
                parts_.cells->refresh(*ref.shape, *ref.cell);
                if (!seen.contains(ref.shape)) {
                    seen.insert(ref.shape);
                    outside.push_back(ref.shape);
                }
            }
        });
    for (Shape* shape : shapes) {
        eachCell(*shape, [&](Cell& cell) {
            parts_.cells->refresh(*shape, cell);
            parts_.cells->unlink(cell);
            parts_.cells->forgetId(cell);
            cell.dependents.clear();
        });
        page.byName_.remove(shape->name_.toLower());
        objects_.remove(shape->handle_);
        page.mentioning_.remove(shape);
    }
    parts_.selection->unselect(leaving);
    if (fromTopLevel) {
        for (Shape* shape : shapes) {
            auto& top = page.topLevel_;
            const auto at = std::find(top.rbegin(), top.rend(), shape);
            if (at != top.rend())
                top.erase(std::next(at).base());
            const int number = sheetNumber(shape->name_);
            if (number > 0 && page.nextSheet_ == number + 1)
                page.nextSheet_ = number;
        }
    }
    // Off the list of the page's shapes, in one pass (or from its end, where
    // the shapes of the last command are).
    owned.clear();
    places.clear();
    auto& all = page.shapes_;
    std::size_t first = all.size();
    std::size_t found = 0;
    while (first > 0 && found < count && leaving.contains(all[first - 1].get())) {
        --first;
        ++found;
    }
    if (found < count)
        first = 0;
    std::size_t kept = first;
    for (std::size_t i = first; i < all.size(); ++i) {
        if (leaving.contains(all[i].get())) {
            places.push_back(i);
            owned.push_back(std::move(all[i]));
        } else {
            all[kept++] = std::move(all[i]);
        }
    }
    all.resize(kept);
    for (Shape* shape : outside)
        parts_.cells->relinkAll(*shape);
}

void Documents::putBack(Page& page, std::vector<std::unique_ptr<Shape>>& owned,
                        const std::vector<std::size_t>& places, bool toTopLevel,
                        const std::vector<Shape*>& outside) {
    // Back in their places among the page's shapes, in one pass.
    auto& all = page.shapes_;
    std::vector<Shape*> back;
    back.reserve(owned.size());
    for (const auto& shape : owned)
        back.push_back(shape.get());
    if (!places.empty() && places.front() >= all.size()) {
        for (auto& shape : owned)
            all.push_back(std::move(shape));
    } else {
        std::vector<std::unique_ptr<Shape>> merged;
        merged.reserve(all.size() + owned.size());
        std::size_t from = 0, next = 0;
        while (merged.size() < all.size() + owned.size()) {
            if (next < owned.size() && places[next] == merged.size())
                merged.push_back(std::move(owned[next++]));
            else if (from < all.size())
                merged.push_back(std::move(all[from++]));
            else
                merged.push_back(std::move(owned[next++]));
        }
        all = std::move(merged);
    }
    owned.clear();
    for (Shape* shape : back) {
        objects_.insert(shape->handle_, shape);
        page.byName_.insert(shape->name_.toLower(), shape);
        for (Cell& cell : shape->cells_)
            parts_.cells->rememberId(*shape, cell);
        for (std::size_t row = 1; row < shape->geometry_.size(); ++row)
            for (Cell* cell : rowCells(shape->geometry_[row]))
                parts_.cells->rememberId(*shape, *cell);
        parts_.cells->listMentioning(*shape);
        if (toTopLevel) {
            page.topLevel_.push_back(shape);
            const int number = sheetNumber(shape->name_);
            if (number > 0)
                page.nextSheet_ = std::max(page.nextSheet_, number + 1);
        }
    }
    for (Shape* shape : back)
        parts_.cells->relinkAll(*shape);
    for (Shape* shape : outside)
        parts_.cells->relinkAll(*shape);
}

} // namespace model
