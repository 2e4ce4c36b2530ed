#include "host/standin/view/DxfExport.h"

#include "host/standin/model/Model.h"
#include "host/standin/view/PagePainter.h"

#include <QLocale>
#include <QRectF>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace standin {
namespace {

constexpr double inchesPerFoot = 12;
constexpr double inchesPerMetre = 1 / 0.0254;
// Device units per paper inch at which the labels are measured.
constexpr double labelResolution = 1200;

// Group codes and values, one to a line, as DXF has them; handles counted.
class Writer {
public:
    void code(int group, const QString& value) {
        out_ += QByteArray::number(group).rightJustified(3, ' ');
        out_ += '\n';
        out_ += encode(value);
        out_ += '\n';
    }
    void code(int group, const char* value) { code(group, QString::fromLatin1(value)); }
    void code(int group, int value) { code(group, QString::number(value)); }
    void number(int group, double value) {
        code(group, std::isfinite(value)
                        ? QString::number(value, 'g', QLocale::FloatingPointShortest)
                        : QStringLiteral("0"));
    }
    void point(int group, double x, double y) {
        number(group, x);
        number(group + 10, y);
        number(group + 20, 0);
    }
    QString handle() { return QString::number(next_++, 16).toUpper(); }
    QString peekHandle() const { return QString::number(next_, 16).toUpper(); }
    QByteArray& bytes() { return out_; }

private:
    // The file's code page is ANSI_1252: Latin-1 letters as they are, any
    // other as a \U+XXXX escape.
    static QByteArray encode(const QString& text) {
        QByteArray bytes;
        for (QChar c : text) {
            const char16_t u = c.unicode();
            if (u == u'\n' || u == u'\r')
                bytes += ' ';
            else if (u < 0x100)
                bytes += static_cast<char>(u);
            else
                bytes += "\\U+" + QByteArray::number(u, 16).toUpper().rightJustified(4, '0');
        }
        return bytes;
    }

    QByteArray out_;
    int next_ = 0x20;
};

struct Entities {
    struct Line {
        model::Point a, b;
        QString layer;
    };
    // A segment in arc form: counterclockwise from start to end, in degrees.
    struct Arc {
        model::Point centre;
        double radius = 0;
        double start = 0;
        double end = 0;
        QString layer;
    };
    struct Polyline {
        std::vector<model::Point> points;
        // Of the edge from each point to the next: tan of a quarter of its
        // arc's central angle, above 0 counterclockwise; 0 for a straight edge.
        std::vector<double> bulges;
        bool closed = false;
        QString layer;
    };
    // A label (TEXT, centred on at) or a shape's own text (MTEXT of its
    // lines, at its top left corner).
    struct Text {
        QString text;
        model::Point at;
        double height = 0;
        double degrees = 0;
        QString layer = QStringLiteral("LABELS");
        bool lines = false;
    };
    std::vector<Line> lines;
    std::vector<Arc> arcs;
    std::vector<Polyline> polylines;
    std::vector<Text> texts;
    QRectF extent;
    double inchesPerUnit = inchesPerFoot; // the drawing's unit: feet, or metres

    // A page point in the drawing's unit.
    model::Point real(const model::Point& p) const {
        return {p.x / inchesPerUnit, p.y / inchesPerUnit};
    }

