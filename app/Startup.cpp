// Start-up, the host connection and the host watch.
#include "app/MainWindow.h"

#include "app/Messages.h"
#include "table/TraverseGrid.h"
#include "texts/Texts.h"

using texts::MsgLbl;
using texts::Text;

bool MainWindow::GetRunningHost() {
    Host = host::GetRunningHost(hostIdentifier());
    return Host.has_value();
}

bool MainWindow::Form_Load() {
    // 1. Attach to the running host; never start one.
    if (!GetRunningHost()) {
        app::ShowMessage(nullptr, Text(MsgLbl, texts::MsgNoHost),
                         Text(MsgLbl, texts::MsgNoHostTitle));
        EndProgram(ExitNoHost);
        return false;
    }

    // 2. The numbers behind the bearing cells, rows 0 to 5.
    BearingParts.Resize(6);

    // 3 and 6 have no failure path of their own: a refusal here means the host
    // cannot be worked with, so say why and end rather than abort.
    try {
        HostWindowHandle = Host->MainWindowHandle();
    } catch (const host::HostError& e) {
        app::ShowMessage(nullptr, Text(MsgLbl, texts::MsgHostFailed).arg(e.text()), texts::Title());
        EndProgram(ExitHostFailed);
        return false;
    }

    // 4. One instance at a time.
    if (Platform().AnotherInstanceRunning()) {
        EndProgram(0);
        return false;
    }

    // 5.
    Platform().Centre(this);

    // 6.
    try {
        DrawingWindow = Host->ActiveWindow();
    } catch (const host::HostError& e) {
        app::ShowMessage(nullptr, Text(MsgLbl, texts::MsgHostFailed).arg(e.text()), texts::Title());
        EndProgram(ExitHostFailed);
        return false;
    }

    // From here on a failing step is skipped and start-up goes on with the next.
    auto step = [this](auto&& body) {
        try {
            body();
        } catch (const host::HostError&) {
            if (!StartShape)
                AngleLinkOff = true;
        }
    };

    // 7. Without a drawing the user hears of it now; the window still opens.
    step([this] { CheckActiveDrawing(); });

    // 8. The shape the user had selected, if any.
    step([this] {
        if (!DrawingWindow)
            throw host::HostError(QString(), Text(MsgLbl, texts::MsgNoDrawing));
        StartShape = DrawingWindow->Selection().Item(1);
    });

    // 9. A selected segment shape is taken over as the first segment and not
    // linked in rotation.
    step([this] {
        if (!StartShape)
            return;
        const std::optional<host::Master> master = StartShape->MasterOfShape();
        if (master && master->Name() == Text(texts::ShapeLbl)) {
            ReuseStartShape = true;
            AngleLinkOff = true;
        }
    });

    // 10. Ends the program itself when the stencil cannot be had.
    step([this] { FindStencil(); });
    if (ended_)
        return false;

    // 11.
    step([this] {
        SetColumnWidths();
        LabelGrid();
    });

    // 12.
    step([this] { Platform().MakeTopmost(this); });

    timerCheck.start();
    return true;
}

bool MainWindow::CheckActiveDrawing() {
    try {
        if (Host && Host->Windows().Count() != 0) {
            DrawingWindow = Host->ActiveWindow();
            if (DrawingWindow && DrawingWindow->Type() == host::Window::drawingType) {
                DrawingPage = DrawingWindow->PageOfWindow();
                return true;
            }
        }
    } catch (const host::HostError&) {
        // A host that cannot answer shows no drawing either.
    }
    app::ShowMessage(isVisible() ? this : nullptr, Text(MsgLbl, texts::MsgNoDrawing),
                     texts::Title());
    return false;
}

void MainWindow::timerCheck_Timer() {
    if (!Platform().WindowExists(platform::WidenHandle(HostWindowHandle)))
        EndProgram(0);
}
