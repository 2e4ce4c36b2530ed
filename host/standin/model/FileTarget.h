#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QSaveFile;

namespace model {

// Where a drawing or an export is written, by name: a regular file (or none
// yet) is written beside it and takes its place whole, as the last step; a
// pipe or a character device is streamed into as it stands; a socket, a
// folder or a block device is refused by what it is. A target is never
// replaced by a file of another kind.
class FileTarget {
public:
    explicit FileTarget(const QString& path);
    ~FileTarget();

    FileTarget(const FileTarget&) = delete;
    FileTarget& operator=(const FileTarget&) = delete;

    // Opens it for writing (a pipe once something reads it); false, with the
    // reason in error(), when it cannot be or is not to be written.
    bool open();
    // The file descriptor to write into, once open.
    int handle() const { return fd_; }
    // Whether it is a regular file, written in full at once.
    bool regular() const { return regular_; }
    // Ends the writing: the regular file takes the target's place, a stream is
    // closed. False, with the reason in error(), when that failed.
    bool commit();
    QString error() const { return error_; }

private:
    QString path_;
    std::unique_ptr<QSaveFile> save_;
    int fd_ = -1;
    bool regular_ = true;
    QString error_;
};

// Writes bytes whole into fd, or says why not. Into a pipe, a socket or a
// device only as much at a time as it takes without blocking, so that a
// reader that stops reading is given up on after a while instead of holding
// the writer for ever. Nothing is reported written that was not.
QString writeWholeInto(int fd, const QByteArray& bytes);

// Writes bytes to the target at path (see FileTarget); empty, or why not.
QString writeFileAt(const QString& path, const QByteArray& bytes);

// Why a file descriptor handed over to be written into is not one: empty for
// one open for writing onto a regular file, a pipe, a socket or a character
// device.
QString unwritableDescriptor(int fd);

} // namespace model
