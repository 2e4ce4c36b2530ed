// A scanned deed opened beside the table: its text in the table as its
// description, the call with a doubtful distance an unread line that Apply
// names and draws nothing of, until the distance is confirmed or mended in
// the scan's strip or typed over in the description; a clause clicked on the
// page is its line.
#include "app/ScanLink.h"
#include "app/ScanPageView.h"
#include "app/ScanWindow.h"
#include "support/HostPage.h"
#include "support/Keys.h"
#include "support/ScanRender.h"
#include "support/Standin.h"
#include "support/WindowHarness.h"
#include "table/CallCommands.h"
#include "table/DescriptionPanel.h"
#include "table/TableHistory.h"

#include <QAction>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

using namespace app;
using namespace table;

using texts::Msg;
using traverse::Column;

namespace {

// Four calls, 200 by 150 feet, one distance typed with an S for its 5.
const QString deed =
    QStringLiteral("BEGINNING at an iron pin at the northwest corner of Lot 5, Block 3; thence\n"
                   "N 89°30'00\" E 200.00 feet to an iron pin; thence S 0°30'00\" E 1S0.00 feet\n"
                   "to a stake; thence S 89°30'00\" W 200.00 feet along the fence; thence\n"
                   "N 0°30'00\" W 150.00 feet to the point of beginning.");

} // namespace

class ScanWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void heldUntilConfirmed_data();
    void heldUntilConfirmed();
    void confirmUndoneAndDone();
    void clauseOnThePageIsItsLine();
    void keptInTheCallList();
    void droppedAndClosedWhileRead();

private:
    WindowHarness& h() { return *harness_; }
    ScanWindow* scanWindow() { return h().w().scanWindow(); }
    // Opens the deed's scan as the open dialog does, and waits for its reading.
    void openScan() {
        QVERIFY(folder_.isValid());
        const QString path = folder_.filePath(QStringLiteral("deed.png"));
        QVERIFY(support::renderScan(deed, {}).front().save(path, "PNG"));
        QVERIFY(h().w().editor().calls().openFile(path));
        QVERIFY(scanWindow());
        QTRY_VERIFY_WITH_TIMEOUT(!scanWindow()->reading(), 60000);
        QTRY_VERIFY(h().model().lineCount() >= 4);
    }
    QStringList lines() {
        QStringList out;
        for (int line = 1; line <= h().model().lineCount(); ++line) {
            if (h().model().isUnread(line))
                out << QStringLiteral("?");
            else if (!h().model().isBlank(line, QLocale()))
                out << h().lineText(line).join(QLatin1Char('|'));
        }
        return out;
    }

    std::unique_ptr<WindowHarness> harness_;
    QTemporaryDir folder_;
};

void ScanWindowTest::init() {
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(CallCommands::lastCallListPath());
}

void ScanWindowTest::cleanup() {
    harness_.reset();
}

void ScanWindowTest::heldUntilConfirmed_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("distance");
    QTest::newRow("confirmed in the strip") << "strip"
                                            << "150.00";
    QTest::newRow("mended in the strip") << "strip"
                                         << "160.00";
    QTest::newRow("typed over in the description") << "text"
                                                   << "150.00";
}

