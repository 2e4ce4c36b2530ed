// Finding the stencil that holds the segment master.
#include "app/MainWindow.h"

#include "app/Messages.h"
#include "texts/Texts.h"

namespace {
// Open the stencil docked, as the host's stencils are opened for drawing tools.
constexpr int openDocked = 4;
} // namespace

void MainWindow::FindStencil() {
    try {
        StencilDocument = Host->Documents().Item(texts::Text(texts::FileLbl, 0));
        return;
    } catch (const host::HostError&) {
        // Not open yet: open it.
    }
    if (OpenStencil())
        return;
    app::ShowMessage(nullptr, texts::Text(texts::MsgLbl, texts::MsgNoStencil), texts::Title());
    EndProgram(ExitNoStencil);
}

bool MainWindow::OpenStencil() {
    try {
        const QString fileName = texts::Text(texts::FileLbl, 0);
        StencilDocument = Host->Documents().OpenEx(fileName, openDocked);
        return true;
    } catch (const host::HostError&) {
        return false;
    }
}
