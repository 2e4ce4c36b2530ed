/*
 * Finds, checks and loads the program's modules on demand and hands out their functions by name.
 * The first resolve() for a name builds a path under folder(), puts the folder and then the file
 * through distrust(), loads the library and records the outcome in a table. Later calls go by that
 * record, so a module that failed is not tried again in the same run. failure() reads the reason
 * from the same table, under the same mutex.
 */
#include "traverse/geo/ModuleLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace traverse {
namespace {

QString executableFolder() {
    // The running program's own file, whatever its name was started by.
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    // Empty where /proc cannot be read; Qt's own idea of the folder then serves.
    if (!self.isEmpty())
        return QFileInfo(self).absolutePath();
    return QCoreApplication::applicationDirPath();
}

struct Loaded {
    // Null: could not be loaded, and said so. Owned, it goes at the end with
    // the table, while the library itself stays loaded to the program's end.
    std::unique_ptr<QLibrary> library;
    QString failure;
};

// Held through the whole of resolve(), loading included, so two threads cannot load one module
// twice. It is not recursive: code holding it must not call resolve() or failure().
QMutex mutex;
std::map<std::string, Loaded> loaded;

} // namespace

QString ModuleLibrary::folder() {
    return QDir::cleanPath(executableFolder() + QLatin1Char('/') +
                           QStringLiteral(LOTWRIGHT_MODULE_DIR));
}

QString ModuleLibrary::distrust(const QString& path, bool folder) {
    struct stat status = {};
    // lstat does not follow links, so a symbolic link is judged as itself and refused as neither a
    // folder nor a regular file.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("missing");
    if (folder ? !S_ISDIR(status.st_mode) : !S_ISREG(status.st_mode))
        return folder ? QStringLiteral("not a folder") : QStringLiteral("not a regular file");
    if (status.st_uid != 0 && status.st_uid != ::getuid())
        return QStringLiteral("owned by another user");
    // Mode 0755 passes; 0775 is refused for its group write bit.
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return QStringLiteral("writable by others");
    return {};
}

QString ModuleLibrary::failure(const char* name) {
    const QMutexLocker lock(&mutex);
    const auto found = loaded.find(name);
    return found == loaded.end() ? QString() : found->second.failure;
}

QFunctionPointer ModuleLibrary::resolve(const char* name, const char* entry) {
    const QMutexLocker lock(&mutex);
    auto found = loaded.find(name);
    if (found == loaded.end()) {
        Loaded module;
        const QString dir = folder();
        const QString path =
            dir + QStringLiteral("/liblotwright-%1.so").arg(QString::fromLatin1(name));
        // The folder comes first, since whoever can write to it could replace the file, whatever
        // the file's own mode.
        QString problem = distrust(dir, true);
        if (problem.isEmpty())
            problem = distrust(path, false);
        if (problem.isEmpty()) {
            auto library = std::make_unique<QLibrary>(path);
            if (library->load())
                module.library = std::move(library);
            else
                problem = library->errorString();
        }
        if (!module.library) {
            module.failure = QStringLiteral("%1: %2").arg(path, problem);
            qWarning("lotwright: the module %s is not loaded", qPrintable(module.failure));
        }
        // Stored on failure too, with library null and the reason kept for failure().
        found = loaded.emplace(name, std::move(module)).first;
    }
    if (!found->second.library)
        return nullptr;
    const QFunctionPointer function = found->second.library->resolve(entry);
    if (!function)
        qWarning("lotwright: the module %s has no %s", name, entry);
    return function;
}

} // namespace traverse
