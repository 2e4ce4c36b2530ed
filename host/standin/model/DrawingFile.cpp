// Reading drawing files: every part checked against the format before the
// drawing is made.
#include "host/standin/model/DrawingFile.h"

#include "host/standin/model/DrawingFileFormat.h"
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

// Bounds that keep a hostile file from exhausting the host.
constexpr int maxPages = 100;
constexpr int maxShapes = 200000;
constexpr int maxCells = 1000;
constexpr int maxRows = 100000;
constexpr int maxNameLength = 200;
// Deepest nesting of groups; drawing and hit tests walk it recursively.
constexpr int maxNesting = 64;

[[noreturn]] void refuseFile(const QString& what) {
    refuse(errors::BadDrawingFile,
           QStringLiteral("This is not a drawing that can be opened: %1.").arg(what));
}

QJsonArray arrayAt(const QJsonObject& object, const QString& key, const QString& where, int most) {
    const QJsonValue value = object.value(key);
    if (!value.isArray())
        refuseFile(QStringLiteral("%1 has no list \"%2\"").arg(where, key));
    const QJsonArray array = value.toArray();
    if (array.size() > most)
        refuseFile(QStringLiteral("%1 holds more than %2 entries in \"%3\"")
                       .arg(where)
                       .arg(most)
                       .arg(key));
    return array;
}

// A place in the file, for a refusal: given, or made when it is needed, so
// that it is not written out for every part of a large drawing.
const QString& whereText(const QString& where) {
    return where;
}
template <typename Make> QString whereText(const Make& where) {
    return where();
}

template <typename Where>
void checkKeys(const QJsonObject& object, const QStringList& allowed, const Where& where) {
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!allowed.contains(it.key()))
            refuseFile(
                QStringLiteral("%1 has an unknown entry \"%2\"").arg(whereText(where), it.key()));
}

template <typename Where> QJsonObject objectAt(const QJsonValue& value, const Where& where) {
    if (!value.isObject())
        refuseFile(QStringLiteral("%1 is not an object").arg(whereText(where)));
    return value.toObject();
}

template <typename Where>
QString textAt(const QJsonObject& object, const QString& key, const Where& where,
               int most = maxNameLength) {
    const QJsonValue value = object.value(key);
    if (!value.isString())
        refuseFile(QStringLiteral("%1 has no text \"%2\"").arg(whereText(where), key));
    const QString text = value.toString();
    if (text.size() > most)
        refuseFile(QStringLiteral("the text \"%2\" of %1 is too long").arg(whereText(where), key));
    return text;
}

template <typename Where> QString nameAt(const QJsonObject& object, const Where& where) {
    const QString name = textAt(object, QStringLiteral("name"), where);
    if (name.isEmpty() || name.contains(u'!') || name.contains(QChar(0)))
        refuseFile(QStringLiteral("%1 has the name \"%2\", which a shape cannot have")
                       .arg(whereText(where), name));
    return name;
}

bool isGeometryName(QStringView name) {
    return name.startsWith(QLatin1String("Geometry"), Qt::CaseInsensitive);
}

} // namespace

// How a drawing file is read.
struct DrawingFile::Reading {
    // A cell's formula and value; in version 2 the value may be left out (it
    // is computed), and where base is given, the formula too (it is base's).
    // Where says which cell it is, for a refusal only: it is not written out
    // for every cell of a large drawing.
    template <typename Where>
    static void readCell(const QJsonObject& json, Cell& cell, const Where& where, int fileVersion,
                         const Cell* base = nullptr) {
        if (base && !json.contains(QStringLiteral("formula"))) {
            cell.formula = base->formula;
            cell.expr = base->expr;
        } else {
            const QJsonValue text = json.value(QStringLiteral("formula"));
            if (!text.isString())
                refuseFile(QStringLiteral("%1 has no text \"%2\"")
                               .arg(whereText(where), QStringLiteral("formula")));
            cell.formula = text.toString();
            if (cell.formula.size() > formula::maxLength)
                refuseFile(QStringLiteral("the text \"%2\" of %1 is too long")
                               .arg(whereText(where), QStringLiteral("formula")));
            const formula::Reading reading = formula::read(cell.formula);
            if (!reading.expr)
                refuseFile(QStringLiteral("the formula \"%1\" of %2 cannot be read: %3")
                               .arg(cell.formula, whereText(where), reading.error));
            cell.expr = reading.expr;
        }
        const QJsonValue value = json.value(QStringLiteral("value"));
        if (value.isDouble())
            cell.value = value.toDouble();
        else if (!value.isNull() && !(fileVersion >= 2 && value.isUndefined()))
            refuseFile(QStringLiteral("the value of %1 is not a number").arg(whereText(where)));
    }

