// The scan module: Tesseract's, Leptonica's and Poppler's work for
// ScanEngine, loaded the first time a scan is read.
#include "app/scan/ScanKernel.h"

#include <QSizeF>
#include <leptonica/allheaders.h>
#include <memory>
#include <poppler/qt6/poppler-qt6.h>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>
#include <vector>

namespace scan {
namespace {

// pixDestroy takes the address of the pointer, so it is given that of the by-value parameter. It
// drops one reference, and the image is freed with the last.
struct PixDeleter {
    void operator()(PIX* pix) const { pixDestroy(&pix); }
};
using PixPtr = std::unique_ptr<PIX, PixDeleter>;

// A page of an image file in grey, as the window shows it and the recognizer reads it.
QImage greyImage(PIX* source) {
    const PixPtr grey(pixConvertTo8(source, 0));
    if (!grey)
        return {};
    const int width = static_cast<int>(pixGetWidth(grey.get()));
    const int height = static_cast<int>(pixGetHeight(grey.get()));
    QImage image(width, height, QImage::Format_Grayscale8);
    if (image.isNull())
        return {};
    const l_uint32* data = pixGetData(grey.get());
    const l_int32 wordsPerLine = pixGetWpl(grey.get());
    for (int y = 0; y < height; ++y) {
        // Leptonica counts a row's length in 32-bit words, which is the step of this pointer; the
        // wider type keeps the product from overflowing on large images.
        const l_uint32* line = data + static_cast<qsizetype>(y) * wordsPerLine;
        uchar* out = image.scanLine(y);
        // Leptonica packs pixels into 32-bit words from the high byte down, so on a little-endian
        // machine copying the row whole would swap the pixels within each group of four.
        for (int x = 0; x < width; ++x)
            out[x] = static_cast<uchar>(GET_DATA_BYTE(line, x));
    }
    return image;
}

// Tesseract's monitor, carrying the engine's progress and cancel flag.
struct Monitor : tesseract::ETEXT_DESC {
    // Set anew for each recognized page, as it carries that page's share of the progress.
    std::function<void(int)> told;
    const std::atomic_bool* cancelled = nullptr;
};

// Tesseract hands back cancel_this as an untyped pointer, so the cast holds only while read()
// stores a Monitor there.
bool cancelRecognition(void* data, int) {
    const auto* monitor = static_cast<const Monitor*>(data);
    return monitor->cancelled && monitor->cancelled->load();
}

bool recognitionProgress(tesseract::ETEXT_DESC* desc, int, int, int, int) {
    // The downcast relies on Recognize being given a Monitor, not a bare ETEXT_DESC.
    auto* monitor = static_cast<Monitor*>(desc);
    if (monitor->told)
        monitor->told(desc->progress);
    return true;
}

// The words of one page image, as the recognizer reads them.
QVector<ScanWord> recognize(tesseract::TessBaseAPI& api, const QImage& page, int pageNumber,
                            int dotsPerInch, Monitor& monitor) {
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    // One byte per pixel, with the row length taken from the image because QImage pads rows to
    // four bytes: a width of 10 takes 12 bytes.
    api.SetImage(grey.constBits(), grey.width(), grey.height(), 1,
                 static_cast<int>(grey.bytesPerLine()));
    // Must follow SetImage, as it describes the image just set.
    api.SetSourceResolution(dotsPerInch);
    QVector<ScanWord> words;
    // A cancelled run can also end without words; read() checks the flag afterwards to tell it
    // from an empty page.
    if (api.Recognize(&monitor) != 0)
        return words;
    const std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
    if (!it)
        return words;
    int line = 0;
    // The iterator already stands on the first word, so the body runs before Next; continue still
    // goes through Next and moves on.
    do {
        if (it->Empty(tesseract::RIL_WORD))
            continue;
        // The second test makes lines count from 1 even if the first word kept is not at the
        // beginning of its line.
        if (it->IsAtBeginningOf(tesseract::RIL_TEXTLINE) || line == 0)
            ++line;
        const std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_WORD));
        const QString word = QString::fromUtf8(text.get()).trimmed();
        if (word.isEmpty())
            continue;
        int left = 0, top = 0, right = 0, bottom = 0;
        it->BoundingBox(tesseract::RIL_WORD, &left, &top, &right, &bottom);
        ScanWord scanWord;
        scanWord.text = word;
        // Tesseract's right and bottom lie just past the word, while QRect's corner is inside it:
        // left 10 and right 30 give a width of 20.
        scanWord.box = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
        scanWord.confidence = it->Confidence(tesseract::RIL_WORD);
        scanWord.page = pageNumber;
        scanWord.line = line;
        words.append(scanWord);
    } while (it->Next(tesseract::RIL_WORD));
    // Frees this page's results before the API is used for the next one; the iterator must not be
    // read after this.
    api.Clear();
    return words;
}

