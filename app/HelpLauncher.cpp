#include "app/HelpLauncher.h"

#include "texts/Texts.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace app {
namespace {

// The folders that may hold the project's data: the installed one beside the
// program first, then the source tree the program was built from.
QStringList dataDirs() {
    return {QCoreApplication::applicationDirPath() + QStringLiteral("/../share/lotwright"),
            QStringLiteral(LOTWRIGHT_DATA_DIR)};
}

class DesktopHelpLauncher : public HelpLauncher {
public:
    void ShowHelp(const host::HostApplication*, const QString& helpFile, int topic, qintptr,
                  const QString&, int) override {
        const QString page = HelpPagePath(helpFile);
        if (page.isEmpty())
            throw HelpError(texts::message(texts::Msg::NoHelpPage).arg(helpFile).toStdString());
        QUrl url = QUrl::fromLocalFile(page);
        url.setFragment(QStringLiteral("topic-%1").arg(topic));
        if (!QDesktopServices::openUrl(url))
            throw HelpError(
                texts::message(texts::Msg::NoHelpViewer).arg(url.toString()).toStdString());
    }
};

} // namespace

QString HelpPagePath(const QString& helpFile) {
    const QFileInfo name(helpFile);
    if (helpFile.isEmpty() || name.fileName() != helpFile || helpFile.contains(QLatin1Char('\\')) ||
        helpFile.startsWith(QLatin1Char('.')))
        return {};
    for (const QString& dir : dataDirs()) {
        const QString page =
            QDir(dir).filePath(QStringLiteral("help/%1.html").arg(name.completeBaseName()));
        if (QFileInfo(page).isFile())
            return QFileInfo(page).canonicalFilePath();
    }
    return {};
}

std::unique_ptr<HelpLauncher> CreateHelpLauncher() {
    return std::make_unique<DesktopHelpLauncher>();
}

} // namespace app
