#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The folders that may hold the data both programs share (the help, the
// stencils), first match wins: the desktop's data folders as QStandardPaths
// names them, each with lotwright/ below it, then share/lotwright/ above the
// running program, which is where an installation in any prefix keeps it and
// where a build tree keeps a link to the sources' data/.
QStringList dataFolders();

// The first existing file or folder at relative (for example
// "help/Quenmark.html") in dataFolders(), as an absolute path; empty when none
// has it.
QString locateData(const QString& relative);

} // namespace platform
