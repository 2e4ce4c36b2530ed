// Grouping the outline, placing it on the page and linking its rotation.
#include "app/MainWindow.h"

#include "drawing/HostNames.h"
#include "texts/Texts.h"

namespace {
const QString angleReference = QStringLiteral("!Angle");
const QString locked = QStringLiteral("1");
} // namespace

void MainWindow::GroupOutline() {
    const host::Window& window = *DrawingWindow;
    window.DeselectAll();
    window.Select(*OutlinePolygon, host::Window::selectAdd);
    OutlinePolygon->AssignStyle2(drawing::styleNone);
    for (int i = 0; i <= SegmentCount; ++i)
        window.Select(*SegmentShapes[i], host::Window::selectAdd);
    window.Group();
    PlaceOutlineGroup();
}

void MainWindow::PlaceOutlineGroup() {
    namespace cell = drawing::cell;
    // Its answer is not needed: placement goes on with the window and page
    // stored. (Grouping has collected every reply due, so a refusal of the
    // drawing cannot pass for a missing drawing here.)
    CheckActiveDrawing();
    if (!DrawingWindow || !DrawingPage)
        throw host::HostError(QString(), texts::Text(texts::MsgLbl, texts::MsgNoDrawing));

    const host::Shape group = DrawingWindow->Selection().Item(1);
    const host::Shape sheet = DrawingPage->Shapes().Item(drawing::pageSheet);
    const host::Cell pageHeight = sheet.Cells(cell::PageHeight);
    const host::Cell pageWidth = sheet.Cells(cell::PageWidth);
    const host::Cell height = group.Cells(cell::Height);
    const host::Cell width = group.Cells(cell::Width);

    group.Cells(cell::LockWidth).SetFormula(locked);
    group.Cells(cell::LockHeight).SetFormula(locked);

    const host::Cell pinX = group.Cells(cell::PinX);
    const double pw = pageWidth.GetValue();
    const double w = width.GetValue();
    const double px = pinX.GetValue();
    pinX.SetValue((pw / 2 + px) - (w / 2 + Corners.MinX));

    const host::Cell pinY = group.Cells(cell::PinY);
    const double ph = pageHeight.GetValue();
    const double h = height.GetValue();
    const double py = pinY.GetValue();
    pinY.SetValue((ph / 2 + py) - (h / 2 + Corners.MinY));

    const QString groupName = group.Name();
    if (!AngleLinkOff) {
        group.Cells(cell::Angle).SetFormula(StartShape->Name() + angleReference);
        StartShape->Cells(cell::Angle).SetFormula(groupName + angleReference);
        StartShape->Cells(cell::LockRotate).SetFormula(locked);
    }
}
