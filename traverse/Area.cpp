// The enclosed area and the direction of travel.
#include "app/MainWindow.h"

#include "table/TraverseGrid.h"

#include <QLabel>

double MainWindow::ParcelArea() {
    const int m = PointGrid->Rows() - 2;
    const double area = traverse::SignedArea(Corners.CornerX, Corners.CornerY, m);
    AreaLabel->setText(traverse::AreaCaption(area, locale()));
    return area;
}

void MainWindow::MeasureAndDraw() {
    const double a = ParcelArea();
    DrawSegments(a <= 0);
}
