// The walk from corner to corner.
#include "app/MainWindow.h"

#include "table/TraverseGrid.h"

void MainWindow::WalkTraverse() {
    const int n = PointGrid->Rows();
    // Every walk starts afresh, minima included: a second Apply must not be
    // shifted by the corners of an earlier one.
    Corners = traverse::Walk();
    Corners.CornerX.fill(0.0, n);
    Corners.CornerY.fill(0.0, n);
    for (qint16 i = 1; i <= n - 2; ++i) {
        const double angle = ReadBearing(i);
        PointGrid->SetRow(i);
        PointGrid->SetCol(6);
        const double distance =
            traverse::DistanceOf(PointGrid->Text(), locale()) * traverse::inchesPerFoot;
        traverse::NextCorner(Corners, i, angle, distance, ZeroLength);
        ++SegmentCount;
    }
}
