#include "platform/DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {
namespace {
const QString dataName = QStringLiteral("lotwright");
// bin/ of a prefix, or app/ and host/standin/ of a build tree.
constexpr int levelsAboveProgram = 3;
} // namespace

QStringList dataFolders() {
    QStringList folders;
    for (const QString& dir :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << QDir(dir).filePath(dataName);
    QDir up(QCoreApplication::applicationDirPath());
    for (int level = 0; level < levelsAboveProgram && up.cdUp(); ++level)
        folders << up.filePath(QStringLiteral("share/") + dataName);
    folders.removeDuplicates();
    return folders;
}

QString locateData(const QString& relative) {
    if (relative.isEmpty() || QDir::isAbsolutePath(relative))
        return {};
    for (const QString& folder : dataFolders()) {
        const QFileInfo found(QDir(folder).filePath(relative));
        if (found.exists())
            return found.canonicalFilePath();
    }
    return {};
}

} // namespace platform
