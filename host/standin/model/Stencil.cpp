#include "host/standin/model/Stencil.h"

#include "host/standin/model/Error.h"
#include "host/standin/model/Formula.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>

namespace model {
namespace {

constexpr int maxMasters = 1000;
constexpr int maxRows = 1000;
constexpr int maxCells = 1000;

// Row types by the names the file uses.
constexpr int moveTo = 138;
constexpr int lineTo = 139;

[[noreturn]] void refuseFile(const QString& what) {
    refuse(errors::BadStencil, QStringLiteral("Not a stencil the host can read: %1.").arg(what));
}

void onlyKeys(const QJsonObject& object, const QStringList& keys, const QString& where) {
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!keys.contains(it.key()))
            refuseFile(QStringLiteral("%1 has an unknown key \"%2\"").arg(where, it.key()));
}

QString textOf(const QJsonObject& object, const QString& key, const QString& where, bool required) {
    const QJsonValue value = object.value(key);
    if (value.isUndefined() && !required)
        return QString();
    if (!value.isString())
        refuseFile(QStringLiteral("%1 needs \"%2\" as a text").arg(where, key));
    return value.toString();
}

} // namespace

bool isLayerName(const QString& name) {
    if (name.size() > 31)
        return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
    });
}

namespace {

bool isCellName(const QString& name) {
    if (name.isEmpty() || name.size() > 100)
        return false;
    const formula::Reading reading = formula::read(name);
    return reading.expr && reading.expr->kind == formula::Node::Kind::Reference &&
           reading.expr->shape.isEmpty() && reading.expr->cell == name;
}

QString formulaOf(const QJsonValue& value, const QString& where) {
    if (!value.isString())
        refuseFile(QStringLiteral("%1 needs a formula as a text").arg(where));
    const QString text = value.toString();
    const formula::Reading reading = formula::read(text);
    if (!reading.expr)
        refuseFile(QStringLiteral("%1: the formula \"%2\" cannot be read: %3")
                       .arg(where, text.left(80), reading.error));
    return text;
}

MasterDef readMaster(const QJsonValue& value, int index) {
    const QString where = QStringLiteral("master %1").arg(index + 1);
    if (!value.isObject())
        refuseFile(QStringLiteral("%1 is not an object").arg(where));
    const QJsonObject object = value.toObject();
    onlyKeys(object,
             {QStringLiteral("name"), QStringLiteral("kind"), QStringLiteral("text"),
              QStringLiteral("style1"), QStringLiteral("style2"), QStringLiteral("layer"),
              QStringLiteral("cells"), QStringLiteral("geometry")},
             where);

    MasterDef def;
    def.name = textOf(object, QStringLiteral("name"), where, true);
    if (def.name.trimmed().isEmpty() || def.name.size() > 100)
        refuseFile(QStringLiteral("%1 has no usable name").arg(where));

    const QString kind = textOf(object, QStringLiteral("kind"), where, true);
    if (kind == QLatin1String("box"))
        def.kind = ShapeKind::Box;
    else if (kind == QLatin1String("line"))
        def.kind = ShapeKind::Line;
    else
        refuseFile(QStringLiteral("%1 has the kind \"%2\"; it must be \"box\" or \"line\"")
                       .arg(where, kind.left(40)));

    const QString text = textOf(object, QStringLiteral("text"), where, false);
    if (text.isEmpty() || text == QLatin1String("none"))
        def.text = TextKind::None;
    else if (text == QLatin1String("bearing-distance"))
        def.text = TextKind::BearingDistance;
    else if (text == QLatin1String("own"))
        def.text = TextKind::Own;
    else
        refuseFile(
            QStringLiteral(
                "%1 has the text \"%2\"; it must be \"none\", \"bearing-distance\" or \"own\"")
                .arg(where, text.left(40)));

    def.layer = textOf(object, QStringLiteral("layer"), where, false);
    if (!isLayerName(def.layer))
        refuseFile(QStringLiteral("%1 has a layer named \"%2\", which is no layer name")
                       .arg(where, def.layer.left(40)));

    def.style1 = textOf(object, QStringLiteral("style1"), where, false);
    def.style2 = textOf(object, QStringLiteral("style2"), where, false);

    const QJsonValue cells = object.value(QStringLiteral("cells"));
    if (!cells.isUndefined()) {
        if (!cells.isObject())
            refuseFile(QStringLiteral("%1 needs \"cells\" as an object").arg(where));
        const QJsonObject map = cells.toObject();
        if (map.size() > maxCells)
            refuseFile(QStringLiteral("%1 has too many cells").arg(where));
        static const QStringList computed = {wire::cell::pinX, wire::cell::pinY, wire::cell::width,
                                             wire::cell::angle};
        for (auto it = map.begin(); it != map.end(); ++it) {
            const QString name = it.key();
            if (!isCellName(name) ||
                name.startsWith(QLatin1String("Geometry"), Qt::CaseInsensitive))
                refuseFile(QStringLiteral("%1 has a cell named \"%2\", which is not a cell name")
                               .arg(where, name.left(40)));
            if (def.kind == ShapeKind::Line && computed.contains(name, Qt::CaseInsensitive))
                refuseFile(QStringLiteral("%1 is a line, whose %2 follows from its end points")
                               .arg(where, name));
            def.cells.emplace_back(name,
                                   formulaOf(it.value(), where + QStringLiteral(", cell ") + name));
        }
    }

    const QJsonValue geometry = object.value(QStringLiteral("geometry"));
    if (!geometry.isUndefined()) {
        if (!geometry.isArray())
            refuseFile(QStringLiteral("%1 needs \"geometry\" as a list of rows").arg(where));
        const QJsonArray rows = geometry.toArray();
        if (rows.size() > maxRows)
            refuseFile(QStringLiteral("%1 has too many geometry rows").arg(where));
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QString rowWhere = where + QStringLiteral(", geometry row %1").arg(i + 1);
            if (!rows[i].isObject())
                refuseFile(QStringLiteral("%1 is not an object").arg(rowWhere));
            const QJsonObject row = rows[i].toObject();
            onlyKeys(row, {QStringLiteral("type"), QStringLiteral("x"), QStringLiteral("y")},
                     rowWhere);
            MasterRowDef def_row;
            const QString type = textOf(row, QStringLiteral("type"), rowWhere, true);
            if (type == QLatin1String("MoveTo"))
                def_row.type = moveTo;
            else if (type == QLatin1String("LineTo"))
                def_row.type = lineTo;
            else
                refuseFile(
                    QStringLiteral("%1 has the type \"%2\"; it must be \"MoveTo\" or \"LineTo\"")
                        .arg(rowWhere, type.left(40)));
            def_row.x = formulaOf(row.value(QStringLiteral("x")), rowWhere + QStringLiteral(", x"));
            def_row.y = formulaOf(row.value(QStringLiteral("y")), rowWhere + QStringLiteral(", y"));
            def.geometry.push_back(def_row);
        }
    }
    return def;
}

} // namespace

