// The table's one undo history, driven through the window with the keys a
// user presses: every kind of step taken back with Ctrl+Z and done again with
// Ctrl+Shift+Z, the table compared by its call list each time.
#include "reading/CallList.h"
#include "support/Keys.h"
#include "support/WindowHarness.h"
#include "table/CallCommands.h"
#include "table/TableHistory.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

using namespace app;
using namespace table;

using keys::focused;
using keys::key;
using keys::settle;
using keys::type;
using traverse::Column;

namespace {

const QString deed =
    QStringLiteral("BEGINNING at an iron pin;\n"
                   "thence North 89 degrees 30 minutes East, a distance of 200.00 feet;\n"
                   "thence S 0°30'00\" E 150.00';\n"
                   "thence S 89-30-00 W 200 feet;\n"
                   "thence due North 150 feet to the point of beginning.\n");

// What a step does, with the keys a user presses for it.
enum class Action { Paste, TypedEntry, QuickEntry, ClearCell, MakeTie, InsertRow, DeleteRow, New };

} // namespace

class HistoryTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void undoRoundTrip_data();
    void undoRoundTrip();
    void stepsAreNamedInTheMenus();
    void unchangedIsNoStep();
    void stepRetaken();

private:
    WindowHarness& h() { return *harness_; }
    CallCommands& calls() { return h().w().editor().calls(); }
    // The table as its call list holds it, with a blank line for each blank
    // line between those with entries, and its description.
    QString callList() {
        int last = h().model().lineCount();
        while (last > 0 && h().model().isBlank(last, QLocale()))
            --last;
        QString text;
        for (int line = 1; line <= last; ++line) {
            const QVector<reading::ListLine> one{
                {h().model().row(line), h().model().isComplete(line, QLocale())}};
            text += h().model().isBlank(line, QLocale())
                        ? QStringLiteral("\n")
                        : reading::callListText(one, QLocale(), std::nullopt, h().model().form())
                              .section(QLatin1Char('\n'), 1);
        }
        return text + QStringLiteral("# description: ") + h().model().description();
    }
    void onTable(int line, Column column) {
        h().table()->setCurrentCell(line, column);
        h().table()->setFocus();
        QCOMPARE(focused(), static_cast<QWidget*>(h().table()));
    }
    void act(Action action);

    std::unique_ptr<WindowHarness> harness_;
};

void HistoryTest::init() {
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(CallCommands::lastCallListPath());
    harness_ = std::make_unique<WindowHarness>();
    h().w().show();
    QVERIFY(QTest::qWaitForWindowActive(&h().w()));
    settle();
    h().enterLines({{"N", "10", "", "", "E", "100"}, {"S", "80", "", "", "E", "50"}});
}

void HistoryTest::cleanup() {
    harness_.reset();
    QGuiApplication::clipboard()->clear();
}

void HistoryTest::act(Action action) {
    switch (action) {
    case Action::Paste:
        QGuiApplication::clipboard()->setText(deed);
        onTable(3, Column::NorthSouth);
        key(Qt::Key_V, Qt::ControlModifier);
        break;
    case Action::TypedEntry:
        onTable(2, Column::Degrees);
        type(QStringLiteral("45"));
        key(Qt::Key_Return);
        break;
    case Action::QuickEntry:
        onTable(3, Column::NorthSouth);
        type(QStringLiteral("N 5 30 W 77.5"));
        key(Qt::Key_Return);
        break;
    case Action::ClearCell:
        onTable(1, Column::Distance);
        key(Qt::Key_Delete);
        break;
    case Action::MakeTie:
        onTable(1, Column::NorthSouth);
        key(Qt::Key_T, Qt::ControlModifier);
        break;
    case Action::InsertRow:
        onTable(2, Column::NorthSouth);
        key(Qt::Key_Insert, Qt::ControlModifier);
        break;
    case Action::DeleteRow:
        onTable(1, Column::NorthSouth);
        key(Qt::Key_Delete, Qt::ControlModifier);
        break;
    case Action::New:
        onTable(1, Column::NorthSouth);
        key(Qt::Key_N, Qt::ControlModifier);
        break;
    }
}