    // A cell as it comes from a master, to be computed again.
    static Cell fromMaster(const Cell& base) {
        Cell cell;
        cell.name = base.name;
        cell.formula = base.formula;
        cell.expr = base.expr;
        cell.value = base.value;
        cell.computed = base.computed;
        return cell;
    }

    static void checkCellName(const QString& name, const QString& where) {
        static const QRegularExpression cellName(QStringLiteral("^[A-Za-z][A-Za-z0-9_.]*$"));
        if (!cellName.match(name).hasMatch() || isGeometryName(name))
            refuseFile(QStringLiteral("%1 has a cell named \"%2\", which no cell can be named")
                           .arg(where, name));
    }

    static void readStyles(const QJsonObject& json, Shape& shape, const QString& where,
                           bool optional) {
        for (const QString& key : {QStringLiteral("style1"), QStringLiteral("style2")}) {
            if (optional && !json.contains(key))
                continue;
            const QString name = textAt(json, key, where);
            const Style* style = findStyle(name);
            if (!style)
                refuseFile(QStringLiteral("%1 has the style \"%2\", which the host does not have")
                               .arg(where, name));
            (key == QLatin1String("style1") ? shape.style1_ : shape.style2_) = style->name;
        }
        if (!optional || json.contains(QStringLiteral("text"))) {
            const QString text = textAt(json, QStringLiteral("text"), where);
            if (text == QLatin1String("bearing-distance"))
                shape.text_ = TextKind::BearingDistance;
            else if (text == QLatin1String("own"))
                shape.text_ = TextKind::Own;
            else if (text == QLatin1String("none"))
                shape.text_ = TextKind::None;
            else
                refuseFile(QStringLiteral("%1 has the text kind \"%2\"").arg(where, text));
        }
        if (json.contains(QStringLiteral("caption"))) {
            const QString caption =
                textAt(json, QStringLiteral("caption"), where, Application::maxOwnText);
            if (shape.text_ != TextKind::Own)
                refuseFile(QStringLiteral("%1 has a text it cannot show").arg(where));
            shape.ownText_ = caption;
        }
        if (json.contains(QStringLiteral("layer"))) {
            const QString layer = textAt(json, QStringLiteral("layer"), where);
            if (!isLayerName(layer))
                refuseFile(
                    QStringLiteral("%1 has a layer named \"%2\"").arg(where, layer.left(40)));
            shape.layer_ = layer;
        }
    }

    // The geometry rows of a figure, whole.
    static void readRows(const QJsonObject& json, Shape& shape, const QString& where,
                         int fileVersion) {
        const QJsonArray rows = arrayAt(json, QStringLiteral("geometry"), where, maxRows);
        shape.geometry_.clear();
        if (shape.kind_ == ShapeKind::Group) {
            if (!rows.isEmpty())
                refuseFile(QStringLiteral("%1 is a group and has geometry").arg(where));
            return;
        }
        shape.geometry_.resize(1);
        static const QStringList rowKeys{QStringLiteral("type"), QStringLiteral("x"),
                                         QStringLiteral("y")};
        static const QStringList arcKeys = rowKeys + QStringList{QStringLiteral("a")};
        static const QStringList cellKeys{QStringLiteral("formula"), QStringLiteral("value")};
        for (const QJsonValue& value : rows) {
            const std::size_t at = shape.geometry_.size();
            const auto rowWhere = [&] {
                return QStringLiteral("geometry row %1 of %2").arg(at).arg(where);
            };
            const QJsonObject rowJson = objectAt(value, rowWhere);
            GeometryRow row;
            row.type = rowJson.value(QStringLiteral("type")).toInt(0);
            if (row.type != moveToRow && row.type != lineToRow && row.type != arcToRow)
                refuseFile(
                    QStringLiteral("%1 is of a type the host does not draw").arg(rowWhere()));
            checkKeys(rowJson, row.type == arcToRow ? arcKeys : rowKeys, rowWhere);
            for (Cell* cell : rowCells(row)) {
                const QString key = cell == &row.x   ? QStringLiteral("x")
                                    : cell == &row.y ? QStringLiteral("y")
                                                     : QStringLiteral("a");
                const auto cellWhere = [&] {
                    return QStringLiteral("%1 of %2").arg(key, rowWhere());
                };
                const QJsonObject cellJson = objectAt(rowJson.value(key), cellWhere);
                checkKeys(cellJson, cellKeys, cellWhere);
                readCell(cellJson, *cell, cellWhere, fileVersion);
            }
            shape.geometry_.push_back(std::move(row));
        }
    }

