/*
 * Draws a page image fitted into the widget, with coloured boxes over it, and reports the id of
 * the box a click lands on. pageRect alone works out the fit; painting, clicks and toWidget all
 * convert between page pixels and widget positions through it. Boxes are given in page pixels and
 * after the page, since setPage clears the boxes and the selection.
 */
#include "app/ScanPageView.h"

#include <QMouseEvent>
#include <QPainter>

namespace app {

ScanPageView::ScanPageView(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(120, 160);
}

void ScanPageView::setPage(const QImage& page) {
    page_ = page;
    boxes_.clear();
    selected_ = -1;
    updateGeometry();
    update();
}

void ScanPageView::setBoxes(const QVector<Box>& boxes) {
    boxes_ = boxes;
    update();
}

void ScanPageView::setSelected(int id) {
    selected_ = id;
    update();
}

QSize ScanPageView::sizeHint() const {
    return {340, 440};
}

int ScanPageView::heightForWidth(int width) const {
    if (page_.isNull() || page_.width() == 0)
        return width * 11 / 8;
    // Multiplied in 64 bits, so that a large page cannot overflow an int. A page of 1700 by 2200
    // at width 340 gives 440.
    return static_cast<int>(static_cast<qint64>(width) * page_.height() / page_.width());
}

// The page fitted into the widget, whole, in the middle.
QRectF ScanPageView::pageRect() const {
    if (page_.isNull())
        return {};
    const QSizeF size = QSizeF(page_.size()).scaled(QSizeF(this->size()), Qt::KeepAspectRatio);
    return {QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size};
}

QPoint ScanPageView::toWidget(const QPoint& onPage) const {
    const QRectF r = pageRect();
    if (r.isEmpty())
        return {};
    return QPointF(r.x() + onPage.x() * r.width() / page_.width(),
                   r.y() + onPage.y() * r.height() / page_.height())
        .toPoint();
}

void ScanPageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QRectF r = pageRect();
    if (r.isEmpty())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(r, page_);
    painter.translate(r.topLeft());
    painter.scale(r.width() / page_.width(), r.height() / page_.height());
    for (const Box& box : boxes_) {
        QColor fill = box.colour;
        // selected_ is -1 when nothing is selected, so the second test keeps a box whose id is -1
        // from looking selected.
        fill.setAlpha(box.id == selected_ && selected_ >= 0 ? 70 : 35);
        painter.fillRect(box.rect, fill);
        QPen pen(box.colour);
        // A cosmetic pen keeps its width in widget pixels; otherwise the scale set above would
        // shrink the outlines of a large page.
        pen.setCosmetic(true);
        pen.setWidth(box.id == selected_ && selected_ >= 0 ? 3 : 1);
        painter.setPen(pen);
        painter.drawRect(box.rect);
    }
}

void ScanPageView::mousePressEvent(QMouseEvent* event) {
    const QRectF r = pageRect();
    if (r.isEmpty() || event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // The click goes back to page pixels, the reverse of toWidget, as the boxes are stored in
    // them.
    const QPointF at((event->position().x() - r.x()) * page_.width() / r.width(),
                     (event->position().y() - r.y()) * page_.height() / r.height());
    // The smallest box under the click: a word's before its clause's.
    const Box* hit = nullptr;
    // The margin of 4 page pixels makes thin boxes easier to hit but does not count in the areas
    // compared; of two equal areas the earlier box wins.
    for (const Box& box : boxes_)
        if (QRectF(box.rect).adjusted(-4, -4, 4, 4).contains(at) &&
            (!hit || box.rect.width() * box.rect.height() < hit->rect.width() * hit->rect.height()))
            hit = &box;
    if (hit)
        emit boxClicked(hit->id);
}

} // namespace app
