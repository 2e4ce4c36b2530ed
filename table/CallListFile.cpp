#include "table/CallListFile.h"

#include "reading/GeoreferenceText.h"
#include "reading/PointOfBeginning.h"
#include "table/TraverseDocument.h"
#include "table/TraverseModel.h"
#include "texts/Texts.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using texts::Msg;

namespace table {

namespace {

// The largest call list that is read: a full table of long lines.
constexpr qint64 maxListBytes = qint64(TraverseModel::maxLines) * 256;

// The first line (from 1) that is not UTF-8, if any.
std::optional<int> firstLineNotUtf8(const QByteArray& bytes) {
    int line = 1;
    for (qsizetype start = 0; start < bytes.size(); ++line) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = decoder(QByteArrayView(bytes).sliced(start, end - start));
        if (decoder.hasError())
            return line;
        start = end + 1;
    }
    return std::nullopt;
}

} // namespace

const QString CallListFile::suffix = QStringLiteral(".calls");

QString CallListFile::quoted(const QString& text) {
    constexpr int longest = 80;
    return text.size() > longest ? text.left(longest - 3) + QStringLiteral("...") : text;
}

CallListFile::Read CallListFile::read(const QString& path) {
    const QString name = QDir::toNativeSeparators(path);
    // Opened without blocking and checked on the open file: a pipe, a device
    // or an endless file named as a call list is refused, not read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {QString(), texts::message(Msg::OpenFailed)
                               .arg(name, QString::fromLocal8Bit(std::strerror(errno)))};
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return {QString(),
                texts::message(Msg::OpenFailed).arg(name, texts::message(Msg::NotRegularFile))};
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {QString(), texts::message(Msg::OpenFailed).arg(name, file.errorString())};
    }
    const QByteArray bytes = file.read(maxListBytes + 1);
    if (status.st_size > maxListBytes || bytes.size() > maxListBytes)
        return {QString(),
                texts::message(Msg::OpenFailed).arg(name, texts::message(Msg::ListTooLarge))};
    if (const std::optional<int> line = firstLineNotUtf8(bytes)) {
        const QByteArray lineBytes =
            bytes.split('\n').value(*line - 1).trimmed(); // for the message only
        return {QString(),
                texts::message(Msg::OpenRefused)
                    .arg(name, QString::number(*line), quoted(QString::fromUtf8(lineBytes)),
                         texts::message(Msg::NotUtf8))};
    }
    return {QString::fromUtf8(bytes), QString()};
}

std::optional<QString> CallListFile::writeWhole(const QString& path, const QString& text) {
    // The new list goes into a file of its own and replaces the old one only
    // once it is written whole: a program killed meanwhile leaves the old one.
    // Unbuffered and written until done or refused: a disk that fills up
    // takes a part and refuses the rest, and only that refusal names the
    // reason, which a buffered file or a single write leaves unnamed.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    const QByteArray bytes = text.toUtf8();
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return file.errorString();
        done += written;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

QString CallListFile::text(const QVector<reading::ListLine>& lines,
                           const TraverseDocument& document, const QLocale& locale,
                           const QString& comments) {
    // A point of beginning other than 0, 0 goes on the line under the
    // heading, and where the traverse lies on the earth on the lines after
    // it, and a stated area on its own line after them, so that a list
    // without them stays as it always was. The description the lines were
    // read from follows the calls.
    QString text =
        reading::callListText(lines, locale, document.statedArea(), document.form()) + comments;
    QStringList kept = reading::georeferenceLines(document.georeference());
    if (!(document.pointOfBeginning() == traverse::Point{}))
        kept.prepend(reading::pointOfBeginningLine(document.pointOfBeginning()));
    if (kept.isEmpty())
        return text;
    const qsizetype afterHeading = text.indexOf(QLatin1Char('\n')) + 1;
    return text.insert(afterHeading, kept.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

} // namespace table
