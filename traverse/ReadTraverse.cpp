// Reading the traverse table for drawing.
#include "app/MainWindow.h"

#include "app/Messages.h"
#include "table/TraverseGrid.h"
#include "texts/Texts.h"

#include <algorithm>

bool MainWindow::CheckTraverse() {
    const int n = PointGrid->Rows() - 1;
    for (int r = 1; r <= n; ++r) {
        MissingCells.fill(false);
        PointGrid->SetRow(r);
        std::array<QString, 6> cells;
        for (int c = 1; c <= 6; ++c) {
            PointGrid->SetCol(c);
            cells[c - 1] = PointGrid->Text();
        }
        MissingCells = traverse::MissingCells(cells, locale());

        if (std::all_of(MissingCells.begin(), MissingCells.end(), [](bool m) { return m; })) {
            // A blank row ends the traverse; the rows below it go, and so do the
            // numbers behind them, so that a row shown empty later is also empty.
            for (int cut = r + 1; cut < PointGrid->Rows() && cut < BearingParts.Rows(); ++cut)
                for (int c = 2; c <= 4; ++c)
                    BearingParts(c, cut) = 0;
            PointGrid->SetRows(r + 1);
            return PointGrid->Rows() == 2;
        }

        const bool complete =
            !MissingCells[0] && !MissingCells[1] && !MissingCells[4] && !MissingCells[5];
        if (complete)
            continue;

        PointGrid->setFocus();
        PointGrid->SetRow(r);
        const auto first = std::find(MissingCells.begin(), MissingCells.end(), true);
        PointGrid->SetCol(static_cast<int>(first - MissingCells.begin()) + 1);
        app::ShowMessage(this, texts::Text(texts::MsgLbl, texts::MsgRequiredEntry), texts::Title());
        return true;
    }
    return false;
}

double MainWindow::ReadBearing(qint16 row) {
    PointGrid->SetCol(1);
    PointGrid->SetRow(row);
    const QString ns = PointGrid->Text();
    PointGrid->SetCol(5);
    const QString we = PointGrid->Text();
    return traverse::BearingAngle(ns, we, BearingParts(2, row), BearingParts(3, row),
                                  BearingParts(4, row));
}