void HistoryTest::undoRoundTrip_data() {
    QTest::addColumn<Action>("action");
    QTest::newRow("paste") << Action::Paste;
    QTest::newRow("typed entry") << Action::TypedEntry;
    QTest::newRow("whole call typed") << Action::QuickEntry;
    QTest::newRow("cell cleared") << Action::ClearCell;
    QTest::newRow("line made a tie") << Action::MakeTie;
    QTest::newRow("row inserted") << Action::InsertRow;
    QTest::newRow("row deleted") << Action::DeleteRow;
    QTest::newRow("new table") << Action::New;
}

void HistoryTest::undoRoundTrip() {
    QFETCH(Action, action);
    const QString before = callList();
    const int steps = calls().history().stack()->count();
    act(action);
    const QString after = callList();
    QVERIFY(after != before);
    QCOMPARE(h().messages, QStringList());
    // One step, whatever the command changed.
    QCOMPARE(calls().history().stack()->count(), steps + 1);

    onTable(1, Column::NorthSouth);
    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(callList(), before);
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(callList(), after);
    // Back again from the Edit menu's own action.
    calls().history().undoAction()->trigger();
    QCOMPARE(callList(), before);
}

void HistoryTest::stepsAreNamedInTheMenus() {
    // The Edit menu holds Undo and Redo; they name the step.
    QMenu* edit = nullptr;
    for (QAction* menu : h().w().menuBar()->actions())
        if (menu->text() == QStringLiteral("&Edit"))
            edit = menu->menu();
    QVERIFY(edit);
    QVERIFY(edit->actions().contains(calls().history().undoAction()));
    QVERIFY(edit->actions().contains(calls().history().redoAction()));
    QVERIFY(calls().contextMenu()->actions().contains(calls().history().undoAction()));
    act(Action::MakeTie);
    QCOMPARE(calls().history().undoAction()->text(), QStringLiteral("&Undo Line Kind"));
    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(calls().history().redoAction()->text(), QStringLiteral("&Redo Line Kind"));
    // New is in the File menu with its key.
    QCOMPARE(calls().newAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
}

void HistoryTest::unchangedIsNoStep() {
    const int steps = calls().history().stack()->count();
    // An entry accepted as it stands, and a refused one, change nothing.
    onTable(1, Column::Degrees);
    type(QStringLiteral("10"));
    key(Qt::Key_Return);
    onTable(1, Column::Degrees);
    type(QStringLiteral("95"));
    key(Qt::Key_Return);
    QCOMPARE(h().messages.size(), 1);
    QCOMPARE(calls().history().stack()->count(), steps);
}

// What comes of a step later (a list's scan read after the list opened) is
// taken up into it while it is the last step done: Undo takes it back with
// the step, Redo does both again; once another step is done, it is not.
void HistoryTest::stepRetaken() {
    TableHistory& history = calls().history();
    const int earlier = history.lastStep();
    const QString before = callList();
    calls().paste(deed);
    const int pasted = history.lastStep();
    QVERIFY(pasted > earlier);
    const QString afterPaste = callList();
    // Changed outside any step, then taken up into the paste.
    h().model().setDescription(deed + QStringLiteral("Containing 0.69 acres."));
    QVERIFY(history.retake(pasted));
    const QString retaken = callList();
    QVERIFY(retaken != afterPaste);
    history.undoAction()->trigger();
    QCOMPARE(callList(), before);
    QCOMPARE(history.lastStep(), earlier);
    QVERIFY(!history.retake(pasted));
    history.redoAction()->trigger();
    QCOMPARE(callList(), retaken);
    QCOMPARE(history.lastStep(), pasted);

    // Another step done since: the paste is not the last any more.
    calls().newTable();
    QVERIFY(history.lastStep() != pasted);
    QVERIFY(!history.retake(pasted));
    history.undoAction()->trigger();
    QCOMPARE(callList(), retaken);
}

QTEST_MAIN(HistoryTest)
#include "tst_history.moc"
