#include "app/scan/ScanEngine.h"

#include "texts/Texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSizeF>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <leptonica/allheaders.h>
#include <memory>
#include <poppler/qt6/poppler-qt6.h>
#include <sys/stat.h>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>
#include <unistd.h>
#include <vector>

using texts::Msg;

namespace scan {
namespace {

enum class Format { Unknown, Png, Jpeg, Tiff, Pdf };

Format formatOf(const QByteArray& bytes) {
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return Format::Png;
    if (bytes.startsWith("\xff\xd8\xff"))
        return Format::Jpeg;
    if (bytes.startsWith(QByteArray("II*\0", 4)) || bytes.startsWith(QByteArray("MM\0*", 4)))
        return Format::Tiff;
    if (bytes.startsWith("%PDF-"))
        return Format::Pdf;
    return Format::Unknown;
}

QString failed(const QString& path, Msg reason) {
    return texts::message(Msg::OpenFailed)
        .arg(QDir::toNativeSeparators(path), texts::message(reason));
}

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
        const l_uint32* line = data + static_cast<qsizetype>(y) * wordsPerLine;
        uchar* out = image.scanLine(y);
        for (int x = 0; x < width; ++x)
            out[x] = static_cast<uchar>(GET_DATA_BYTE(line, x));
    }
    return image;
}

// Tesseract's monitor, carrying the engine's progress and cancel flag.
struct Monitor : tesseract::ETEXT_DESC {
    std::function<void(int)> told;
    const std::atomic_bool* cancelled = nullptr;
};

bool cancelRecognition(void* data, int) {
    const auto* monitor = static_cast<const Monitor*>(data);
    return monitor->cancelled && monitor->cancelled->load();
}

bool recognitionProgress(tesseract::ETEXT_DESC* desc, int, int, int, int) {
    auto* monitor = static_cast<Monitor*>(desc);
    if (monitor->told)
        monitor->told(desc->progress);
    return true;
}

// The words of one page image, as the recognizer reads them.
QVector<ScanWord> recognize(tesseract::TessBaseAPI& api, const QImage& page, int pageNumber,
                            int dotsPerInch, Monitor& monitor) {
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    api.SetImage(grey.constBits(), grey.width(), grey.height(), 1,
                 static_cast<int>(grey.bytesPerLine()));
    api.SetSourceResolution(dotsPerInch);
    QVector<ScanWord> words;
    if (api.Recognize(&monitor) != 0)
        return words;
    const std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
    if (!it)
        return words;
    int line = 0;
    do {
        if (it->Empty(tesseract::RIL_WORD))
            continue;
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
        scanWord.box = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
        scanWord.confidence = it->Confidence(tesseract::RIL_WORD);
        scanWord.page = pageNumber;
        scanWord.line = line;
        words.append(scanWord);
    } while (it->Next(tesseract::RIL_WORD));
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
        if (before && before->nextWord() != box.get())
            ++line;
        before = box.get();
        const QRectF r = box->boundingBox();
        ScanWord word;
        word.text = text;
        word.box = QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale)
                       .toAlignedRect();
        word.confidence = 100;
        word.page = pageNumber;
        word.line = line;
        words.append(word);
    }
    return words;
}

} // namespace

ScanEngine::ScanEngine(Progress progress, const std::atomic_bool* cancelled)
    : progress_(std::move(progress)), cancelled_(cancelled) {}

bool ScanEngine::isScanName(const QString& path) {
    static const QStringList suffixes = {QStringLiteral("png"),  QStringLiteral("tif"),
                                         QStringLiteral("tiff"), QStringLiteral("jpg"),
                                         QStringLiteral("jpeg"), QStringLiteral("pdf")};
    return suffixes.contains(QFileInfo(path).suffix().toLower());
}

ScanRead ScanEngine::read(const QString& path) {
    // Opened without blocking and checked on the open file: a pipe or a
    // device named as a scan is refused, not read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {
            {},
            texts::message(Msg::OpenFailed)
                .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(errno)))};
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return {{}, failed(path, Msg::NotRegularFile)};
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {{},
                texts::message(Msg::OpenFailed)
                    .arg(QDir::toNativeSeparators(path), file.errorString())};
    }
    if (status.st_size > maxBytes)
        return {{}, failed(path, Msg::ScanTooLarge)};
    const QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes)
        return {{}, failed(path, Msg::ScanTooLarge)};
    return readBytes(bytes, path);
}

