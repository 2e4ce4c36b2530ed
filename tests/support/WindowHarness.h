#pragma once

#include "app/MainWindow.h"
#include "app/Messages.h"
#include "support/RecordingPlatform.h"
#include "table/TraverseGrid.h"

#include <QLineEdit>
#include <QStringList>
#include <memory>
#include <optional>

// A main window as a test drives it: messages recorded instead of shown, the
// end of the program recorded instead of carried out, and a recording platform.
struct WindowHarness {
    QStringList messages;
    QStringList titles;
    std::optional<int> endedWith;
    std::shared_ptr<RecordingPlatform::Record> platform;
    std::unique_ptr<MainWindow> window;

    WindowHarness() {
        app::SetMessageHandler([this](const QString& text, const QString& title) {
            messages << text;
            titles << title;
        });
        auto p = std::make_unique<RecordingPlatform>();
        platform = p->record();
        window =
            std::make_unique<MainWindow>(std::move(p), [this](int status) { endedWith = status; });
    }
    ~WindowHarness() {
        window.reset();
        app::SetMessageHandler({});
    }

    MainWindow& w() { return *window; }

    // Types text into the edit bar for a cell and accepts it as Enter would,
    // without the cursor advance.
    bool enter(int row, int col, const QString& text) {
        window->PointGrid->SetRow(row);
        window->PointGrid->SetCol(col);
        window->GridText->setText(text);
        bool skipMinSec = false;
        return !window->ValidateCell(skipMinSec);
    }

    // Enters a whole row: N/S, degrees, minutes, seconds, W/E, distance.
    void enterRow(int row, const QStringList& cells) {
        for (int c = 0; c < cells.size(); ++c)
            enter(row, c + 1, cells[c]);
    }

    // Enters rows from row 1 on, growing the table as typing past its end does,
    // so that one empty row stays below them.
    void enterRows(const QList<QStringList>& rows) {
        for (int r = 0; r < rows.size(); ++r) {
            while (window->PointGrid->Rows() < r + 3)
                window->AddRow();
            enterRow(r + 1, rows[r]);
        }
    }
};
