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

[[noreturn]] void Bad(const QString& what) {
    Refuse(errors::BadStencil, QStringLiteral("Not a stencil the host can read: %1.").arg(what));
}

void OnlyKeys(const QJsonObject& object, const QStringList& keys, const QString& where) {
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!keys.contains(it.key()))
            Bad(QStringLiteral("%1 has an unknown key \"%2\"").arg(where, it.key()));
}

QString Text(const QJsonObject& object, const QString& key, const QString& where, bool required) {
    const QJsonValue value = object.value(key);
    if (value.isUndefined() && !required)
        return QString();
    if (!value.isString())
        Bad(QStringLiteral("%1 needs \"%2\" as a text").arg(where, key));
    return value.toString();
}

} // namespace

bool IsLayerName(const QString& name) {
    if (name.size() > 31)
        return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
    });
}

namespace {

bool IsCellName(const QString& name) {
    if (name.isEmpty() || name.size() > 100)
        return false;
    const formula::Reading reading = formula::Read(name);
    return reading.expr && reading.expr->kind == formula::Node::Kind::Reference &&
           reading.expr->shape.isEmpty() && reading.expr->cell == name;
}

QString Formula(const QJsonValue& value, const QString& where) {
    if (!value.isString())
        Bad(QStringLiteral("%1 needs a formula as a text").arg(where));
    const QString text = value.toString();
    const formula::Reading reading = formula::Read(text);
    if (!reading.expr)
        Bad(QStringLiteral("%1: the formula \"%2\" cannot be read: %3")
                .arg(where, text.left(80), reading.error));
    return text;
}

MasterDef ReadMaster(const QJsonValue& value, int index) {
    const QString where = QStringLiteral("master %1").arg(index + 1);
    if (!value.isObject())
        Bad(QStringLiteral("%1 is not an object").arg(where));
    const QJsonObject object = value.toObject();
    OnlyKeys(object,
             {QStringLiteral("name"), QStringLiteral("kind"), QStringLiteral("text"),
              QStringLiteral("style1"), QStringLiteral("style2"), QStringLiteral("layer"),
              QStringLiteral("cells"), QStringLiteral("geometry")},
             where);

    MasterDef def;
    def.name = Text(object, QStringLiteral("name"), where, true);
    if (def.name.trimmed().isEmpty() || def.name.size() > 100)
        Bad(QStringLiteral("%1 has no usable name").arg(where));

    const QString kind = Text(object, QStringLiteral("kind"), where, true);
    if (kind == QLatin1String("box"))
        def.kind = ShapeKind::Box;
    else if (kind == QLatin1String("line"))
        def.kind = ShapeKind::Line;
    else
        Bad(QStringLiteral("%1 has the kind \"%2\"; it must be \"box\" or \"line\"")
                .arg(where, kind.left(40)));

    const QString text = Text(object, QStringLiteral("text"), where, false);
    if (text.isEmpty() || text == QLatin1String("none"))
        def.text = TextKind::None;
    else if (text == QLatin1String("bearing-distance"))
        def.text = TextKind::BearingDistance;
    else if (text == QLatin1String("own"))
        def.text = TextKind::Own;
    else
        Bad(QStringLiteral(
                "%1 has the text \"%2\"; it must be \"none\", \"bearing-distance\" or \"own\"")
                .arg(where, text.left(40)));

    def.layer = Text(object, QStringLiteral("layer"), where, false);
    if (!IsLayerName(def.layer))
        Bad(QStringLiteral("%1 has a layer named \"%2\", which is no layer name")
                .arg(where, def.layer.left(40)));

    def.style1 = Text(object, QStringLiteral("style1"), where, false);
    def.style2 = Text(object, QStringLiteral("style2"), where, false);

    const QJsonValue cells = object.value(QStringLiteral("cells"));
    if (!cells.isUndefined()) {
        if (!cells.isObject())
            Bad(QStringLiteral("%1 needs \"cells\" as an object").arg(where));
        const QJsonObject map = cells.toObject();
        if (map.size() > maxCells)
            Bad(QStringLiteral("%1 has too many cells").arg(where));
        static const QStringList computed = {wire::cell::pinX, wire::cell::pinY, wire::cell::width,
                                             wire::cell::angle};
        for (auto it = map.begin(); it != map.end(); ++it) {
            const QString name = it.key();
            if (!IsCellName(name) ||
                name.startsWith(QLatin1String("Geometry"), Qt::CaseInsensitive))
                Bad(QStringLiteral("%1 has a cell named \"%2\", which is not a cell name")
                        .arg(where, name.left(40)));
            if (def.kind == ShapeKind::Line && computed.contains(name, Qt::CaseInsensitive))
                Bad(QStringLiteral("%1 is a line, whose %2 follows from its end points")
                        .arg(where, name));
            def.cells.emplace_back(name,
                                   Formula(it.value(), where + QStringLiteral(", cell ") + name));
        }
    }

    const QJsonValue geometry = object.value(QStringLiteral("geometry"));
    if (!geometry.isUndefined()) {
        if (!geometry.isArray())
            Bad(QStringLiteral("%1 needs \"geometry\" as a list of rows").arg(where));
        const QJsonArray rows = geometry.toArray();
        if (rows.size() > maxRows)
            Bad(QStringLiteral("%1 has too many geometry rows").arg(where));
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QString rowWhere = where + QStringLiteral(", geometry row %1").arg(i + 1);
            if (!rows[i].isObject())
                Bad(QStringLiteral("%1 is not an object").arg(rowWhere));
            const QJsonObject row = rows[i].toObject();
            OnlyKeys(row, {QStringLiteral("type"), QStringLiteral("x"), QStringLiteral("y")},
                     rowWhere);
            MasterRowDef def_row;
            const QString type = Text(row, QStringLiteral("type"), rowWhere, true);
            if (type == QLatin1String("MoveTo"))
                def_row.type = moveTo;
            else if (type == QLatin1String("LineTo"))
                def_row.type = lineTo;
            else
                Bad(QStringLiteral("%1 has the type \"%2\"; it must be \"MoveTo\" or \"LineTo\"")
                        .arg(rowWhere, type.left(40)));
            def_row.x = Formula(row.value(QStringLiteral("x")), rowWhere + QStringLiteral(", x"));
            def_row.y = Formula(row.value(QStringLiteral("y")), rowWhere + QStringLiteral(", y"));
            def.geometry.push_back(def_row);
        }
    }
    return def;
}

} // namespace

