// The edit bar's loss of the focus to OK and to Cancel, against a real
// plandra-standin on the test's private bus.
#include "support/HostPage.h"
#include "support/Keys.h"
#include "support/Standin.h"
#include "support/WindowHarness.h"
#include "texts/Texts.h"

#include <QComboBox>
#include <QPushButton>
#include <QSettings>
#include <QtTest>
#include <memory>

using namespace app;
using namespace table;

using texts::Msg;
using traverse::Column;

namespace {

const QList<QStringList> threeLines = {{"N", "0", "", "", "E", "100"},
                                       {"N", "90", "", "", "E", "100"},
                                       {"S", "45", "", "", "E", "50"}};

} // namespace

class EditorBusTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void okAcceptsTheEntryThenDraws();
    void okRunsItsCommandOnce();
    void okAfterARefusedEntry();
    void focusToOkWithoutAClick();
    void cancelEndsAtOnce_data();
    void cancelEndsAtOnce();
    void applyLeavesTheEntryOut();
    void applyAfterARefusedEntry();
    void wholeCallInTheEditBar_data();
    void wholeCallInTheEditBar();
    void azimuthCursor_data();
    void azimuthCursor();

private:
    // Starts a host with options, then the window against it, shown with the
    // table focused.
    bool start(const QStringList& options = {}) {
        standin_ = std::make_unique<Standin>(options);
        if (!standin_->started())
            return false;
        harness_ = std::make_unique<WindowHarness>();
        if (!h().w().startUp())
            return false;
        h().w().show();
        if (!QTest::qWaitForWindowActive(&h().w()))
            return false;
        keys::settle();
        h().messages.clear();
        h().titles.clear();
        return true;
    }
    WindowHarness& h() { return *harness_; }
    int groupCount() const { return static_cast<int>(HostPage(standin_->dump()).groups().size()); }
    // Types text on the table's cell: the edit bar takes it, unaccepted.
    void typeInto(int line, Column column, const QString& text) {
        h().table()->setCurrentCell(line, column);
        h().table()->setFocus();
        keys::type(text);
        QCOMPARE(keys::focused(), h().editBar());
        QCOMPARE(h().editBar()->text(), text);
        QCOMPARE(h().model().text(line, column), QString());
    }

    std::unique_ptr<Standin> standin_;
    std::unique_ptr<WindowHarness> harness_;
};

void EditorBusTest::cleanup() {
    // The window lets go of the host before the host goes.
    harness_.reset();
    standin_.reset();
    // Every test starts in feet and bearings.
    QSettings().remove(QStringLiteral("traverse"));
}

void EditorBusTest::azimuthCursor_data() {
    QTest::addColumn<int>("directions");  // the index of the directions' box
    QTest::addColumn<bool>("remembered"); // from the last start, or chosen in the box
    QTest::newRow("azimuths from north, from the last start") << 1 << true;
    QTest::newRow("azimuths from north, chosen") << 1 << false;
    QTest::newRow("azimuths from south, chosen") << 2 << false;
}

