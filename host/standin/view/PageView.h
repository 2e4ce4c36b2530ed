#pragma once

#include "host/standin/view/PagePainter.h"
#include "host/standin/view/Settle.h"

#include <QImage>
#include <QWidget>

namespace model {
class Application;
}

namespace standin {

// The active page, drawn to scale. While the host's screen updating is off it
// keeps showing the last picture it drew; it draws afresh once when updating
// comes back on. A click selects the topmost shape under the pointer (a
// group, not its member); with Shift it adds the shape to the selection; a
// click on empty paper clears the selection. Changes that come in a stream
// (a client's calls) are drawn once the stream pauses, not once each.
class PageView : public QWidget {
    Q_OBJECT

public:
    explicit PageView(model::Application& app, QWidget* parent = nullptr);

    // Pictures drawn from the model so far.
    int framesDrawn() const { return framesDrawn_; }

    // Where a page point is in the widget, for tests and the status line.
    QPointF DevicePoint(double x, double y) const;

    QSize sizeHint() const override { return {880, 700}; }

signals:
    // Something was said about a click, for the status line.
    void message(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QTransform toDevice() const;
    void modelChanged();

    model::Application& app_;
    PagePainter painter_;
    QImage picture_;
    Settle repaint_;
    int framesDrawn_ = 0;
};

} // namespace standin
