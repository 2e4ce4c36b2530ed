/*
 * Sets plain text on letter-size pages and gives them as grayscale images, as PNG or as PDF bytes.
 * renderScan and textPdfBytes share one path: they measure the font at the page's resolution,
 * pageLines wraps and paginates the text, and paintLines draws each page with the same line
 * height. Measuring and painting must agree on font and resolution, or lines would overrun the
 * margins. The images from renderScan can then go to pngBytes or imagePdfBytes, which only encode
 * them.
 */
#include "support/ScanRender.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTextLayout>
#include <QTextOption>

namespace support {
namespace {

// At 300 dots an inch a page is 2550 by 3300 pixels, and one-inch margins leave 1950 by 2700 for
// text.
constexpr int dpi = 300;
const QSize letter(8 * dpi + dpi / 2, 11 * dpi);
constexpr int margin = dpi;

// The text's lines laid out on pages of the given width, each page's lines.
QVector<QVector<QString>> pageLines(const QString& text, const QFont& font,
                                    const QPaintDevice* device, int width, int height,
                                    int lineHeight) {
    // Starts with one empty page, so that pages.back() is valid from the first line on.
    QVector<QVector<QString>> pages(1);
    int y = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font, device);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width decides how much text the line takes, so it must be set before textStart
            // and textLength are read.
            line.setLineWidth(width);
            // y runs on across paragraphs. With a line height of 60 and a height of 2700, 45 lines
            // fit and the 46th opens a new page.
            if (y + lineHeight > height) {
                pages.append(QVector<QString>());
                y = 0;
            }
            pages.back().append(paragraph.mid(line.textStart(), line.textLength()));
            y += lineHeight;
        }
        layout.endLayout();
    }
    return pages;
}

QFont fontOf(const ScanLook& look) {
    QFont font(look.family);
    font.setPointSizeF(look.points);
    return font;
}

void paintLines(QPainter& painter, const QVector<QString>& lines, int lineHeight, int ascent) {
    // drawText places the baseline, so the first one lies an ascent below the margin.
    int y = margin + ascent;
    for (const QString& line : lines) {
        painter.drawText(margin, y, line);
        y += lineHeight;
    }
}

} // namespace

QVector<QImage> renderScan(const QString& text, const ScanLook& look) {
    // Stands in for a page while measuring: its dots per metre (300 / 0.0254, rounded to 11811)
    // decide how many pixels a point size takes.
    QImage probe(letter, QImage::Format_Grayscale8);
    probe.setDotsPerMeterX(qRound(dpi / 0.0254));
    probe.setDotsPerMeterY(qRound(dpi / 0.0254));
    QFont font = fontOf(look);
    QPainter measure(&probe);
    measure.setFont(font);
    const QFontMetrics metrics = measure.fontMetrics();
    // A quarter more than the font's spacing, in whole pixels: 50 becomes 62.
    const int lineHeight = metrics.lineSpacing() * 5 / 4;
    measure.end();
    const QVector<QVector<QString>> pages = pageLines(
        text, font, &probe, letter.width() - 2 * margin, letter.height() - 2 * margin, lineHeight);

    QVector<QImage> images;
    // The fixed seed makes speckles repeat from run to run; one generator serves all pages, so its
    // sequence carries on from page to page.
    QRandomGenerator random(20270103);
    for (const QVector<QString>& lines : pages) {
        QImage page(letter, QImage::Format_Grayscale8);
        page.setDotsPerMeterX(probe.dotsPerMeterX());
        page.setDotsPerMeterY(probe.dotsPerMeterY());
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // Turns about the page's centre; without the two shifts it would turn about the top left
        // corner.
        if (look.degrees != 0) {
            painter.translate(letter.width() / 2.0, letter.height() / 2.0);
            painter.rotate(look.degrees);
            painter.translate(-letter.width() / 2.0, -letter.height() / 2.0);
        }
        paintLines(painter, lines, lineHeight, metrics.ascent());
        painter.end();
        if (look.speckles > 0) {
            // A share of 0.001 gives 8415 flips. Positions may repeat, and a second hit turns the
            // pixel back to the other extreme.
            const auto flips = static_cast<qint64>(look.speckles * page.width() * page.height());
            for (qint64 i = 0; i < flips; ++i) {
                const int x = random.bounded(page.width());
                const int y = random.bounded(page.height());
                uchar& pixel = page.scanLine(y)[x];
                pixel = pixel > 127 ? 0 : 255;
            }
        }
        images.append(page);
    }
    return images;
}

QByteArray pngBytes(const QImage& page) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    page.save(&buffer, "PNG");
    return bytes;
}

QByteArray imagePdfBytes(const QVector<QImage>& pages) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // Matches the dpi behind letter, so an image pixel is one PDF unit.
    writer.setResolution(dpi);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // The writer already begins on its first page.
        if (i > 0)
            writer.newPage();
        painter.drawImage(QRect(QPoint(0, 0), letter), pages[i]);
    }
    // Ending the painter completes the PDF in bytes, so it must come before the return.
    painter.end();
    return bytes;
}

QByteArray textPdfBytes(const QString& text, const ScanLook& look) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(dpi);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    // Bound to the writer, so that the metrics are in its 300 dpi units; only the look's family
    // and points count here.
    const QFont font(fontOf(look), &writer);
    painter.setFont(font);
    const QFontMetrics metrics(font, &writer);
    const int lineHeight = metrics.lineSpacing() * 5 / 4;
    const QVector<QVector<QString>> pages = pageLines(
        text, font, &writer, letter.width() - 2 * margin, letter.height() - 2 * margin, lineHeight);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        paintLines(painter, pages[i], lineHeight, metrics.ascent());
    }
    painter.end();
    return bytes;
}

} // namespace support
