#pragma once

#include "app/Commands.h"
#include "app/HostSession.h"
#include "app/MainWindow.h"
#include "app/Messages.h"
#include "support/Keys.h"
#include "support/RecordingPlatform.h"
#include "table/EditBar.h"
#include "table/TraverseEditor.h"
#include "table/TraverseModel.h"
#include "table/TraverseTable.h"
#include "texts/Texts.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>

// A main window as a test drives it: messages recorded instead of shown, the
// end of the program recorded instead of carried out, and a recording platform.
struct WindowHarness {
    QStringList messages;
    QStringList titles;
    QStringList details; // each message's, empty where it has none
    std::optional<int> endedWith;
    std::shared_ptr<RecordingPlatform::Record> platform;
    std::unique_ptr<app::MainWindow> window;

    WindowHarness() {
        // What an ending window keeps goes into a folder of the tests' own.
        QStandardPaths::setTestModeEnabled(true);
        isolateSettings();
        app::setMessageHandler([this](const QString& text, const QString& title) {
            messages << text;
            titles << title;
        });
        app::setDetailsHandler([this](const QString& text) { details << text; });
        auto p = std::make_unique<RecordingPlatform>();
        platform = p->record();
        window = std::make_unique<app::MainWindow>(std::move(p),
                                                   [this](int status) { endedWith = status; });
    }
    ~WindowHarness() {
        window.reset();
        app::setMessageHandler({});
        app::setDetailsHandler({});
    }

    // The window's settings go to a folder of the test's own, never the user's.
    static void isolateSettings() {
        static QTemporaryDir folder;
        static const bool isolated = [] {
            // Test mode keeps files under the home folder, which every run of
            // the same test on the machine would share: a home of this run's own.
            qputenv("HOME", folder.filePath(QStringLiteral("home")).toLocal8Bit());
            QStandardPaths::setTestModeEnabled(true);
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
            return true;
        }();
        Q_UNUSED(isolated);
    }

    app::MainWindow& w() { return *window; }
    table::TraverseModel& model() { return window->model(); }
    table::TraverseTable* table() { return window->table(); }
    table::EditBar* editBar() { return window->editBar(); }

    // Whether a message of the text table was shown; one that takes an argument
    // is matched by its text before it.
    bool shown(texts::Msg message) const {
        const QString text = texts::message(message).section(QLatin1Char('%'), 0, 0);
        for (const QString& m : messages)
            if (m.startsWith(text))
                return true;
        return false;
    }

    // Types text into the edit bar for a cell and accepts it as Enter would,
    // without the cursor advance.
    bool enter(int line, traverse::Column column, const QString& text) {
        window->table()->setCurrentCell(line, column);
        window->editBar()->setText(text);
        return window->editor().takeEntry();
    }
    // Enters a whole line: N/S, degrees, minutes, seconds, W/E, distance.
    void enterLine(int line, const QStringList& cells) {
        for (int c = 0; c < cells.size(); ++c)
            enter(line, static_cast<traverse::Column>(c + 1), cells[c]);
    }
    // Enters lines from line 1 on, growing the table as typing past its end does,
    // so that one empty line stays below them.
    void enterLines(const QList<QStringList>& lines) {
        for (int i = 0; i < lines.size(); ++i) {
            while (model().lineCount() < i + 2)
                window->editor().addLine();
            enterLine(i + 1, lines[i]);
        }
    }
    // The texts of a line's six entries.
    QStringList lineText(int line) {
        QStringList cells;
        for (int c = 1; c < traverse::columnCount; ++c)
            cells << model().text(line, static_cast<traverse::Column>(c));
        return cells;
    }

    bool apply() { return window->commands().apply(window->closeBox()->isChecked()); }
    app::Commands::Outcome outcome() { return window->commands().lastOutcome(); }
};