ScanRead ScanEngine::readBytes(const QByteArray& bytes, const QString& path) {
    ScanRead result;
    result.scan.path = path;
    const Format format = formatOf(bytes);
    if (format == Format::Unknown) {
        result.refusal = failed(path, Msg::NotAScan);
        return result;
    }

    // The pages first, then the words of each.
    std::unique_ptr<Poppler::Document> pdf;
    QVector<QImage> images;
    if (format == Format::Pdf) {
        pdf = Poppler::Document::loadFromData(bytes);
        if (!pdf || pdf->isLocked()) {
            result.refusal = failed(path, pdf ? Msg::ScanLocked : Msg::NotAScan);
            return result;
        }
        if (pdf->numPages() < 1 || pdf->numPages() > maxPages) {
            result.refusal = failed(path, pdf->numPages() < 1 ? Msg::NotAScan : Msg::ScanTooLarge);
            return result;
        }
        pdf->setRenderHint(Poppler::Document::Antialiasing);
        pdf->setRenderHint(Poppler::Document::TextAntialiasing);
    } else {
        setMsgSeverity(L_SEVERITY_NONE);
        const auto* data = reinterpret_cast<const l_uint8*>(bytes.constData());
        const auto size = static_cast<size_t>(bytes.size());
        std::vector<PixPtr> pixes;
        if (format == Format::Tiff) {
            PIXA* pixa = pixaReadMemMultipageTiff(data, size);
            if (pixa) {
                const l_int32 count = pixaGetCount(pixa);
                for (l_int32 i = 0; i < count && i <= maxPages; ++i)
                    pixes.emplace_back(pixaGetPix(pixa, i, L_COPY));
                pixaDestroy(&pixa);
            }
        } else {
            pixes.emplace_back(pixReadMem(data, size));
        }
        if (pixes.empty() || !pixes.front()) {
            result.refusal = failed(path, Msg::NotAScan);
            return result;
        }
        if (pixes.size() > static_cast<std::size_t>(maxPages)) {
            result.refusal = failed(path, Msg::ScanTooLarge);
            return result;
        }
        for (const PixPtr& pix : pixes) {
            if (!pix || pixGetWidth(pix.get()) > maxSide || pixGetHeight(pix.get()) > maxSide) {
                result.refusal = failed(path, pix ? Msg::ScanTooLarge : Msg::NotAScan);
                return result;
            }
            ScanPage page;
            page.image = greyImage(pix.get());
            const l_int32 resolution = pixGetXRes(pix.get());
            // An image that says nothing of its resolution is taken as scanned at 300 dpi.
            page.dotsPerInch = resolution >= 70 && resolution <= 2400 ? resolution : 300;
            if (page.image.isNull()) {
                result.refusal = failed(path, Msg::ScanTooLarge);
                return result;
            }
            result.scan.pages.append(page);
        }
    }

    const int pageCount = pdf ? pdf->numPages() : static_cast<int>(result.scan.pages.size());
    std::unique_ptr<tesseract::TessBaseAPI> api;
    Monitor monitor;
    monitor.cancelled = cancelled_;
    monitor.cancel = &cancelRecognition;
    monitor.cancel_this = &monitor;
    monitor.progress_callback2 = &recognitionProgress;
    for (int i = 0; i < pageCount; ++i) {
        if (cancelled_ && cancelled_->load())
            return {};
        const auto tell = [this, i, pageCount](int percent) {
            if (progress_)
                progress_((i * 100 + percent) / pageCount);
        };
        tell(0);
        QVector<ScanWord> words;
        if (pdf) {
            const std::unique_ptr<Poppler::Page> pdfPage = pdf->page(i);
            if (!pdfPage) {
                result.refusal = failed(path, Msg::NotAScan);
                return result;
            }
            // At 300 dpi, or lower where that would make a page larger than an image may be.
            const QSizeF points = pdfPage->pageSizeF();
            double dpi = 300;
            const double longest = std::max(points.width(), points.height());
            if (longest * dpi / 72 > maxSide)
                dpi = maxSide * 72 / longest;
            ScanPage page;
            page.dotsPerInch = static_cast<int>(dpi);
            page.image = pdfPage->renderToImage(dpi, dpi);
            words = textLayerWords(*pdfPage, i + 1, dpi / 72);
            page.textLayer = !words.isEmpty();
            result.scan.pages.append(page);
        }
        ScanPage& page = result.scan.pages[i];
        if (!page.textLayer) {
            if (!api) {
                api = std::make_unique<tesseract::TessBaseAPI>();
                if (api->Init(nullptr, "eng") != 0) {
                    result.refusal = failed(path, Msg::NoRecognizer);
                    return result;
                }
            }
            monitor.told = tell;
            words = recognize(*api, page.image, i + 1, page.dotsPerInch, monitor);
            if (cancelled_ && cancelled_->load())
                return {};
        }
        appendWords(result.scan, words);
        tell(100);
    }
    return result;
}

} // namespace scan
