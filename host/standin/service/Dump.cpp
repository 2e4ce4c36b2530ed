#include "host/standin/service/Dump.h"

#include "host/standin/model/Model.h"
#include "host/standin/service/CallLog.h"

#include <QJsonArray>
#include <algorithm>

namespace standin {
namespace {

QJsonObject CellJson(model::Application& app, model::Shape& shape, const model::Cell& cell) {
    return {{QStringLiteral("formula"), cell.formula},
            {QStringLiteral("value"), app.ValueOf(shape, cell.name)}};
}

QJsonObject CellsJson(model::Application& app, model::Shape& shape) {
    QJsonObject cells;
    for (const model::Cell& cell : shape.cells())
        cells.insert(cell.name, CellJson(app, shape, cell));
    return cells;
}

QJsonValue NameOrNull(const model::Shape* shape) {
    return shape ? QJsonValue(shape->name()) : QJsonValue(QJsonValue::Null);
}

QJsonObject ShapeJson(model::Application& app, model::Shape& shape) {
    QJsonObject json;
    json.insert(QStringLiteral("name"), shape.name());
    json.insert(QStringLiteral("master"),
                shape.master() ? QJsonValue(shape.master()->name()) : QJsonValue(QJsonValue::Null));
    json.insert(QStringLiteral("parent"), NameOrNull(shape.parent()));
    QJsonArray members;
    for (const model::Shape* member : shape.members())
        members.append(member->name());
    json.insert(QStringLiteral("members"), members);
    json.insert(QStringLiteral("style1"), shape.style1());
    json.insert(QStringLiteral("style2"), shape.style2());
    json.insert(QStringLiteral("text"), app.Text(shape));
    json.insert(QStringLiteral("cells"), CellsJson(app, shape));

    QJsonArray geometry;
    for (std::size_t row = 0; row < shape.geometry().size(); ++row) {
        const model::GeometryRow& r = shape.geometry()[row];
        QJsonObject entry{{QStringLiteral("type"), r.type}};
        if (row == 0) {
            entry.insert(QStringLiteral("x"), QJsonValue::Null);
            entry.insert(QStringLiteral("y"), QJsonValue::Null);
        } else {
            entry.insert(QStringLiteral("x"), app.ValueOf(shape, r.x.name));
            entry.insert(QStringLiteral("y"), app.ValueOf(shape, r.y.name));
        }
        geometry.append(entry);
    }
    json.insert(QStringLiteral("geometry"), geometry);

    const std::vector<model::Point> corners = app.PageCorners(shape);
    QJsonArray box;
    if (!corners.empty()) {
        double left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
        for (const model::Point& p : corners) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
        box = {left, bottom, right, top};
    }
    json.insert(QStringLiteral("box"), box);
    return json;
}

} // namespace

QJsonObject DumpJson(model::Application& app, const CallLog& log) {
    QJsonObject root;
    model::Page* page = app.ShownPage();

    QJsonArray shapes;
    if (page)
        for (model::Shape* shape : page->allShapes())
            shapes.append(ShapeJson(app, *shape));
    root.insert(QStringLiteral("shapes"), shapes);

    if (page)
        root.insert(QStringLiteral("page"),
                    QJsonObject{{QStringLiteral("name"), page->name()},
                                {QStringLiteral("document"), page->document()->name()},
                                {QStringLiteral("cells"), CellsJson(app, page->sheet())}});
    else
        root.insert(QStringLiteral("page"), QJsonValue::Null);

    QJsonArray selection;
    if (const model::Window* window = app.ShownDrawingWindow())
        for (const model::Shape* shape : window->selection())
            selection.append(shape->name());
    root.insert(QStringLiteral("selection"), selection);
    root.insert(QStringLiteral("screenUpdating"), app.screenUpdating());

    QJsonArray documents;
    for (const auto& document : app.documents())
        documents.append(document->name());
    root.insert(QStringLiteral("documents"), documents);

    QJsonArray windows;
    for (const auto& window : app.windows())
        windows.append(QJsonObject{{QStringLiteral("type"), window->type()},
                                   {QStringLiteral("active"), window.get() == app.ActiveWindow()},
                                   {QStringLiteral("document"), window->document()->name()}});
    root.insert(QStringLiteral("windows"), windows);

    QJsonObject calls;
    for (auto it = log.counts().begin(); it != log.counts().end(); ++it)
        calls.insert(it.key(), static_cast<double>(it.value()));
    root.insert(QStringLiteral("calls"), calls);

    QJsonArray history;
    for (const QString& operation : log.history())
        history.append(operation);
    root.insert(QStringLiteral("history"), history);
    root.insert(QStringLiteral("mainWindowHandle"), app.mainWindowHandle());
    return root;
}

} // namespace standin
