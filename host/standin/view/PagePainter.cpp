#include "host/standin/view/PagePainter.h"

#include "host/standin/model/Model.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <functional>

namespace standin {
namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double svgUnitsPerInch = 96;
constexpr int pdfDotsPerInch = 1200;
constexpr int smallestLabelPixels = 9;

const QColor lineColour(20, 20, 20);
const QColor fillColour(214, 228, 242);
const QColor selectionColour(30, 110, 230);

double scaleOf(const QTransform& toDevice) {
    return std::hypot(toDevice.m11(), toDevice.m12());
}

QPointF toQt(const model::Point& p) {
    return {p.x, p.y};
}

double distanceToSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    double t = length2 > 0 ? QPointF::dotProduct(p - a, ab) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF nearest = a + ab * t;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

} // namespace

QFont PagePainter::labelFont() {
    // A face every machine that runs the host has, so that files read alike.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QTransform PagePainter::pageToDevice(double pageWidth, double pageHeight, const QRectF& target) {
    if (pageWidth <= 0 || pageHeight <= 0 || target.isEmpty())
        return QTransform();
    const double scale = std::min(target.width() / pageWidth, target.height() / pageHeight);
    const double left = target.left() + (target.width() - pageWidth * scale) / 2;
    const double top = target.top() + (target.height() - pageHeight * scale) / 2;
    // y up on the page, down on the device.
    return QTransform(scale, 0, 0, -scale, left, top + pageHeight * scale);
}

QSizeF PagePainter::paperSizeOf(model::Page& page) const {
    const double paperPerDrawing = app_.paperPerDrawing(page);
    return {app_.valueOf(page.sheet(), wire::cell::pageWidth) * paperPerDrawing,
            app_.valueOf(page.sheet(), wire::cell::pageHeight) * paperPerDrawing};
}

QTransform PagePainter::pageToDevice(model::Page& page, const QRectF& target) const {
    return pageToDevice(app_.valueOf(page.sheet(), wire::cell::pageWidth),
                        app_.valueOf(page.sheet(), wire::cell::pageHeight), target);
}

void PagePainter::paint(QPainter& painter, model::Page& page, const QTransform& toDevice,
                        const std::vector<model::Shape*>& selection, Text text,
                        bool paperEdge) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Device units per paper inch: what line weights and text are measured in.
    const Frame frame{toDevice, scaleOf(toDevice) / app_.paperPerDrawing(page), text};
    const double width = app_.valueOf(page.sheet(), wire::cell::pageWidth);
    const double height = app_.valueOf(page.sheet(), wire::cell::pageHeight);
    const QRectF sheet = toDevice.mapRect(QRectF(0, 0, width, height));
    if (paperEdge) {
        painter.setPen(QPen(QColor(150, 150, 150), 1));
        painter.setBrush(Qt::white);
        painter.drawRect(sheet);
    }

    for (model::Shape* shape : page.topLevel())
        paintShape(painter, *shape, frame);
    for (model::Shape* shape : selection)
        paintSelected(painter, *shape, toDevice);
    painter.restore();
}

void PagePainter::paintShape(QPainter& painter, model::Shape& shape, const Frame& frame) const {
    if (shape.kind() == model::ShapeKind::Group) {
        for (model::Shape* member : shape.members())
            paintShape(painter, *member, frame);
        return;
    }
    const QTransform& toDevice = frame.toDevice;
    const std::vector<model::Application::PathPoint> points = app_.pagePath(shape);
    if (!points.empty()) {
        // Made on the page, y up, and brought to the device whole, so that
        // an arc stays a true arc (as the device draws curves) at any scale.
        QPainterPath onPage;
        model::Point last{};
        for (const auto& point : points) {
            const QPointF at = toQt(point.at);
            if (point.move) {
                onPage.moveTo(at);
            } else if (point.arc) {
                const model::ArcCircle arc = model::arcThrough(last, point.at, point.bow);
                const double r = arc.radius;
                constexpr double degrees = 180 / 3.14159265358979323846;
                // Qt turns its angles the other way where y runs up.
                onPage.arcTo(QRectF(arc.centre.x - r, arc.centre.y - r, 2 * r, 2 * r),
                             -arc.start * degrees, -arc.sweep * degrees);
            } else {
                onPage.lineTo(at);
            }
            last = point.at;
        }
        const QPainterPath path = toDevice.map(onPage);
        const model::Style* line = model::findStyle(shape.style1());
        const model::Style* fill = model::findStyle(shape.style2());
        const bool closed =
            points.size() > 2 && std::hypot(points.front().at.x - points.back().at.x,
                                            points.front().at.y - points.back().at.y) < 1e-9;
        if (line && line->line) {
            QPen pen(lineColour, std::max(1.0, line->lineWeight * frame.perPaperInch),
                     line->dashed ? Qt::DashLine : Qt::SolidLine,
                     line->dashed ? Qt::FlatCap : Qt::RoundCap, Qt::RoundJoin);
            // On a screen a thin line is as wide as any: a tie shows by its dashes.
            if (line->fine)
                pen.setDashPattern({2, 4});
            painter.setPen(pen);
        } else
            painter.setPen(Qt::NoPen);
        painter.setBrush(fill && fill->fill && closed ? QBrush(fillColour) : QBrush(Qt::NoBrush));
        painter.drawPath(path);
    }
    paintText(painter, shape, frame);
}