StencilDef ReadStencil(const QByteArray& data) {
    if (data.size() > maxStencilBytes)
        Bad(QStringLiteral("the file is too large"));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError)
        Bad(QStringLiteral("%1 at byte %2").arg(error.errorString()).arg(error.offset));
    if (!document.isObject())
        Bad(QStringLiteral("the file holds no object"));
    const QJsonObject root = document.object();
    OnlyKeys(root, {QStringLiteral("format"), QStringLiteral("version"), QStringLiteral("masters")},
             QStringLiteral("the file"));
    if (root.value(QStringLiteral("format")).toString() != QLatin1String("plandra-stencil"))
        Bad(QStringLiteral("\"format\" must be \"plandra-stencil\""));
    const QJsonValue version = root.value(QStringLiteral("version"));
    if (!version.isDouble() || version.toDouble() != 1)
        Bad(QStringLiteral("\"version\" must be 1"));
    const QJsonValue masters = root.value(QStringLiteral("masters"));
    if (!masters.isArray() || masters.toArray().isEmpty())
        Bad(QStringLiteral("\"masters\" must be a list of at least one master"));
    const QJsonArray list = masters.toArray();
    if (list.size() > maxMasters)
        Bad(QStringLiteral("too many masters"));

    StencilDef stencil;
    QSet<QString> names;
    for (qsizetype i = 0; i < list.size(); ++i) {
        MasterDef def = ReadMaster(list[i], static_cast<int>(i));
        if (names.contains(def.name.toLower()))
            Bad(QStringLiteral("two masters are named \"%1\"").arg(def.name));
        names.insert(def.name.toLower());
        stencil.masters.push_back(std::move(def));
    }
    return stencil;
}

} // namespace model
