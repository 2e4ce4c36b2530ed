/*
 * Turns a file into a ScanRead: the open file is checked, its first bytes pick the format, and the
 * scan module's kernel decodes pages and finds words, which are then joined into one text. A
 * failure comes back as a worded refusal, a cancelled reading as an empty result. The kernel is
 * looked up once and shared by the engines of the process.
 */
#include "app/scan/ScanEngine.h"

#include "app/scan/ScanKernel.h"
#include "texts/Texts.h"
#include "traverse/geo/ModuleLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSizeF>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using texts::Msg;

namespace scan {
namespace {

enum class Format { Unknown, Png, Jpeg, Tiff, Pdf };

Format formatOf(const QByteArray& bytes) {
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return Format::Png;
    if (bytes.startsWith("\xff\xd8\xff"))
        return Format::Jpeg;
    // The length is given because both TIFF marks hold a zero byte, which would end a plain
    // literal early: "MM\0*" would match anything starting with "MM".
    if (bytes.startsWith(QByteArray("II*\0", 4)) || bytes.startsWith(QByteArray("MM\0*", 4)))
        return Format::Tiff;
    if (bytes.startsWith("%PDF-"))
        return Format::Pdf;
    return Format::Unknown;
}

// Both values go into one arg call, so a "%2" within the path is not taken for a placeholder.
QString failed(const QString& path, Msg reason) {
    return texts::message(Msg::OpenFailed)
        .arg(QDir::toNativeSeparators(path), texts::message(reason));
}

} // namespace

// The flag is only pointed to, so it must outlive the engine; null means the reading cannot be
// cancelled.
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
    // Refuses by the reported size before any memory is taken for the contents.
    if (status.st_size > maxBytes)
        return {{}, failed(path, Msg::ScanTooLarge)};
    // One byte more than allowed is asked for, so a file that grew after fstat still shows as too
    // large.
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

    // The pages and their words, by the scan module.
    ScanKernel* kernel = ScanKernel::get();
    if (!kernel) {
        result.refusal = failed(path, Msg::NoRecognizer);
        return result;
    }
    const ScanKernel::Format kind = format == Format::Pdf    ? ScanKernel::Format::Pdf
                                    : format == Format::Tiff ? ScanKernel::Format::Tiff
                                    : format == Format::Jpeg ? ScanKernel::Format::Jpeg
                                                             : ScanKernel::Format::Png;
    ScanKernel::Read read = kernel->read(bytes, kind, maxPages, maxSide, progress_, cancelled_);
    // Neither scan nor refusal is filled in, so the caller tells this case by its own cancel flag.
    if (read.cancelled)
        return {};
    if (read.refused) {
        result.refusal = failed(path, read.refusal);
        return result;
    }
    result.scan.pages = std::move(read.pages);
    // Pages are appended in order, so word spans run on through the text of the whole scan.
    for (QVector<ScanWord>& words : read.words)
        appendWords(result.scan, std::move(words));
    return result;
}

ScanKernel* ScanKernel::get() {
    // Initialized once even with several threads asking; a failed load is kept as null and not
    // tried again.
    static ScanKernel* const kernel = [] {
        const auto entry = reinterpret_cast<LotwrightScanKernel>(
            traverse::ModuleLibrary::resolve("scan", "lotwrightScanKernel"));
        return entry ? entry() : nullptr;
    }();
    return kernel;
}

} // namespace scan
