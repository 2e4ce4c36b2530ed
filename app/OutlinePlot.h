#pragma once

#include "app/LiveOutline.h"

#include <QColor>
#include <QPointF>
#include <QWidget>
#include <optional>

namespace app {

// The plot of the outline beside the table, redrawn as each entry is taken:
// the complete lines from the point of beginning, each corner numbered by the
// line that ends there, the tie calls thin and dashed from the point of
// commencement to the point of beginning, the gap back to the start in a warning colour with its
// length, the current line's segment highlighted, and the lines left out
// named. It fits itself to its size; the wheel zooms about the pointer and a
// double click fits it again. A click on a segment or a corner chooses its
// line.
class OutlinePlot : public QWidget {
    Q_OBJECT

public:
    explicit OutlinePlot(QWidget* parent = nullptr);

    void setOutline(const LiveOutline& outline);
    const LiveOutline& outline() const { return outline_; }
    // The name the plot gives a corner of the outline, as the report names
    // its points: "POB" for the point of beginning (and the last corner where
    // the walk closes on it), else the number of the line that begins there.
    QString cornerName(int corner) const;
    // The table's current line, whose segment is highlighted; 0 for none.
    void setCurrentLine(int line);
    int currentLine() const { return currentLine_; }

    // Where corner i of the outline is drawn, in the widget's coordinates.
    QPointF placeOf(int corner) const;
    // Where corner i of the ties is drawn: 0 is the point of commencement.
    QPointF tiePlaceOf(int corner) const;
    // The line whose segment or corner lies under point, if any.
    std::optional<int> lineAt(const QPointF& point) const;
    // The colour of the gap back to the start, for the palette at hand.
    QColor warningColour() const;
    // What the plot names below the outline: the lines left out of it.
    QString note() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user clicked the segment or the corner of line.
    void lineChosen(int line);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // World (feet, north up) to widget and back, at the current view.
    struct View {
        QPointF centre;   // the world point at the middle of the widget
        double scale = 1; // pixels per foot
    };
    View fittedView() const;
    View currentView() const;
    QPointF toWidget(const View& view, const QPointF& world) const;
    QPointF toWorld(const View& view, const QPointF& point) const;
    void describe();

    LiveOutline outline_;
    int currentLine_ = 0;
    // The user's zoom against the fitted view, and the world point at the
    // middle while zoomed; none follows the outline as it changes.
    double zoom_ = 1;
    std::optional<QPointF> zoomCentre_;
};

} // namespace app
