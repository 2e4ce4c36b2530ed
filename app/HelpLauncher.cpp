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

    void ShowHelp(const host::HostApplication*, const QString& helpFile, int topic,
                  qintptr ownerWindow, const QString&, int) override {
        const QString page = HelpPagePath(helpFile);
        if (page.isEmpty())
            throw HelpError(texts::message(texts::Msg::NoHelpPage).arg(helpFile).toStdString());
        if (!window_)
            window_ = new HelpWindow(QWidget::find(static_cast<WId>(ownerWindow)));
        window_->showTopic(page, HelpAnchor(topic));
    }

    HelpWindow* window() const override { return window_; }

private:
    // The owner window deletes it first when it goes before the launcher.
    QPointer<HelpWindow> window_;
};

} // namespace

QString HelpPagePath(const QString& helpFile) {
    const QFileInfo name(helpFile);
    if (helpFile.isEmpty() || name.fileName() != helpFile || helpFile.contains(QLatin1Char('\\')) ||
        helpFile.startsWith(QLatin1Char('.')))
        return {};
    const QString page =
        platform::LocateData(QStringLiteral("help/%1.html").arg(name.completeBaseName()));
    return QFileInfo(page).isFile() ? page : QString();
}

QString HelpAnchor(int topic) {
    return QStringLiteral("topic-%1").arg(topic);
}

std::unique_ptr<HelpLauncher> CreateHelpLauncher() {
    return std::make_unique<WindowHelpLauncher>();
}

} // namespace app
