#include "host/standin/view/PageView.h"

#include "host/standin/model/Model.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace standin {
namespace {
constexpr int margin = 16;
constexpr double clickTolerancePixels = 5;
// A pause of about two frames of a screen ends a stream of changes; a stream
// that goes on is shown at least this often.
constexpr int repaintQuietMs = 30;
constexpr int repaintMostMs = 300;
// One step of zooming in or out, and how far the zoom goes (device pixels per
// paper inch; 96 is the paper at its size).
constexpr double zoomStep = 1.25;
constexpr double leastZoom = 0.01;
constexpr double mostZoom = 96 * 1000.0;
constexpr double paperInchPixels = 96;
// Room around fitted shapes for the labels beside their lines, on paper.
constexpr double labelRoomInches = 0.35;
// Room around the shapes and their labels as drawn, on paper.
constexpr double drawnRoomInches = 0.1;
// Scroll bar values stay well inside an int.
constexpr double mostBarValue = 1e9;

int barValue(double v) {
    return static_cast<int>(std::lround(std::clamp(v, -mostBarValue, mostBarValue)));
}

} // namespace

PageView::PageView(model::Application& app, QWidget* parent)
    : QAbstractScrollArea(parent), app_(app), painter_(app),
      repaint_(repaintQuietMs, repaintMostMs, [this] { settled(); }) {
    setMinimumSize(320, 240);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::ClickFocus);
    // Always there, so that fitting never changes the room it fits into.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    connect(&app_, &model::Application::changed, this, &PageView::modelChanged);
    connect(&app_, &model::Application::screenUpdatingChanged, this, [this](bool on) {
        if (on) {
            // One picture for everything that changed while it was off, once
            // the stream of changes pauses, as any stream of changes is
            // shown: the call that switched it on is answered first, and a
            // client that goes on drawing is not held up by the picture.
            repaint_.changed();
        }
    });
}

void PageView::modelChanged() {
    if (app_.screenUpdating())
        repaint_.changed();
}

void PageView::settled() {
    if (!app_.screenUpdating())
        return;
    if (!syncPage())
        if (model::Page* page = app_.shownPage())
            followNewGroups(*page);
    updateBars();
    viewport()->update();
    emit viewChanged();
}

bool PageView::syncPage() {
    model::Page* page = app_.shownPage();
    if (page == shownPage_)
        return false;
    shownPage_ = page;
    following_ = 0;
    newestSeen_ = 0;
    if (!page)
        return true;
    for (model::Shape* shape : page->allShapes())
        newestSeen_ = std::max(newestSeen_, shape->handle());
    // A drawing that reaches off its page is shown whole.
    const QRectF shapes = shapesRect(*page);
    fit_ = shapes.isEmpty() || pageRect(*page).contains(shapes) ? Fit::Page : Fit::All;
    return true;
}

void PageView::followNewGroups(model::Page& page) {
    for (model::Shape* shape : page.topLevel())
        if (shape->kind() == model::ShapeKind::Group && shape->handle() > newestSeen_) {
            newestSeen_ = shape->handle();
            following_ = shape->handle();
        }
    if (!following_ || fit_ == Fit::All)
        return;
    model::Shape* group = nullptr;
    for (model::Shape* shape : page.topLevel())
        if (shape->handle() == following_)
            group = shape;
    if (!group) {
        following_ = 0; // grouped again or gone from the top
        return;
    }
    QRectF box;
    for (const model::Point& p : app_.pageCorners(*group))
        box |= QRectF(p.x, p.y, 0, 0).adjusted(-1e-9, -1e-9, 1e-9, 1e-9);
    const double room = labelRoomInches / app_.paperPerDrawing(page);
    if (!visibleRect().contains(box.adjusted(-room, -room, room, room)))
        fit_ = Fit::All;
}

QRectF PageView::pageRect(model::Page& page) const {
    return QRectF(0, 0, app_.valueOf(page.sheet(), wire::cell::pageWidth),
                  app_.valueOf(page.sheet(), wire::cell::pageHeight));
}

