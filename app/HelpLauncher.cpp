#include "app/HelpLauncher.h"

#include "app/HelpWindow.h"
#include "platform/DataFiles.h"
#include "texts/Texts.h"

#include <QFileInfo>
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
    const QString page =
        platform::locateData(QStringLiteral("help/%1.html").arg(name.completeBaseName()));
    return QFileInfo(page).isFile() ? page : QString();
}

QString helpAnchor(int topic) {
    return QStringLiteral("topic-%1").arg(topic);
}

std::unique_ptr<HelpLauncher> createHelpLauncher() {
    return std::make_unique<WindowHelpLauncher>();
}

} // namespace app
