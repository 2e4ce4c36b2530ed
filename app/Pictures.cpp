#include "app/Pictures.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

namespace app {
namespace {

enum class Kind { Reject, Accept, Help };

QSize designSize(Kind kind) {
    return kind == Kind::Accept ? QSize(19, 19) : QSize(16, 16);
}

// A red and a green that stand out on the buttons of the theme at hand: darker
// on a light button, lighter on a dark one.
QColor signalColour(const QPalette& palette, QPalette::ColorGroup group, QColor onLight,
                    QColor onDark) {
    if (group == QPalette::Disabled)
        return palette.color(QPalette::Disabled, QPalette::ButtonText);
    return palette.color(group, QPalette::Button).lightness() < 128 ? onDark : onLight;
}

class PictureEngine : public QIconEngine {
public:
    explicit PictureEngine(Kind kind) : kind_(kind) {}

    QIconEngine* clone() const override { return new PictureEngine(kind_); }
    QString key() const override { return QStringLiteral("LotwrightPicture"); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        const QSize design = designSize(kind_);
        const QPalette palette = QGuiApplication::palette();
        const QPalette::ColorGroup group =
            mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::TextAntialiasing);
        // Drawn in the design's units, at whatever size and scale is asked for.
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / static_cast<qreal>(design.width()),
                       rect.height() / static_cast<qreal>(design.height()));
        switch (kind_) {
        case Kind::Reject:
            painter->setPen(QPen(
                signalColour(palette, group, QColor(0xc0, 0x00, 0x00), QColor(0xff, 0x70, 0x70)),
                2.5, Qt::SolidLine, Qt::RoundCap));
            painter->drawLine(QPointF(4, 4), QPointF(12, 12));
            painter->drawLine(QPointF(12, 4), QPointF(4, 12));
            break;
        case Kind::Accept: {
            painter->setPen(QPen(
                signalColour(palette, group, QColor(0x00, 0x90, 0x00), QColor(0x60, 0xd8, 0x60)), 3,
                Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            QPainterPath tick;
            tick.moveTo(4, 10);
            tick.lineTo(8, 14);
            tick.lineTo(15, 5);
            painter->drawPath(tick);
            break;
        }
        case Kind::Help: {
            painter->setPen(Qt::NoPen);
            painter->setBrush(palette.color(group, QPalette::Highlight));
            painter->drawEllipse(QRectF(0.5, 0.5, 15, 15));
            QFont font = QGuiApplication::font();
            font.setBold(true);
            font.setPixelSize(12);
            painter->setFont(font);
            painter->setPen(palette.color(group, QPalette::HighlightedText));
            painter->drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
            break;
        }
        }
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // QIcon asks for the size in device pixels: the picture is drawn onto every
    // one of them, and only then told its scale.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        {
            QPainter painter(&pixmap);
            paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        }
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }

private:
    Kind kind_;
};

Picture make(Kind kind) {
    return {QIcon(new PictureEngine(kind)), designSize(kind)};
}

} // namespace

Picture rejectPicture() {
    return make(Kind::Reject);
}

Picture acceptPicture() {
    return make(Kind::Accept);
}

Picture helpPicture() {
    return make(Kind::Help);
}

} // namespace app
