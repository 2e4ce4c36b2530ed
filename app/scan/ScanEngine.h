#pragma once

#include "app/scan/ScanText.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>

// Reads a scan: a PNG, TIFF or JPEG image (every page of a TIFF), or a PDF,
// whose pages are rendered and whose own text is taken where a page has it.
// Images are read by the text recognizer, word by word with each word's box
// and confidence. Runs on any thread: one engine reads one scan at a time.
namespace scan {

struct ScanRead {
    ScanText scan;
    QString refusal; // why nothing was read, worded for the user; empty when read
};

class ScanEngine {
public:
    // Told how far the reading is, 0 to 100, from the thread that reads.
    using Progress = std::function<void(int percent)>;

    explicit ScanEngine(Progress progress = {}, const std::atomic_bool* cancelled = nullptr);

    // The file is checked first: a regular file, not too large, and what its
    // first bytes say it is, whatever its name ends in.
    ScanRead read(const QString& path);
    // The same of a file's bytes; path only names it.
    ScanRead readBytes(const QByteArray& bytes, const QString& path);

    // Whether the file's name says it is a scan rather than a call list.
    static bool isScanName(const QString& path);

    // The most pages and pixels a scan is read with; a larger page of a PDF
    // is rendered at a lower resolution, a larger image is refused.
    static constexpr int maxPages = 100;
    static constexpr int maxSide = 12000;
    static constexpr qint64 maxBytes = qint64(256) * 1024 * 1024;

private:
    Progress progress_;
    const std::atomic_bool* cancelled_;
};

} // namespace scan
