// Documents and windows: drawings, stencils read from the stencil folder, and
// which window shows what.
#include "host/standin/model/Model.h"
#include "host/standin/model/ModelParts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace model {

using namespace detail;
using formula::Expr;
using formula::Node;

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
    // A new drawing starts as it is: nothing of it to undo.
    const bool wasUnrecorded = std::exchange(unrecorded_, true);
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
    enroll(*page->sheet_);
    page->byName_.insert(page->sheet_->name_.toLower(), page->sheet_.get());
    // The paper stays the same; what it shows of the drawing follows the scale.
    Shape& sheet = *page->sheet_;
    setNumber(sheet, *findCell(sheet, wire::cell::pageScale), pageScale_);
    setNumber(sheet, *findCell(sheet, wire::cell::drawingScale), drawingScale_);
    setNumber(sheet, *findCell(sheet, wire::cell::pageWidth),
              paperWidth * drawingScale_ / pageScale_);
    setNumber(sheet, *findCell(sheet, wire::cell::pageHeight),
              paperHeight * drawingScale_ / pageScale_);
    unrecorded_ = wasUnrecorded;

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

void Application::edited(Document* /*document*/) {
    // What changed is recorded as it changed; outside a step it is a step now.
    FinishStep();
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
        shape->layer_ = def.layer;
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
        for (std::size_t row = 1; row < shape->geometry_.size(); ++row)
            for (Cell* cell : RowCells(shape->geometry_[row]))
                cells.push_back(cell);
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

} // namespace model