// In an azimuth traverse the cursor starts on the first line's Degrees and
// comes back to it after Apply: the azimuth is typed there at once, with no
// letter's cell to refuse it.
void EditorBusTest::azimuthCursor() {
    QFETCH(int, directions);
    QFETCH(bool, remembered);
    WindowHarness::isolateSettings();
    if (remembered)
        QSettings().setValue(QStringLiteral("traverse/directions"), directions);
    QVERIFY(start());
    if (!remembered)
        h().w().directionsBox()->setCurrentIndex(directions);
    QVERIFY(h().model().form().azimuths());
    h().table()->setFocus();
    QCOMPARE(h().table()->currentLine(), 1);
    QCOMPARE(h().table()->currentColumn(), Column::Degrees);
    for (const char* line : {"0", "90", "180"}) {
        keys::typeCells({QString::fromLatin1(line), "0", "0", "100"});
        QCOMPARE(h().table()->currentColumn(), Column::Degrees);
    }
    QCOMPARE(h().messages, QStringList());
    keys::key(Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(h().outcome(), Commands::Outcome::Drawn);
    QCOMPARE(h().messages, QStringList());
    QCOMPARE(h().table()->currentLine(), 1);
    QCOMPARE(h().table()->currentColumn(), Column::Degrees);
    keys::typeCells({"10"});
    QCOMPARE(h().messages, QStringList());
    QCOMPARE(h().model().text(1, Column::Degrees), QStringLiteral("10"));
}

void EditorBusTest::okAcceptsTheEntryThenDraws() {
    QVERIFY(start());
    QList<QStringList> lines = threeLines;
    lines[2][5].clear();
    h().enterLines(lines);
    typeInto(3, Column::Distance, QStringLiteral("50"));

    QTest::mouseClick(h().w().okButton(), Qt::LeftButton);

    QTRY_COMPARE(h().endedWith, std::optional<int>(0));
    // Without the entry the last line would be incomplete: "Required entry.".
    QCOMPARE(h().messages, QStringList());
    QCOMPARE(h().model().text(3, Column::Distance), QStringLiteral("50"));
    QCOMPARE(h().outcome(), Commands::Outcome::Drawn);
    QCOMPARE(groupCount(), 1);
}

void EditorBusTest::okRunsItsCommandOnce() {
    QVERIFY(start({QStringLiteral("--no-drawing")}));
    typeInto(1, Column::Degrees, QStringLiteral("45"));

    QTest::mouseClick(h().w().okButton(), Qt::LeftButton);
    // The entry first, then OK's command once: one message for the click.
    QTRY_COMPARE(h().messages, QStringList{texts::message(Msg::NoDrawing)});
    QCOMPARE(h().model().text(1, Column::Degrees), QStringLiteral("45"));
    QCOMPARE(h().model().angleParts(1).degrees, 45.0);
    QVERIFY(!h().endedWith);

    // A later click is a command of its own.
    QTest::mouseClick(h().w().okButton(), Qt::LeftButton);
    QTRY_COMPARE(h().messages, QStringList(2, texts::message(Msg::NoDrawing)));
    QVERIFY(!h().endedWith);
}

void EditorBusTest::okAfterARefusedEntry() {
    QVERIFY(start());
    h().enterLines({threeLines[0], threeLines[1]});
    typeInto(3, Column::Degrees, QStringLiteral("95"));

    QTest::mouseClick(h().w().okButton(), Qt::LeftButton);

    // The entry's message, and nothing else: OK does not run on a refused
    // entry, and the user is back at it.
    QTRY_COMPARE(h().messages, QStringList{texts::message(Msg::DegreesRange)});
    keys::settle();
    QVERIFY(!h().endedWith);
    QCOMPARE(groupCount(), 0);
    QCOMPARE(h().model().text(3, Column::Degrees), QString());
    QCOMPARE(keys::focused(), static_cast<QWidget*>(h().editBar()));
    QCOMPARE(h().editBar()->selectedText(), QStringLiteral("95"));
    QVERIFY(h().w().isVisible());
}

void EditorBusTest::applyAfterARefusedEntry() {
    QVERIFY(start());
    h().enterLines(threeLines);
    typeInto(4, Column::Degrees, QStringLiteral("95"));

    QTest::mouseClick(h().w().applyButton(), Qt::LeftButton);

    QTRY_COMPARE(h().messages, QStringList{texts::message(Msg::DegreesRange)});
    keys::settle();
    QCOMPARE(groupCount(), 0);
    QCOMPARE(h().model().text(4, Column::Degrees), QString());
    QCOMPARE(keys::focused(), static_cast<QWidget*>(h().editBar()));
    QCOMPARE(h().editBar()->selectedText(), QStringLiteral("95"));

    // Mended, the next click draws; Apply still leaves the entry out.
    h().editBar()->setText(QStringLiteral("45"));
    QTest::mouseClick(h().w().applyButton(), Qt::LeftButton);
    QTRY_COMPARE(groupCount(), 1);
    QCOMPARE(h().messages.size(), 1);
}

void EditorBusTest::focusToOkWithoutAClick() {
    QVERIFY(start({QStringLiteral("--no-drawing")}));
    typeInto(1, Column::Minutes, QStringLiteral("12"));

    h().w().okButton()->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(h().messages, QStringList{texts::message(Msg::NoDrawing)});
    QCOMPARE(h().model().text(1, Column::Minutes), QStringLiteral("12"));

    // No click was swallowed in advance: the next one runs the command.
    QTest::mouseClick(h().w().okButton(), Qt::LeftButton);
    QTRY_COMPARE(h().messages, QStringList(2, texts::message(Msg::NoDrawing)));
}

void EditorBusTest::cancelEndsAtOnce_data() {
    QTest::addColumn<bool>("click");
    QTest::newRow("a click on Cancel") << true;
    QTest::newRow("the focus moving to Cancel") << false;
}

void EditorBusTest::cancelEndsAtOnce() {
    QFETCH(bool, click);
    QVERIFY(start());
    h().enterLines(threeLines);
    typeInto(4, Column::Degrees, QStringLiteral("95"));

    if (click)
        QTest::mouseClick(h().w().cancelButton(), Qt::LeftButton);
    else
        h().w().cancelButton()->setFocus(Qt::BacktabFocusReason);

    QTRY_COMPARE(h().endedWith, std::optional<int>(0));
    QCOMPARE(h().messages, QStringList());
    QCOMPARE(h().model().text(4, Column::Degrees), QString());
    QCOMPARE(groupCount(), 0);
    QVERIFY(standin_->running());
}

void EditorBusTest::applyLeavesTheEntryOut() {
    QVERIFY(start());
    QList<QStringList> lines = threeLines;
    lines[2][5].clear();
    h().enterLines(lines);
    typeInto(3, Column::Distance, QStringLiteral("50"));

    QTest::mouseClick(h().w().applyButton(), Qt::LeftButton);

    // Only OK accepts the entry first; Apply finds the last line incomplete.
    QTRY_COMPARE(h().messages, QStringList{texts::message(Msg::RequiredEntry)});
    QCOMPARE(h().outcome(), Commands::Outcome::Incomplete);
    QCOMPARE(h().model().text(3, Column::Distance), QString());
    QCOMPARE(groupCount(), 0);
    QVERIFY(!h().endedWith);
}

void EditorBusTest::wholeCallInTheEditBar_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("Apply clicked") << "apply";
    QTest::newRow("Alt+A") << "alt+a";
    QTest::newRow("OK clicked") << "ok";
}

