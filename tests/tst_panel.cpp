// A description taken as far as it is read, beside the table: the lines read
// and the clauses not read standing unread at their places, Apply refused on
// the first of them with nothing drawn into a real host, the clause mended in
// the panel with the keys a user presses and drawn, the edit taken back; and
// the panel's marks, both ways between the words and the lines.
#include "app/OutlinePlot.h"
#include "app/ReportWindow.h"
#include "support/HostPage.h"
#include "support/Keys.h"
#include "support/Standin.h"
#include "support/WindowHarness.h"
#include "table/CallCommands.h"
#include "table/DescriptionLink.h"
#include "table/DescriptionPanel.h"
#include "table/TableHistory.h"

#include <QAccessible>
#include <QClipboard>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QUndoStack>
#include <QtTest>

using namespace app;
using namespace table;

using keys::focused;
using keys::key;
using keys::settle;
using keys::type;
using texts::Msg;
using traverse::Column;

namespace {

// A deed of 1814, Robert Patton to Aaron Patton, as the Supreme Court of North
// Carolina quotes it in Patton v. Alexander, 52 N.C. 603 (1860): its closing
// call, "passing the same, to the beginning", gives neither bearing nor distance.
const QString pattonAlexander = QString::fromUtf8(
    "“ beginning on the south east corner of a fifty acre tract that adjoins the laud"
    " I now live on, including the head of Aaron Patton’s smith-shop branch for compl"
    "ement, beginning on a hickory, the corner before mentioned, on the south side of"
    " a ridge, including Aaron Patton’s line, and runs with the same east 64 poles, c"
    "rossing two small drains, to a red oak on the south west side of a ridge: thence"
    " north 127 poles to a stake; thence west 64 poles to a stake opposite to his, (R"
    "obert Patton’s,) own corner; thence, passing the same, to the beginning.”");
// Written to show a call without its distance among three that close.
const QString noDistance = QStringLiteral("Beginning at an iron pin;\n"
                                          "thence N 10 E 100.00 feet;\n"
                                          "thence S 80 E;\n"
                                          "thence S 10 W 100.00 feet;\n"
                                          "thence N 80 W 50.00 feet to the point of beginning.");

} // namespace

class PanelTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void unreadAtTheirPlaces_data();
    void unreadAtTheirPlaces();
    void mendedInThePanelIsDrawn();
    void marksGoBothWays();
    void keysGoRoundAndToTheRefused();
    void recordCallsAndTiesAreMarked();
    void keptInTheCallList();
    void deletedUnreadLineIsNoCall();
    void reportShowsTheDescriptionGiven();

private:
    WindowHarness& h() { return *harness_; }
    CallCommands& calls() { return h().w().editor().calls(); }
    DescriptionPanel* panel() { return h().w().descriptionPanel(); }
    void startWindow() {
        harness_ = std::make_unique<WindowHarness>();
        h().w().show();
        QVERIFY(QTest::qWaitForWindowActive(&h().w()));
        settle();
        app::setQuestionHandler([](const QString&, const QString&) { return true; });
    }
    void pasteOn(int line, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        h().table()->setCurrentCell(line, Column::NorthSouth);
        h().table()->setFocus();
        key(Qt::Key_V, Qt::ControlModifier);
    }
    // Each line with entries: "?" for one not read, else its cells.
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
};

void PanelTest::init() {
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(CallCommands::lastCallListPath());
}

void PanelTest::cleanup() {
    harness_.reset();
    app::setQuestionHandler({});
    QGuiApplication::clipboard()->clear();
}

