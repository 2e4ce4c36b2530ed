// One segment shape per boundary line.
#include "app/MainWindow.h"

#include "drawing/FormulaText.h"
#include "drawing/HostNames.h"
#include "texts/Texts.h"

void MainWindow::DrawSegments(bool Clockwise) {
    namespace cell = drawing::cell;
    const QVector<double>& CornerX = Corners.CornerX;
    const QVector<double>& CornerY = Corners.CornerY;

    const host::Master master = StencilDocument->Masters().Item(texts::Text(texts::ShapeLbl));
    for (int i = 0; i <= SegmentCount; ++i) {
        const host::Shape shape =
            (ReuseStartShape && i == 0) ? *StartShape : DrawingPage->Drop(master, 0, 0);
        shape.Cells(cell::BeginX).SetFormula(drawing::FormulaNumber(CornerX[i]));
        shape.Cells(cell::BeginY).SetFormula(drawing::FormulaNumber(CornerY[i]));
        shape.Cells(cell::EndX).SetFormula(drawing::FormulaNumber(CornerX[i + 1]));
        shape.Cells(cell::EndY).SetFormula(drawing::FormulaNumber(CornerY[i + 1]));
        if (!Clockwise)
            shape.Cells(cell::FlipY).SetFormula(drawing::FormulaTrue());
        SegmentShapes[i] = shape;
    }
}
