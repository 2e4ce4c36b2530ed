#include "host/standin/model/DrawingFile.h"

#include "host/standin/model/Model.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace model {
namespace {

const QString formatName = QStringLiteral("plandra-drawing");
// Bounds that keep a hostile file from exhausting the host.
constexpr int maxPages = 100;
constexpr int maxShapes = 200000;
constexpr int maxCells = 1000;
constexpr int maxRows = 100000;
constexpr int maxNameLength = 200;
// Deepest nesting of groups; drawing and hit tests walk it recursively.
constexpr int maxNesting = 64;

[[noreturn]] void Bad(const QString& what) {
    Refuse(errors::BadDrawingFile,
           QStringLiteral("This is not a drawing that can be opened: %1.").arg(what));
}

QString KindName(ShapeKind kind) {
    switch (kind) {
    case ShapeKind::Box:
        return QStringLiteral("box");
    case ShapeKind::Line:
        return QStringLiteral("line");
    case ShapeKind::Group:
        return QStringLiteral("group");
    case ShapeKind::PageSheet:
        break;
    }
    return QStringLiteral("sheet");
}

QString TextKindName(TextKind kind) {
    switch (kind) {
    case TextKind::BearingDistance:
        return QStringLiteral("bearing-distance");
    case TextKind::Own:
        return QStringLiteral("own");
    case TextKind::None:
        break;
    }
    return QStringLiteral("none");
}

QJsonValue Number(double value) {
    // JSON has no infinities; such a value is computed again when read.
    return std::isfinite(value) ? QJsonValue(value) : QJsonValue(QJsonValue::Null);
}

void Keys(const QJsonObject& object, const QStringList& allowed, const QString& where) {
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!allowed.contains(it.key()))
            Bad(QStringLiteral("%1 has an unknown entry \"%2\"").arg(where, it.key()));
}

QJsonObject ObjectAt(const QJsonValue& value, const QString& where) {
    if (!value.isObject())
        Bad(QStringLiteral("%1 is not an object").arg(where));
    return value.toObject();
}

QJsonArray ArrayAt(const QJsonObject& object, const QString& key, const QString& where, int most) {
    const QJsonValue value = object.value(key);
    if (!value.isArray())
        Bad(QStringLiteral("%1 has no list \"%2\"").arg(where, key));
    const QJsonArray array = value.toArray();
    if (array.size() > most)
        Bad(QStringLiteral("%1 holds more than %2 entries in \"%3\"")
                .arg(where)
                .arg(most)
                .arg(key));
    return array;
}

QString TextAt(const QJsonObject& object, const QString& key, const QString& where,
               int most = maxNameLength) {
    const QJsonValue value = object.value(key);
    if (!value.isString())
        Bad(QStringLiteral("%1 has no text \"%2\"").arg(where, key));
    const QString text = value.toString();
    if (text.size() > most)
        Bad(QStringLiteral("the text \"%2\" of %1 is too long").arg(where, key));
    return text;
}

QString NameAt(const QJsonObject& object, const QString& where) {
    const QString name = TextAt(object, QStringLiteral("name"), where);
    if (name.isEmpty() || name.contains(u'!') || name.contains(QChar(0)))
        Bad(QStringLiteral("%1 has the name \"%2\", which a shape cannot have").arg(where, name));
    return name;
}

bool IsGeometryName(QStringView name) {
    return name.startsWith(QLatin1String("Geometry"), Qt::CaseInsensitive);
}

} // namespace

struct DrawingFile::Impl {
    // ---- writing ----

    static QJsonObject CellJson(Application& app, Shape& shape, Cell& cell, bool named) {
        QJsonObject json{{QStringLiteral("formula"), cell.formula},
                         {QStringLiteral("value"), Number(app.evaluate(shape, cell))}};
        if (named)
            json.insert(QStringLiteral("name"), cell.name);
        return json;
    }

    static QJsonArray CellsJson(Application& app, Shape& shape) {
        QJsonArray cells;
        for (Cell& cell : shape.cells_)
            cells.append(CellJson(app, shape, cell, true));
        return cells;
    }