    void grow(const model::Point& p) {
        extent |= QRectF(p.x, p.y, 0, 0).adjusted(-1e-9, -1e-9, 1e-9, 1e-9);
    }
};

// Feet between two corners of a polyline that a CAD program would take for one.
constexpr double sameCornerFeet = 0.0005;

bool isNear(const model::Point& a, const model::Point& b, double feet) {
    return std::hypot(a.x - b.x, a.y - b.y) < feet;
}

// Whether every line of the shapes gives its length in metres (and there is
// one): the page of a metric traverse, written in metres.
void countMetric(model::Application& app, model::Shape& shape, int& metric, int& other) {
    if (shape.kind() == model::ShapeKind::Group) {
        for (model::Shape* member : shape.members())
            countMetric(app, *member, metric, other);
    } else if (shape.kind() == model::ShapeKind::Line) {
        ++(app.textUnit(shape).mark == model::UnitMark::Metres ? metric : other);
    }
}

constexpr double degreesPerRadian = 180 / 3.14159265358979323846;

// An arc's ends and its outermost points, for the extent.
void growByArc(Entities& out, const model::ArcCircle& arc) {
    for (int k = 0; k <= 16; ++k) {
        const double a = arc.start + arc.sweep * k / 16;
        out.grow(
            {arc.centre.x + arc.radius * std::cos(a), arc.centre.y + arc.radius * std::sin(a)});
    }
}

void collect(model::Application& app, const PagePainter& painter, model::Page& page,
             model::Shape& shape, Entities& out) {
    if (shape.kind() == model::ShapeKind::Group) {
        for (model::Shape* member : shape.members())
            collect(app, painter, page, *member, out);
        return;
    }
    if (shape.kind() == model::ShapeKind::Line) {
        const std::vector<model::Point> ends = app.pageCorners(shape);
        if (ends.size() == 2) {
            QString layer = QStringLiteral("BOUNDARY");
            if (shape.style1().compare(wire::style::closingLine, Qt::CaseInsensitive) == 0)
                layer = QStringLiteral("CLOSURE");
            else if (shape.style1().compare(wire::style::tieLine, Qt::CaseInsensitive) == 0)
                layer = QStringLiteral("TIE");
            const std::vector<model::Application::PathPoint> path = app.pagePath(shape);
            const auto arcPoint =
                std::find_if(path.begin(), path.end(), [](const auto& point) { return point.arc; });
            if (arcPoint != path.end() && arcPoint != path.begin()) {
                // A segment in arc form: an ARC, counterclockwise as DXF has
                // them, from whichever end that makes its start.
                model::ArcCircle arc =
                    model::arcThrough(out.real((arcPoint - 1)->at), out.real(arcPoint->at),
                                      arcPoint->bow / out.inchesPerUnit);
                double start = arc.start;
                if (arc.sweep < 0)
                    start += arc.sweep;
                out.arcs.push_back({arc.centre, arc.radius, start * degreesPerRadian,
                                    (start + std::abs(arc.sweep)) * degreesPerRadian, layer});
                growByArc(out, arc);
            } else {
                out.lines.push_back({out.real(ends[0]), out.real(ends[1]), layer});
                out.grow(out.lines.back().a);
                out.grow(out.lines.back().b);
            }
        }
    } else {
        Entities::Polyline figure;
        const auto finish = [&] {
            std::vector<model::Point>& points = figure.points;
            std::vector<double>& bulges = figure.bulges;
            if (points.size() > 2 && isNear(points.front(), points.back(), 1e-9)) {
                // The edge into the dropped point is the edge back to the first.
                points.pop_back();
                bulges.pop_back();
                figure.closed = true;
            }
            // A corner all but on the next one is that corner again, as an
            // outline closed within a hair of its start has it.
            // The edge out of a corner taken for the one before it leaves from that one.
            std::vector<model::Point> corners;
            std::vector<double> cornerBulges;
            for (std::size_t k = 0; k < points.size(); ++k) {
                if (corners.empty() || !isNear(corners.back(), points[k], sameCornerFeet)) {
                    corners.push_back(points[k]);
                    cornerBulges.push_back(bulges[k]);
                } else {
                    cornerBulges.back() = bulges[k];
                }
            }
            while (figure.closed && corners.size() > 2 &&
                   isNear(corners.back(), corners.front(), sameCornerFeet)) {
                corners.pop_back();
                cornerBulges.pop_back();
            }
            points = std::move(corners);
            bulges = std::move(cornerBulges);
            figure.layer = shape.layer().isEmpty() ? QStringLiteral("PARCEL") : shape.layer();
            if (figure.points.size() >= 2)
                out.polylines.push_back(figure);
            figure = {};
        };
        for (const model::Application::PathPoint& point : app.pagePath(shape)) {
            if (point.move)
                finish();
            if (point.arc && !figure.points.empty()) {
                const model::Point from = figure.points.back();
                const model::Point to = out.real(point.at);
                const double chord = std::hypot(to.x - from.x, to.y - from.y);
                if (chord > 0)
                    figure.bulges.back() = 2 * (point.bow / out.inchesPerUnit) / chord;
                growByArc(out, model::arcThrough(from, to, point.bow / out.inchesPerUnit));
            }
            figure.points.push_back(out.real(point.at));
            figure.bulges.push_back(0);
            out.grow(figure.points.back());
        }
        finish();
    }
    // The label where the page shows it: measured on a fine device whose y
    // runs down, and brought back to the page.
    const double paperPerDrawing = app.paperPerDrawing(page);
    const double s = labelResolution * paperPerDrawing;
    const QTransform toDevice(s, 0, 0, -s, 0, 0);
    if (const std::optional<PagePainter::Label> label =
            painter.labelOf(shape, toDevice, labelResolution)) {
        const QPointF centre = toDevice.inverted().map(label->centre);
        out.texts.push_back({label->text, out.real({centre.x(), centre.y()}),
                             PagePainter::labelHeightInches / paperPerDrawing / out.inchesPerUnit,
                             -label->degrees});
        out.grow(out.texts.back().at);
    }
    if (const std::optional<PagePainter::Caption> caption =
            painter.captionOf(shape, toDevice, labelResolution)) {
        const QPointF at = toDevice.inverted().map(caption->topLeft);
        Entities::Text text;
        text.text = caption->lines.join(u'\n');
        text.at = out.real({at.x(), at.y()});
        text.height = PagePainter::labelHeightInches / paperPerDrawing / out.inchesPerUnit;
        text.layer = shape.layer().isEmpty() ? QStringLiteral("LABELS") : shape.layer();
        text.lines = true;
        out.texts.push_back(text);
        out.grow(text.at);
    }
}

void tableHead(Writer& w, const char* name, const QString& handle, int count) {
    w.code(0, "TABLE");
    w.code(2, name);
    w.code(5, handle);
    w.code(330, "0");
    w.code(100, "AcDbSymbolTable");
    w.code(70, count);
}

void tableRecord(Writer& w, const char* type, const char* subclass, const QString& table,
                 const QString& name, int handleCode = 5) {
    w.code(0, type);
    w.code(handleCode, w.handle());
    w.code(330, table);
    w.code(100, "AcDbSymbolTableRecord");
    w.code(100, subclass);
    w.code(2, name);
    w.code(70, 0);
}

void entityStart(Writer& w, const char* type, const QString& owner, const QString& layer,
                 const char* subclass) {
    w.code(0, type);
    w.code(5, w.handle());
    w.code(330, owner);
    w.code(100, "AcDbEntity");
    w.code(8, layer);
    w.code(100, subclass);
}

} // namespace