void ScanWindowTest::heldUntilConfirmed() {
    QFETCH(QString, how);
    QFETCH(QString, distance);
    Standin standin;
    QVERIFY(standin.started());
    harness_ = std::make_unique<WindowHarness>();
    h().w().show();
    QVERIFY(QTest::qWaitForWindowActive(&h().w()));
    QVERIFY(h().w().startUp());
    h().messages.clear();
    const qsizetype shapesBefore = HostPage(standin.dump()).shapes.size();
    openScan();

    // The doubtful distance's call stands unread, named by its word.
    const QStringList held{"N|89|30|0|E|200", "?", "S|89|30|0|W|200", "N|0|30|0|W|150"};
    QVERIFY2(lines() == held, qPrintable(lines().join(QLatin1Char(' '))));
    QCOMPARE(h().model().row(2).unread->phrase, QStringLiteral("1S0.00"));
    QCOMPARE(h().model().row(2).unread->reason, Msg::ScanDoubtInCall);
    // The panel marks the word as doubt; the strip shows its cut-out and the repair.
    DescriptionPanel* panel = h().w().descriptionPanel();
    const QString text = panel->text();
    const qsizetype at = text.indexOf(QStringLiteral("150.00 feet\nto a stake"));
    QVERIFY(at > 0);
    bool marked = false;
    for (const PanelMark& mark : panel->marksAt(at + 1))
        marked = marked || mark.kind == PanelMark::Kind::Doubt;
    QVERIFY(marked);
    QVERIFY(scanWindow()->doubtField(0));
    QCOMPARE(scanWindow()->doubtField(0)->text(), QStringLiteral("150.00"));
    QVERIFY(!scanWindow()->doubtCutOut(0)->pixmap().isNull());
    // Hovered in the scan's text, a word tells where it is and how sure the recognizer was.
    const qsizetype word =
        scanWindow()->textView()->toPlainText().indexOf(QStringLiteral("150.00"));
    QVERIFY(scanWindow()->wordTip(word + 1).startsWith(
        QStringLiteral("\"1S0.00\", page 1, line 2: recognized with ")));

    // Apply names it and draws nothing.
    QTest::mouseClick(h().w().applyButton(), Qt::LeftButton);
    QTRY_COMPARE(h().messages.size(), 1);
    QCOMPARE(h().messages.first(), texts::message(Msg::UnreadLine)
                                       .arg(QStringLiteral("2"), QStringLiteral("1S0.00"),
                                            texts::message(Msg::ScanDoubtInCall)));
    QCOMPARE(HostPage(standin.dump()).shapes.size(), shapesBefore);

    if (how == QLatin1String("strip")) {
        QLineEdit* field = scanWindow()->doubtField(0);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, distance);
        QTest::keyClick(field, Qt::Key_Return);
    } else {
        // Typed over where the description has it.
        QTextCursor cursor(panel->textEdit()->document());
        cursor.setPosition(static_cast<int>(at));
        cursor.setPosition(static_cast<int>(at + 6), QTextCursor::KeepAnchor);
        panel->textEdit()->setTextCursor(cursor);
        panel->textEdit()->setFocus();
        QTest::keyClicks(panel->textEdit(), distance);
    }
    QTRY_VERIFY(!h().model().isUnread(2));
    QTRY_VERIFY(h().w().scanLink()->held().isEmpty());
    const QString mended = QStringLiteral("S|0|30|0|E|") + QString(distance).remove(".00");
    QTRY_COMPARE(lines(), (QStringList{held[0], mended, held[2], held[3]}));
    QTRY_VERIFY(!scanWindow()->doubtField(0));
    QTest::mouseClick(h().w().applyButton(), Qt::LeftButton);
    QTRY_VERIFY(HostPage(standin.dump()).shapes.size() > shapesBefore);
    QCOMPARE(h().messages.size(), 1);

    // Another description in the table is no longer the scan's: nothing of it is kept.
    h().w().editor().calls().newTable();
    h().w().editor().calls().paste(QStringLiteral("N 10 E 100.00 feet; S 80 E 50.00 feet"));
    QVERIFY(h().w().scanLink()->scan().words.isEmpty());
    QVERIFY(h().w().editor().calls().readDescription(h().model().description()).refusals.isEmpty());
}

// A word confirmed is part of the step that took its call: undone, the call is
// held again wherever the description is read next; done again, it is taken.
void ScanWindowTest::confirmUndoneAndDone() {
    Standin standin;
    QVERIFY(standin.started());
    harness_ = std::make_unique<WindowHarness>();
    h().w().show();
    QVERIFY(QTest::qWaitForWindowActive(&h().w()));
    QVERIFY(h().w().startUp());
    h().messages.clear();
    const qsizetype shapesBefore = HostPage(standin.dump()).shapes.size();
    openScan();
    QLineEdit* field = scanWindow()->doubtField(0);
    QVERIFY(field);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_VERIFY(!h().model().isUnread(2));
    QVERIFY(h().w().scanLink()->held().isEmpty());

    TableHistory& history = h().w().editor().calls().history();
    QVERIFY(history.undoAction()->isEnabled());
    history.undoAction()->trigger();
    QTRY_VERIFY(h().model().isUnread(2));
    QCOMPARE(h().w().scanLink()->held().size(), 1);
    QVERIFY(h().w().scanLink()->confirmed().isEmpty());
    QTRY_VERIFY(scanWindow()->doubtField(0));
    QTest::mouseClick(h().w().applyButton(), Qt::LeftButton);
    QTRY_COMPARE(h().messages.size(), 1);
    const QString refused = texts::message(Msg::UnreadLine)
                                .arg(QStringLiteral("2"), QStringLiteral("1S0.00"),
                                     texts::message(Msg::ScanDoubtInCall));
    QCOMPARE(h().messages.first(), refused);
    QCOMPARE(HostPage(standin.dump()).shapes.size(), shapesBefore);

    QVERIFY(history.redoAction()->isEnabled());
    history.redoAction()->trigger();
    QTRY_VERIFY(!h().model().isUnread(2));
    QVERIFY(h().w().scanLink()->held().isEmpty());
    QCOMPARE(h().w().scanLink()->confirmed().size(), 1);
    QTRY_VERIFY(!scanWindow()->doubtField(0));
    QCOMPARE(lines(), (QStringList{"N|89|30|0|E|200", "S|0|30|0|E|150", "S|89|30|0|W|200",
                                   "N|0|30|0|W|150"}));
    QTest::mouseClick(h().w().applyButton(), Qt::LeftButton);
    QTRY_VERIFY(HostPage(standin.dump()).shapes.size() > shapesBefore);
    QCOMPARE(h().messages.size(), 1);

    // Undone again and read again (an edit elsewhere in the description), the call stays held.
    history.undoAction()->trigger();
    QTRY_VERIFY(h().model().isUnread(2));
    h().w().editor().calls().editDescription(h().model().description() + QLatin1Char(' '));
    QVERIFY(h().model().isUnread(2));
    QCOMPARE(h().model().row(2).unread->phrase, QStringLiteral("1S0.00"));
    QCOMPARE(h().w().scanLink()->held().size(), 1);
}