    // What a shape and a master's shape have alike.
    static QJsonObject FigureJson(Application& app, Shape& shape) {
        QJsonArray geometry;
        for (std::size_t row = 1; row < shape.geometry_.size(); ++row) {
            GeometryRow& r = shape.geometry_[row];
            QJsonObject rowJson{{QStringLiteral("type"), r.type},
                                {QStringLiteral("x"), CellJson(app, shape, r.x, false)},
                                {QStringLiteral("y"), CellJson(app, shape, r.y, false)}};
            if (r.type == arcToRow)
                rowJson.insert(QStringLiteral("a"), CellJson(app, shape, r.a, false));
            geometry.append(rowJson);
        }
        QJsonObject json{{QStringLiteral("kind"), KindName(shape.kind_)},
                         {QStringLiteral("style1"), shape.style1_},
                         {QStringLiteral("style2"), shape.style2_},
                         {QStringLiteral("text"), TextKindName(shape.text_)},
                         {QStringLiteral("cells"), CellsJson(app, shape)},
                         {QStringLiteral("geometry"), geometry}};
        // Written only where there is one, so that files without stay as they were.
        if (!shape.ownText_.isEmpty())
            json.insert(QStringLiteral("caption"), shape.ownText_);
        if (!shape.layer_.isEmpty())
            json.insert(QStringLiteral("layer"), shape.layer_);
        return json;
    }

    static QJsonObject Json(Application& app, const Document& drawing) {
        QJsonArray masters;
        QHash<const Master*, int> masterIndex;
        QJsonArray pages;
        for (const auto& page : drawing.pages_) {
            QJsonArray shapes;
            for (const auto& owned : page->shapes_) {
                Shape& shape = *owned;
                QJsonObject json = FigureJson(app, shape);
                json.insert(QStringLiteral("name"), shape.name_);
                QJsonValue master(QJsonValue::Null);
                if (const Master* m = shape.master_) {
                    if (!masterIndex.contains(m)) {
                        masterIndex.insert(m, static_cast<int>(masters.size()));
                        masters.append(
                            QJsonObject{{QStringLiteral("name"), m->name_},
                                        {QStringLiteral("shape"), FigureJson(app, *m->shape_)}});
                    }
                    master = masterIndex.value(m);
                }
                json.insert(QStringLiteral("master"), master);
                QJsonArray members;
                for (const Shape* member : shape.members_)
                    members.append(member->name_);
                json.insert(QStringLiteral("members"), members);
                shapes.append(json);
            }
            QJsonArray top;
            for (const Shape* shape : page->topLevel_)
                top.append(shape->name_);
            pages.append(QJsonObject{{QStringLiteral("name"), page->name_},
                                     {QStringLiteral("sheet"), CellsJson(app, *page->sheet_)},
                                     {QStringLiteral("nextSheet"), page->nextSheet_},
                                     {QStringLiteral("shapes"), shapes},
                                     {QStringLiteral("top"), top}});
        }
        return {{QStringLiteral("format"), formatName},
                {QStringLiteral("version"), version},
                {QStringLiteral("masters"), masters},
                {QStringLiteral("pages"), pages}};
    }

    // ---- reading ----

    static void ReadCell(const QJsonObject& json, Cell& cell, const QString& where) {
        cell.formula = TextAt(json, QStringLiteral("formula"), where, formula::maxLength);
        const formula::Reading reading = formula::Read(cell.formula);
        if (!reading.expr)
            Bad(QStringLiteral("the formula \"%1\" of %2 cannot be read: %3")
                    .arg(cell.formula, where, reading.error));
        cell.expr = reading.expr;
        const QJsonValue value = json.value(QStringLiteral("value"));
        if (value.isDouble())
            cell.value = value.toDouble();
        else if (!value.isNull())
            Bad(QStringLiteral("the value of %1 is not a number").arg(where));
    }