std::optional<PagePainter::Caption>
PagePainter::captionOf(model::Shape& shape, const QTransform& toDevice, double perPaperInch) const {
    if (shape.textKind() != model::TextKind::Own || shape.ownText().isEmpty())
        return std::nullopt;
    const std::vector<model::Point> corners = app_.pageCorners(shape);
    if (corners.empty())
        return std::nullopt;
    Caption caption;
    caption.lines = shape.ownText().split(u'\n');
    caption.font = labelFont();
    // At its size on paper however small: a table's lines stay inside its frame.
    caption.font.setPixelSize(
        std::max(1, static_cast<int>(std::lround(labelHeightInches * perPaperInch))));
    const QFontMetricsF metrics(caption.font);
    caption.lineSpacing = metrics.height();
    caption.ascent = metrics.ascent();
    double left = 1e300, top = 1e300;
    for (const model::Point& corner : corners) {
        const QPointF at = toDevice.map(toQt(corner));
        left = std::min(left, at.x());
        top = std::min(top, at.y());
    }
    caption.topLeft = QPointF(left, top);
    double width = 0;
    for (const QString& line : caption.lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    caption.bounds =
        QRectF(caption.topLeft, QSizeF(width, caption.lineSpacing * double(caption.lines.size())));
    return caption;
}

std::optional<PagePainter::Label>
PagePainter::labelOf(model::Shape& shape, const QTransform& toDevice, double perPaperInch) const {
    if (shape.textKind() == model::TextKind::Own)
        return std::nullopt;
    const QString text = app_.text(shape);
    if (text.isEmpty())
        return std::nullopt;
    const model::Application::TextPlace place = app_.textPlacement(shape);
    Label label;
    label.text = text;
    label.font = labelFont();
    label.font.setPixelSize(std::max(
        smallestLabelPixels, static_cast<int>(std::lround(labelHeightInches * perPaperInch))));
    const QFontMetricsF metrics(label.font);
    label.size = QSizeF(metrics.horizontalAdvance(text), metrics.height());
    label.ascent = metrics.ascent();

    const QPointF anchor = toDevice.map(toQt(place.anchor));
    QPointF outward = toDevice.map(toQt(place.anchor) + toQt(place.outward)) - anchor;
    const double length = std::hypot(outward.x(), outward.y());
    if (length > 0)
        outward /= length;
    // Along the line, turned so that it never reads upside down.
    double degrees = -place.direction * 180.0 / pi;
    degrees = std::remainder(degrees, 360.0);
    if (degrees > 90)
        degrees -= 180;
    else if (degrees <= -90)
        degrees += 180;
    label.degrees = degrees;
    // Its near edge a small gap off the line, on the side the placement chose.
    const double gap = place.offset >= 0 ? place.offset : labelGapInches;
    label.centre = anchor + outward * (label.size.height() / 2 + gap * perPaperInch);
    return label;
}

void PagePainter::paintText(QPainter& painter, model::Shape& shape, const Frame& frame) const {
    if (const std::optional<Caption> caption =
            captionOf(shape, frame.toDevice, frame.perPaperInch)) {
        painter.setFont(caption->font);
        for (qsizetype i = 0; i < caption->lines.size(); ++i) {
            const QPointF baseline =
                caption->topLeft + QPointF(0, caption->ascent + caption->lineSpacing * double(i));
            if (frame.text == Text::Outlines) {
                QPainterPath glyphs;
                glyphs.addText(baseline, caption->font, caption->lines[i]);
                painter.fillPath(glyphs, lineColour);
            } else {
                painter.setPen(lineColour);
                painter.drawText(baseline, caption->lines[i]);
            }
        }
        return;
    }
    const std::optional<Label> found = labelOf(shape, frame.toDevice, frame.perPaperInch);
    if (!found)
        return;
    const Label& label = *found;
    const QSizeF& size = label.size;
    painter.setFont(label.font);

    if (frame.text == Text::Outlines) {
        // Placed and turned here, so that the outlines carry page positions
        // and no transformation that a reader of the file might get wrong.
        QPainterPath glyphs;
        glyphs.addText(QPointF(-size.width() / 2, -size.height() / 2 + label.ascent), label.font,
                       label.text);
        QTransform turn;
        turn.translate(label.centre.x(), label.centre.y());
        turn.rotate(label.degrees);
        painter.fillPath(turn.map(glyphs), lineColour);
        return;
    }
    painter.save();
    painter.translate(label.centre);
    painter.rotate(label.degrees);
    painter.setPen(lineColour);
    painter.drawText(QRectF(-size.width() / 2, -size.height() / 2, size.width(), size.height()),
                     Qt::AlignCenter, label.text);
    painter.restore();
}

void PagePainter::paintSelected(QPainter& painter, model::Shape& shape,
                                const QTransform& toDevice) const {
    const std::vector<model::Point> corners = app_.pageCorners(shape);
    if (corners.empty())
        return;
    QPolygonF outline;
    for (const model::Point& p : corners)
        outline << toDevice.map(toQt(p));
    painter.save();
    painter.setPen(QPen(selectionColour, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    if (outline.size() > 2)
        painter.drawPolygon(outline);
    else
        painter.drawPolyline(outline);
    painter.setPen(QPen(selectionColour, 1));
    painter.setBrush(Qt::white);
    for (const QPointF& p : outline)
        painter.drawRect(QRectF(p.x() - 3, p.y() - 3, 6, 6));
    painter.restore();
}

QString PagePainter::svg(model::Page& page) const {
    return writeSvg(recordSvg(page));
}

PagePainter::SvgRecording PagePainter::recordSvg(model::Page& page) const {
    const double width = app_.valueOf(page.sheet(), wire::cell::pageWidth);
    const double height = app_.valueOf(page.sheet(), wire::cell::pageHeight);
    // The paper's size, at most 100000 units a side, whatever a client wrote.
    const QSizeF paper = paperSizeOf(page);
    const auto units = [](double inches) {
        const double v = inches * svgUnitsPerInch;
        return static_cast<int>(std::lround(std::isfinite(v) ? std::clamp(v, 1.0, 1e5) : 1.0));
    };
    SvgRecording recording;
    recording.size = QSize(units(paper.width()), units(paper.height()));
    recording.title = title(page);
    QPainter painter(&recording.picture);
    paint(painter, page, pageToDevice(width, height, QRectF(QPointF(0, 0), recording.size)), {});
    return recording;
}

QString PagePainter::title(model::Page& page) const {
    const QString name = documentName_.isEmpty() ? page.document()->name() : documentName_;
    return name + QStringLiteral(" - ") + page.name();
}

QString PagePainter::writeSvg(const SvgRecording& recording) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(recording.size);
    generator.setViewBox(QRect(QPoint(0, 0), recording.size));
    generator.setResolution(static_cast<int>(svgUnitsPerInch));
    generator.setTitle(recording.title);
    {
        QPainter painter(&generator);
        painter.drawPicture(QPointF(0, 0), recording.picture);
    }
    return QString::fromUtf8(buffer.data());
}

QPageLayout PagePainter::paperLayout(model::Page& page) const {
    QSizeF paper = paperSizeOf(page);
    // A page size the writer can hold: from a hundredth of an inch to 200 in.
    const auto bounded = [](double inches) {
        return std::isfinite(inches) ? std::clamp(inches, 0.01, 200.0) : 11.0;
    };
    paper = QSizeF(bounded(paper.width()), bounded(paper.height()));
    const bool landscape = paper.width() > paper.height();
    const QPageSize size(landscape ? paper.transposed() : paper, QPageSize::Inch, QString(),
                         QPageSize::ExactMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
}

void PagePainter::paintOnPaper(QPainter& painter, QPagedPaintDevice& device,
                               model::Page& page) const {
    // Device units from the paper's corner; the page fills the paper exactly.
    const QRectF paper = device.pageLayout().fullRectPixels(device.logicalDpiX());
    const double width = app_.valueOf(page.sheet(), wire::cell::pageWidth);
    const double height = app_.valueOf(page.sheet(), wire::cell::pageHeight);
    paint(painter, page, pageToDevice(width, height, QRectF(QPointF(0, 0), paper.size())), {},
          Text::Glyphs, false);
}

QByteArray PagePainter::pdf(model::Page& page) const {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(pdfDotsPerInch);
        writer.setPageLayout(paperLayout(page));
        writer.setTitle(title(page));
        writer.setCreator(QStringLiteral("plandra-standin"));
        QPainter painter(&writer);
        paintOnPaper(painter, writer, page);
    }
    return buffer.data();
}

QRectF PagePainter::drawnRect(model::Page& page, std::optional<double> paperPerDrawing) const {
    // Labels measured on a fine device whose y runs down, brought back to the page.
    constexpr double perPaperInch = 1200;
    const double s = perPaperInch * paperPerDrawing.value_or(app_.paperPerDrawing(page));
    const QTransform toDevice(s, 0, 0, -s, 0, 0);
    const QTransform back = toDevice.inverted();
    double left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
    const auto add = [&](const QRectF& r) {
        left = std::min(left, r.left());
        right = std::max(right, r.right());
        bottom = std::min(bottom, r.top());
        top = std::max(top, r.bottom());
    };
    std::function<void(model::Shape&)> cover = [&](model::Shape& shape) {
        for (model::Shape* member : shape.members())
            cover(*member);
        for (const model::Application::PathPoint& p : app_.pagePath(shape))
            add(QRectF(toQt(p.at), QSizeF(0, 0)));
        if (const std::optional<Label> label = labelOf(shape, toDevice, perPaperInch)) {
            QTransform turn;
            turn.translate(label->centre.x(), label->centre.y());
            turn.rotate(label->degrees);
            const QRectF box(-label->size.width() / 2, -label->size.height() / 2,
                             label->size.width(), label->size.height());
            add(back.mapRect(turn.mapRect(box)));
        }
        if (const std::optional<Caption> caption = captionOf(shape, toDevice, perPaperInch))
            add(back.mapRect(caption->bounds));
    };
    for (model::Shape* shape : page.topLevel())
        cover(*shape);
    if (!(left <= right && bottom <= top))
        return {};
    return QRectF(QPointF(left, bottom), QPointF(right, top));
}

bool PagePainter::hits(model::Shape& shape, double x, double y, double tolerance) const {
    const QPointF p(x, y);
    if (shape.kind() == model::ShapeKind::Group)
        for (model::Shape* member : shape.members())
            if (hits(*member, x, y, tolerance))
                return true;
    const std::vector<model::Point> corners = app_.pageCorners(shape);
    if (corners.empty())
        return false;
    QPolygonF outline;
    for (const model::Point& c : corners)
        outline << toQt(c);
    if (outline.size() > 2 && outline.containsPoint(p, Qt::OddEvenFill))
        return true;
    for (qsizetype i = 0; i + 1 < outline.size() + (outline.size() > 2 ? 1 : 0); ++i)
        if (distanceToSegment(p, outline[i], outline[(i + 1) % outline.size()]) <= tolerance)
            return true;
    return false;
}

model::Shape* PagePainter::shapeAt(model::Page& page, double x, double y, double tolerance) const {
    const auto& shapes = page.topLevel();
    for (auto it = shapes.rbegin(); it != shapes.rend(); ++it)
        if (hits(**it, x, y, tolerance))
            return *it;
    return nullptr;
}

} // namespace standin