// A whole call typed into an N/S cell's edit bar is taken as Enter takes it,
// whichever way the command is given.
void EditorBusTest::wholeCallInTheEditBar() {
    QFETCH(QString, command);
    QVERIFY(start());
    h().enterLines({threeLines[0], threeLines[1]});
    h().table()->setCurrentCell(3, Column::NorthSouth);
    h().editBar()->setFocus();
    h().editBar()->setText(QStringLiteral("S 90 W 100"));
    QTRY_COMPARE(keys::focused(), h().editBar());

    if (command == QLatin1String("apply"))
        QTest::mouseClick(h().w().applyButton(), Qt::LeftButton);
    else if (command == QLatin1String("alt+a"))
        QTest::keyClick(h().editBar(), Qt::Key_A, Qt::AltModifier);
    else
        QTest::mouseClick(h().w().okButton(), Qt::LeftButton);

    QTRY_COMPARE(h().outcome(), Commands::Outcome::Drawn);
    QCOMPARE(h().messages, QStringList());
    QCOMPARE(h().lineText(3), (QStringList{"S", "90", "0", "0", "W", "100"}));
    QCOMPARE(groupCount(), 1);
    QCOMPARE(h().endedWith.has_value(), command == QLatin1String("ok"));
}

QTEST_MAIN(EditorBusTest)
#include "tst_editor_bus.moc"