    static std::unique_ptr<Shape> ReadFigure(Application& app, const QJsonObject& json,
                                             const QString& where, bool inPage) {
        const QString kindName = TextAt(json, QStringLiteral("kind"), where);
        ShapeKind kind = ShapeKind::Box;
        if (kindName == QLatin1String("line"))
            kind = ShapeKind::Line;
        else if (kindName == QLatin1String("group") && inPage)
            kind = ShapeKind::Group;
        else if (kindName != QLatin1String("box"))
            Bad(QStringLiteral("%1 is of the kind \"%2\", which is none the host draws")
                    .arg(where, kindName));
        std::unique_ptr<Shape> shape = app.makeShape(kind);

        for (const QString& key : {QStringLiteral("style1"), QStringLiteral("style2")}) {
            const QString name = TextAt(json, key, where);
            const Style* style = FindStyle(name);
            if (!style)
                Bad(QStringLiteral("%1 has the style \"%2\", which the host does not have")
                        .arg(where, name));
            (key == QLatin1String("style1") ? shape->style1_ : shape->style2_) = style->name;
        }
        const QString text = TextAt(json, QStringLiteral("text"), where);
        if (text == QLatin1String("bearing-distance"))
            shape->text_ = TextKind::BearingDistance;
        else if (text == QLatin1String("own"))
            shape->text_ = TextKind::Own;
        else if (text != QLatin1String("none"))
            Bad(QStringLiteral("%1 has the text kind \"%2\"").arg(where, text));
        if (json.contains(QStringLiteral("caption"))) {
            const QString caption =
                TextAt(json, QStringLiteral("caption"), where, Application::maxOwnText);
            if (shape->text_ != TextKind::Own)
                Bad(QStringLiteral("%1 has a text it cannot show").arg(where));
            shape->ownText_ = caption;
        }
        if (json.contains(QStringLiteral("layer"))) {
            const QString layer = TextAt(json, QStringLiteral("layer"), where);
            if (!IsLayerName(layer))
                Bad(QStringLiteral("%1 has a layer named \"%2\"").arg(where, layer.left(40)));
            shape->layer_ = layer;
        }

        // The cells of the kind must all be there; more may be.
        const std::vector<Cell> defaults = std::move(shape->cells_);
        shape->cells_.clear();
        QSet<QString> seen;
        for (const QJsonValue& value : ArrayAt(json, QStringLiteral("cells"), where, maxCells)) {
            const QJsonObject cellJson = ObjectAt(value, QStringLiteral("a cell of %1").arg(where));
            Keys(cellJson,
                 {QStringLiteral("name"), QStringLiteral("formula"), QStringLiteral("value")},
                 QStringLiteral("a cell of %1").arg(where));
            Cell cell;
            cell.name = TextAt(cellJson, QStringLiteral("name"), where);
            static const QRegularExpression cellName(QStringLiteral("^[A-Za-z][A-Za-z0-9_.]*$"));
            if (!cellName.match(cell.name).hasMatch() || IsGeometryName(cell.name))
                Bad(QStringLiteral("%1 has a cell named \"%2\", which no cell can be named")
                        .arg(where, cell.name));
            if (seen.contains(cell.name.toLower()))
                Bad(QStringLiteral("%1 has two cells named %2").arg(where, cell.name));
            seen.insert(cell.name.toLower());
            const QString cellWhere = QStringLiteral("%1 of %2").arg(cell.name, where);
            ReadCell(cellJson, cell, cellWhere);
            for (const Cell& kindCell : defaults)
                if (kindCell.name.compare(cell.name, Qt::CaseInsensitive) == 0) {
                    cell.name = kindCell.name;
                    cell.computed = kindCell.computed;
                }
            shape->cells_.push_back(std::move(cell));
        }
        for (const Cell& kindCell : defaults)
            if (!seen.contains(kindCell.name.toLower()))
                Bad(QStringLiteral("%1 has no cell %2").arg(where, kindCell.name));

        const QJsonArray rows = ArrayAt(json, QStringLiteral("geometry"), where, maxRows);
        shape->geometry_.clear();
        if (kind == ShapeKind::Group) {
            if (!rows.isEmpty())
                Bad(QStringLiteral("%1 is a group and has geometry").arg(where));
        } else {
            shape->geometry_.resize(1);
            for (const QJsonValue& value : rows) {
                const QString rowWhere =
                    QStringLiteral("geometry row %1 of %2").arg(shape->geometry_.size()).arg(where);
                const QJsonObject rowJson = ObjectAt(value, rowWhere);
                GeometryRow row;
                row.type = rowJson.value(QStringLiteral("type")).toInt(0);
                if (row.type != moveToRow && row.type != lineToRow && row.type != arcToRow)
                    Bad(QStringLiteral("%1 is of a type the host does not draw").arg(rowWhere));
                if (row.type == arcToRow)
                    Keys(rowJson,
                         {QStringLiteral("type"), QStringLiteral("x"), QStringLiteral("y"),
                          QStringLiteral("a")},
                         rowWhere);
                else
                    Keys(rowJson,
                         {QStringLiteral("type"), QStringLiteral("x"), QStringLiteral("y")},
                         rowWhere);
                for (Cell* cell : RowCells(row)) {
                    const QString key = cell == &row.x   ? QStringLiteral("x")
                                        : cell == &row.y ? QStringLiteral("y")
                                                         : QStringLiteral("a");
                    const QString cellWhere = QStringLiteral("%1 of %2").arg(key, rowWhere);
                    const QJsonObject cellJson = ObjectAt(rowJson.value(key), cellWhere);
                    Keys(cellJson, {QStringLiteral("formula"), QStringLiteral("value")}, cellWhere);
                    ReadCell(cellJson, *cell, cellWhere);
                }
                shape->geometry_.push_back(std::move(row));
            }
        }
        app.nameRows(*shape);
        return shape;
    }

