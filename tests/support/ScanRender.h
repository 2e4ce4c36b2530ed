#pragma once

#include <QImage>
#include <QString>
#include <QVector>

// Scans made in a test: a text set on letter-size pages at 300 dpi, in a
// font of the machine's, and where asked turned by a small angle and
// speckled as a copier leaves a page.
namespace support {

struct ScanLook {
    QString family = QStringLiteral("DejaVu Serif");
    int points = 12;
    double degrees = 0;  // turned clockwise by this much
    double speckles = 0; // the share of pixels flipped
};

QVector<QImage> renderScan(const QString& text, const ScanLook& look);

// The pages as one PNG (the first page), a TIFF is not written by Qt; a PDF
// of the pages as images, without a text layer; and a PDF of the text itself.
QByteArray pngBytes(const QImage& page);
QByteArray imagePdfBytes(const QVector<QImage>& pages);
QByteArray textPdfBytes(const QString& text, const ScanLook& look);

} // namespace support
