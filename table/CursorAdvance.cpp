// The cursor's movement after an accepted entry, and the edit bar's Up and
// Down arrows.
#include "table/CursorAdvance.h"

#include "app/MainWindow.h"
#include "table/CellRules.h"
#include "table/EditBar.h"
#include "table/TraverseGrid.h"

#include <QLineEdit>

namespace table {

void AdvanceAfterAccept(MainWindow& w, bool skipMinSec) {
    TraverseGrid* grid = w.PointGrid;
    if (grid->Col() == cellrules::ColDistance) {
        if (grid->Row() == grid->Rows() - 1)
            w.AddRow();
        // A full table has no next row: the cursor stays.
        if (grid->Row() + 1 < grid->Rows()) {
            grid->SetRow(grid->Row() + 1);
            grid->SetCol(cellrules::ColNS);
        }
        return;
    }
    if (grid->Col() == cellrules::ColDegrees && skipMinSec) {
        // Over the Minutes and Seconds cells that 90 degrees has set to 0.
        for (int i = 0; i < 3; ++i)
            w.QueueKey(Qt::Key_Right);
        return;
    }
    w.QueueKey(Qt::Key_Right);
}

} // namespace table

void MainWindow::GridText_KeyUp(int key) {
    bool skipMinSec = false;
    switch (key) {
    case Qt::Key_Up:
        if (PointGrid->Row() <= 1)
            return;
        if (ValidateCell(skipMinSec)) {
            GridText->setFocus();
            editbar::SelectAll(GridText);
            return;
        }
        PointGrid->SetRow(PointGrid->Row() - 1);
        return;
    case Qt::Key_Down:
        if (ValidateCell(skipMinSec)) {
            GridText->setFocus();
            editbar::SelectAll(GridText);
            return;
        }
        if (PointGrid->Row() == PointGrid->Rows() - 1)
            AddRow(); // the cursor stays in its row
        else
            PointGrid->SetRow(PointGrid->Row() + 1);
        return;
    default:
        return;
    }
}