// A PDF page's own words, their boxes scaled onto the page as rendered.
QVector<ScanWord> textLayerWords(const Poppler::Page& page, int pageNumber, double scale) {
    QVector<ScanWord> words;
    int line = 1;
    const Poppler::TextBox* before = nullptr;
    for (const std::unique_ptr<Poppler::TextBox>& box : page.textList()) {
        const QString text = box->text().trimmed();
        if (text.isEmpty())
            continue;
        // nextWord is null at the end of a line, so a box that the previous one does not point to
        // starts a new line.
        if (before && before->nextWord() != box.get())
            ++line;
        before = box.get();
        const QRectF r = box->boundingBox();
        ScanWord word;
        word.text = text;
        // Poppler gives boxes in points, 72 to the inch: at 300 dpi, x = 72 becomes 300 pixels.
        // Rounding goes outwards, so the box still covers the word.
        word.box = QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale)
                       .toAlignedRect();
        // The text is taken from the document, not recognized, so it gets full confidence, above
        // doubtBelow.
        word.confidence = 100;
        word.page = pageNumber;
        word.line = line;
        words.append(word);
    }
    return words;
}

// Holds no state: the document, the recognizer and the monitor are locals of read(), which lets
// one static instance serve every caller.
class Kernel final : public ScanKernel {
public:
    Read read(const QByteArray& bytes, Format format, int maxPages, int maxSide,
              const Progress& progress, const std::atomic_bool* cancelled) override {
        Read result;
        // Starts from a fresh Read, so pages gathered before the refusal are dropped.
        const auto refuse = [](texts::Msg reason) {
            Read refused;
            refused.refused = true;
            refused.refusal = reason;
            return refused;
        };
        const auto stopped = [] {
            Read none;
            none.cancelled = true;
            return none;
        };
        // The pages first, then the words of each.
        std::unique_ptr<Poppler::Document> pdf;
        QVector<QImage> images;
        if (format == ScanKernel::Format::Pdf) {
            pdf = Poppler::Document::loadFromData(bytes);
            if (!pdf || pdf->isLocked())
                return refuse(pdf ? texts::Msg::ScanLocked : texts::Msg::NotAScan);
            if (pdf->numPages() < 1 || pdf->numPages() > maxPages)
                return refuse(pdf->numPages() < 1 ? texts::Msg::NotAScan
                                                  : texts::Msg::ScanTooLarge);
            pdf->setRenderHint(Poppler::Document::Antialiasing);
            pdf->setRenderHint(Poppler::Document::TextAntialiasing);
        } else {
            // Silences Leptonica's own messages for the whole process; failures are told through
            // the refusal.
            setMsgSeverity(L_SEVERITY_NONE);
            const auto* data = reinterpret_cast<const l_uint8*>(bytes.constData());
            const auto size = static_cast<size_t>(bytes.size());
            std::vector<PixPtr> pixes;
            if (format == ScanKernel::Format::Tiff) {
                PIXA* pixa = pixaReadMemMultipageTiff(data, size);
                if (pixa) {
                    const l_int32 count = pixaGetCount(pixa);
                    // Copies at most one page beyond the limit, enough to trip the check below: of
                    // 500 pages with a limit of 100, 101 are copied. The copies do not depend on
                    // pixa, which is then destroyed.
                    for (l_int32 i = 0; i < count && i <= maxPages; ++i)
                        pixes.emplace_back(pixaGetPix(pixa, i, L_COPY));
                    pixaDestroy(&pixa);
                }
            } else {
                pixes.emplace_back(pixReadMem(data, size));
            }
            // An unreadable TIFF leaves the list empty, any other unreadable image leaves a null
            // first entry.
            if (pixes.empty() || !pixes.front())
                return refuse(texts::Msg::NotAScan);
            if (pixes.size() > static_cast<std::size_t>(maxPages))
                return refuse(texts::Msg::ScanTooLarge);
            for (const PixPtr& pix : pixes) {
                // Checked before greyImage allocates a second image of the same size.
                if (!pix || pixGetWidth(pix.get()) > maxSide || pixGetHeight(pix.get()) > maxSide)
                    return refuse(pix ? texts::Msg::ScanTooLarge : texts::Msg::NotAScan);
                ScanPage page;
                page.image = greyImage(pix.get());
                const l_int32 resolution = pixGetXRes(pix.get());
                // An image that says nothing of its resolution is taken as scanned at 300 dpi.
                page.dotsPerInch = resolution >= 70 && resolution <= 2400 ? resolution : 300;
                if (page.image.isNull())
                    return refuse(texts::Msg::ScanTooLarge);
                result.pages.append(page);
            }
        }

        // Image pages are all in the result by now, while PDF pages are added one by one in the
        // loop, so their count comes from the document.
        const int pageCount = pdf ? pdf->numPages() : static_cast<int>(result.pages.size());
        std::unique_ptr<tesseract::TessBaseAPI> api;
        Monitor monitor;
        monitor.cancelled = cancelled;
        monitor.cancel = &cancelRecognition;
        monitor.cancel_this = &monitor;
        monitor.progress_callback2 = &recognitionProgress;
        for (int i = 0; i < pageCount; ++i) {
            if (cancelled && cancelled->load())
                return stopped();
            // Each page has an equal share of the whole: halfway through the second of four pages
            // gives (100 + 50) / 4 = 37.
            const auto tell = [&progress, i, pageCount](int percent) {
                if (progress)
                    progress((i * 100 + percent) / pageCount);
            };
            tell(0);
            QVector<ScanWord> words;
            if (pdf) {
                const std::unique_ptr<Poppler::Page> pdfPage = pdf->page(i);
                if (!pdfPage)
                    return refuse(texts::Msg::NotAScan);
                // At 300 dpi, or lower where that would make a page larger than an image may be.
                const QSizeF points = pdfPage->pageSizeF();
                double dpi = 300;
                const double longest = std::max(points.width(), points.height());
                // A side of 3600 points would be 15000 pixels at 300 dpi; with a limit of 12000
                // the resolution drops to 240.
                if (longest * dpi / 72 > maxSide)
                    dpi = maxSide * 72 / longest;
                ScanPage page;
                page.dotsPerInch = static_cast<int>(dpi);
                page.image = pdfPage->renderToImage(dpi, dpi);
                // Uses the same dpi as the rendering, not the truncated dotsPerInch, so the boxes
                // fit the image.
                words = textLayerWords(*pdfPage, i + 1, dpi / 72);
                page.textLayer = !words.isEmpty();
                result.pages.append(page);
            }
            // Valid for both kinds: a PDF page was appended just above, image pages before the
            // loop.
            ScanPage& page = result.pages[i];
            if (!page.textLayer) {
                // Created on first need and reused, so a PDF with text on every page needs no
                // language data.
                if (!api) {
                    api = std::make_unique<tesseract::TessBaseAPI>();
                    if (api->Init(nullptr, "eng") != 0)
                        return refuse(texts::Msg::NoRecognizer);
                }
                monitor.told = tell;
                words = recognize(*api, page.image, i + 1, page.dotsPerInch, monitor);
                // Without this second check, a page cut short would be kept as if read to its end.
                if (cancelled && cancelled->load())
                    return stopped();
            }
            // Appended even when empty, so that words and pages keep the same indexes.
            result.words.append(words);
            tell(100);
        }
        return result;
    }
};

} // namespace
} // namespace scan

// C linkage keeps the name as ScanKernel::get looks it up. The signature must match
// LotwrightScanKernel, since the cast there is unchecked. The kernel stays the module's own and is
// not for callers to delete.
extern "C" Q_DECL_EXPORT scan::ScanKernel* lotwrightScanKernel() {
    static scan::Kernel kernel;
    return &kernel;
}