QByteArray pageDxf(model::Application& app, model::Page& page) {
    const PagePainter painter(app);
    Entities entities;
    int metric = 0;
    int other = 0;
    for (model::Shape* shape : page.topLevel())
        countMetric(app, *shape, metric, other);
    const bool metres = metric > 0 && other == 0;
    if (metres)
        entities.inchesPerUnit = inchesPerMetre;
    for (model::Shape* shape : page.topLevel())
        collect(app, painter, page, *shape, entities);
    if (entities.extent.isNull())
        entities.extent = QRectF(0, 0, 1, 1);

    // Handles are given out in the order the objects are written; the
    // header's seed is the first one left, so it is written last of all,
    // at the top.
    Writer body;
    const QString modelRecord = QStringLiteral("1F");
    const QString paperRecord = QStringLiteral("1E");

    body.code(0, "SECTION");
    body.code(2, "CLASSES");
    body.code(0, "ENDSEC");

    body.code(0, "SECTION");
    body.code(2, "TABLES");
    {
        const QString vport = body.handle();
        tableHead(body, "VPORT", vport, 1);
        tableRecord(body, "VPORT", "AcDbViewportTableRecord", vport, QStringLiteral("*Active"));
        body.point(10, 0, 0);
        body.point(11, 1, 1);
        body.number(12, entities.extent.center().x());
        body.number(22, entities.extent.center().y());
        body.number(40, std::max(entities.extent.height(), entities.extent.width() / 1.5) * 1.1);
        body.number(41, 1.5);
        body.code(0, "ENDTAB");
    }
    {
        const QString ltype = body.handle();
        tableHead(body, "LTYPE", ltype, 3);
        for (const char* name : {"ByBlock", "ByLayer", "Continuous"}) {
            tableRecord(body, "LTYPE", "AcDbLinetypeTableRecord", ltype, QString::fromLatin1(name));
            body.code(3, qstrcmp(name, "Continuous") == 0 ? "Solid line" : "");
            body.code(72, 65);
            body.code(73, 0);
            body.number(40, 0);
        }
        body.code(0, "ENDTAB");
    }
    {
        const QString layer = body.handle();
        std::vector<std::pair<QString, int>> layers = {
            {QStringLiteral("0"), 7},       {QStringLiteral("BOUNDARY"), 7},
            {QStringLiteral("CLOSURE"), 1}, {QStringLiteral("TIE"), 3},
            {QStringLiteral("PARCEL"), 5},  {QStringLiteral("LABELS"), 7},
            {QStringLiteral("TABLE"), 7},   {QStringLiteral("SHEET"), 7}};
        // And any other that a stencil's masters name.
        const auto add = [&](const QString& name) {
            if (std::none_of(layers.begin(), layers.end(),
                             [&](const auto& known) { return known.first == name; }))
                layers.emplace_back(name, 7);
        };
        for (const Entities::Polyline& figure : entities.polylines)
            add(figure.layer);
        for (const Entities::Text& text : entities.texts)
            add(text.layer);
        tableHead(body, "LAYER", layer, static_cast<int>(layers.size()));
        for (const auto& [name, colour] : layers) {
            tableRecord(body, "LAYER", "AcDbLayerTableRecord", layer, name);
            body.code(62, colour);
            body.code(6, "Continuous");
        }
        body.code(0, "ENDTAB");
    }
    {
        const QString style = body.handle();
        tableHead(body, "STYLE", style, 1);
        tableRecord(body, "STYLE", "AcDbTextStyleTableRecord", style, QStringLiteral("Standard"));
        body.number(40, 0);
        body.number(41, 1);
        body.number(50, 0);
        body.code(71, 0);
        body.number(42, 0.2);
        body.code(3, "txt");
        body.code(4, "");
        body.code(0, "ENDTAB");
    }
    for (const char* empty : {"VIEW", "UCS"}) {
        tableHead(body, empty, body.handle(), 0);
        body.code(0, "ENDTAB");
    }
    {
        const QString appid = body.handle();
        tableHead(body, "APPID", appid, 1);
        tableRecord(body, "APPID", "AcDbRegAppTableRecord", appid, QStringLiteral("ACAD"));
        body.code(0, "ENDTAB");
    }
    {
        const QString dimstyle = body.handle();
        tableHead(body, "DIMSTYLE", dimstyle, 1);
        body.code(100, "AcDbDimStyleTable");
        tableRecord(body, "DIMSTYLE", "AcDbDimStyleTableRecord", dimstyle,
                    QStringLiteral("Standard"), 105);
        body.code(0, "ENDTAB");
    }
    {
        const QString records = body.handle();
        tableHead(body, "BLOCK_RECORD", records, 2);
        for (const auto& [handle, name] :
             {std::pair{paperRecord, "*Paper_Space"}, std::pair{modelRecord, "*Model_Space"}}) {
            body.code(0, "BLOCK_RECORD");
            body.code(5, handle);
            body.code(330, records);
            body.code(100, "AcDbSymbolTableRecord");
            body.code(100, "AcDbBlockTableRecord");
            body.code(2, name);
        }
        body.code(0, "ENDTAB");
    }
    body.code(0, "ENDSEC");

    body.code(0, "SECTION");
    body.code(2, "BLOCKS");
    for (const auto& [record, name] :
         {std::pair{modelRecord, "*Model_Space"}, std::pair{paperRecord, "*Paper_Space"}}) {
        body.code(0, "BLOCK");
        body.code(5, body.handle());
        body.code(330, record);
        body.code(100, "AcDbEntity");
        if (record == paperRecord)
            body.code(67, 1);
        body.code(8, "0");
        body.code(100, "AcDbBlockBegin");
        body.code(2, name);
        body.code(70, 0);
        body.point(10, 0, 0);
        body.code(3, name);
        body.code(1, "");
        body.code(0, "ENDBLK");
        body.code(5, body.handle());
        body.code(330, record);
        body.code(100, "AcDbEntity");
        if (record == paperRecord)
            body.code(67, 1);
        body.code(8, "0");
        body.code(100, "AcDbBlockEnd");
    }
    body.code(0, "ENDSEC");

    body.code(0, "SECTION");
    body.code(2, "ENTITIES");
    for (const Entities::Polyline& figure : entities.polylines) {
        entityStart(body, "LWPOLYLINE", modelRecord, figure.layer, "AcDbPolyline");
        body.code(90, static_cast<int>(figure.points.size()));
        body.code(70, figure.closed ? 1 : 0);
        body.number(43, 0);
        for (std::size_t i = 0; i < figure.points.size(); ++i) {
            body.number(10, figure.points[i].x);
            body.number(20, figure.points[i].y);
            // Only an edge in arc form has a bulge: the lines are written as before.
            if (figure.bulges[i] != 0)
                body.number(42, figure.bulges[i]);
        }
    }
    for (const Entities::Arc& arc : entities.arcs) {
        entityStart(body, "ARC", modelRecord, arc.layer, "AcDbCircle");
        body.point(10, arc.centre.x, arc.centre.y);
        body.number(40, arc.radius);
        body.code(100, "AcDbArc");
        body.number(50, arc.start);
        body.number(51, arc.end);
    }
    for (const Entities::Line& line : entities.lines) {
        entityStart(body, "LINE", modelRecord, line.layer, "AcDbLine");
        body.point(10, line.a.x, line.a.y);
        body.point(11, line.b.x, line.b.y);
    }
    for (const Entities::Text& text : entities.texts) {
        if (text.lines) {
            entityStart(body, "MTEXT", modelRecord, text.layer, "AcDbMText");
            body.point(10, text.at.x, text.at.y);
            body.number(40, text.height);
            body.code(71, 1); // from its top left corner
            body.code(72, 1); // left to right
            // Its lines as MTEXT breaks them, in pieces of at most 250 characters.
            QString rest = text.text;
            rest.replace(u'\n', QStringLiteral("\\P"));
            while (rest.size() > 250) {
                qsizetype cut = 250;
                // Never between a backslash and what it escapes.
                while (cut > 1 && rest[cut - 1] == u'\\')
                    --cut;
                body.code(3, rest.left(cut));
                rest.remove(0, cut);
            }
            body.code(1, rest);
            body.code(7, "Standard");
            continue;
        }
        entityStart(body, "TEXT", modelRecord, text.layer, "AcDbText");
        body.point(10, text.at.x, text.at.y);
        body.number(40, text.height);
        body.code(1, text.text);
        body.number(50, text.degrees);
        body.code(7, "Standard");
        body.code(72, 1); // centred
        body.point(11, text.at.x, text.at.y);
        body.code(100, "AcDbText");
        body.code(73, 2); // on its middle
    }
    body.code(0, "ENDSEC");

    body.code(0, "SECTION");
    body.code(2, "OBJECTS");
    const QString root = body.handle();
    const QString groups = body.handle();
    body.code(0, "DICTIONARY");
    body.code(5, root);
    body.code(330, "0");
    body.code(100, "AcDbDictionary");
    body.code(281, 1);
    body.code(3, "ACAD_GROUP");
    body.code(350, groups);
    body.code(0, "DICTIONARY");
    body.code(5, groups);
    body.code(330, root);
    body.code(100, "AcDbDictionary");
    body.code(281, 1);
    body.code(0, "ENDSEC");
    body.code(0, "EOF");

    Writer head;
    head.code(0, "SECTION");
    head.code(2, "HEADER");
    head.code(9, "$ACADVER");
    head.code(1, "AC1015");
    head.code(9, "$DWGCODEPAGE");
    head.code(3, "ANSI_1252");
    head.code(9, "$HANDSEED");
    head.code(5, body.peekHandle());
    head.code(9, "$INSUNITS");
    head.code(70, metres ? 6 : 2); // metres or feet
    head.code(9, "$MEASUREMENT");
    head.code(70, metres ? 1 : 0); // metric or imperial
    head.code(9, "$LUNITS");
    head.code(70, 2); // decimal
    // The extent, y up: QRectF's top is its least y.
    head.code(9, "$EXTMIN");
    head.point(10, entities.extent.left(), entities.extent.top());
    head.code(9, "$EXTMAX");
    head.point(10, entities.extent.right(), entities.extent.bottom());
    head.code(0, "ENDSEC");
    return head.bytes() + body.bytes();
}

} // namespace standin
