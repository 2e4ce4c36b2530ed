#pragma once

// What the tests of the traverse table and its cell editor share: the window
// driven with key and mouse events as a user gives them, and helpers.

#include "app/FigureTexts.h"
#include "support/Keys.h"
#include "support/WindowHarness.h"
#include "table/EditBar.h"
#include "texts/Texts.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QPushButton>
#include <QtTest>
#include <optional>

using namespace app;
using namespace table;

using keys::focused;
using keys::key;
using keys::settle;
using keys::type;
using keys::typeCells;
using texts::Msg;
using traverse::Column;

// The message an entry is refused with; none when it is accepted.
using Refusal = std::optional<Msg>;

// An entry accepted into a cell of line 1 before the one under test.
struct Entry {
    Column column;
    QString text;
};
using Entries = QList<Entry>;

Q_DECLARE_METATYPE(Column)
Q_DECLARE_METATYPE(Refusal)
Q_DECLARE_METATYPE(Entries)

namespace traverse {
// How a column shows in a failed comparison.
inline char* toString(Column column) {
    return QTest::toString(static_cast<int>(column));
}
} // namespace traverse

namespace {

const Refusal accepted;

inline QString label(int line) {
    return QStringLiteral(" %1").arg(line);
}

inline QString heading(Column column) {
    return texts::heading(static_cast<int>(column));
}

// "1.5" written in a locale whose decimal separator is a comma.
inline QString localized(QString text, bool comma) {
    return comma ? text.replace(QLatin1Char('.'), QLatin1Char(',')) : text;
}

} // namespace

class EditorTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startState();
    void labelsFollowTheLineCount();
    void addLineKeepsTheView();
    void validate_data();
    void validate();
    void typeTraverse();
    void typeAzimuths();
    void directionLetterReplaces();
    void typingReplacesCellText();
    void enterWithoutTyping();
    void discard_data();
    void discard();
    void clipboardKeys_data();
    void clipboardKeys();
    void pasteIsNotCutInDirectionColumn();
    void refusedEntryIsSelected();
    void editBarArrows_data();
    void editBarArrows();
    void tableDownArrow_data();
    void tableDownArrow();
    void click_data();
    void click();
    void headingsCannotBeSelected();
    void tabLeavesTheTable();
    void lineCap();
    void typingAheadOfQueuedKeys();
    void typeCurve_data();
    void typeCurve();
    void curveBackIntoLine();
    void curveInAzimuths();
    void curveShownPerDatum_data();
    void curveShownPerDatum();
    void curveCellsAreNamed();

private:
    WindowHarness& h() { return *harness_; }
    MainWindow& w() { return harness_->w(); }
    TraverseModel& model() { return harness_->model(); }
    TraverseTable* table() { return harness_->table(); }
    EditBar* editBar() { return harness_->editBar(); }

    // The view's index of an entry cell.
    QModelIndex cell(int line, Column column) {
        return model().index(TraverseModel::rowOf(line), TraverseModel::modelColumn(column));
    }
    QString lineText(int line) { return h().lineText(line).join(QLatin1Char('|')); }
    QList<double> parts(int line) {
        const traverse::AngleParts p = model().angleParts(line);
        return {p.degrees, p.minutes, p.seconds};
    }
    // The table holds lines lines, and the view shows the last one labelled.
    void compareLines(int lines) {
        QCOMPARE(model().lineCount(), lines);
        QCOMPARE(table()->verticalHeader()->count(), lines);
        QCOMPARE(model().text(lines, Column::Line), label(lines));
        QCOMPARE(model().headerData(TraverseModel::rowOf(lines), Qt::Vertical).toString(),
                 label(lines));
    }
    void compareCursor(int line, Column column) {
        QCOMPARE(table()->currentLine(), line);
        QCOMPARE(table()->currentColumn(), column);
    }
    void moveTo(int line, Column column) {
        table()->setCurrentCell(line, column);
        table()->setFocus();
        QCOMPARE(focused(), table());
        compareCursor(line, column);
    }
    // Puts text into the edit bar for a cell as a paste on the table does.
    void paste(int line, Column column, const QString& text) {
        moveTo(line, column);
        QGuiApplication::clipboard()->setText(text);
        key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(editBar()->text(), text);
    }
    // Enters text into a cell through the edit bar and Enter.
    void pasteAndEnter(int line, Column column, const QString& text) {
        paste(line, column, text);
        key(Qt::Key_Return);
    }
    // Types a whole call into the edit bar for a cell and takes it with Enter.
    void typeWhole(int line, Column column, const QString& text) {
        moveTo(line, column);
        editBar()->setFocus();
        editBar()->setText(text);
        key(Qt::Key_Return);
    }
    void clickCell(int line, Column column) {
        const QModelIndex index = cell(line, column);
        table()->scrollTo(index);
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table()->visualRect(index).center());
        settle();
    }

    QLocale original_;
    std::unique_ptr<WindowHarness> harness_;
};