    // A shape of a version 2 file dropped from a master, as DroppedJson
    // writes it: the master's shape, and what the file says it has of its own.
    static std::unique_ptr<Shape> readDropped(Application& app, const QJsonObject& json,
                                              const QString& where, const Shape& base) {
        // The master's cells are the kind's, read and checked with the master.
        auto shape = std::make_unique<Shape>();
        shape->kind_ = base.kind_;
        shape->style1_ = base.style1_;
        shape->style2_ = base.style2_;
        shape->text_ = base.text_;
        shape->ownText_ = base.ownText_;
        shape->layer_ = base.layer_;
        readStyles(json, *shape, where, true);
        shape->cells_.clear();
        shape->cells_.reserve(base.cells_.size());
        for (const Cell& cell : base.cells_)
            shape->cells_.push_back(fromMaster(cell));
        const std::size_t common = base.cells_.size();
        if (json.contains(QStringLiteral("changed"))) {
            std::vector<bool> given(common, false);
            QSet<QString> extra;
            static const QStringList cellKeys{QStringLiteral("name"), QStringLiteral("formula"),
                                              QStringLiteral("value")};
            for (const QJsonValue& value :
                 arrayAt(json, QStringLiteral("changed"), where, maxCells)) {
                const auto cellsWhere = [&] { return QStringLiteral("a cell of %1").arg(where); };
                if (!value.isObject())
                    refuseFile(QStringLiteral("%1 is not an object").arg(cellsWhere()));
                const QJsonObject cellJson = value.toObject();
                for (auto it = cellJson.begin(); it != cellJson.end(); ++it)
                    if (!cellKeys.contains(it.key()))
                        refuseFile(QStringLiteral("%1 has an unknown entry \"%2\"")
                                       .arg(cellsWhere(), it.key()));
                const QString name = textAt(cellJson, QStringLiteral("name"), where);
                const auto cellWhere = [&] { return QStringLiteral("%1 of %2").arg(name, where); };
                std::size_t at = 0;
                while (at < common && base.cells_[at].name != name)
                    ++at;
                if (at < common) {
                    if (given[at])
                        refuseFile(QStringLiteral("%1 has two cells named %2").arg(where, name));
                    given[at] = true;
                    readCell(cellJson, shape->cells_[at], cellWhere, 2, &base.cells_[at]);
                    continue;
                }
                checkCellName(name, where);
                const bool taken =
                    std::any_of(base.cells_.begin(), base.cells_.end(), [&](const Cell& c) {
                        return c.name.compare(name, Qt::CaseInsensitive) == 0;
                    });
                if (taken || extra.contains(name.toLower()))
                    refuseFile(QStringLiteral("%1 has two cells named %2").arg(where, name));
                extra.insert(name.toLower());
                Cell cell;
                cell.name = name;
                readCell(cellJson, cell, cellWhere, 2);
                shape->cells_.push_back(std::move(cell));
            }
        }
        if (json.contains(QStringLiteral("geometry"))) {
            readRows(json, *shape, where, 2);
        } else {
            shape->geometry_.clear();
            shape->geometry_.resize(1);
            for (std::size_t row = 1; row < base.geometry_.size(); ++row) {
                const GeometryRow& from = base.geometry_[row];
                GeometryRow copy;
                copy.type = from.type;
                for (auto [cell, was] : {std::pair{&copy.x, &from.x}, std::pair{&copy.y, &from.y},
                                         std::pair{&copy.a, &from.a}})
                    *cell = fromMaster(*was);
                shape->geometry_.push_back(std::move(copy));
            }
            if (json.contains(QStringLiteral("rows"))) {
                const QJsonArray rows = arrayAt(json, QStringLiteral("rows"), where, maxRows);
                if (static_cast<std::size_t>(rows.size()) + 1 != shape->geometry_.size())
                    refuseFile(QStringLiteral("%1 has not as many rows as its master").arg(where));
                for (std::size_t row = 1; row < shape->geometry_.size(); ++row) {
                    const QString rowWhere =
                        QStringLiteral("geometry row %1 of %2").arg(row).arg(where);
                    const QJsonObject rowJson =
                        objectAt(rows[static_cast<qsizetype>(row - 1)], rowWhere);
                    GeometryRow& r = shape->geometry_[row];
                    const GeometryRow& from = base.geometry_[row];
                    checkKeys(rowJson,
                              {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("a")},
                              rowWhere);
                    for (auto [key, cell, was] : {std::tuple{QStringLiteral("x"), &r.x, &from.x},
                                                  std::tuple{QStringLiteral("y"), &r.y, &from.y},
                                                  std::tuple{QStringLiteral("a"), &r.a, &from.a}}) {
                        if (!rowJson.contains(key))
                            continue;
                        const QString cellWhere = QStringLiteral("%1 of %2").arg(key, rowWhere);
                        const QJsonObject cellJson = objectAt(rowJson.value(key), cellWhere);
                        checkKeys(cellJson, {QStringLiteral("formula"), QStringLiteral("value")},
                                  cellWhere);
                        readCell(cellJson, *cell, cellWhere, 2, was);
                    }
                }
            }
        }
        app.geometry_.nameRows(*shape);
        return shape;
    }