QRectF PageView::shapesRect(model::Page& page) const {
    // The shapes as drawn, their labels and texts with them, and a little room.
    const QRectF drawn = painter_.drawnRect(page);
    if (!drawn.isValid() || !std::isfinite(drawn.left()) || !std::isfinite(drawn.right()) ||
        !std::isfinite(drawn.top()) || !std::isfinite(drawn.bottom()))
        return {};
    const double room = drawnRoomInches / app_.paperPerDrawing(page);
    return drawn.adjusted(-room, -room, room, room);
}

double PageView::pixelsPerUnit() const {
    model::Page* page = app_.shownPage();
    return page ? zoom_ * app_.paperPerDrawing(*page) : zoom_;
}

QTransform PageView::toDevice() const {
    model::Page* page = app_.shownPage();
    if (!page)
        return QTransform();
    const QSizeF room = viewport()->size();
    QRectF fitted;
    switch (fit_) {
    case Fit::Page:
        fitted = pageRect(*page);
        break;
    case Fit::Drawing:
        fitted = shapesRect(*page);
        if (fitted.isEmpty())
            fitted = pageRect(*page);
        break;
    case Fit::All:
        fitted = pageRect(*page) | shapesRect(*page);
        break;
    case Fit::None:
        break;
    }
    double s = pixelsPerUnit();
    QPointF centre = centre_;
    if (fit_ != Fit::None && fitted.width() > 0 && fitted.height() > 0) {
        s = std::min((room.width() - 2 * margin) / fitted.width(),
                     (room.height() - 2 * margin) / fitted.height());
        const double paperPerDrawing = app_.paperPerDrawing(*page);
        s = std::clamp(s, leastZoom * paperPerDrawing, mostZoom * paperPerDrawing);
        centre = fitted.center();
    }
    if (!(s > 0) || !std::isfinite(s))
        return QTransform();
    // y up on the page, down on the device.
    return QTransform(s, 0, 0, -s, room.width() / 2 - centre.x() * s,
                      room.height() / 2 + centre.y() * s);
}

QPointF PageView::toDevicePoint(double x, double y) const {
    return toDevice().map(QPointF(x, y));
}

QRectF PageView::visibleRect() const {
    bool invertible = false;
    const QTransform toPage = toDevice().inverted(&invertible);
    return invertible ? toPage.mapRect(QRectF(viewport()->rect())) : QRectF();
}

double PageView::zoomPercent() const {
    model::Page* page = app_.shownPage();
    if (!page)
        return 100;
    return std::hypot(toDevice().m11(), toDevice().m12()) / app_.paperPerDrawing(*page) /
           paperInchPixels * 100;
}

// The view as it is now becomes the user's, to zoom and pan from.
void PageView::userMoved() {
    const QTransform t = toDevice();
    const double s = std::abs(t.m11());
    model::Page* page = app_.shownPage();
    if (page && s > 0) {
        zoom_ = s / app_.paperPerDrawing(*page);
        const QPointF middle(viewport()->width() / 2.0, viewport()->height() / 2.0);
        centre_ = t.inverted().map(middle);
    }
    fit_ = Fit::None;
    following_ = 0;
}

void PageView::zoomAbout(double factor, QPointF devicePoint) {
    if (!app_.shownPage())
        return;
    userMoved();
    const QPointF at = toDevice().inverted().map(devicePoint);
    zoom_ = std::clamp(zoom_ * factor, leastZoom, mostZoom);
    const double s = pixelsPerUnit();
    // The page point under the pointer stays under it.
    centre_ = QPointF(at.x() - (devicePoint.x() - viewport()->width() / 2.0) / s,
                      at.y() + (devicePoint.y() - viewport()->height() / 2.0) / s);
    updateBars();
    viewport()->update();
    emit viewChanged();
}

void PageView::zoomIn() {
    zoomAbout(zoomStep, QPointF(viewport()->width() / 2.0, viewport()->height() / 2.0));
}

void PageView::zoomOut() {
    zoomAbout(1 / zoomStep, QPointF(viewport()->width() / 2.0, viewport()->height() / 2.0));
}

void PageView::zoomToPage() {
    fit_ = Fit::Page;
    following_ = 0;
    updateBars();
    viewport()->update();
    emit viewChanged();
}

void PageView::zoomToDrawing() {
    fit_ = Fit::Drawing;
    following_ = 0;
    updateBars();
    viewport()->update();
    emit viewChanged();
}