void PanelTest::unreadAtTheirPlaces_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("unreadLine");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<Msg>("reason");
    QTest::addColumn<QString>("notRead");
    QTest::newRow("Patton to Patton, the closing call")
        << pattonAlexander << QStringList{"N|90|0|0|E|64", "N|0|||E|127", "N|90|0|0|W|64", "?"} << 4
        << QString::fromUtf8("thence, passing the same, to the beginning.\u201D")
        << Msg::CallNoBearing << QStringLiteral("1 clause not read");
    QTest::newRow("a call without its distance")
        << noDistance << QStringList{"N|10|||E|100", "?", "S|10|||W|100", "N|80|||W|50"} << 2
        << QStringLiteral("thence S 80 E") << Msg::CallNoDistance
        << QStringLiteral("1 clause not read");
    QTest::newRow("two calls without their distance, the first named")
        << QStringLiteral("Beginning at a stake; thence N 10 E 100 feet; thence S 80 E; thence "
                          "S 10 W; thence N 80 W 50 feet to the beginning.")
        << QStringList{"N|10|||E|100", "?", "?", "N|80|||W|50"} << 2
        << QStringLiteral("thence S 80 E") << Msg::CallNoDistance
        << QStringLiteral("2 clauses not read");
}

// Every call read is entered, each clause not read stands unread at its
// place; Apply stops at the first, quoting it, and draws nothing.
void PanelTest::unreadAtTheirPlaces() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QFETCH(int, unreadLine);
    QFETCH(QString, phrase);
    QFETCH(Msg, reason);
    QFETCH(QString, notRead);
    Standin standin;
    QVERIFY(standin.started());
    startWindow();
    QVERIFY(h().w().startUp());
    h().messages.clear();
    const qsizetype shapesBefore = HostPage(standin.dump()).shapes.size();

    pasteOn(1, text);
    QVERIFY2(h().messages.isEmpty(), qPrintable(h().messages.join(QLatin1Char('\n'))));
    QVERIFY2(this->lines() == lines, qPrintable(this->lines().join(QLatin1Char(' '))));
    const traverse::CallRow unread = h().model().row(unreadLine);
    QVERIFY(unread.unread);
    QCOMPARE(unread.unread->phrase, phrase);
    QCOMPARE(unread.unread->reason, reason);
    // Heard as not read, and told in what the paste took.
    QCOMPARE(h().model().headerData(unreadLine - 1, Qt::Vertical).toString(),
             QStringLiteral("?%1").arg(unreadLine));
    QVERIFY(h().model()
                .data(h().model().index(unreadLine - 1, 0), Qt::AccessibleDescriptionRole)
                .toString()
                .contains(phrase));
    QVERIFY2(h().w().pasteStatus()->toolTip().contains(notRead),
             qPrintable(h().w().pasteStatus()->toolTip()));
    // The panel holds the text as given.
    QVERIFY(panel()->isVisible());
    QCOMPARE(panel()->text(), text);

    QTest::mouseClick(h().w().applyButton(), Qt::LeftButton);
    QTRY_COMPARE(h().messages.size(), 1);
    QCOMPARE(h().messages.first(),
             texts::message(Msg::UnreadLine)
                 .arg(QString::number(unreadLine), phrase, texts::message(reason)));
    QCOMPARE(h().outcome(), Commands::Outcome::Incomplete);
    QCOMPARE(h().table()->currentLine(), unreadLine);
    QCOMPARE(HostPage(standin.dump()).shapes.size(), shapesBefore);
    // OK keeps the window open to mend it.
    QTest::mouseClick(h().w().okButton(), Qt::LeftButton);
    QTRY_COMPARE(h().messages.size(), 2);
    QVERIFY(!h().endedWith);
    QCOMPARE(HostPage(standin.dump()).shapes.size(), shapesBefore);
}

