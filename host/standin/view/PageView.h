#pragma once

#include "host/standin/view/PagePainter.h"
#include "host/standin/view/Settle.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPointF>
#include <QRectF>

namespace model {
class Application;
class Page;
} // namespace model

namespace standin {

// The active page, drawn to scale. While the host's screen updating is off it
// keeps showing the last picture it drew; it draws afresh once when updating
// comes back on. A click selects the topmost shape under the pointer (a
// group, not its member); with Shift it adds the shape to the selection; a
// click on empty paper clears the selection. Changes that come in a stream
// (a client's calls) are drawn once the stream pauses, not once each.
//
// The view zooms (ZoomIn, ZoomOut, Ctrl with the wheel, about the pointer)
// and pans (scroll bars, the wheel, the middle button). It starts fitted to
// the page; fitted to the page or to the drawing it stays so when the window
// changes size. A group made since the view last looked that does not show
// whole makes the view fit the page and every shape on it, so that a new
// outline that lands off the page is seen at once.
class PageView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit PageView(model::Application& app, QWidget* parent = nullptr);

    // Pictures drawn from the model so far.
    int framesDrawn() const { return framesDrawn_; }
    // Whether a new picture is due once the model's changes pause.
    bool repaintPending() const { return repaint_.pending(); }

    // Where a page point is in the viewport, for tests and the status line.
    QPointF toDevicePoint(double x, double y) const;

    // The zoom: 100 shows the paper at its size (96 pixels to the inch of paper).
    double zoomPercent() const;
    void zoomIn();
    void zoomOut();
    void zoomToPage();
    void zoomToDrawing(); // the page's shapes; the page when there are none
    // The part of the page that is in sight, in page coordinates.
    QRectF visibleRect() const;

    QSize sizeHint() const override { return {880, 700}; }

signals:
    // Something was said about a click, for the status line.
    void message(const QString& text);
    // The zoom or the part in sight changed.
    void viewChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // What the view keeps in sight when the window or the drawing changes.
    enum class Fit { Page, Drawing, All, None };

    QTransform toDevice() const;
    double pixelsPerUnit() const; // device pixels per drawing unit
    void modelChanged();
    void settled();
    // Takes up a page that has come into sight; true when it has.
    bool syncPage();
    void followNewGroups(model::Page& page);
    void zoomAbout(double factor, QPointF devicePoint);
    void userMoved();
    void updateBars();
    QRectF pageRect(model::Page& page) const;
    QRectF shapesRect(model::Page& page) const;

    model::Application& app_;
    PagePainter painter_;
    QImage picture_;
    Settle repaint_;
    int framesDrawn_ = 0;

    Fit fit_ = Fit::Page;
    double zoom_ = 96; // device pixels per paper inch
    QPointF centre_;   // the page point at the middle of the viewport
    model::Page* shownPage_ = nullptr;
    int newestSeen_ = 0; // the highest shape handle on the shown page looked at
    int following_ = 0;  // the newest group, kept in sight until the user moves the view
    bool settingBars_ = false;
    bool panning_ = false;
    QPointF panFrom_;
};

} // namespace standin