void ScanWindowTest::clauseOnThePageIsItsLine() {
    Standin standin;
    QVERIFY(standin.started());
    harness_ = std::make_unique<WindowHarness>();
    h().w().show();
    QVERIFY(QTest::qWaitForWindowActive(&h().w()));
    QVERIFY(h().w().startUp());
    openScan();
    scanWindow()->resize(900, 900);
    QVERIFY(QTest::qWaitForWindowExposed(scanWindow()));
    // "fence;" is a word of the third call.
    QRect fence;
    for (const scan::ScanWord& word : h().w().scanLink()->scan().words)
        if (word.text == QLatin1String("fence;"))
            fence = word.box;
    QVERIFY(!fence.isEmpty());
    h().table()->setCurrentCell(1, Column::NorthSouth);
    ScanPageView* page = scanWindow()->pageView();
    QTest::mouseClick(page, Qt::LeftButton, {}, page->toWidget(fence.center()));
    QTRY_COMPARE(h().table()->currentLine(), 3);
    QVERIFY(scanWindow()->textView()->textCursor().selectedText().contains(
        QStringLiteral("S 89°30'00\" W 200.00 feet")));
}

// The call list keeps the description, the scan and the word confirmed;
// opened again, the scan is beside it with nothing left in doubt.
void ScanWindowTest::keptInTheCallList() {
    Standin standin;
    QVERIFY(standin.started());
    harness_ = std::make_unique<WindowHarness>();
    h().w().show();
    QVERIFY(QTest::qWaitForWindowActive(&h().w()));
    QVERIFY(h().w().startUp());
    openScan();
    QVERIFY(h().w().scanLink()->held().size() == 1);
    const int word = h().w().scanLink()->held().front().word;
    QLineEdit* field = scanWindow()->doubtField(0);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_VERIFY(!h().model().isUnread(2));
    const QString description = h().model().description();
    const QString list = folder_.filePath(QStringLiteral("deed.calls"));
    QVERIFY(h().w().editor().calls().saveFile(list));
    QFile file(list);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString kept = QString::fromUtf8(file.readAll());
    QVERIFY2(
        kept.contains(
            QStringLiteral("\n# scan: %1\n")
                .arg(QFileInfo(folder_.filePath(QStringLiteral("deed.png"))).absoluteFilePath())),
        qPrintable(kept));
    QVERIFY2(kept.contains(QStringLiteral("\n# confirmed word %1: 150.00\n").arg(word)),
             qPrintable(kept));
    QVERIFY2(kept.contains(QStringLiteral("\n# description: to a stake; thence S 89°30'00\" W "
                                          "200.00 feet along the fence; thence\n")),
             qPrintable(kept));

    harness_ = std::make_unique<WindowHarness>();
    h().w().show();
    QVERIFY(QTest::qWaitForWindowActive(&h().w()));
    QVERIFY(h().w().startUp());
    QVERIFY(h().w().editor().calls().openFile(list));
    QCOMPARE(h().model().description(), description);
    QVERIFY(scanWindow());
    QTRY_VERIFY_WITH_TIMEOUT(!scanWindow()->reading(), 60000);
    QTRY_COMPARE(h().w().scanLink()->confirmed().value(word), QStringLiteral("150.00"));
    QVERIFY(h().w().scanLink()->held().isEmpty());
    QTRY_VERIFY(!scanWindow()->doubtField(0));
    QCOMPARE(lines(), (QStringList{"N|89|30|0|E|200", "S|0|30|0|E|150", "S|89|30|0|W|200",
                                   "N|0|30|0|W|150"}));
}

// A scan dropped on the window is opened; the window closed while it is
// read stops the reading, and nothing of it comes after.
void ScanWindowTest::droppedAndClosedWhileRead() {
    harness_ = std::make_unique<WindowHarness>();
    const QString path = folder_.filePath(QStringLiteral("dropped.png"));
    QVERIFY(support::renderScan(deed, {}).front().save(path, "PNG"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&h().w(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&h().w(), &drop);
    QVERIFY(scanWindow());
    QVERIFY(scanWindow()->reading());
    // Gone at once: the reading stops, and what its thread had still to tell finds no one.
    harness_.reset();
    QCoreApplication::processEvents();
}

QTEST_MAIN(ScanWindowTest)
#include "tst_scanwindow.moc"
