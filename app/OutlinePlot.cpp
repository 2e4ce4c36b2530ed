#include "app/OutlinePlot.h"

#include "texts/Texts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

using texts::Caption;

namespace app {

namespace {

// How near, in pixels, a click must come to a corner or a segment to choose it.
constexpr double cornerReach = 6;
constexpr double segmentReach = 5;
// The lines named below the plot; more are counted as "…".
constexpr int namedLines = 3;
constexpr double smallestZoom = 0.05;
constexpr double largestZoom = 1000;

class AccessiblePlot : public QAccessibleWidget {
public:
    explicit AccessiblePlot(QWidget* plot) : QAccessibleWidget(plot, QAccessible::Graphic) {}
};

QAccessibleInterface* plotFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(OutlinePlot::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new AccessiblePlot(static_cast<QWidget*>(object));
    return nullptr;
}

double distanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b) {
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t =
        length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    const QPointF nearest = a + t * ab;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

// Cells of a coarse grid over the widget, so that labels that would cover one
// another are left out at once rather than compared pairwise.
class LabelGrid {
public:
    LabelGrid(const QSize& size, int cell)
        : cell_(std::max(cell, 1)), columns_(size.width() / cell_ + 1),
          taken_(static_cast<std::size_t>(columns_ * (size.height() / cell_ + 1)), false),
          bounds_(QPoint(0, 0), size) {}

    // Puts a label of size at the first of the places that is free: each is a
    // corner of the label and where it goes. The label's rect, or none.
    std::optional<QRectF> place(const QSizeF& size,
                                std::initializer_list<std::pair<Qt::Corner, QPointF>> places) {
        for (const auto& [corner, at] : places) {
            QRectF box(QPointF(), size);
            switch (corner) {
            case Qt::TopLeftCorner:
                box.moveTopLeft(at);
                break;
            case Qt::TopRightCorner:
                box.moveTopRight(at);
                break;
            case Qt::BottomLeftCorner:
                box.moveBottomLeft(at);
                break;
            case Qt::BottomRightCorner:
                box.moveBottomRight(at);
                break;
            }
            if (take(box))
                return box;
        }
        return std::nullopt;
    }

    // Takes the cells under rect; false, and nothing taken, when one is taken already
    // or rect leaves the widget.
    bool take(const QRectF& rect) {
        // A pixel in from each edge, so that labels that only touch both fit.
        const QRect r = rect.adjusted(1, 1, -1, -1).toAlignedRect();
        if (!bounds_.contains(r))
            return false;
        const int left = r.left() / cell_, right = r.right() / cell_;
        const int top = r.top() / cell_, bottom = r.bottom() / cell_;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if (taken_[static_cast<std::size_t>(y * columns_ + x)])
                    return false;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                taken_[static_cast<std::size_t>(y * columns_ + x)] = true;
        return true;
    }

private:
    int cell_;
    int columns_;
    std::vector<bool> taken_;
    QRect bounds_;
};

} // namespace

OutlinePlot::OutlinePlot(QWidget* parent) : QWidget(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(plotFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // The keyboard stays in the table; the plot is read and clicked.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    describe();
}

void OutlinePlot::setOutline(const LiveOutline& outline) {
    outline_ = outline;
    describe();
    update();
}

void OutlinePlot::setCurrentLine(int line) {
    if (line == currentLine_)
        return;
    currentLine_ = line;
    update();
}

QSize OutlinePlot::sizeHint() const {
    return {240, 240};
}

QSize OutlinePlot::minimumSizeHint() const {
    return {0, 0};
}

QColor OutlinePlot::warningColour() const {
    // An orange red that stands out on the plot's ground: darker on a light
    // one, lighter on a dark one.
    return palette().color(QPalette::Base).lightness() < 128 ? QColor(255, 138, 80)
                                                             : QColor(200, 56, 0);
}

QString OutlinePlot::cornerName(int corner) const {
    if (corner <= 0 || (corner == outline_.corners.size() - 1 && outline_.closes))
        return texts::caption(Caption::PointOfBeginning);
    return QString::number(outline_.numbers.value(corner - 1) + 1);
}

QString OutlinePlot::note() const {
    QStringList named;
    for (int i = 0; i < outline_.incomplete.size() && i < namedLines; ++i)
        named << texts::caption(Caption::LineIncomplete).arg(outline_.incompleteNames.value(i));
    if (outline_.incomplete.size() > namedLines)
        named << QStringLiteral("\u2026");
    return named.join(QStringLiteral(", "));
}

void OutlinePlot::describe() {
    const int calls = outline_.callCount();
    const QString name = calls == 1 ? texts::accessibleName(texts::AccessibleName::OutlineOneCall)
                                          .arg(outline_.misclosureText)
                                    : texts::accessibleName(texts::AccessibleName::Outline)
                                          .arg(calls)
                                          .arg(outline_.misclosureText);
    QStringList parts;
    for (const QString& part : {outline_.area, outline_.squareFeet, outline_.closure, note()})
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    const QString description = parts.join(QStringLiteral("; "));
    // A screen reader hears each change of either.
    if (name != accessibleName()) {
        setAccessibleName(name);
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    if (description != accessibleDescription()) {
        setAccessibleDescription(description);
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

// The outline's room: the widget less a margin for the labels at its edges
// and a line at the foot for the note.
static QRectF plotArea(const QWidget* w) {
    const double margin = w->fontMetrics().height() * 1.5;
    return QRectF(w->rect()).adjusted(margin, margin, -margin, -margin - w->fontMetrics().height());
}

OutlinePlot::View OutlinePlot::fittedView() const {
    View view;
    if (outline_.corners.isEmpty())
        return view;
    double left = outline_.corners[0].x(), right = left;
    double bottom = outline_.corners[0].y(), top = bottom;
    for (const QVector<QPointF>& path : {outline_.drawnPath(), outline_.tiePath()})
        for (const QPointF& c : path) {
            left = std::min(left, c.x());
            right = std::max(right, c.x());
            bottom = std::min(bottom, c.y());
            top = std::max(top, c.y());
        }
    view.centre = QPointF((left + right) / 2, (bottom + top) / 2);
    const QRectF area = plotArea(this);
    const double width = right - left, height = top - bottom;
    double scale = 1;
    if (width > 0 && height > 0)
        scale = std::min(area.width() / width, area.height() / height);
    else if (width > 0)
        scale = area.width() / width;
    else if (height > 0)
        scale = area.height() / height;
    view.scale = std::isfinite(scale) && scale > 0 ? scale : 1;
    return view;
}

OutlinePlot::View OutlinePlot::currentView() const {
    View view = fittedView();
    if (zoomCentre_) {
        view.centre = *zoomCentre_;
        view.scale *= zoom_;
    }
    return view;
}

QPointF OutlinePlot::toWidget(const View& view, const QPointF& world) const {
    const QPointF origin = plotArea(this).center();
    return {origin.x() + (world.x() - view.centre.x()) * view.scale,
            origin.y() - (world.y() - view.centre.y()) * view.scale};
}

QPointF OutlinePlot::toWorld(const View& view, const QPointF& point) const {
    const QPointF origin = plotArea(this).center();
    return {view.centre.x() + (point.x() - origin.x()) / view.scale,
            view.centre.y() - (point.y() - origin.y()) / view.scale};
}

QPointF OutlinePlot::placeOf(int corner) const {
    if (corner < 0 || corner >= outline_.corners.size())
        return {};
    return toWidget(currentView(), outline_.corners[corner]);
}

QPointF OutlinePlot::tiePlaceOf(int corner) const {
    if (corner < 0 || corner >= outline_.tieCorners.size())
        return {};
    return toWidget(currentView(), outline_.tieCorners[corner]);
}

std::optional<int> OutlinePlot::lineAt(const QPointF& point) const {
    if (outline_.isEmpty() && !outline_.hasTies())
        return std::nullopt;
    const View view = currentView();
    QVector<QPointF> places;
    places.reserve(outline_.corners.size());
    for (const QPointF& c : outline_.corners)
        places << toWidget(view, c);
    // A corner first: it ends its line (the point of beginning starts the first).
    std::optional<int> best;
    double nearest = cornerReach;
    for (int i = 0; i < places.size(); ++i) {
        const double d = std::hypot(point.x() - places[i].x(), point.y() - places[i].y());
        // The first of corners in one place: the point of beginning before the
        // last corner of an outline that closes.
        if (d < nearest || (!best && d <= nearest)) {
            nearest = d;
            best = outline_.lines[std::max(i - 1, 0)];
        }
    }
    if (best)
        return best;
    nearest = segmentReach;
    for (int i = 0; i + 1 < places.size(); ++i) {
        const double d = distanceToSegment(point, places[i], places[i + 1]);
        if (d <= nearest) {
            nearest = d;
            best = outline_.lines[i];
        }
    }
    // A tie, where no line of the parcel is nearer.
    for (int i = 0; i + 1 < outline_.tieCorners.size(); ++i) {
        const double d = distanceToSegment(point, toWidget(view, outline_.tieCorners[i]),
                                           toWidget(view, outline_.tieCorners[i + 1]));
        if (d <= nearest) {
            nearest = d;
            best = outline_.tieLines[i];
        }
    }
    return best;
}

void OutlinePlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& pal = palette();
    painter.fillRect(rect(), pal.color(QPalette::Base));
    // Its frame shows where F6 has put the keyboard.
    painter.setPen(
        QPen(pal.color(hasFocus() ? QPalette::Highlight : QPalette::Mid), hasFocus() ? 2 : 1));
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(font());
    const QColor warning = warningColour();

    const QString named = note();
    if (!named.isEmpty()) {
        painter.setPen(warning);
        const QRectF foot(metrics.height() * 0.5, height() - metrics.height() * 1.5,
                          width() - metrics.height(), metrics.height());
        painter.drawText(foot, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(named, Qt::ElideRight, foot.width()));
    }
    if (outline_.isEmpty() && !outline_.hasTies())
        return;

    const View view = currentView();
    QVector<QPointF> places;
    places.reserve(outline_.corners.size());
    for (const QPointF& c : outline_.corners)
        places << toWidget(view, c);
    QVector<QPointF> tiePlaces;
    tiePlaces.reserve(outline_.tieCorners.size());
    for (const QPointF& c : outline_.tieCorners)
        tiePlaces << toWidget(view, c);

    // The ties as the host draws them: thin and dashed, from the point of
    // commencement, marked by a small square, to the point of beginning.
    if (!tiePlaces.isEmpty()) {
        QVector<QPointF> tieDrawn;
        const QVector<QPointF> tiePath = outline_.tiePath();
        tieDrawn.reserve(tiePath.size());
        for (const QPointF& p : tiePath)
            tieDrawn << toWidget(view, p);
        painter.setPen(QPen(pal.color(QPalette::Text), 1, Qt::DashLine, Qt::FlatCap));
        painter.drawPolyline(tieDrawn.constData(), static_cast<int>(tieDrawn.size()));
        painter.setPen(QPen(pal.color(QPalette::Text), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(tiePlaces.first() - QPointF(3.5, 3.5), QSizeF(7, 7)));
    }

    // The lines and the curves' arcs, as the calls run.
    QVector<QPointF> drawn;
    const QVector<QPointF> path = outline_.drawnPath();
    drawn.reserve(path.size());
    for (const QPointF& p : path)
        drawn << toWidget(view, p);
    painter.setPen(QPen(pal.color(QPalette::Text), 2));
    painter.drawPolyline(drawn.constData(), static_cast<int>(drawn.size()));

    const qsizetype current = outline_.lines.indexOf(currentLine_);
    const qsizetype currentTie = outline_.tieLines.indexOf(currentLine_);
    if (current >= 0) {
        painter.setPen(QPen(pal.color(QPalette::Highlight), 3.5, Qt::SolidLine, Qt::RoundCap));
        QVector<QPointF> line{places[current]};
        if (current < outline_.arcs.size())
            for (const QPointF& p : outline_.arcs[current])
                line << toWidget(view, p);
        line << places[current + 1];
        painter.drawPolyline(line.constData(), static_cast<int>(line.size()));
    } else if (currentTie >= 0) {
        painter.setPen(QPen(pal.color(QPalette::Highlight), 2.5, Qt::DashLine, Qt::FlatCap));
        QVector<QPointF> line{tiePlaces[currentTie]};
        if (currentTie < outline_.tieArcs.size())
            for (const QPointF& p : outline_.tieArcs[currentTie])
                line << toWidget(view, p);
        line << tiePlaces[currentTie + 1];
        painter.drawPolyline(line.constData(), static_cast<int>(line.size()));
    }

    LabelGrid labels(size(), static_cast<int>(std::ceil(metrics.height() / 3)));
    const QLocale locale;
    const QColor ink = pal.color(QPalette::Text);
    // The point of beginning: a ring, and its name below it.
    painter.setPen(QPen(ink, 1.5));
    painter.setBrush(Qt::NoBrush);
    const QPointF start = places.first();
    painter.drawEllipse(start, 4.5, 4.5);
    // Its ring is no place for a label.
    labels.take(QRectF(start - QPointF(3, 3), QSizeF(6, 6)));
    const QString startName = cornerName(0);
    const QSizeF startSize(metrics.horizontalAdvance(startName) + 2, metrics.height());
    if (const auto box = labels.place(startSize, {{Qt::TopRightCorner, start + QPointF(-7, 6)},
                                                  {Qt::TopLeftCorner, start + QPointF(7, 6)},
                                                  {Qt::BottomRightCorner, start + QPointF(-7, -6)},
                                                  {Qt::BottomLeftCorner, start + QPointF(7, -6)}}))
        painter.drawText(*box, Qt::AlignCenter, startName);

    if (!outline_.closes && !outline_.isEmpty()) {
        // The gap back to the start: dashed as the closing line an Apply adds,
        // dotted where it will stay open.
        painter.setPen(
            QPen(warning, 1.5, outline_.closingDrawn ? Qt::DashLine : Qt::DotLine, Qt::FlatCap));
        painter.drawLine(places.last(), places.first());
        const QString& length = outline_.misclosureText;
        const QPointF middle = (places.last() + places.first()) / 2;
        const QSizeF lengthSize(metrics.horizontalAdvance(length) + 2, metrics.height());
        // Its length is what the plot is read for: never left out.
        const QRectF box =
            labels
                .place(lengthSize, {{Qt::BottomLeftCorner, middle + QPointF(6, -4)},
                                    {Qt::TopLeftCorner, middle + QPointF(6, 4)},
                                    {Qt::BottomRightCorner, middle + QPointF(-6, -4)},
                                    {Qt::TopRightCorner, middle + QPointF(-6, 4)}})
                .value_or(QRectF(middle + QPointF(6, -4 - lengthSize.height()), lengthSize));
        painter.drawText(box, Qt::AlignCenter, length);
    }

    // Each corner numbered as the report numbers its points, where there is
    // room: point k is where line k begins, the point of beginning point 1.
    // Quieter than the lines, in whichever palette: the text a third of the way
    // to the ground.
    const QColor ground = pal.color(QPalette::Base);
    painter.setPen(QColor::fromRgbF(ink.redF() * 2 / 3 + ground.redF() / 3,
                                    ink.greenF() * 2 / 3 + ground.greenF() / 3,
                                    ink.blueF() * 2 / 3 + ground.blueF() / 3));
    // Digits are as wide as one another: a number's width is known from its length.
    const double digit = metrics.horizontalAdvance(QLatin1Char('0'));
    for (int i = 1; i < places.size(); ++i) {
        // Where the walk closes, its last corner is the point of beginning.
        if (i == places.size() - 1 && outline_.closes)
            break;
        const QString number = cornerName(i);
        const QSizeF numberSize(digit * static_cast<double>(number.size()) + 2, metrics.height());
        if (const auto box =
                labels.place(numberSize, {{Qt::BottomLeftCorner, places[i] + QPointF(3, -2)},
                                          {Qt::TopLeftCorner, places[i] + QPointF(3, 2)},
                                          {Qt::BottomRightCorner, places[i] + QPointF(-3, -2)}}))
            painter.drawText(*box, Qt::AlignCenter, number);
    }
}

void OutlinePlot::keyPressEvent(QKeyEvent* event) {
    // Given the keyboard with F6, the arrows choose the line before or after.
    const int step = event->key() == Qt::Key_Up || event->key() == Qt::Key_Left      ? -1
                     : event->key() == Qt::Key_Down || event->key() == Qt::Key_Right ? 1
                                                                                     : 0;
    if (step == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    emit lineChosen(std::max(1, currentLine_ + step));
}

void OutlinePlot::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void OutlinePlot::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void OutlinePlot::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        if (const std::optional<int> line = lineAt(event->position())) {
            emit lineChosen(*line);
            return;
        }
    QWidget::mousePressEvent(event);
}

void OutlinePlot::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(event);
    zoom_ = 1;
    zoomCentre_.reset();
    update();
}

void OutlinePlot::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta == 0 || outline_.isEmpty())
        return QWidget::wheelEvent(event);
    const View before = currentView();
    const QPointF under = toWorld(before, event->position());
    // A notch of the wheel zooms by a fifth; the point under the pointer stays.
    zoom_ = std::clamp(zoom_ * std::pow(1.2, delta / 120.0), smallestZoom, largestZoom);
    const double scale = fittedView().scale * zoom_;
    const QPointF origin = plotArea(this).center();
    zoomCentre_ = QPointF(under.x() - (event->position().x() - origin.x()) / scale,
                          under.y() + (event->position().y() - origin.y()) / scale);
    update();
    event->accept();
}

void OutlinePlot::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        update();
    QWidget::changeEvent(event);
}

} // namespace app