    static Document& Read(Application& app, const QByteArray& data) {
        if (data.size() > maxBytes)
            Bad(QStringLiteral("the file is larger than a drawing can be"));
        QJsonParseError error;
        const QJsonDocument parsed = QJsonDocument::fromJson(data, &error);
        if (parsed.isNull())
            Bad(QStringLiteral("it is not JSON text (%1 at character %2)")
                    .arg(error.errorString())
                    .arg(error.offset));
        if (!parsed.isObject())
            Bad(QStringLiteral("it is not a JSON object"));
        const QJsonObject root = parsed.object();
        if (root.value(QStringLiteral("format")).toString() != formatName)
            Bad(QStringLiteral("it is not a drawing file (its \"format\" is not \"%1\")")
                    .arg(formatName));
        const QJsonValue versionValue = root.value(QStringLiteral("version"));
        const double fileVersion = versionValue.toDouble(0);
        if (!versionValue.isDouble() || fileVersion != std::floor(fileVersion) || fileVersion < 1)
            Bad(QStringLiteral("it has no version"));
        if (fileVersion > version)
            Refuse(errors::BadDrawingFile,
                   QStringLiteral("This drawing was saved by a later version of the program "
                                  "(file version %1; this one reads version %2 and older).")
                       .arg(fileVersion)
                       .arg(version));
        Keys(root,
             {QStringLiteral("format"), QStringLiteral("version"), QStringLiteral("masters"),
              QStringLiteral("pages")},
             QStringLiteral("the file"));

        auto document = std::make_unique<Document>();
        document->kind_ = Document::Kind::Drawing;
        // The masters become the drawing's own, so that it needs no stencil to be shown.
        const QJsonArray masters =
            ArrayAt(root, QStringLiteral("masters"), QStringLiteral("the file"), maxCells);
        for (const QJsonValue& value : masters) {
            const QString where = QStringLiteral("master %1").arg(document->masters_.size());
            const QJsonObject json = ObjectAt(value, where);
            Keys(json, {QStringLiteral("name"), QStringLiteral("shape")}, where);
            auto master = std::make_unique<Master>();
            master->name_ = NameAt(json, where);
            master->stencil_ = document.get();
            const QString shapeWhere = QStringLiteral("the shape of master %1").arg(master->name_);
            const QJsonObject shapeJson = ObjectAt(json.value(QStringLiteral("shape")), shapeWhere);
            Keys(shapeJson,
                 {QStringLiteral("kind"), QStringLiteral("style1"), QStringLiteral("style2"),
                  QStringLiteral("text"), QStringLiteral("cells"), QStringLiteral("geometry"),
                  QStringLiteral("layer")},
                 shapeWhere);
            master->shape_ = ReadFigure(app, shapeJson, shapeWhere, false);
            master->shape_->name_ = master->name_;
            app.indexMentions(*master->shape_);
            document->masters_.push_back(std::move(master));
        }

        const QJsonArray pages =
            ArrayAt(root, QStringLiteral("pages"), QStringLiteral("the file"), maxPages);
        if (pages.isEmpty())
            Bad(QStringLiteral("it has no page"));
        int shapeTotal = 0;
        for (const QJsonValue& pageValue : pages) {
            const QString pageWhere = QStringLiteral("page %1").arg(document->pages_.size() + 1);
            const QJsonObject pageJson = ObjectAt(pageValue, pageWhere);
            Keys(pageJson,
                 {QStringLiteral("name"), QStringLiteral("sheet"), QStringLiteral("nextSheet"),
                  QStringLiteral("shapes"), QStringLiteral("top")},
                 pageWhere);
            auto page = std::make_unique<Page>();
            page->name_ = NameAt(pageJson, pageWhere);
            page->document_ = document.get();
            for (const auto& other : document->pages_)
                if (other->name_.compare(page->name_, Qt::CaseInsensitive) == 0)
                    Bad(QStringLiteral("two pages are named %1").arg(page->name_));

            // The sheet: its four cells, from the file.
            page->sheet_ = app.makeShape(ShapeKind::PageSheet);
            Shape& sheet = *page->sheet_;
            sheet.name_ = QStringLiteral("ThePage");
            sheet.page_ = page.get();
            const QString sheetWhere = QStringLiteral("the sheet of %1").arg(page->name_);
            const QJsonArray sheetCells = ArrayAt(pageJson, QStringLiteral("sheet"), pageWhere, 4);
            for (Cell& cell : sheet.cells_) {
                bool found = false;
                for (const QJsonValue& value : sheetCells) {
                    const QJsonObject json = ObjectAt(value, sheetWhere);
                    Keys(json,
                         {QStringLiteral("name"), QStringLiteral("formula"),
                          QStringLiteral("value")},
                         sheetWhere);
                    if (json.value(QStringLiteral("name")).toString() == cell.name) {
                        ReadCell(json, cell, QStringLiteral("%1 of %2").arg(cell.name, sheetWhere));
                        found = true;
                    }
                }
                if (!found)
                    Bad(QStringLiteral("%1 has no cell %2").arg(sheetWhere, cell.name));
            }
            page->byName_.insert(QStringLiteral("thepage"), &sheet);

            const QJsonArray shapes =
                ArrayAt(pageJson, QStringLiteral("shapes"), pageWhere, maxShapes);
            shapeTotal += static_cast<int>(shapes.size());
            if (shapeTotal > maxShapes)
                Bad(QStringLiteral("it holds more than %1 shapes").arg(maxShapes));
            int nextSheet = 1;
            static const QRegularExpression sheetName(QStringLiteral("^Sheet\\.(\\d{1,9})$"),
                                                      QRegularExpression::CaseInsensitiveOption);
            std::vector<QJsonArray> memberLists;
            for (const QJsonValue& value : shapes) {
                const QString where =
                    QStringLiteral("shape %1 of %2").arg(page->shapes_.size() + 1).arg(page->name_);
                const QJsonObject json = ObjectAt(value, where);
                Keys(json,
                     {QStringLiteral("name"), QStringLiteral("kind"), QStringLiteral("master"),
                      QStringLiteral("style1"), QStringLiteral("style2"), QStringLiteral("text"),
                      QStringLiteral("cells"), QStringLiteral("geometry"),
                      QStringLiteral("members"), QStringLiteral("caption"),
                      QStringLiteral("layer")},
                     where);
                const QString name = NameAt(json, where);
                if (page->byName_.contains(name.toLower()))
                    Bad(QStringLiteral("two shapes of %1 are named %2").arg(page->name_, name));
                std::unique_ptr<Shape> shape = ReadFigure(app, json, name, true);
                shape->name_ = name;
                shape->page_ = page.get();
                const QJsonValue master = json.value(QStringLiteral("master"));
                if (master.isDouble()) {
                    const double index = master.toDouble();
                    if (index != std::floor(index) || index < 0 ||
                        index >= static_cast<double>(document->masters_.size()))
                        Bad(QStringLiteral("%1 names a master that is not in the file").arg(name));
                    shape->master_ = document->masters_[static_cast<std::size_t>(index)].get();
                } else if (!master.isNull()) {
                    Bad(QStringLiteral("the master of %1 is not an index").arg(name));
                }
                if (const auto match = sheetName.match(name); match.hasMatch())
                    nextSheet = std::max(nextSheet, match.captured(1).toInt() + 1);
                memberLists.push_back(ArrayAt(json, QStringLiteral("members"), name, maxShapes));
                if (shape->kind_ != ShapeKind::Group && !memberLists.back().isEmpty())
                    Bad(QStringLiteral("%1 has members and is not a group").arg(name));
                page->byName_.insert(name.toLower(), shape.get());
                page->shapes_.push_back(std::move(shape));
            }
            const QJsonValue next = pageJson.value(QStringLiteral("nextSheet"));
            if (!next.isDouble() || next.toDouble() < nextSheet || next.toDouble() > 1e9 ||
                next.toDouble() != std::floor(next.toDouble()))
                Bad(QStringLiteral("the next shape number of %1 is missing or taken")
                        .arg(page->name_));
            page->nextSheet_ = next.toInt();

            // Groups and their members: each shape in one group at most, none in itself.
            const auto shapeNamed = [&](const QJsonValue& value, const QString& where) {
                Shape* found = page->byName_.value(value.toString().toLower(), nullptr);
                if (!value.isString() || !found || found == &sheet)
                    Bad(QStringLiteral("%1 names a shape that is not on its page").arg(where));
                return found;
            };
            for (std::size_t i = 0; i < page->shapes_.size(); ++i) {
                Shape& group = *page->shapes_[i];
                for (const QJsonValue& value : memberLists[i]) {
                    Shape* member = shapeNamed(value, QStringLiteral("group %1").arg(group.name_));
                    if (member->parent_ || member == &group)
                        Bad(QStringLiteral("%1 is in more than one group").arg(member->name_));
                    member->parent_ = &group;
                    group.members_.push_back(member);
                }
            }
            for (const auto& shape : page->shapes_) {
                int depth = 0;
                for (Shape* s = shape->parent_; s; s = s->parent_)
                    if (++depth > maxNesting || s == shape.get())
                        Bad(QStringLiteral("the groups of %1 nest too deep or in a circle")
                                .arg(shape->name_));
            }
            QSet<const Shape*> onTop;
            for (const QJsonValue& value :
                 ArrayAt(pageJson, QStringLiteral("top"), pageWhere, maxShapes)) {
                Shape* shape = shapeNamed(value, QStringLiteral("the top of %1").arg(page->name_));
                if (shape->parent_ || onTop.contains(shape))
                    Bad(QStringLiteral("%1 is on the top of its page twice or also in a group")
                            .arg(shape->name_));
                onTop.insert(shape);
                page->topLevel_.push_back(shape);
            }
            for (const auto& shape : page->shapes_)
                if (!shape->parent_ && !onTop.contains(shape.get()))
                    Bad(QStringLiteral("%1 is neither on its page nor in a group")
                            .arg(shape->name_));
            for (const auto& shape : page->shapes_)
                app.indexMentions(*shape);
            document->pages_.push_back(std::move(page));
        }

        // Everything is read: only now does the application change.
        document->name_ = QStringLiteral("Drawing%1").arg(app.nextDrawing_++);
        app.issue(*document);
        for (const auto& master : document->masters_)
            app.issue(*master);
        for (const auto& page : document->pages_) {
            app.issue(*page);
            app.issue(*page->sheet_);
            for (const auto& shape : page->shapes_)
                app.issue(*shape);
        }
        // The cells join the dependency graph: every cell numbered first, so
        // that each formula is then linked to the cells it names, wherever
        // they stand in the file.
        std::vector<Shape*> all;
        for (const auto& master : document->masters_)
            all.push_back(master->shape_.get());
        for (const auto& page : document->pages_) {
            all.push_back(page->sheet_.get());
            for (const auto& shape : page->shapes_)
                all.push_back(shape.get());
        }
        for (Shape* shape : all)
            app.enroll(*shape);
        for (Shape* shape : all) {
            for (Cell& cell : shape->cells_)
                app.link(*shape, cell);
            for (std::size_t row = 1; row < shape->geometry_.size(); ++row)
                for (Cell* cell : RowCells(shape->geometry_[row]))
                    app.link(*shape, *cell);
        }
        Page& shown = *document->pages_.front();
        app.documents_.push_back(std::move(document));
        app.Activate(app.addWindow(drawingWindowType, *app.documents_.back(), &shown));
        return *app.documents_.back();
    }
};

