// A scanned deed opened beside the table: its text in the table as its
// description, the call with a doubtful distance an unread line that Apply
// names and draws nothing of, until the distance is confirmed or mended in
// the scan's strip or typed over in the description; a clause clicked on the
// page is its line.
#include "app/ScanLink.h"
#include "app/ScanWindow.h"
#include "support/HostPage.h"
#include "support/Keys.h"
#include "support/ScanRender.h"
#include "support/Standin.h"
#include "support/WindowHarness.h"
#include "table/CallCommands.h"
#include "table/DescriptionPanel.h"
#include "table/ScanPageView.h"
#include "table/TableHistory.h"

#include <QAction>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSpinBox>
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
    void initTestCase();
    void init();
    void cleanup();
    void heldUntilConfirmed_data();
    void heldUntilConfirmed();
    void confirmUndoneAndDone();
    void clauseOnThePageIsItsLine();
    void pageInThePanel();
    void repairsListedInThePanel();
    void pageOfTheCurrentLine();
    void keptInTheCallList();
    void heldInTheCallList();
    void heldWithoutItsScan();
    void droppedAndClosedWhileRead();

private:
    WindowHarness& h() { return *harness_; }
    ScanWindow* scanWindow() { return h().w().scanWindow(); }
    QString scanPath() const { return folder_.filePath(QStringLiteral("deed.png")); }
    // A window attached to a host of its own, its messages from here on recorded.
    void startWindow() {
        if (!standin_) {
            standin_ = std::make_unique<Standin>();
            QVERIFY(standin_->started());
        }
        // The window before goes first: it takes the recording of messages with it.
        harness_.reset();
        harness_ = std::make_unique<WindowHarness>();
        h().w().show();
        QVERIFY(QTest::qWaitForWindowActive(&h().w()));
        QVERIFY(h().w().startUp());
        h().messages.clear();
    }
    // Waits for the scan's reading to end.
    void waitForScan() {
        QVERIFY(scanWindow());
        QTRY_VERIFY_WITH_TIMEOUT(!scanWindow()->reading(), 60000);
    }
    // The window, with the deed's scan opened as the open dialog opens it and read.
    void startWithScan() {
        startWindow();
        QVERIFY(h().w().editor().calls().openFile(scanPath()));
        waitForScan();
        QTRY_VERIFY(h().model().lineCount() >= 4);
    }
    // The margin's tags of the panel's text, one for each text line with any.
    QStringList marginTags() {
        QStringList tags;
        DescriptionPanel* panel = h().w().descriptionPanel();
        for (int line = 0; line < panel->textEdit()->document()->blockCount(); ++line)
            if (!panel->marginTags(line).isEmpty())
                tags << panel->marginTags(line);
        return tags;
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

    std::unique_ptr<Standin> standin_;
    std::unique_ptr<WindowHarness> harness_;
    QTemporaryDir folder_;
};

void ScanWindowTest::initTestCase() {
    // One scan for every test: each opens it afresh.
    QVERIFY(folder_.isValid());
    QVERIFY(support::renderScan(deed, {}).front().save(scanPath(), "PNG"));
}

void ScanWindowTest::init() {
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(CallCommands::lastCallListPath());
}

