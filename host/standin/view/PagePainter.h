#pragma once

#include <QRectF>
#include <QString>
#include <QTransform>
#include <vector>

class QPainter;

namespace model {
class Application;
class Page;
class Shape;
} // namespace model

namespace standin {

// Draws a page of the model: the page outline, every shape's geometry with
// its styles, the labels of lines and, on screen, the selection. The view and
// the SVG export both draw through it, so the file shows what the window does.
class PagePainter {
public:
    explicit PagePainter(model::Application& app) : app_(app) {}

    // From page inches (y up) to device pixels, the page fitted into target
    // with its proportions kept.
    static QTransform PageToDevice(double pageWidth, double pageHeight, const QRectF& target);
    QTransform PageToDevice(model::Page& page, const QRectF& target) const;

    void Paint(QPainter& painter, model::Page& page, const QTransform& toDevice,
               const std::vector<model::Shape*>& selection) const;

    // The page as an SVG document, 96 units to the inch, without the selection.
    QString Svg(model::Page& page) const;

    // The topmost shape on the page (a group, not one of its members) at the
    // page point (x, y), within tolerance inches; null when there is none.
    model::Shape* ShapeAt(model::Page& page, double x, double y, double tolerance) const;

private:
    void paintShape(QPainter& painter, model::Shape& shape, const QTransform& toDevice) const;
    void paintText(QPainter& painter, model::Shape& shape, const QTransform& toDevice) const;
    void paintSelected(QPainter& painter, model::Shape& shape, const QTransform& toDevice) const;
    bool hits(model::Shape& shape, double x, double y, double tolerance) const;

    model::Application& app_;
};

} // namespace standin