// Compact: a full page written indented would be larger than a drawing file
// is read.
QByteArray DrawingFile::Write(Application& app, const Document& drawing) {
    return QJsonDocument(Impl::Json(app, drawing)).toJson(QJsonDocument::Compact);
}

std::function<QByteArray()> DrawingFile::Writer(Application& app, const Document& drawing) {
    return [json = Impl::Json(app, drawing)] {
        return QJsonDocument(json).toJson(QJsonDocument::Compact);
    };
}

Document& DrawingFile::Read(Application& app, const QByteArray& data) {
    return Impl::Read(app, data);
}

Document& DrawingFile::ReadFile(Application& app, const QString& path) {
    // Opened without blocking and checked on the open file, as stencils are,
    // so that a pipe or a device named as a drawing cannot make the host wait.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        Refuse(errors::BadDrawingFile, QStringLiteral("The file cannot be read: %1.")
                                           .arg(QString::fromLocal8Bit(std::strerror(errno))));
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        Bad(QStringLiteral("it is not a regular file"));
    }
    if (status.st_size > maxBytes) {
        ::close(fd);
        Bad(QStringLiteral("the file is larger than a drawing can be"));
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        Refuse(errors::BadDrawingFile,
               QStringLiteral("The file cannot be read: %1.").arg(file.errorString()));
    }
    return Impl::Read(app, file.read(maxBytes + 1));
}

} // namespace model
