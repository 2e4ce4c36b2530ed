#pragma once

#include "app/scan/ScanText.h"
#include "texts/Texts.h"

#include <QByteArray>
#include <atomic>
#include <functional>

// What Tesseract, Leptonica and Poppler do for ScanEngine, in a module of its
// own (the "scan" module) that is loaded the first time a scan is read: the
// pages of a file's bytes, rendered or read, and the words on each. The
// engine checks the file before and words what went wrong.
namespace scan {

class ScanKernel {
public:
    using Progress = std::function<void(int percent)>;
    enum class Format { Png, Jpeg, Tiff, Pdf };
    struct Read {
        QVector<ScanPage> pages;
        QVector<QVector<ScanWord>> words; // each page's, in reading order
        bool refused = false;
        texts::Msg refusal = texts::Msg::NotAScan; // why, where refused
        bool cancelled = false;
    };

    virtual ~ScanKernel() = default;
    // At most maxPages pages of at most maxSide pixels a side.
    virtual Read read(const QByteArray& bytes, Format format, int maxPages, int maxSide,
                      const Progress& progress, const std::atomic_bool* cancelled) = 0;

    // The module's kernel, loaded the first time it is asked for; null where
    // the module cannot be loaded.
    static ScanKernel* get();
};

} // namespace scan

extern "C" {
using LotwrightScanKernel = scan::ScanKernel* (*)();
}
