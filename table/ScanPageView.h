#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QVector>
#include <QWidget>

namespace table {

// A page of a scan, fitted to the widget, with boxes drawn on it in the
// colours and line styles of what they mark; a click on a box tells which one
// it is.
class ScanPageView : public QWidget {
    Q_OBJECT

public:
    struct Box {
        QRect rect; // on the page's image
        QColor colour;
        int id = -1;
        Qt::PenStyle style = Qt::SolidLine;
    };

    explicit ScanPageView(QWidget* parent = nullptr);

    void setPage(const QImage& page);
    void setBoxes(const QVector<Box>& boxes);
    const QVector<Box>& boxes() const { return boxes_; }
    // Draws the boxes of id stronger; -1 for none.
    void setSelected(int id);
    int selected() const { return selected_; }

    // Where a point of the page's image is on the widget.
    QPoint toWidget(const QPoint& onPage) const;
    // The id of the smallest box at a point of the widget (a word's before its
    // clause's); -1 for none.
    int boxAt(const QPointF& onWidget) const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void boxClicked(int id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRectF pageRect() const;

    QImage page_;
    QVector<Box> boxes_;
    int selected_ = -1;
};

} // namespace table