// The clause is mended in the panel with the keys: read again at once, its
// line becomes a call and Apply draws it; Ctrl+Z in the table takes the edit
// back whole.
void PanelTest::mendedInThePanelIsDrawn() {
    Standin standin;
    QVERIFY(standin.started());
    startWindow();
    QVERIFY(h().w().startUp());
    h().messages.clear();
    pasteOn(1, noDistance);
    QVERIFY(h().model().isUnread(2));
    const int steps = calls().history().stack()->count();

    // Into the text, after the words of the clause not read, with F6 and F8.
    QPlainTextEdit* text = panel()->textEdit();
    key(Qt::Key_F8);
    QCOMPARE(focused(), static_cast<QWidget*>(text));
    QCOMPARE(h().table()->currentLine(), 2);
    QCOMPARE(text->textCursor().position(), noDistance.indexOf(QStringLiteral("thence S 80 E")));
    for (int i = 0; i < QStringLiteral("thence S 80 E").size(); ++i)
        key(Qt::Key_Right);
    type(QStringLiteral(" 50 feet"));
    QCOMPARE(h().lineText(2).join(QLatin1Char('|')), QStringLiteral("S|80|||E|50"));
    QVERIFY(!h().model().isUnread(2));
    QCOMPARE(
        h().model().description(),
        QString(noDistance).replace(QStringLiteral("S 80 E;"), QStringLiteral("S 80 E 50 feet;")));
    // The whole edit is one step.
    QCOMPARE(calls().history().stack()->count(), steps + 1);

    QTest::mouseClick(h().w().applyButton(), Qt::LeftButton);
    QTRY_COMPARE(h().outcome(), Commands::Outcome::Drawn);
    QCOMPARE(h().messages, QStringList());
    // The four calls, which close.
    QCOMPARE(HostPage(standin.dump()).withMaster(texts::shapeName()).size(), 4);

    h().table()->setFocus();
    key(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(h().model().isUnread(2));
    QCOMPARE(h().w().pasteStatus()->toolTip(), QStringLiteral("3 calls, 1 clause not read"));
    QCOMPARE(h().model().description(), noDistance);
    QCOMPARE(panel()->text(), noDistance);
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(h().lineText(2).join(QLatin1Char('|')), QStringLiteral("S|80|||E|50"));
    // In the panel too, Ctrl+Z is the table's and the text's one history.
    text->setFocus();
    key(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(h().model().isUnread(2));
    QCOMPARE(text->toPlainText(), noDistance);
}

// Each clause is marked by what its line is, in words and with a tag; a click
// on marked words makes their line current, and the table's current line
// marks its words.
void PanelTest::marksGoBothWays() {
    startWindow();
    pasteOn(1, noDistance);
    h().w().descriptionLink().showMarks();
    const auto spokenAt = [this](const QString& words) {
        QStringList spoken;
        for (const PanelMark& mark : panel()->marksAt(noDistance.indexOf(words)))
            spoken << mark.spoken;
        return spoken.join(QLatin1Char(','));
    };
    QCOMPARE(spokenAt(QStringLiteral("Beginning at")), QStringLiteral("left out"));
    QCOMPARE(spokenAt(QStringLiteral("N 10 E")), QStringLiteral("line 1"));
    QCOMPARE(spokenAt(QStringLiteral("S 80 E")),
             QStringLiteral("not read: the call has no distance"));
    QCOMPARE(spokenAt(QStringLiteral("N 80 W")), QStringLiteral("line 4"));
    // The margin's tags beside the text's lines: not colour alone.
    QCOMPARE(panel()->marginTags(1), QStringLiteral("1"));
    QCOMPARE(panel()->marginTags(2), QStringLiteral("?"));
    // Under the text, the list of what was not read.
    QCOMPARE(panel()->refusedList()->count(), 1);
    QVERIFY(panel()->refusedList()->item(0)->text().contains(QStringLiteral("thence S 80 E")));

    // A click on the words of line 3 makes it current in the table and the plot.
    QPlainTextEdit* text = panel()->textEdit();
    QTextCursor at(text->document());
    at.setPosition(static_cast<int>(noDistance.indexOf(QStringLiteral("S 10 W"))) + 2);
    const QPoint place = text->cursorRect(at).center();
    QTest::mouseClick(text->viewport(), Qt::LeftButton, Qt::NoModifier, place);
    QCOMPARE(h().table()->currentLine(), 3);
    QCOMPARE(h().w().plot()->currentLine(), 3);
    // The screen reader hears the mark at the cursor.
    QCOMPARE(text->accessibleDescription(), QStringLiteral("line 3"));

    // Moving in the table marks the line's words as current.
    h().table()->setFocus();
    key(Qt::Key_Up);
    QCOMPARE(h().table()->currentLine(), 2);
    QCOMPARE(panel()->currentLine(), 2);
    // A line typed over the clause not read is marked as the line it is now.
    h().table()->setCurrentCell(2, Column::NorthSouth);
    type(QStringLiteral("S 80 E 50"));
    key(Qt::Key_Return);
    h().w().descriptionLink().showMarks();
    QCOMPARE(spokenAt(QStringLiteral("S 80 E")), QStringLiteral("line 2"));
    QCOMPARE(panel()->refusedList()->count(), 0);
}

// F6 goes round the table, the plot and the panel; F8 and Shift+F8 go to the
// next and the previous clause not read, round the end.
void PanelTest::keysGoRoundAndToTheRefused() {
    startWindow();
    const QString two = QStringLiteral("Beginning at a stake; thence N 10 E 100 feet; thence S 80 "
                                       "E; thence S 10 W; thence N 80 W 50 feet to the beginning.");
    pasteOn(1, two);
    h().table()->setCurrentCell(1, Column::NorthSouth);
    h().table()->setFocus();
    key(Qt::Key_F6);
    QCOMPARE(focused(), static_cast<QWidget*>(h().w().plot()));
    key(Qt::Key_Down);
    QCOMPARE(h().table()->currentLine(), 2);
    key(Qt::Key_F6);
    QCOMPARE(focused(), static_cast<QWidget*>(panel()->textEdit()));
    key(Qt::Key_F6);
    QCOMPARE(focused(), static_cast<QWidget*>(h().table()));

    const int first = static_cast<int>(two.indexOf(QStringLiteral("thence S 80")));
    const int second = static_cast<int>(two.indexOf(QStringLiteral("thence S 10")));
    key(Qt::Key_F8);
    QCOMPARE(panel()->textEdit()->textCursor().position(), first);
    QCOMPARE(h().table()->currentLine(), 2);
    key(Qt::Key_F8);
    QCOMPARE(panel()->textEdit()->textCursor().position(), second);
    QCOMPARE(h().table()->currentLine(), 3);
    key(Qt::Key_F8);
    QCOMPARE(panel()->textEdit()->textCursor().position(), first);
    key(Qt::Key_F8, Qt::ShiftModifier);
    QCOMPARE(panel()->textEdit()->textCursor().position(), second);
    key(Qt::Key_F8, Qt::ShiftModifier);
    QCOMPARE(panel()->textEdit()->textCursor().position(), first);
    // Typing in the panel is no typing in the table: the edit is read again.
    QCOMPARE(calls().history().undoAction()->text(), QStringLiteral("&Undo Paste"));
}

// A tie is marked as one, a record call beside the line of its measured call,
// the stated area as such.
void PanelTest::recordCallsAndTiesAreMarked() {
    startWindow();
    const QString text = QStringLiteral(
        "Commencing at the southwest corner of Section 12; thence N 0 E 100.00 feet to the "
        "point of beginning; thence N 89 E 200.00 feet (deed 200.10 feet); thence S 0 E 100.00 "
        "feet; thence S 89 W 200.00 feet; thence N 0 W 100.00 feet to the point of beginning, "
        "containing 0.46 acres.");
    pasteOn(1, text);
    QCOMPARE(h().messages, QStringList());
    h().w().descriptionLink().showMarks();
    const auto spokenAt = [&](const QString& words) {
        QStringList spoken;
        for (const PanelMark& mark : panel()->marksAt(text.indexOf(words)))
            spoken << mark.spoken;
        return spoken.join(QLatin1Char(','));
    };
    QCOMPARE(spokenAt(QStringLiteral("N 0 E 100.00")), QStringLiteral("tie 1"));
    QCOMPARE(spokenAt(QStringLiteral("200.10")),
             QStringLiteral("line 1,record call, beside line 1"));
    QCOMPARE(spokenAt(QStringLiteral("0.46 acres")), QStringLiteral("stated area"));
    QCOMPARE(panel()->marginTags(0), QStringLiteral("T1 1 2 3 4"));
}

// A call list keeps the description and which clause each line is: opened
// again, the panel shows it and the unread line stands at its place; a list
// without one opens as before, no panel.
void PanelTest::keptInTheCallList() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("deed.calls"));
    startWindow();
    pasteOn(1, noDistance);
    // A line typed by hand below the description's.
    h().enterLine(5, {"N", "1", "", "", "E", "1"});
    const QStringList before = lines();
    QVERIFY(calls().saveFile(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString saved = QString::fromUtf8(file.readAll());
    QVERIFY2(saved.contains(QStringLiteral("# description: thence S 80 E;\n")), qPrintable(saved));
    QVERIFY2(saved.contains(QStringLiteral("# clauses: 1 ?2 3 4 -\n")), qPrintable(saved));

    key(Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(lines(), QStringList());
    QCOMPARE(h().model().description(), QString());
    QTRY_VERIFY(!panel()->isVisible());
    QVERIFY(calls().openFile(path));
    QCOMPARE(lines(), before);
    QCOMPARE(h().model().description(), noDistance);
    QVERIFY(panel()->isVisible());
    QCOMPARE(panel()->text(), noDistance);
    QCOMPARE(h().model().row(2).unread->phrase, QStringLiteral("thence S 80 E"));
    QCOMPARE(h().model().row(3).clause, 3);
    QCOMPARE(h().model().row(5).clause, -1);

    // A list of calls alone opens as it always did.
    QFile plain(folder.filePath(QStringLiteral("plain.calls")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.write("# Lotwright call list\nN 1 E 1\nS 2 W 2\n");
    plain.close();
    QVERIFY(calls().openFile(plain.fileName()));
    QCOMPARE(lines(), QStringList({"N|1|||E|1", "S|2|||W|2"}));
    QCOMPARE(h().model().description(), QString());
    QTRY_VERIFY(!panel()->isVisible());
}

// The report gives the description as given beside the one written back.
void PanelTest::reportShowsTheDescriptionGiven() {
    startWindow();
    pasteOn(1, noDistance);
    h().w().showReport();
    QStringList titles;
    for (const app::ReportPart& part : h().w().reportWindow()->parts())
        titles << part.title;
    const auto given = titles.indexOf(QStringLiteral("Description as given"));
    QVERIFY(given >= 0);
    QCOMPARE(titles.value(given + 1), QStringLiteral("Description"));
    QCOMPARE(h().w().reportWindow()->parts().at(given).text, noDistance);
    // Typed by hand, the calls have no description given.
    calls().newTable();
    h().enterLine(1, {"N", "1", "", "", "E", "1"});
    titles.clear();
    for (const app::ReportPart& part : h().w().reportWindow()->parts())
        titles << part.title;
    QVERIFY(!titles.contains(QStringLiteral("Description as given")));
}

// Deleting the unread line is the user's choice: the rest is drawn, and the
// words are marked as left out.
void PanelTest::deletedUnreadLineIsNoCall() {
    Standin standin;
    QVERIFY(standin.started());
    startWindow();
    QVERIFY(h().w().startUp());
    h().messages.clear();
    pasteOn(1, noDistance);
    h().table()->setCurrentCell(2, Column::NorthSouth);
    h().table()->setFocus();
    key(Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(lines(), QStringList({"N|10|||E|100", "S|10|||W|100", "N|80|||W|50"}));
    h().w().descriptionLink().showMarks();
    const PanelMarks at = panel()->marksAt(noDistance.indexOf(QStringLiteral("S 80 E")));
    QCOMPARE(at.size(), 1);
    QCOMPARE(at.first().spoken, QStringLiteral("left out"));
    QTest::mouseClick(h().w().applyButton(), Qt::LeftButton);
    QTRY_COMPARE(h().outcome(), Commands::Outcome::Drawn);
    QCOMPARE(h().messages, QStringList());
    // Three calls and the closing line.
    QCOMPARE(HostPage(standin.dump()).withMaster(texts::shapeName()).size(), 4);
}

QTEST_MAIN(PanelTest)
#include "tst_panel.moc"
