#pragma once

#include <QFont>
#include <QPageLayout>
#include <QPicture>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <optional>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace model {
class Application;
class Page;
class Shape;
} // namespace model

namespace standin {

// Draws a page of the model: the paper, every shape's geometry with its
// styles, the labels of lines and, on screen, the selection. The view and the
// SVG export both draw through it, so the file shows what the window does.
//
// The page's coordinates are drawing units; the paper shows them at the
// page's drawing scale. Line weights and labels are measured on paper, so that
// they read alike at any scale; the selection's marks are device pixels.
class PagePainter {
public:
    // Labels on paper, whatever the drawing scale: 8 pt type, its near edge
    // just off its line.
    static constexpr double labelHeightInches = 8.0 / 72;
    static constexpr double labelGapInches = 0.03;
    static QFont labelFont();

    // documentName titles the SVG and the PDF in place of the document's own
    // name, as a drawing saved to a file goes by the file's.
    explicit PagePainter(model::Application& app, QString documentName = QString())
        : app_(app), documentName_(std::move(documentName)) {}

    // From page coordinates (y up) to device pixels, the page fitted into
    // target with its proportions kept.
    static QTransform pageToDevice(double pageWidth, double pageHeight, const QRectF& target);
    QTransform pageToDevice(model::Page& page, const QRectF& target) const;

    // The paper's size in inches.
    QSizeF paperSizeOf(model::Page& page) const;

    // Labels as text in a font, or as the outlines of their letters: those
    // look the same wherever they are shown, whatever fonts are there.
    enum class Text { Glyphs, Outlines };
    // paperEdge: the paper's edge, for the screen and for files that are looked at.
    void paint(QPainter& painter, model::Page& page, const QTransform& toDevice,
               const std::vector<model::Shape*>& selection, Text text = Text::Glyphs,
               bool paperEdge = true) const;

    // The page as an SVG document of the paper's size, 96 units to the paper
    // inch, labels as text, without the selection.
    QString svg(model::Page& page) const;
    // The same in two steps: the drawing recorded from the model (on the
    // thread that owns it), and the SVG text written from the recording (on
    // any thread), so that writing a big page holds up nobody.
    struct SvgRecording {
        QPicture picture;
        QSize size;
        QString title;
    };
    SvgRecording recordSvg(model::Page& page) const;
    static QString writeSvg(const SvgRecording& recording);

    // The page as a PDF document of one sheet of the paper's size, at its
    // drawing scale (an inch on paper is an inch of the PDF's page), labels
    // as text that can be searched.
    QByteArray pdf(model::Page& page) const;

    // Paints the page on a printer or PDF writer whose page is already laid
    // out as PaperLayout gives, full page, at the drawing scale.
    void paintOnPaper(QPainter& painter, QPagedPaintDevice& device, model::Page& page) const;
    // The paper's size and orientation, no margins.
    QPageLayout paperLayout(model::Page& page) const;

    // A shape's label as it is drawn: centred on centre (device units of
    // toDevice, which has perPaperInch units to the paper inch), turned by
    // degrees (clockwise on a device whose y runs down), never upside down.
    struct Label {
        QString text;
        QFont font;
        QSizeF size;
        double ascent = 0;
        QPointF centre;
        double degrees = 0;
    };
    std::optional<Label> labelOf(model::Shape& shape, const QTransform& toDevice,
                                 double perPaperInch) const;

    // A shape's own text as it is drawn: its lines from the top left corner
    // of its box, in the labels' type, upright.
    struct Caption {
        QStringList lines;
        QFont font;
        QPointF topLeft; // device units
        double lineSpacing = 0;
        double ascent = 0;
        QRectF bounds; // device units
    };
    std::optional<Caption> captionOf(model::Shape& shape, const QTransform& toDevice,
                                     double perPaperInch) const;

    // What the page's shapes cover as they are drawn, their labels and texts
    // with them, in page coordinates; empty for a page without shapes.
    // paperPerDrawing: as at another drawing scale than the page's (paper
    // inches per drawing inch), where the labels would be of another size.
    QRectF drawnRect(model::Page& page, std::optional<double> paperPerDrawing = {}) const;

    // The topmost shape on the page (a group, not one of its members) at the
    // page point (x, y), within tolerance (drawing units); null when there is none.
    model::Shape* shapeAt(model::Page& page, double x, double y, double tolerance) const;

private:
    struct Frame {
        QTransform toDevice;
        double perPaperInch = 1; // device units
        Text text = Text::Glyphs;
    };
    void paintShape(QPainter& painter, model::Shape& shape, const Frame& frame) const;
    void paintText(QPainter& painter, model::Shape& shape, const Frame& frame) const;
    void paintSelected(QPainter& painter, model::Shape& shape, const QTransform& toDevice) const;
    bool hits(model::Shape& shape, double x, double y, double tolerance) const;
    // The title of an exported page: the document's name, then the page's.
    QString title(model::Page& page) const;

    model::Application& app_;
    QString documentName_;
};

} // namespace standin
