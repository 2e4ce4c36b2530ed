#include "app/HelpLauncher.h"

#include "app/HelpWindow.h"
#include "platform/DataFiles.h"
#include "texts/Texts.h"

#include <QFileInfo>
#include <QLocale>
#include <QPointer>

namespace app {
namespace {

class WindowHelpLauncher : public HelpLauncher {
public:
    ~WindowHelpLauncher() override { delete window_; }

    void showHelp(const QString& helpFile, int topic, QWidget* owner) override {
        const QString page = helpPagePath(helpFile);
        if (page.isEmpty())
            throw HelpError(texts::message(texts::Msg::NoHelpPage).arg(helpFile).toStdString());
        if (!window_)
            window_ = new HelpWindow(owner);
        window_->showTopic(page, helpAnchor(topic));
    }

    HelpWindow* window() const override { return window_; }

private:
    // The owner window deletes it first when it goes before the launcher.
    QPointer<HelpWindow> window_;
};

} // namespace

QString helpPagePath(const QString& helpFile) {
    const QFileInfo name(helpFile);
    if (helpFile.isEmpty() || name.fileName() != helpFile || helpFile.contains(QLatin1Char('\\')) ||
        helpFile.startsWith(QLatin1Char('.')))
        return {};
    // The page in the session's language where there is one, else the English one.
    QStringList pages;
    for (const QString& language : QLocale().uiLanguages()) {
        const QString code = QLocale(language).name().section(QLatin1Char('_'), 0, 0);
        if (code != QLatin1String("C") && code != QLatin1String("en"))
            pages << QStringLiteral("help/%1_%2.html").arg(name.completeBaseName(), code);
    }
    pages << QStringLiteral("help/%1.html").arg(name.completeBaseName());
    for (const QString& relative : pages) {
        const QString page = platform::locateData(relative);
        if (QFileInfo(page).isFile())
            return page;
    }
    return {};
}

QString helpAnchor(int topic) {
    return QStringLiteral("topic-%1").arg(topic);
}

std::unique_ptr<HelpLauncher> createHelpLauncher() {
    return std::make_unique<WindowHelpLauncher>();
}

} // namespace app
