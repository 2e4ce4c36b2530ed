// The command buttons Apply, OK, Cancel and Help.
#include "app/MainWindow.h"

#include "app/HelpLauncher.h"
#include "app/Messages.h"
#include "texts/Texts.h"

namespace {
const QString helpFile = QStringLiteral("Quenmark.chm");
constexpr int helpTopic = 1000;
} // namespace

void MainWindow::btnApply_Click() {
    ApplyOutline();
}

void MainWindow::btnPlot_Click() {
    if (!ApplyOutline())
        return;
    // Ending after a refused entry or a failed drawing would throw away the
    // table the user typed: the window stays open to mend it.
    if (applyOutcome_ == ApplyOutcome::Drawn || applyOutcome_ == ApplyOutcome::Empty)
        EndProgram(0);
}

void MainWindow::btnExit_Click() {
    EndProgram(0);
}

void MainWindow::btnHelp_Click() {
    const qintptr owner = static_cast<qintptr>(winId());
    try {
        if (!HelpLauncher)
            HelpLauncher = helpFactory_();
        if (!HelpLauncher)
            throw app::HelpError(std::string());
        HelpLauncher->ShowHelp(Host ? &*Host : nullptr, helpFile, helpTopic, owner, QString(), 0);
    } catch (const std::exception& e) {
        app::ShowMessage(
            this,
            texts::Text(texts::MsgLbl, texts::MsgNoHelp).arg(QString::fromStdString(e.what())),
            texts::Title());
    }
}
