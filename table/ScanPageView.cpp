/*
 * Shows a page image scaled to fit, with coloured boxes over it, and reports clicks on them. Boxes
 * stay in the image's pixels throughout; pageRect gives the page's place in the widget, and
 * painting, toWidget and boxAt all derive their scale from it, so what is drawn and what is hit
 * agree at any widget size. Setting a page drops the boxes and the selection, so boxes must be set
 * after their page.
 */
#include "table/ScanPageView.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

namespace table {

namespace {

// A page is a picture to a screen reader, named and described by who shows it.
QAccessibleInterface* pageFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(ScanPageView::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    // Null leaves the object to the other accessibility factories.
    return nullptr;
}

} // namespace

ScanPageView::ScanPageView(QWidget* parent) : QWidget(parent) {
    // The static's initializer runs once, so the factory is installed once however many views are
    // made.
    static const bool installed = [] {
        QAccessible::installFactory(pageFactory);
        return true;
    }();
    Q_UNUSED(installed);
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
    // Without a page a portrait shape stands in: a width of 340 gives 467.
    if (page_.isNull() || page_.width() == 0)
        return width * 11 / 8;
    // The product is formed in 64 bits so that a large scan cannot overflow it. A page of 2550 by
    // 3300 at width 340 gives 440.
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
    // From here on the painter works in page pixels, so the boxes need no conversion.
    painter.translate(r.topLeft());
    painter.scale(r.width() / page_.width(), r.height() / page_.height());
    for (const Box& box : boxes_) {
        QColor fill = box.colour;
        fill.setAlpha(box.id == selected_ && selected_ >= 0 ? 70 : 35);
        painter.fillRect(box.rect, fill);
        QPen pen(box.colour);
        // A cosmetic pen keeps its width on the screen whatever the page's scale.
        pen.setCosmetic(true);
        pen.setWidth(box.id == selected_ && selected_ >= 0 ? 3 : 1);
        pen.setStyle(box.style);
        painter.setPen(pen);
        painter.drawRect(box.rect);
    }
}

int ScanPageView::boxAt(const QPointF& onWidget) const {
    const QRectF r = pageRect();
    if (r.isEmpty())
        return -1;
    // The inverse of toWidget, kept in fractions of a page pixel.
    const QPointF at((onWidget.x() - r.x()) * page_.width() / r.width(),
                     (onWidget.y() - r.y()) * page_.height() / r.height());
    // The smallest box under the point: a word's before its clause's.
    const Box* hit = nullptr;
    // Each box also takes clicks up to 4 page pixels outside its edge. Of two boxes equal in area
    // the earlier one wins.
    for (const Box& box : boxes_)
        if (QRectF(box.rect).adjusted(-4, -4, 4, 4).contains(at) &&
            (!hit || box.rect.width() * box.rect.height() < hit->rect.width() * hit->rect.height()))
            hit = &box;
    return hit ? hit->id : -1;
}

void ScanPageView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    if (const int id = boxAt(event->position()); id >= 0)
        emit boxClicked(id);
}

} // namespace table
