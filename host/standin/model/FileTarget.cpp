/*
 * Writes a byte array to a path or to an already open descriptor, and reports a failure as text,
 * an empty string meaning success. A regular or new file goes through QSaveFile, so the old
 * content stays until the commit, while a pipe or character device is opened and written directly.
 * The order is open, writeWholeInto on the handle, then commit, as writeFileAt runs them.
 */
#include "host/standin/model/FileTarget.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace model {
namespace {

// How long a pipe or socket may take nothing before its writer gives up.
constexpr int stalledWriteMs = 30000;

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// What a file that is not written into is, for the reason given.
QString kindNameOf(mode_t mode) {
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    if (S_ISBLK(mode))
        return QStringLiteral("a block device");
    return QStringLiteral("not a file");
}

} // namespace

FileTarget::FileTarget(const QString& path) : path_(path) {}

FileTarget::~FileTarget() {
    // With a QSaveFile the descriptor is its own to close; only one opened directly is closed
    // here.
    if (!save_ && fd_ >= 0)
        ::close(fd_);
}

bool FileTarget::open() {
    struct stat info {};
    const QByteArray name = QFile::encodeName(path_);
    const bool exists = ::stat(name.constData(), &info) == 0;
    // A path that does not exist yet is fine, as the file will be created; another stat failure
    // ends the attempt.
    if (!exists && errno != ENOENT) {
        error_ = systemError(errno);
        return false;
    }
    if (exists && (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode))) {
        regular_ = false;
        fd_ = ::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd_ < 0) {
            error_ = systemError(errno);
            return false;
        }
        return true;
    }
    if (exists && !S_ISREG(info.st_mode)) {
        error_ =
            QStringLiteral("it is %1, which is not written into").arg(kindNameOf(info.st_mode));
        return false;
    }
    // Through a link, the file it names is replaced, and the link kept.
    const QString target = exists ? QFileInfo(path_).canonicalFilePath() : path_;
    save_ = std::make_unique<QSaveFile>(target);
    // Unbuffered because the bytes are written to the raw descriptor, past QSaveFile's own write
    // calls.
    if (!save_->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error_ = save_->errorString();
        return false;
    }
    fd_ = save_->handle();
    return true;
}

bool FileTarget::commit() {
    if (save_) {
        if (!save_->commit()) {
            error_ = save_->errorString();
            return false;
        }
        return true;
    }
    // The field is cleared before closing, so the destructor cannot close the same number again,
    // even when close reports an error.
    const int fd = std::exchange(fd_, -1);
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) {
        error_ = systemError(errno);
        return false;
    }
    return true;
}

QString writeWholeInto(int fd, const QByteArray& bytes) {
    const auto failed = [](int error) {
        return QStringLiteral("The drawing file could not be written: %1.").arg(systemError(error));
    };
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        qsizetype chunk = left;
        if (!regular) {
            // The timeout starts afresh on each pass, so it limits one stall and not the whole
            // write.
            pollfd ready{fd, POLLOUT, 0};
            const int answer = ::poll(&ready, 1, stalledWriteMs);
            if (answer < 0 && errno == EINTR)
                continue;
            if (answer < 0)
                return failed(errno);
            if (answer == 0)
                return QStringLiteral("The drawing file could not be written: nothing read it "
                                      "for %1 seconds.")
                    .arg(stalledWriteMs / 1000);
            // A larger blocking write could wait inside write itself, where the timeout does not
            // reach. With a PIPE_BUF of 4096, 10000 bytes take at least three writes.
            chunk = std::min<qsizetype>(left, PIPE_BUF);
        }
        const ssize_t written = ::write(fd, at, static_cast<size_t>(chunk));
        if (written < 0 && errno == EINTR)
            continue;
        // A write of zero bytes sets no errno, so it is reported as EIO instead of looping
        // forever.
        if (written <= 0)
            return failed(written < 0 ? errno : EIO);
        at += written;
        left -= written;
    }
    return QString();
}

QString writeFileAt(const QString& path, const QByteArray& bytes) {
    FileTarget target(path);
    if (!target.open())
        return target.error();
    // Returning here destroys the target uncommitted, which leaves an existing regular file as it
    // was.
    if (QString failure = writeWholeInto(target.handle(), bytes); !failure.isEmpty())
        return failure;
    if (!target.commit())
        return target.error();
    return QString();
}

QString unwritableDescriptor(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return systemError(errno);
    // Sockets are accepted here, unlike in FileTarget::open, because this descriptor is already
    // open.
    if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode) && !S_ISSOCK(info.st_mode) &&
        !S_ISCHR(info.st_mode))
        return QStringLiteral("the file handed over is %1, which is not written into")
            .arg(kindNameOf(info.st_mode));
    const int flags = ::fcntl(fd, F_GETFL);
    // The access mode is a field and not a flag, so it is masked and compared; write-only and
    // read-write both pass.
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY)
        return QStringLiteral("the file handed over is not open for writing");
    return QString();
}

} // namespace model
