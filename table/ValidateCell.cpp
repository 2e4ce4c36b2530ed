#include "app/MainWindow.h"

#include "app/Messages.h"
#include "table/CellRules.h"
#include "table/EditBar.h"
#include "table/TraverseGrid.h"
#include "texts/Texts.h"

#include <QLineEdit>

// Checks the edit bar's text for the current cell. True when the entry is
// rejected (its message has been shown and nothing changed); when accepted, the
// cell holds the entry in normal form and the table has the focus.
bool MainWindow::ValidateCell(bool& skipMinSec) {
    skipMinSec = false;
    const int row = PointGrid->Row();
    const int col = PointGrid->Col();
    // The store keeps a row for every table row; a table grown past it by other
    // means is met with zeros.
    if (row >= BearingParts.Rows())
        BearingParts.Resize(PointGrid->Rows());

    const cellrules::Verdict verdict =
        cellrules::CheckEntry(col, GridText->text(), BearingParts(2, row), BearingParts(3, row),
                              BearingParts(4, row), locale());
    if (verdict.rejected) {
        app::ShowMessage(this, texts::Text(texts::MsgLbl, verdict.message), texts::Title());
        return true;
    }

    if (verdict.skipMinSec) {
        // 90 degrees: the row's minutes and seconds become 0, cell and number.
        const QString zero = cellrules::NormalForm(0, locale());
        BearingParts(cellrules::ColMinutes, row) = 0;
        PointGrid->SetTextMatrix(row, cellrules::ColMinutes, zero);
        BearingParts(cellrules::ColSeconds, row) = 0;
        PointGrid->SetTextMatrix(row, cellrules::ColSeconds, zero);
        skipMinSec = true;
    }
    if (col >= cellrules::ColDegrees && col <= cellrules::ColSeconds)
        BearingParts(col, row) = verdict.value.value_or(0);

    editbar::SetText(GridText, verdict.text);
    PointGrid->SetText(verdict.text);
    PointGrid->setFocus();
    return false;
}
