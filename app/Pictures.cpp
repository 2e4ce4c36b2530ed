#include "app/Pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace app {
namespace {

const QColor buttonGrey(0xc0, 0xc0, 0xc0);

QPixmap canvas(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(buttonGrey);
    return pixmap;
}

} // namespace

QPixmap RejectPicture() {
    QPixmap pixmap = canvas(16);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xc0, 0x00, 0x00), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
    return pixmap;
}

QPixmap AcceptPicture() {
    QPixmap pixmap = canvas(19);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x00, 0x90, 0x00), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(4, 10);
    tick.lineTo(8, 14);
    tick.lineTo(15, 5);
    p.drawPath(tick);
    return pixmap;
}

QPixmap HelpPicture() {
    QPixmap pixmap = canvas(16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x50, 0xb0));
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    QFont font;
    font.setBold(true);
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
    return pixmap;
}

} // namespace app