// The bars reach over the page and the shapes, and over what is in sight.
void PageView::updateBars() {
    model::Page* page = app_.shownPage();
    if (!page)
        return;
    const QTransform t = toDevice();
    const double s = std::abs(t.m11());
    if (!(s > 0))
        return;
    const QRectF scene = pageRect(*page) | shapesRect(*page);
    const QPointF middle =
        t.inverted().map(QPointF(viewport()->width() / 2.0, viewport()->height() / 2.0));
    const double halfWidth = viewport()->width() / 2.0 - margin;
    const double halfHeight = viewport()->height() / 2.0 - margin;
    const int h = barValue(middle.x() * s);
    const int v = barValue(-middle.y() * s);
    settingBars_ = true;
    horizontalScrollBar()->setRange(std::min(h, barValue(scene.left() * s + halfWidth)),
                                    std::max(h, barValue(scene.right() * s - halfWidth)));
    horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
    horizontalScrollBar()->setValue(h);
    verticalScrollBar()->setRange(std::min(v, barValue(-scene.bottom() * s + halfHeight)),
                                  std::max(v, barValue(-scene.top() * s - halfHeight)));
    verticalScrollBar()->setPageStep(std::max(1, viewport()->height()));
    verticalScrollBar()->setValue(v);
    settingBars_ = false;
}

void PageView::scrollContentsBy(int, int) {
    if (settingBars_ || !app_.shownPage())
        return;
    userMoved();
    const double s = pixelsPerUnit();
    centre_ = QPointF(horizontalScrollBar()->value() / s, -verticalScrollBar()->value() / s);
    viewport()->update();
    emit viewChanged();
}

void PageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateBars();
    emit viewChanged();
}

void PageView::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    if (app_.screenUpdating() || picture_.isNull()) {
        if (syncPage())
            updateBars();
        picture_ = QImage((QSizeF(viewport()->size()) * ratio).toSize(),
                          QImage::Format_ARGB32_Premultiplied);
        picture_.setDevicePixelRatio(ratio);
        picture_.fill(QColor(232, 232, 232));
        QPainter painter(&picture_);
        if (model::Page* page = app_.shownPage()) {
            const model::Window* window = app_.shownDrawingWindow();
            painter_.paint(painter, *page, toDevice(),
                           window ? window->selection() : std::vector<model::Shape*>{});
        }
        ++framesDrawn_;
    }
    QPainter painter(viewport());
    painter.drawImage(QPointF(0, 0), picture_);
}

void PageView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && app_.shownPage()) {
        userMoved();
        panning_ = true;
        panFrom_ = event->position();
        viewport()->setCursor(Qt::ClosedHandCursor);
        return;
    }
    model::Page* page = app_.shownPage();
    model::Window* window = app_.shownDrawingWindow();
    if (!page || !window || event->button() != Qt::LeftButton)
        return;
    bool invertible = false;
    const QTransform toPage = toDevice().inverted(&invertible);
    if (!invertible)
        return;
    const QPointF at = toPage.map(event->position());
    const double tolerance = clickTolerancePixels * std::abs(toPage.m11());
    model::Shape* shape = painter_.shapeAt(*page, at.x(), at.y(), tolerance);
    try {
        if (!shape)
            app_.DeselectAll(*window);
        else
            app_.Select(*window, *shape,
                        event->modifiers() & Qt::ShiftModifier ? model::selectAdd : 0);
    } catch (const model::Error& error) {
        emit message(error.text());
    }
}

void PageView::mouseMoveEvent(QMouseEvent* event) {
    if (!panning_)
        return;
    const QPointF delta = event->position() - panFrom_;
    panFrom_ = event->position();
    const double s = pixelsPerUnit();
    centre_ += QPointF(-delta.x() / s, delta.y() / s);
    updateBars();
    viewport()->update();
    emit viewChanged();
}

void PageView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && panning_) {
        panning_ = false;
        viewport()->unsetCursor();
    }
}

void PageView::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        const double steps = event->angleDelta().y() / 120.0;
        if (steps != 0)
            zoomAbout(std::pow(zoomStep, steps), event->position());
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

} // namespace standin