void ScanWindowTest::cleanup() {
    harness_.reset();
    standin_.reset();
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
    startWithScan();
    const qsizetype shapesBefore = HostPage(standin_->dump()).shapes.size();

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
    QCOMPARE(HostPage(standin_->dump()).shapes.size(), shapesBefore);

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
    QTRY_VERIFY(HostPage(standin_->dump()).shapes.size() > shapesBefore);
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
    startWithScan();
    const qsizetype shapesBefore = HostPage(standin_->dump()).shapes.size();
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
    QCOMPARE(HostPage(standin_->dump()).shapes.size(), shapesBefore);

    QVERIFY(history.redoAction()->isEnabled());
    history.redoAction()->trigger();
    QTRY_VERIFY(!h().model().isUnread(2));
    QVERIFY(h().w().scanLink()->held().isEmpty());
    QCOMPARE(h().w().scanLink()->confirmed().size(), 1);
    QTRY_VERIFY(!scanWindow()->doubtField(0));
    QCOMPARE(lines(), (QStringList{"N|89|30|0|E|200", "S|0|30|0|E|150", "S|89|30|0|W|200",
                                   "N|0|30|0|W|150"}));
    QTest::mouseClick(h().w().applyButton(), Qt::LeftButton);
    QTRY_VERIFY(HostPage(standin_->dump()).shapes.size() > shapesBefore);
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
    startWithScan();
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

// The panel shows the scan above its text, each clause boxed as its words are
// marked: a click on a box makes its line current, the current line's box
// stands out, and a click on the doubtful word's box selects it in the text to
// be typed over.
void ScanWindowTest::pageInThePanel() {
    startWithScan();
    h().w().resize(1500, 900);
    DescriptionPanel* panel = h().w().descriptionPanel();
    QTRY_VERIFY(panel->isVisible());
    QVERIFY(panel->hasPages());
    ScanPageView* page = panel->pageView();
    QTRY_VERIFY(page->isVisible() && page->width() > 100);
    QCOMPARE(panel->shownPage(), 1);
    const auto wordBox = [this](const QString& text) {
        for (const scan::ScanWord& word : h().w().scanLink()->scan().words)
            if (word.text == text)
                return word.box;
        return QRect();
    };
    const auto markAt = [&](const QRect& box) {
        return panel->markOfBox(page->boxAt(page->toWidget(box.center())));
    };
    // "fence;" is a word of the third call, "1S0.00" the doubt of the second.
    const QRect fence = wordBox(QStringLiteral("fence;"));
    const QRect doubt = wordBox(QStringLiteral("1S0.00"));
    QVERIFY(!fence.isEmpty() && !doubt.isEmpty());
    QVERIFY(markAt(fence));
    QCOMPARE(markAt(fence)->kind, PanelMark::Kind::Line);
    QCOMPARE(markAt(fence)->line, 3);
    QVERIFY(markAt(doubt));
    QCOMPARE(markAt(doubt)->kind, PanelMark::Kind::Doubt);

    // The current line's box stands out, and a box clicked is the current line.
    h().table()->setCurrentCell(1, Column::NorthSouth);
    QTRY_VERIFY(panel->markOfBox(page->selected()));
    QCOMPARE(panel->markOfBox(page->selected())->line, 1);
    QTest::mouseClick(page, Qt::LeftButton, {}, page->toWidget(fence.center()));
    QTRY_COMPARE(h().table()->currentLine(), 3);
    QCOMPARE(panel->markOfBox(page->selected())->line, 3);
    QCOMPARE(panel->pageView()->accessibleName(), QStringLiteral("Scanned page 1 of 1"));

    // Hovered in the text, the doubtful word shows its cut-out of the scan and why.
    const qsizetype at = panel->text().indexOf(QStringLiteral("150.00 feet\nto a stake"));
    QVERIFY(at > 0);
    QTextCursor cursor(panel->textEdit()->document());
    cursor.setPosition(static_cast<int>(at + 2));
    const QPoint over = panel->textEdit()->cursorRect(cursor).center();
    QWidget* viewport = panel->textEdit()->viewport();
    QHelpEvent hover(QEvent::ToolTip, over, viewport->mapToGlobal(over));
    QCoreApplication::sendEvent(viewport, &hover);
    QVERIFY(panel->cutOutTip() && panel->cutOutTip()->isVisible());
    QVERIFY(!panel->cutOutImage()->pixmap().isNull());
    QVERIFY2(panel->cutOutText()->text().contains(QStringLiteral("1S0.00")),
             qPrintable(panel->cutOutText()->text()));
    // Moved off the word, it goes.
    QMouseEvent away(QEvent::MouseMove, QPointF(2, 2), viewport->mapToGlobal(QPointF(2, 2)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &away);
    QVERIFY(!panel->cutOutTip()->isVisible());

    // The doubt's box selects its word; typed over there, the call is taken
    // and its box on the page is its line's.
    h().w().activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &h().w());
    QTest::mouseClick(page, Qt::LeftButton, {}, page->toWidget(doubt.center()));
    QTRY_COMPARE(panel->textEdit()->textCursor().selectedText(), QStringLiteral("150.00"));
    QVERIFY(panel->textEdit()->hasFocus());
    QTest::keyClicks(panel->textEdit(), QStringLiteral("150.00"));
    QTRY_VERIFY(!h().model().isUnread(2));
    QTRY_VERIFY(markAt(doubt));
    QCOMPARE(markAt(doubt)->kind, PanelMark::Kind::Line);
    QCOMPARE(markAt(doubt)->line, 2);
    // The words after the edit are where they were on the page.
    QCOMPARE(markAt(fence)->line, 3);

    // Another description in the panel has no page.
    h().w().editor().calls().newTable();
    h().w().editor().calls().paste(QStringLiteral("N 10 E 100.00 feet; S 80 E 50.00 feet"));
    QTRY_VERIFY(!panel->hasPages());
    QVERIFY(!page->isVisible());
}

// The repairs made silently are listed in the panel under the text and
// marked on it and on the page; words typed over are no repair any more.
void ScanWindowTest::repairsListedInThePanel() {
    harness_ = std::make_unique<WindowHarness>();
    // A degree sign read as an o between a bearing's degrees and its marked
    // minutes: it reads one way only.
    QVector<scan::ScanWord> words;
    const QStringList texts{"BEGINNING;", "thence", "N",      "45o30'", "E",     "100.00", "feet;",
                            "thence",     "S",      "44°30'", "E",      "50.00", "feet."};
    for (qsizetype i = 0; i < texts.size(); ++i) {
        scan::ScanWord word;
        word.text = texts[i];
        word.box = QRect(static_cast<int>(100 + 160 * i), 300, 150, 50);
        word.confidence = 95.0F;
        words.append(word);
    }
    scan::ScanText scan;
    scan.path = scanPath();
    QImage page(2550, 3300, QImage::Format_RGB32);
    page.fill(Qt::white);
    scan.pages.append({page, 300, false});
    scan::appendWords(scan, words);
    ScanLink link(h().w().editor().calls(), h().w().descriptionPanel());
    link.take(scan);
    DescriptionPanel* panel = h().w().descriptionPanel();
    QCOMPARE(panel->text(), QStringLiteral("BEGINNING; thence N 45°30' E 100.00 feet; thence S "
                                           "44°30' E 50.00 feet.\n"));
    QCOMPARE(h().lineText(1).join(QLatin1Char('|')), QStringLiteral("N|45|30||E|100"));
    QCOMPARE(panel->repairedList()->count(), 1);
    QCOMPARE(panel->repairedList()->item(0)->text(),
             QStringLiteral("page 1, line 1: \"45o30'\" read as \"45°30'\""));
    QVERIFY(!panel->repairedList()->isHidden());
    const qsizetype at = panel->text().indexOf(QStringLiteral("45°30'"));
    bool marked = false;
    for (const PanelMark& mark : panel->marksAt(at + 1))
        marked = marked || mark.kind == PanelMark::Kind::Repaired;
    QVERIFY(marked);
    ScanPageView* view = panel->pageView();
    view->resize(1275, 1650);
    const std::optional<PanelMark> box =
        panel->markOfBox(view->boxAt(view->toWidget(words[3].box.center())));
    QVERIFY(box);
    QCOMPARE(box->kind, PanelMark::Kind::Repaired);

    // Typed over, the words are the user's.
    h().w().editor().calls().editDescription(
        QString(panel->text()).replace(at, 6, QStringLiteral("45°31'")));
    QTRY_COMPARE(panel->repairedList()->count(), 0);
    QVERIFY(panel->repairedList()->isHidden());
}

// A scan of two pages shows the page the current line's words are on, and
// the page chosen shows its own boxes.
void ScanWindowTest::pageOfTheCurrentLine() {
    harness_ = std::make_unique<WindowHarness>();
    QVector<scan::ScanWord> first;
    QVector<scan::ScanWord> second;
    const QStringList texts{"thence", "N", "10°", "E", "100.00", "feet;"};
    for (int page = 1; page <= 2; ++page)
        for (qsizetype i = 0; i < texts.size(); ++i) {
            scan::ScanWord word;
            word.text =
                page == 1 ? texts[i] : QString(texts[i]).replace("N", "S").replace("10", "80");
            word.box = QRect(static_cast<int>(100 + 160 * i), 300 * page, 150, 50);
            word.page = page;
            (page == 1 ? first : second).append(word);
        }
    scan::ScanText scan;
    scan.path = scanPath();
    QImage image(2550, 3300, QImage::Format_RGB32);
    image.fill(Qt::white);
    scan.pages = {{image, 300, false}, {image.copy(), 300, false}};
    scan::appendWords(scan, first);
    scan::appendWords(scan, second);
    ScanLink link(h().w().editor().calls(), h().w().descriptionPanel());
    link.take(scan);
    QCOMPARE(h().lineText(2).join(QLatin1Char('|')), QStringLiteral("S|80|||E|800"));
    DescriptionPanel* panel = h().w().descriptionPanel();
    QVERIFY(!panel->pageBox()->isHidden());
    h().table()->setCurrentCell(1, Column::NorthSouth);
    QCOMPARE(panel->shownPage(), 1);
    ScanPageView* view = panel->pageView();
    QCOMPARE(panel->markOfBox(view->selected())->line, 1);
    h().table()->setCurrentCell(2, Column::NorthSouth);
    QCOMPARE(panel->shownPage(), 2);
    QCOMPARE(panel->markOfBox(view->selected())->line, 2);
    QCOMPARE(view->accessibleName(), QStringLiteral("Scanned page 2 of 2"));
    panel->pageBox()->setValue(1);
    QCOMPARE(view->boxes().size(), 1);
    QCOMPARE(panel->markOfBox(view->boxes().front().id)->line, 1);
    QCOMPARE(view->selected(), -1);
}

// The call list keeps the description, the scan and the word confirmed;
// opened again, the scan is beside it with nothing left in doubt.
void ScanWindowTest::keptInTheCallList() {
    startWithScan();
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
    QVERIFY2(kept.contains(
                 QStringLiteral("\n# scan: %1\n").arg(QFileInfo(scanPath()).absoluteFilePath())),
             qPrintable(kept));
    QVERIFY2(kept.contains(QStringLiteral("\n# confirmed word %1: 150.00\n").arg(word)),
             qPrintable(kept));
    QVERIFY2(kept.contains(QStringLiteral("\n# description: to a stake; thence S 89°30'00\" W "
                                          "200.00 feet along the fence; thence\n")),
             qPrintable(kept));

    startWindow();
    QVERIFY(h().w().editor().calls().openFile(list));
    QCOMPARE(h().model().description(), description);
    waitForScan();
    QTRY_COMPARE(h().w().scanLink()->confirmed().value(word), QStringLiteral("150.00"));
    QVERIFY(h().w().scanLink()->held().isEmpty());
    QTRY_VERIFY(!scanWindow()->doubtField(0));
    QCOMPARE(lines(), (QStringList{"N|89|30|0|E|200", "S|0|30|0|E|150", "S|89|30|0|W|200",
                                   "N|0|30|0|W|150"}));
    // Each line stands by its words in the text again.
    QTRY_COMPARE(marginTags(), QStringList({"1 2", "3", "4"}));
}

// A call list saved with a word still in doubt keeps its call unread: opened
// again, the scan read beside it holds the call back as before, its lines
// linked to their words; the Open undone and done again holds it still.
void ScanWindowTest::heldInTheCallList() {
    startWithScan();
    QCOMPARE(h().w().scanLink()->held().size(), 1);
    const QString description = h().model().description();
    QTRY_VERIFY(!marginTags().isEmpty());
    const QStringList tags = marginTags();
    QVERIFY2(tags.front().contains(QLatin1Char('?')), qPrintable(tags.join(QLatin1Char('|'))));
    const QString list = folder_.filePath(QStringLiteral("held.calls"));
    QVERIFY(h().w().editor().calls().saveFile(list));

    startWindow();
    QVERIFY(h().w().editor().calls().openFile(list));
    QCOMPARE(h().model().description(), description);
    // Held already while the scan is read.
    const QStringList held{"N|89|30|0|E|200", "?", "S|89|30|0|W|200", "N|0|30|0|W|150"};
    QCOMPARE(lines(), held);
    QCOMPARE(h().model().row(2).unread->reason, Msg::ScanDoubtInCall);
    waitForScan();
    QTRY_COMPARE(lines(), held);
    QCOMPARE(h().model().row(2).unread->phrase, QStringLiteral("1S0.00"));
    QCOMPARE(h().w().scanLink()->held().size(), 1);
    QTRY_COMPARE(marginTags(), tags);
    QTest::mouseClick(h().w().applyButton(), Qt::LeftButton);
    QTRY_COMPARE(h().messages.size(), 1);
    QCOMPARE(h().messages.first(), texts::message(Msg::UnreadLine)
                                       .arg(QStringLiteral("2"), QStringLiteral("1S0.00"),
                                            texts::message(Msg::ScanDoubtInCall)));

    TableHistory& history = h().w().editor().calls().history();
    history.undoAction()->trigger();
    QTRY_VERIFY(h().model().description().isEmpty());
    QVERIFY(h().w().scanLink()->held().isEmpty());
    history.redoAction()->trigger();
    QCOMPARE(h().model().description(), description);
    QCOMPARE(h().w().scanLink()->held().size(), 1);
    QTRY_COMPARE(lines(), held);
    QCOMPARE(h().model().row(2).unread->phrase, QStringLiteral("1S0.00"));
    QTRY_COMPARE(marginTags(), tags);

    // Confirmed now, the call is taken.
    QTRY_VERIFY(scanWindow()->doubtField(0));
    QLineEdit* field = scanWindow()->doubtField(0);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_COMPARE(lines(), (QStringList{"N|89|30|0|E|200", "S|0|30|0|E|150", "S|89|30|0|W|200",
                                       "N|0|30|0|W|150"}));
}

// A list whose scan is gone keeps the call in doubt unread: Apply names it.
void ScanWindowTest::heldWithoutItsScan() {
    startWithScan();
    QCOMPARE(h().w().scanLink()->held().size(), 1);
    const QString list = folder_.filePath(QStringLiteral("moved.calls"));
    QVERIFY(h().w().editor().calls().saveFile(list));
    QFile file(list);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QString text = QString::fromUtf8(file.readAll());
    QVERIFY(text.contains(QFileInfo(scanPath()).absoluteFilePath()));
    text.replace(QFileInfo(scanPath()).absoluteFilePath(),
                 folder_.filePath(QStringLiteral("gone/deed.png")));
    file.resize(0);
    file.write(text.toUtf8());
    file.close();

    startWindow();
    QVERIFY(h().w().editor().calls().openFile(list));
    QCOMPARE(lines(), (QStringList{"N|89|30|0|E|200", "?", "S|89|30|0|W|200", "N|0|30|0|W|150"}));
    QVERIFY(!scanWindow());
    QTRY_COMPARE(marginTags(), QStringList({"1 ?", "3", "4"}));
    QTest::mouseClick(h().w().applyButton(), Qt::LeftButton);
    QTRY_COMPARE(h().messages.size(), 1);
    QVERIFY2(h().messages.first().startsWith(texts::message(Msg::UnreadLine)
                                                 .arg(QStringLiteral("2"), QString(), QString())
                                                 .section(QLatin1Char('"'), 0, 0)),
             qPrintable(h().messages.first()));
    QVERIFY(h().messages.first().contains(texts::message(Msg::ScanDoubtInCall)));
}

// A scan dropped on the window is opened; the window closed while it is
// read stops the reading, and nothing of it comes after.
void ScanWindowTest::droppedAndClosedWhileRead() {
    harness_ = std::make_unique<WindowHarness>();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(scanPath())});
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
