#include "host/standin/view/PageView.h"

#include "host/standin/model/Model.h"

#include <QMouseEvent>
#include <QPainter>

namespace standin {
namespace {
constexpr int margin = 16;
constexpr double clickTolerancePixels = 5;
// A pause of about two frames of a screen ends a stream of changes; a stream
// that goes on is shown at least this often.
constexpr int repaintQuietMs = 30;
constexpr int repaintMostMs = 300;
} // namespace

PageView::PageView(model::Application& app, QWidget* parent)
    : QWidget(parent), app_(app), painter_(app), repaint_(repaintQuietMs, repaintMostMs, [this] {
          if (app_.screenUpdating())
              update();
      }) {
    setMinimumSize(320, 240);
    setFocusPolicy(Qt::ClickFocus);
    connect(&app_, &model::Application::changed, this, &PageView::modelChanged);
    connect(&app_, &model::Application::screenUpdatingChanged, this, [this](bool on) {
        if (on) {
            // One picture for everything that changed while it was off.
            repaint_.Cancel();
            update();
        }
    });
}

void PageView::modelChanged() {
    if (app_.screenUpdating())
        repaint_.Changed();
}

QTransform PageView::toDevice() const {
    model::Page* page = app_.ShownPage();
    if (!page)
        return QTransform();
    return painter_.PageToDevice(*page, QRectF(rect()).adjusted(margin, margin, -margin, -margin));
}

QPointF PageView::DevicePoint(double x, double y) const {
    return toDevice().map(QPointF(x, y));
}

void PageView::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    if (app_.screenUpdating() || picture_.isNull()) {
        picture_ = QImage((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        picture_.setDevicePixelRatio(ratio);
        picture_.fill(QColor(232, 232, 232));
        QPainter painter(&picture_);
        if (model::Page* page = app_.ShownPage()) {
            const model::Window* window = app_.ShownDrawingWindow();
            painter_.Paint(painter, *page, toDevice(),
                           window ? window->selection() : std::vector<model::Shape*>{});
        }
        ++framesDrawn_;
    }
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), picture_);
}

void PageView::mousePressEvent(QMouseEvent* event) {
    model::Page* page = app_.ShownPage();
    model::Window* window = app_.ShownDrawingWindow();
    if (!page || !window || event->button() != Qt::LeftButton)
        return;
    bool invertible = false;
    const QTransform toPage = toDevice().inverted(&invertible);
    if (!invertible)
        return;
    const QPointF at = toPage.map(event->position());
    const double tolerance = clickTolerancePixels * std::abs(toPage.m11());
    model::Shape* shape = painter_.ShapeAt(*page, at.x(), at.y(), tolerance);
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

} // namespace standin