StencilDef readStencil(const QByteArray& data) {
    if (data.size() > maxStencilBytes)
        refuseFile(QStringLiteral("the file is too large"));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError)
        refuseFile(QStringLiteral("%1 at byte %2").arg(error.errorString()).arg(error.offset));
    if (!document.isObject())
        refuseFile(QStringLiteral("the file holds no object"));
    const QJsonObject root = document.object();
    onlyKeys(root, {QStringLiteral("format"), QStringLiteral("version"), QStringLiteral("masters")},
             QStringLiteral("the file"));
    if (root.value(QStringLiteral("format")).toString() != QLatin1String("plandra-stencil"))
        refuseFile(QStringLiteral("\"format\" must be \"plandra-stencil\""));
    const QJsonValue version = root.value(QStringLiteral("version"));
    if (!version.isDouble() || version.toDouble() != 1)
        refuseFile(QStringLiteral("\"version\" must be 1"));
    const QJsonValue masters = root.value(QStringLiteral("masters"));
    if (!masters.isArray() || masters.toArray().isEmpty())
        refuseFile(QStringLiteral("\"masters\" must be a list of at least one master"));
    const QJsonArray list = masters.toArray();
    if (list.size() > maxMasters)
        refuseFile(QStringLiteral("too many masters"));

    StencilDef stencil;
    QSet<QString> names;
    for (qsizetype i = 0; i < list.size(); ++i) {
        MasterDef def = readMaster(list[i], static_cast<int>(i));
        if (names.contains(def.name.toLower()))
            refuseFile(QStringLiteral("two masters are named \"%1\"").arg(def.name));
        names.insert(def.name.toLower());
        stencil.masters.push_back(std::move(def));
    }
    return stencil;
}

} // namespace model