    static std::unique_ptr<Shape> readFigure(Application& app, const QJsonObject& json,
                                             const QString& where, bool inPage, int fileVersion) {
        const QString kindName = textAt(json, QStringLiteral("kind"), where);
        ShapeKind kind = ShapeKind::Box;
        if (kindName == QLatin1String("line"))
            kind = ShapeKind::Line;
        else if (kindName == QLatin1String("group") && inPage)
            kind = ShapeKind::Group;
        else if (kindName != QLatin1String("box"))
            refuseFile(QStringLiteral("%1 is of the kind \"%2\", which is none the host draws")
                           .arg(where, kindName));
        std::unique_ptr<Shape> shape = app.documents_.makeShape(kind);
        readStyles(json, *shape, where, false);

        // The cells of the kind must all be there; more may be.
        const std::vector<Cell> defaults = std::move(shape->cells_);
        shape->cells_.clear();
        QSet<QString> seen;
        for (const QJsonValue& value : arrayAt(json, QStringLiteral("cells"), where, maxCells)) {
            const QJsonObject cellJson = objectAt(value, QStringLiteral("a cell of %1").arg(where));
            checkKeys(cellJson,
                      {QStringLiteral("name"), QStringLiteral("formula"), QStringLiteral("value")},
                      QStringLiteral("a cell of %1").arg(where));
            Cell cell;
            cell.name = textAt(cellJson, QStringLiteral("name"), where);
            checkCellName(cell.name, where);
            if (seen.contains(cell.name.toLower()))
                refuseFile(QStringLiteral("%1 has two cells named %2").arg(where, cell.name));
            seen.insert(cell.name.toLower());
            const QString cellWhere = QStringLiteral("%1 of %2").arg(cell.name, where);
            readCell(cellJson, cell, cellWhere, fileVersion);
            for (const Cell& kindCell : defaults)
                if (kindCell.name.compare(cell.name, Qt::CaseInsensitive) == 0) {
                    cell.name = kindCell.name;
                    cell.computed = kindCell.computed;
                }
            shape->cells_.push_back(std::move(cell));
        }
        for (const Cell& kindCell : defaults)
            if (!seen.contains(kindCell.name.toLower()))
                refuseFile(QStringLiteral("%1 has no cell %2").arg(where, kindCell.name));
        readRows(json, *shape, where, fileVersion);
        app.geometry_.nameRows(*shape);
        return shape;
    }

