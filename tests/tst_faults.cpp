// What an Apply does when the host fails under it: killed, frozen, or refusing
// one call. Against a real plandra-standin on the test's private bus, checked
// against the host's own record and the window a user sees.
#include "support/HostPage.h"
#include "support/Parcel.h"
#include "support/Standin.h"
#include "support/WindowHarness.h"
#include "texts/Texts.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QProgressBar>
#include <QtTest>
#include <cmath>

using namespace app;
using namespace table;

using texts::Msg;
using traverse::Column;

namespace {

enum Fault {
    Kill,   // SIGKILL
    Pause,  // SIGSTOP, resumed after the Apply
    Refuse, // the nth following call of an operation is refused
    Late,   // the host comes to a call of a batch only once the batch's deadline has passed
    Pauses, // the host pauses a batch at a call, as when the batch has had its share of time
};

// When a kill or a pause strikes.
enum When {
    BeforeApply,  // just before the Apply starts
    WhileDrawing, // when the host comes to the Drop of the middle segment
};

// How the Apply ends.
enum Ends {
    EndsAtCheck, // the host's failure with its reason at the drawing check, false
    EndsFailed,  // the drawing-failed message, true, OK keeps the window
    EndsDrawn,   // no message, a new group
};

// A parcel of so many lines that an Apply makes several hundred calls.
constexpr int parcelLines = 60;

// Every cell of the table, labels included.
QStringList tableText(const TraverseModel& model) {
    QStringList cells;
    for (int line = 1; line <= model.lineCount(); ++line)
        for (int c = 0; c < traverse::columnCount; ++c)
            cells << model.text(line, static_cast<traverse::Column>(c));
    return cells;
}

} // namespace

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(When)
Q_DECLARE_METATYPE(Ends)

class FaultsTest : public QObject {
    Q_OBJECT

private slots:
    void hostFails_data();
    void hostFails();
};

void FaultsTest::hostFails_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<When>("when");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("nth");
    QTest::addColumn<Ends>("ends");
    QTest::addColumn<bool>("grouped");    // the outline was grouped before the fault
    QTest::addColumn<bool>("incomplete"); // the last line misses its distance

    QTest::newRow("killed before the Apply")
        << Kill << BeforeApply << "" << 0 << EndsAtCheck << false << false;
    QTest::newRow("killed while drawing")
        << Kill << WhileDrawing << "" << 0 << EndsFailed << false << false;
    QTest::newRow("frozen before the Apply")
        << Pause << BeforeApply << "" << 0 << EndsAtCheck << false << false;
    QTest::newRow("frozen while drawing")
        << Pause << WhileDrawing << "" << 0 << EndsFailed << false << false;
    // Its answer comes while Lotwright still waits, after the host gave up.
    QTest::newRow("late while drawing")
        << Late << WhileDrawing << "" << 0 << EndsFailed << false << false;
    // The rest goes in a message of its own, and draws as one would have.
    QTest::newRow("pausing while drawing")
        << Pauses << WhileDrawing << "" << 0 << EndsDrawn << true << false;

    // One refused call of each kind the Apply makes, early and late in it.
    const struct {
        const char* op;
        int nth;
        Ends ends;
        bool grouped;
        bool incomplete = false;
    } refusals[] = {
        {"WindowsCount", 1, EndsAtCheck, false},
        {"ActiveWindow", 1, EndsAtCheck, false},
        {"WindowType", 1, EndsAtCheck, false},
        {"PageOfWindow", 1, EndsAtCheck, false},
        {"SetScreenUpdating", 1, EndsFailed, false}, // switching it off
        {"SetScreenUpdating", 2, EndsFailed, false}, // switching it on before the grouping
        // The table is checked only once the host has switched it off.
        {"SetScreenUpdating", 1, EndsFailed, false, true},
        {"DrawRectangle", 1, EndsFailed, false},
        {"AssignStyle1", 1, EndsFailed, false},
        {"AssignStyle2", 1, EndsFailed, false},
        {"DeleteSectionRow", 3, EndsFailed, false},
        {"InsertSectionRow", 1, EndsFailed, false},
        {"InsertSectionRow", parcelLines / 2, EndsFailed, false},
        {"SetValueAt", 7, EndsFailed, false},
        {"Drop", 1, EndsFailed, false},
        {"Drop", parcelLines - 1, EndsFailed, false},
        {"SetFormula", 3, EndsFailed, false},
        {"SetFormula", 4 * parcelLines - 2, EndsFailed, false},
        {"DeselectAll", 1, EndsFailed, false},
        {"Select", parcelLines / 2, EndsFailed, false},
        {"Group", 1, EndsFailed, false},
        {"SelectionItem", 1, EndsFailed, true},
        {"GetValue", 1, EndsFailed, true},
        {"ShapesItem", 1, EndsFailed, true},
        {"SetValue", 1, EndsFailed, true},
        {"MainWindowHandle", 1, EndsDrawn, true}, // the focus goes nowhere, nothing else
    };
    for (const auto& r : refusals)
        QTest::addRow("refused: %s #%d%s", r.op, r.nth, r.incomplete ? ", a line incomplete" : "")
            << Refuse << BeforeApply << QString::fromLatin1(r.op) << r.nth << r.ends << r.grouped
            << r.incomplete;
}

