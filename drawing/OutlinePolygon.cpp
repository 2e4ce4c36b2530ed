// The polygon through the corners, rebuilt from a rectangle.
#include "app/MainWindow.h"

#include "drawing/HostNames.h"

void MainWindow::DrawOutlinePolygon(qint16 N) {
    const QVector<double>& CornerX = Corners.CornerX;
    const QVector<double>& CornerY = Corners.CornerY;
    const double MinX = Corners.MinX;
    const double MinY = Corners.MinY;

    double MaxX = -1e15;
    double MaxY = -1e15;
    for (int i = 0; i <= N; ++i) {
        if (CornerX[i] > MaxX)
            MaxX = CornerX[i];
        if (CornerY[i] > MaxY)
            MaxY = CornerY[i];
    }
    const double x2 = MinX < 0 ? MinX : MaxX - MinX;
    const double y2 = MaxY;

    OutlinePolygon = DrawingPage->DrawRectangle(0, 0, x2, y2);
    const host::Shape& polygon = *OutlinePolygon;
    polygon.AssignStyle1(drawing::styleNone);

    constexpr qint16 section = host::Shape::geometrySection;
    for (int k = 0; k < 3; ++k)
        polygon.DeleteSectionRow(section, 2);
    for (qint16 i = 0; i <= N; ++i) {
        const auto row = static_cast<qint16>(i + 1);
        if (i >= 1)
            polygon.InsertSectionRow(section, row, host::Shape::lineToRow);
        polygon.CellAt(section, row, 0).SetValue(CornerX[i] - MinX);
        polygon.CellAt(section, row, 1).SetValue(CornerY[i] - MinY);
    }
}