    static Document& read(Application& app, const QByteArray& data) {
        if (data.size() > maxBytes)
            refuseFile(QStringLiteral("the file is larger than a drawing can be"));
        QJsonParseError error;
        const QJsonDocument parsed = QJsonDocument::fromJson(data, &error);
        if (parsed.isNull())
            refuseFile(QStringLiteral("it is not JSON text (%1 at character %2)")
                           .arg(error.errorString())
                           .arg(error.offset));
        if (!parsed.isObject())
            refuseFile(QStringLiteral("it is not a JSON object"));
        const QJsonObject root = parsed.object();
        if (root.value(QStringLiteral("format")).toString() != detail::drawingFormatName)
            refuseFile(QStringLiteral("it is not a drawing file (its \"format\" is not \"%1\")")
                           .arg(detail::drawingFormatName));
        const QJsonValue versionValue = root.value(QStringLiteral("version"));
        const double versionNumber = versionValue.toDouble(0);
        if (!versionValue.isDouble() || versionNumber != std::floor(versionNumber) ||
            versionNumber < 1)
            refuseFile(QStringLiteral("it has no version"));
        if (versionNumber > version)
            refuse(errors::BadDrawingFile,
                   QStringLiteral("This drawing was saved by a later version of the program "
                                  "(file version %1; this one reads version %2 and older).")
                       .arg(versionNumber)
                       .arg(version));
        const int fileVersion = static_cast<int>(versionNumber);
        checkKeys(root,
                  {QStringLiteral("format"), QStringLiteral("version"), QStringLiteral("masters"),
                   QStringLiteral("pages")},
                  QStringLiteral("the file"));

        auto document = std::make_unique<Document>();
        document->kind_ = Document::Kind::Drawing;
        // The masters become the drawing's own, so that it needs no stencil to be shown.
        const QJsonArray masters =
            arrayAt(root, QStringLiteral("masters"), QStringLiteral("the file"), maxCells);
        for (const QJsonValue& value : masters) {
            const QString where = QStringLiteral("master %1").arg(document->masters_.size());
            const QJsonObject json = objectAt(value, where);
            checkKeys(json, {QStringLiteral("name"), QStringLiteral("shape")}, where);
            auto master = std::make_unique<Master>();
            master->name_ = nameAt(json, where);
            master->stencil_ = document.get();
            const QString shapeWhere = QStringLiteral("the shape of master %1").arg(master->name_);
            const QJsonObject shapeJson = objectAt(json.value(QStringLiteral("shape")), shapeWhere);
            checkKeys(shapeJson,
                      {QStringLiteral("kind"), QStringLiteral("style1"), QStringLiteral("style2"),
                       QStringLiteral("text"), QStringLiteral("cells"), QStringLiteral("geometry"),
                       QStringLiteral("layer")},
                      shapeWhere);
            master->shape_ = readFigure(app, shapeJson, shapeWhere, false, fileVersion);
            master->shape_->name_ = master->name_;
            app.cells_.indexMentions(*master->shape_);
            document->masters_.push_back(std::move(master));
        }

        const QJsonArray pages =
            arrayAt(root, QStringLiteral("pages"), QStringLiteral("the file"), maxPages);
        if (pages.isEmpty())
            refuseFile(QStringLiteral("it has no page"));
        int shapeTotal = 0;
        for (const QJsonValue& pageValue : pages) {
            const QString pageWhere = QStringLiteral("page %1").arg(document->pages_.size() + 1);
            const QJsonObject pageJson = objectAt(pageValue, pageWhere);
            checkKeys(pageJson,
                      {QStringLiteral("name"), QStringLiteral("sheet"), QStringLiteral("nextSheet"),
                       QStringLiteral("shapes"), QStringLiteral("top")},
                      pageWhere);
            auto page = std::make_unique<Page>();
            page->name_ = nameAt(pageJson, pageWhere);
            page->document_ = document.get();
            for (const auto& other : document->pages_)
                if (other->name_.compare(page->name_, Qt::CaseInsensitive) == 0)
                    refuseFile(QStringLiteral("two pages are named %1").arg(page->name_));

            // The sheet: its four cells, from the file.
            page->sheet_ = app.documents_.makeShape(ShapeKind::PageSheet);
            Shape& sheet = *page->sheet_;
            sheet.name_ = wire::pageSheet;
            sheet.page_ = page.get();
            const QString sheetWhere = QStringLiteral("the sheet of %1").arg(page->name_);
            const QJsonArray sheetCells = arrayAt(pageJson, QStringLiteral("sheet"), pageWhere, 4);
            for (Cell& cell : sheet.cells_) {
                bool found = false;
                for (const QJsonValue& value : sheetCells) {
                    const QJsonObject json = objectAt(value, sheetWhere);
                    checkKeys(json,
                              {QStringLiteral("name"), QStringLiteral("formula"),
                               QStringLiteral("value")},
                              sheetWhere);
                    if (json.value(QStringLiteral("name")).toString() == cell.name) {
                        readCell(json, cell, QStringLiteral("%1 of %2").arg(cell.name, sheetWhere),
                                 fileVersion);
                        found = true;
                    }
                }
                if (!found)
                    refuseFile(QStringLiteral("%1 has no cell %2").arg(sheetWhere, cell.name));
            }
            page->byName_.insert(QStringLiteral("thepage"), &sheet);

            const QJsonArray shapes =
                arrayAt(pageJson, QStringLiteral("shapes"), pageWhere, maxShapes);
            shapeTotal += static_cast<int>(shapes.size());
            if (shapeTotal > maxShapes)
                refuseFile(QStringLiteral("it holds more than %1 shapes").arg(maxShapes));
            int nextSheet = 1;
            static const QRegularExpression sheetName(QStringLiteral("^Sheet\\.(\\d{1,9})$"),
                                                      QRegularExpression::CaseInsensitiveOption);
            std::vector<QJsonArray> memberLists;
            for (const QJsonValue& value : shapes) {
                const auto where = [&] {
                    return QStringLiteral("shape %1 of %2")
                        .arg(page->shapes_.size() + 1)
                        .arg(page->name_);
                };
                if (!value.isObject())
                    refuseFile(QStringLiteral("%1 is not an object").arg(where()));
                const QJsonObject json = value.toObject();
                static const QStringList firstKeys{
                    QStringLiteral("name"),    QStringLiteral("kind"),
                    QStringLiteral("master"),  QStringLiteral("style1"),
                    QStringLiteral("style2"),  QStringLiteral("text"),
                    QStringLiteral("cells"),   QStringLiteral("geometry"),
                    QStringLiteral("members"), QStringLiteral("caption"),
                    QStringLiteral("layer")};
                static const QStringList keys =
                    firstKeys + QStringList{QStringLiteral("changed"), QStringLiteral("rows")};
                for (auto it = json.begin(); it != json.end(); ++it)
                    if (!(fileVersion >= 2 ? keys : firstKeys).contains(it.key()))
                        refuseFile(QStringLiteral("%1 has an unknown entry \"%2\"")
                                       .arg(where(), it.key()));
                const QString name = nameAt(json, where);
                if (page->byName_.contains(name.toLower()))
                    refuseFile(
                        QStringLiteral("two shapes of %1 are named %2").arg(page->name_, name));
                const QJsonValue masterValue = json.value(QStringLiteral("master"));
                Master* master = nullptr;
                if (masterValue.isDouble()) {
                    const double index = masterValue.toDouble();
                    if (index != std::floor(index) || index < 0 ||
                        index >= static_cast<double>(document->masters_.size()))
                        refuseFile(
                            QStringLiteral("%1 names a master that is not in the file").arg(name));
                    master = document->masters_[static_cast<std::size_t>(index)].get();
                } else if (!masterValue.isNull() &&
                           !(fileVersion >= 2 && masterValue.isUndefined())) {
                    refuseFile(QStringLiteral("the master of %1 is not an index").arg(name));
                }
                // A shape of a later file whose master has its cells keeps only what is its own.
                const bool dropped =
                    fileVersion >= 2 && master && !json.contains(QStringLiteral("cells"));
                if (!dropped && (json.contains(QStringLiteral("changed")) ||
                                 json.contains(QStringLiteral("rows"))))
                    refuseFile(
                        QStringLiteral("%1 has changes of a master it does not have").arg(name));
                std::unique_ptr<Shape> shape = dropped
                                                   ? readDropped(app, json, name, *master->shape_)
                                                   : readFigure(app, json, name, true, fileVersion);
                shape->name_ = name;
                shape->page_ = page.get();
                shape->master_ = master;
                if (const auto match = sheetName.match(name); match.hasMatch())
                    nextSheet = std::max(nextSheet, match.captured(1).toInt() + 1);
                memberLists.push_back(
                    fileVersion >= 2 && !json.contains(QStringLiteral("members"))
                        ? QJsonArray()
                        : arrayAt(json, QStringLiteral("members"), name, maxShapes));
                if (shape->kind_ != ShapeKind::Group && !memberLists.back().isEmpty())
                    refuseFile(QStringLiteral("%1 has members and is not a group").arg(name));
                page->byName_.insert(name.toLower(), shape.get());
                page->shapes_.push_back(std::move(shape));
            }
            const QJsonValue next = pageJson.value(QStringLiteral("nextSheet"));
            if (!next.isDouble() || next.toDouble() < nextSheet || next.toDouble() > 1e9 ||
                next.toDouble() != std::floor(next.toDouble()))
                refuseFile(QStringLiteral("the next shape number of %1 is missing or taken")
                               .arg(page->name_));
            page->nextSheet_ = next.toInt();

            // Groups and their members: each shape in one group at most, none in itself.
            const auto shapeNamed = [&](const QJsonValue& value, const QString& where) {
                Shape* found = page->byName_.value(value.toString().toLower(), nullptr);
                if (!value.isString() || !found || found == &sheet)
                    refuseFile(
                        QStringLiteral("%1 names a shape that is not on its page").arg(where));
                return found;
            };
            for (std::size_t i = 0; i < page->shapes_.size(); ++i) {
                Shape& group = *page->shapes_[i];
                for (const QJsonValue& value : memberLists[i]) {
                    Shape* member = shapeNamed(value, QStringLiteral("group %1").arg(group.name_));
                    if (member->parent_ || member == &group)
                        refuseFile(
                            QStringLiteral("%1 is in more than one group").arg(member->name_));
                    member->parent_ = &group;
                    group.members_.push_back(member);
                }
            }
            for (const auto& shape : page->shapes_) {
                int depth = 0;
                for (Shape* s = shape->parent_; s; s = s->parent_)
                    if (++depth > maxNesting || s == shape.get())
                        refuseFile(QStringLiteral("the groups of %1 nest too deep or in a circle")
                                       .arg(shape->name_));
            }
            QSet<const Shape*> onTop;
            for (const QJsonValue& value :
                 arrayAt(pageJson, QStringLiteral("top"), pageWhere, maxShapes)) {
                Shape* shape = shapeNamed(value, QStringLiteral("the top of %1").arg(page->name_));
                if (shape->parent_ || onTop.contains(shape))
                    refuseFile(
                        QStringLiteral("%1 is on the top of its page twice or also in a group")
                            .arg(shape->name_));
                onTop.insert(shape);
                page->topLevel_.push_back(shape);
            }
            for (const auto& shape : page->shapes_)
                if (!shape->parent_ && !onTop.contains(shape.get()))
                    refuseFile(QStringLiteral("%1 is neither on its page nor in a group")
                                   .arg(shape->name_));
            for (const auto& shape : page->shapes_)
                app.cells_.indexMentions(*shape);
            document->pages_.push_back(std::move(page));
        }

        // Everything is read: only now does the application change.
        document->name_ = QStringLiteral("Drawing%1").arg(app.documents_.nextDrawing_++);
        app.documents_.issue(*document);
        for (const auto& master : document->masters_)
            app.documents_.issue(*master);
        for (const auto& page : document->pages_) {
            app.documents_.issue(*page);
            app.documents_.issue(*page->sheet_);
            for (const auto& shape : page->shapes_)
                app.documents_.issue(*shape);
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
            app.cells_.enroll(*shape, false);
        for (Shape* shape : all) {
            for (Cell& cell : shape->cells_)
                app.cells_.link(*shape, cell);
            for (std::size_t row = 1; row < shape->geometry_.size(); ++row)
                for (Cell* cell : rowCells(shape->geometry_[row]))
                    app.cells_.link(*shape, *cell);
        }
        Page& shown = *document->pages_.front();
        app.documents_.documents_.push_back(std::move(document));
        app.documents_.activate(
            app.documents_.addWindow(drawingWindowType, *app.documents_.documents_.back(), &shown));
        return *app.documents_.documents_.back();
    }
};

Document& DrawingFile::read(Application& app, const QByteArray& data) {
    return Reading::read(app, data);
}

Document& DrawingFile::readFile(Application& app, const QString& path) {
    // Opened without blocking and checked on the open file, as stencils are,
    // so that a pipe or a device named as a drawing cannot make the host wait.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        refuse(errors::BadDrawingFile, QStringLiteral("The file cannot be read: %1.")
                                           .arg(QString::fromLocal8Bit(std::strerror(errno))));
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        refuseFile(QStringLiteral("it is not a regular file"));
    }
    if (status.st_size > maxBytes) {
        ::close(fd);
        refuseFile(QStringLiteral("the file is larger than a drawing can be"));
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        refuse(errors::BadDrawingFile,
               QStringLiteral("The file cannot be read: %1.").arg(file.errorString()));
    }
    return Reading::read(app, file.read(maxBytes + 1));
}

} // namespace model
