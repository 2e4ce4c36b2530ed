// The traverse table's shape: column widths, headings, row labels, new rows.
#include "app/MainWindow.h"

#include "table/TraverseGrid.h"
#include "texts/Texts.h"

#include <array>

namespace {
// Widths of columns 0 to 6, in twips.
constexpr std::array<int, TraverseGrid::Cols> columnWidths = {500, 500, 900, 900, 900, 500, 900};
constexpr int distanceColumn = 6;

// A row label is the row's number in the sign position of a non-negative
// number: one blank, then the digits.
QString RowLabel(int row) {
    return QLatin1Char(' ') + QString::number(row);
}
} // namespace

void MainWindow::SetColumnWidths() {
    for (int c = 0; c < TraverseGrid::Cols; ++c)
        PointGrid->SetColWidth(c, columnWidths[c]);
}

void MainWindow::NumberRows() {
    PointGrid->SetCol(0);
    PointGrid->SetRow(0);
    PointGrid->SetText(texts::Text(texts::GridLbl, 0));
    for (int i = 1; i < PointGrid->Rows(); ++i) {
        PointGrid->SetRow(i);
        PointGrid->SetText(RowLabel(i));
    }
}

void MainWindow::LabelGrid() {
    NumberRows();
    PointGrid->SetRow(0);
    for (int c = 1; c < TraverseGrid::Cols; ++c) {
        PointGrid->SetCol(c);
        PointGrid->SetText(texts::Text(texts::GridLbl, c));
    }
    PointGrid->SetCol(1);
    PointGrid->SetRow(1);
}

void MainWindow::AddRow() {
    // Row indices are 16-bit: a full table takes no more rows.
    if (PointGrid->Rows() >= TraverseGrid::MaxRows)
        return;
    const int col = PointGrid->Col();
    const int row = PointGrid->Row();
    PointGrid->SetColWidth(distanceColumn, columnWidths[distanceColumn]);
    PointGrid->SetRows(PointGrid->Rows() + 1);
    BearingParts.Resize(PointGrid->Rows());
    PointGrid->SetCol(0);
    PointGrid->SetRow(PointGrid->Rows() - 1);
    PointGrid->SetText(RowLabel(PointGrid->Rows() - 1));
    PointGrid->SetCol(col);
    PointGrid->SetRow(row);
    QueueKey(Qt::Key_Left);
}
