#include "host/standin/service/Dump.h"

#include "host/standin/model/Model.h"
#include "host/standin/service/CallLog.h"

#include <QJsonArray>
#include <QUndoStack>
#include <algorithm>

namespace standin {

struct DumpRecord {
    struct Cell {
        QString name;
        QString formula;
        double value = 0;
    };
    struct Row {
        int type = 0;
        double x = 0;
        double y = 0;
        double a = 0; // an arc row's bow
    };
    struct Shape {
        QString name;
        QString master; // empty for none
        QString parent; // empty for none
        QStringList members;
        QString style1;
        QString style2;
        QString text;
        std::vector<Cell> cells;
        std::vector<Row> geometry; // row 0 included
        std::vector<double> box;   // left, bottom, right, top; empty for none
    };
    std::vector<Shape> shapes;
    bool page = false;
    QString pageName;
    QString pageDocument;
    std::vector<Cell> pageCells;
    QStringList selection;
    bool screenUpdating = true;
    QStringList documents;
    struct Window {
        int type = 0;
        bool active = false;
        QString document;
    };
    std::vector<Window> windows;
    std::vector<std::pair<QString, quint64>> calls;
    QStringList history;
    int mainWindowHandle = 0;
    QStringList undoSteps;
    int undoIndex = 0;
};

namespace {

std::vector<DumpRecord::Cell> takeCells(model::Application& app, model::Shape& shape) {
    std::vector<DumpRecord::Cell> cells;
    cells.reserve(shape.cells().size());
    for (const model::Cell& cell : shape.cells())
        cells.push_back({cell.name, cell.formula, app.currentValue(shape, cell)});
    return cells;
}

DumpRecord::Shape takeShape(model::Application& app, model::Shape& shape) {
    DumpRecord::Shape record;
    record.name = shape.name();
    if (shape.master())
        record.master = shape.master()->name();
    if (shape.parent())
        record.parent = shape.parent()->name();
    for (const model::Shape* member : shape.members())
        record.members << member->name();
    record.style1 = shape.style1();
    record.style2 = shape.style2();
    record.text = app.text(shape);
    record.cells = takeCells(app, shape);
    for (std::size_t row = 0; row < shape.geometry().size(); ++row) {
        const model::GeometryRow& r = shape.geometry()[row];
        record.geometry.push_back({r.type, row == 0 ? 0 : app.currentValue(shape, r.x),
                                   row == 0 ? 0 : app.currentValue(shape, r.y),
                                   r.type == model::arcToRow ? app.currentValue(shape, r.a) : 0});
    }
    const std::vector<model::Point> corners = app.pageCorners(shape);
    if (!corners.empty()) {
        double left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
        for (const model::Point& p : corners) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
        record.box = {left, bottom, right, top};
    }
    return record;
}

QJsonValue nameOrNull(const QString& name) {
    return name.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(name);
}

QJsonObject cellsJson(const std::vector<DumpRecord::Cell>& cells) {
    QJsonObject json;
    for (const DumpRecord::Cell& cell : cells)
        json.insert(cell.name, QJsonObject{{QStringLiteral("formula"), cell.formula},
                                           {QStringLiteral("value"), cell.value}});
    return json;
}

QJsonObject shapeJsonOf(const DumpRecord::Shape& shape) {
    QJsonObject json;
    json.insert(QStringLiteral("name"), shape.name);
    json.insert(QStringLiteral("master"), nameOrNull(shape.master));
    json.insert(QStringLiteral("parent"), nameOrNull(shape.parent));
    json.insert(QStringLiteral("members"), QJsonArray::fromStringList(shape.members));
    json.insert(QStringLiteral("style1"), shape.style1);
    json.insert(QStringLiteral("style2"), shape.style2);
    json.insert(QStringLiteral("text"), shape.text);
    json.insert(QStringLiteral("cells"), cellsJson(shape.cells));

    QJsonArray geometry;
    for (std::size_t row = 0; row < shape.geometry.size(); ++row) {
        const DumpRecord::Row& r = shape.geometry[row];
        QJsonObject entry{{QStringLiteral("type"), r.type}};
        if (row == 0) {
            entry.insert(QStringLiteral("x"), QJsonValue::Null);
            entry.insert(QStringLiteral("y"), QJsonValue::Null);
        } else {
            entry.insert(QStringLiteral("x"), r.x);
            entry.insert(QStringLiteral("y"), r.y);
            // Only an arc row has a bow: the record of lines stays as it was.
            if (r.type == model::arcToRow)
                entry.insert(QStringLiteral("a"), r.a);
        }
        geometry.append(entry);
    }
    json.insert(QStringLiteral("geometry"), geometry);
    QJsonArray box;
    for (double v : shape.box)
        box.append(v);
    json.insert(QStringLiteral("box"), box);
    return json;
}

} // namespace

std::shared_ptr<const DumpRecord> takeDump(model::Application& app, const CallLog& log) {
    auto record = std::make_shared<DumpRecord>();
    model::Page* page = app.shownPage();
    if (page) {
        const std::vector<model::Shape*> shapes = page->allShapes();
        record->shapes.reserve(shapes.size());
        for (model::Shape* shape : shapes)
            record->shapes.push_back(takeShape(app, *shape));
        record->page = true;
        record->pageName = page->name();
        record->pageDocument = page->document()->name();
        record->pageCells = takeCells(app, page->sheet());
        const QUndoStack& stack = page->document()->undoStack();
        for (int i = 0; i < stack.count(); ++i)
            record->undoSteps << stack.text(i);
        record->undoIndex = stack.index();
    }
    if (const model::Window* window = app.shownDrawingWindow())
        for (const model::Shape* shape : window->selection())
            record->selection << shape->name();
    record->screenUpdating = app.screenUpdating();
    for (const auto& document : app.documents())
        record->documents << document->name();
    for (const auto& window : app.windows())
        record->windows.push_back(
            {window->type(), window.get() == app.ActiveWindow(), window->document()->name()});
    const QHash<QString, quint64> counts = log.counts();
    for (auto it = counts.begin(); it != counts.end(); ++it)
        record->calls.emplace_back(it.key(), static_cast<quint64>(it.value()));
    record->history = log.history();
    record->mainWindowHandle = app.mainWindowHandle();
    return record;
}

QJsonObject dumpJson(const DumpRecord& record) {
    QJsonObject root;
    QJsonArray shapes;
    for (const DumpRecord::Shape& shape : record.shapes)
        shapes.append(shapeJsonOf(shape));
    root.insert(QStringLiteral("shapes"), shapes);
    if (record.page)
        root.insert(QStringLiteral("page"),
                    QJsonObject{{QStringLiteral("name"), record.pageName},
                                {QStringLiteral("document"), record.pageDocument},
                                {QStringLiteral("cells"), cellsJson(record.pageCells)}});
    else
        root.insert(QStringLiteral("page"), QJsonValue::Null);
    root.insert(QStringLiteral("selection"), QJsonArray::fromStringList(record.selection));
    root.insert(QStringLiteral("screenUpdating"), record.screenUpdating);
    root.insert(QStringLiteral("documents"), QJsonArray::fromStringList(record.documents));
    QJsonArray windows;
    for (const DumpRecord::Window& window : record.windows)
        windows.append(QJsonObject{{QStringLiteral("type"), window.type},
                                   {QStringLiteral("active"), window.active},
                                   {QStringLiteral("document"), window.document}});
    root.insert(QStringLiteral("windows"), windows);
    QJsonObject calls;
    for (const auto& [operation, count] : record.calls)
        calls.insert(operation, static_cast<double>(count));
    root.insert(QStringLiteral("calls"), calls);
    root.insert(QStringLiteral("history"), QJsonArray::fromStringList(record.history));
    root.insert(QStringLiteral("mainWindowHandle"), record.mainWindowHandle);
    root.insert(QStringLiteral("undo"),
                QJsonObject{{QStringLiteral("steps"), QJsonArray::fromStringList(record.undoSteps)},
                            {QStringLiteral("index"), record.undoIndex}});
    return root;
}

QJsonObject dumpJson(model::Application& app, const CallLog& log) {
    return dumpJson(*takeDump(app, log));
}

} // namespace standin