void FaultsTest::hostFails() {
    QFETCH(Fault, fault);
    QFETCH(When, when);
    QFETCH(QString, operation);
    QFETCH(int, nth);
    QFETCH(Ends, ends);
    QFETCH(bool, grouped);
    QFETCH(bool, incomplete);

    Standin standin;
    QVERIFY(standin.started());
    WindowHarness h;
    MainWindow& w = h.w();
    QVERIFY(w.startUp());
    w.show();
    // Every step of a batch in several messages is shown at once.
    w.commands().setProgressAfter(0);
    h.enterLines(parcel(parcelLines));
    if (incomplete)
        h.model().setText(parcelLines, Column::Distance, QString());
    QVERIFY(h.messages.isEmpty());
    const QStringList table = tableText(h.model());
    const QString areaShown = w.areaLabel()->text();
    const QString closureShown = w.closureLabel()->text();
    const HostPage before(standin.dump());
    const qsizetype groupsBefore = before.groups().size();
    if (fault == Refuse)
        standin.failCall(operation, nth);

    QElapsedTimer elapsed;
    elapsed.start();
    bool result = false;
    if (when == WhileDrawing) {
        const QString how = fault == Kill    ? QStringLiteral("kill")
                            : fault == Pause ? QStringLiteral("freeze")
                            : fault == Late  ? QStringLiteral("late")
                                             : QStringLiteral("pause");
        standin.strikeAt(QStringLiteral("Drop"), parcelLines / 2, how);
        result = h.apply();
        // The strike came where it was asked for, not after the Apply.
        if (fault == Kill)
            QVERIFY(standin.waitForEnd(1000));
        if (fault == Pause)
            QVERIFY(standin.stopped());
    } else {
        if (fault == Kill)
            standin.kill();
        if (fault == Pause)
            standin.pause();
        result = h.apply();
    }
    const qint64 took = elapsed.elapsed();
    // The progress was shown only where the batch went in two messages, and
    // is gone once the Apply has ended.
    QCOMPARE(w.progressBar() != nullptr, fault == Pauses);
    if (w.progressBar())
        QVERIFY(!w.progressBar()->isVisible());
    // No hang: a host that is gone fails every call at once; one that is frozen
    // costs one call timeout, and the Apply then gives up.
    if (fault == Kill)
        QVERIFY2(took < host::Transport::callTimeoutMs, qPrintable(QString::number(took)));
    if (fault == Pause || fault == Late)
        QVERIFY2(took < 2 * host::Transport::callTimeoutMs, qPrintable(QString::number(took)));
    if (fault == Pause)
        standin.resume();

    // The user hears of it once; the table is as typed; the cursor is normal.
    QCOMPARE(h.messages.size(), ends == EndsDrawn ? 0 : 1);
    if (ends == EndsAtCheck) {
        // A host that fails is no missing drawing: the user hears what failed,
        // and of one that does not answer, in the program's words.
        if (fault == Kill || fault == Pause) {
            QCOMPARE(h.messages[0], texts::message(Msg::HostSilentBeforeDrawing));
        } else {
            QVERIFY2(h.shown(Msg::HostFailed), qPrintable(h.messages[0]));
            QVERIFY(h.messages[0].size() > texts::message(Msg::HostFailed).size() - 2);
        }
        QCOMPARE(result, false);
    }
    if (ends == EndsFailed) {
        QVERIFY2(h.shown(Msg::DrawingFailed), qPrintable(h.messages[0]));
        // Lotwright was still waiting: the host did not answer in time, and
        // refused nothing.
        if (fault == Late)
            QVERIFY2(!h.messages[0].contains(QLatin1String("stopped waiting")),
                     qPrintable(h.messages[0]));
        // A host that stopped answering or went while it drew is told of in
        // the program's words: what it drew is one step.
        if (when == WhileDrawing && fault != Refuse)
            QCOMPARE(h.messages[0], texts::message(Msg::DrawingFailed)
                                        .arg(texts::message(Msg::HostSilentWhileDrawing)));
        QCOMPARE(result, true);
        QCOMPARE(h.outcome(), Commands::Outcome::Failed);
    }
    if (ends == EndsDrawn)
        QCOMPARE(h.outcome(), Commands::Outcome::Drawn);
    QCOMPARE(tableText(h.model()), table);
    QVERIFY(!h.platform->busy);
    // The read-outs are the figures of the table as it stands, whatever the
    // host did with it.
    QCOMPARE(w.areaLabel()->text(), areaShown);
    QCOMPARE(w.closureLabel()->text(), closureShown);
    if (ends != EndsAtCheck) {
        QCOMPARE(h.table()->currentLine(), 1);
        QCOMPARE(h.table()->currentColumn(), Column::NorthSouth);
    }

    if (fault == Kill) {
        // Lotwright ends at the next look of the watch, without a word.
        QVERIFY(!h.endedWith.has_value());
        QTRY_VERIFY_WITH_TIMEOUT(h.endedWith.has_value(), 2500);
        QCOMPARE(*h.endedWith, 0);
        QCOMPARE(h.messages.size(), ends == EndsDrawn ? 0 : 1);
        return;
    }

    // The host is left as a user can go on with: screen updating on, and never
    // switched off when the Apply stopped at the drawing check. A host that was
    // frozen carries out what was sent to it once it runs again, over its peer
    // connection, while its record comes over the bus: give it the moment it
    // needs to catch up.
    if (fault == Pause || fault == Late)
        QTRY_VERIFY_WITH_TIMEOUT(HostPage(standin.dump()).screenUpdating(), 5000);
    const HostPage after(standin.dump());
    QVERIFY(after.screenUpdating());
    // The refused call was one the Apply made, not one it never reached.
    if (fault == Refuse)
        QVERIFY(after.calls(operation) - before.calls(operation) >= nth);
    // Switched off once and on once: a refused switch leaves it as it was,
    // and the host is asked again only while it is off.
    int switches = ends == EndsAtCheck ? 0 : 2;
    if (operation == QLatin1String("SetScreenUpdating"))
        switches = nth == 1 ? 1 : 3;
    QCOMPARE(after.calls("SetScreenUpdating") - before.calls("SetScreenUpdating"), switches);
    QCOMPARE(after.groups().size(), groupsBefore + (grouped ? 1 : 0));
    // What the Apply drew, whole or not, is one step of the host's undo.
    const bool drew = after.shapes.size() > before.shapes.size();
    QCOMPARE(after.undoSteps(),
             before.undoSteps() +
                 (drew ? QStringList{QStringLiteral("Lotwright outline")} : QStringList()));
    // A batch that paused left nothing out: the polygon and every segment.
    if (fault == Pauses)
        QCOMPARE(after.members(after.groups().last()).size(), parcelLines + 1);
    QVERIFY(!h.endedWith.has_value());

    // The window goes on working: an entry can be changed, and the next Apply
    // draws the outline.
    h.messages.clear();
    QVERIFY(h.enter(parcelLines, Column::Distance, "90"));
    QVERIFY(h.apply());
    QVERIFY2(h.messages.isEmpty(), qPrintable(h.messages.join('\n')));
    QCOMPARE(h.outcome(), Commands::Outcome::Drawn);
    const HostPage next(standin.dump());
    QCOMPARE(next.groups().size(), after.groups().size() + 1);
    QCOMPARE(next.undoSteps(),
             after.undoSteps() + QStringList{QStringLiteral("Lotwright outline")});
    QVERIFY(next.screenUpdating());
    QCOMPARE(h.model().text(parcelLines, Column::Distance), QStringLiteral("90"));
    QVERIFY(!h.endedWith.has_value());
}

QTEST_MAIN(FaultsTest)
#include "tst_faults.moc"
