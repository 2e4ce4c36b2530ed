// The edit bar's loss of the focus to OK and to Cancel, against a real
// plandra-standin on the test's private bus.
#include "support/Standin.h"
#include "support/WindowHarness.h"
#include "texts/Texts.h"

#include <QApplication>
#include <QJsonArray>
#include <QPushButton>
#include <QtTest>

using texts::Text;

namespace {

QString msg(int index) {
    return Text(texts::MsgLbl, index);
}

void settle() {
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

// Characters typed on whatever has the focus.
void type(const QString& text) {
    for (const QChar c : text) {
        QWidget* target = QApplication::focusWidget();
        QVERIFY(target);
        QTest::keyPress(target, c.toLatin1());
        QTest::keyRelease(QApplication::focusWidget() ? QApplication::focusWidget() : target,
                          c.toLatin1());
        settle();
    }
}

// The shapes of the host's page that are groups: some shape's parent.
int groupCount(const QJsonObject& dump) {
    QStringList groups;
    for (const QJsonValue& v : dump[QStringLiteral("shapes")].toArray()) {
        const QString parent = v.toObject()[QStringLiteral("parent")].toString();
        if (!parent.isEmpty() && !groups.contains(parent))
            groups << parent;
    }
    return static_cast<int>(groups.size());
}

const QList<QStringList> threeLines = {{"N", "0", "", "", "E", "100"},
                                       {"N", "90", "", "", "E", "100"},
                                       {"S", "45", "", "", "E", "50"}};

} // namespace

class EditorBusTest : public QObject {
    Q_OBJECT

private slots:
    void okAcceptsTheEntryThenDraws();
    void okRunsItsCommandOnce();
    void okAfterARefusedEntry();
    void focusToOkWithoutAClick();
    void cancelEndsAtOnce_data();
    void cancelEndsAtOnce();
    void applyLeavesTheEntryOut();

private:
    // Starts the window against the host and shows it with the table focused.
    bool start(WindowHarness& h) {
        if (!h.w().Form_Load())
            return false;
        h.w().show();
        if (!QTest::qWaitForWindowActive(&h.w()))
            return false;
        settle();
        h.messages.clear();
        h.titles.clear();
        return true;
    }
    // Types text on the table's cell (row, col): the edit bar takes it, unaccepted.
    void typeInto(WindowHarness& h, int row, int col, const QString& text) {
        h.w().PointGrid->SetRow(row);
        h.w().PointGrid->SetCol(col);
        h.w().PointGrid->setFocus();
        type(text);
        QCOMPARE(QApplication::focusWidget(), h.w().GridText);
        QCOMPARE(h.w().GridText->text(), text);
    }
};

void EditorBusTest::okAcceptsTheEntryThenDraws() {
    Standin standin;
    QVERIFY(standin.started());
    WindowHarness h;
    QVERIFY(start(h));
    QList<QStringList> rows = threeLines;
    rows[2][5].clear();
    h.enterRows(rows);
    typeInto(h, 3, 6, QStringLiteral("50"));

    QTest::mouseClick(h.w().btnPlot, Qt::LeftButton);
    settle();

    // Without the entry the last row would be incomplete: "Required entry.".
    QCOMPARE(h.messages, QStringList());
    QCOMPARE(h.w().PointGrid->TextMatrix(3, 6), QStringLiteral("50"));
    QCOMPARE(groupCount(standin.dump()), 1);
    QCOMPARE(h.endedWith, std::optional<int>(0));
}

void EditorBusTest::okRunsItsCommandOnce() {
    Standin standin({QStringLiteral("--no-drawing")});
    QVERIFY(standin.started());
    WindowHarness h;
    QVERIFY(start(h));
    typeInto(h, 1, 2, QStringLiteral("45"));

    QTest::mouseClick(h.w().btnPlot, Qt::LeftButton);
    settle();
    // The entry first, then OK's command once: one message for the click.
    QCOMPARE(h.w().PointGrid->TextMatrix(1, 2), QStringLiteral("45"));
    QCOMPARE(h.w().BearingParts(2, 1), 45.0);
    QCOMPARE(h.messages, QStringList{msg(texts::MsgNoDrawing)});
    QVERIFY(!h.endedWith);

    // A later click is a command of its own.
    QTest::mouseClick(h.w().btnPlot, Qt::LeftButton);
    settle();
    QCOMPARE(h.messages, QStringList(2, msg(texts::MsgNoDrawing)));
    QVERIFY(!h.endedWith);
}

void EditorBusTest::okAfterARefusedEntry() {
    Standin standin;
    QVERIFY(standin.started());
    WindowHarness h;
    QVERIFY(start(h));
    h.enterRows({threeLines[0], threeLines[1]});
    typeInto(h, 3, 2, QStringLiteral("95"));

    QTest::mouseClick(h.w().btnPlot, Qt::LeftButton);
    settle();
    // The entry's message, and OK's command all the same with the table as it was.
    QCOMPARE(h.messages, QStringList{msg(2)});
    QCOMPARE(h.w().PointGrid->TextMatrix(3, 2), QString());
    QCOMPARE(groupCount(standin.dump()), 1);
    QCOMPARE(h.endedWith, std::optional<int>(0));
}

void EditorBusTest::focusToOkWithoutAClick() {
    Standin standin({QStringLiteral("--no-drawing")});
    QVERIFY(standin.started());
    WindowHarness h;
    QVERIFY(start(h));
    typeInto(h, 1, 3, QStringLiteral("12"));

    h.w().btnPlot->setFocus(Qt::TabFocusReason);
    settle();
    QCOMPARE(h.w().PointGrid->TextMatrix(1, 3), QStringLiteral("12"));
    QCOMPARE(h.messages, QStringList{msg(texts::MsgNoDrawing)});

    // No click was swallowed in advance: the next one runs the command.
    QTest::mouseClick(h.w().btnPlot, Qt::LeftButton);
    settle();
    QCOMPARE(h.messages, QStringList(2, msg(texts::MsgNoDrawing)));
}

void EditorBusTest::cancelEndsAtOnce_data() {
    QTest::addColumn<bool>("click");
    QTest::newRow("a click on Cancel") << true;
    QTest::newRow("the focus moving to Cancel") << false;
}

void EditorBusTest::cancelEndsAtOnce() {
    QFETCH(bool, click);
    Standin standin;
    QVERIFY(standin.started());
    WindowHarness h;
    QVERIFY(start(h));
    h.enterRows(threeLines);
    typeInto(h, 4, 2, QStringLiteral("95"));

    if (click)
        QTest::mouseClick(h.w().btnExit, Qt::LeftButton);
    else
        h.w().btnExit->setFocus(Qt::BacktabFocusReason);
    settle();
    QCOMPARE(h.endedWith, std::optional<int>(0));
    QCOMPARE(h.messages, QStringList());
    QCOMPARE(h.w().PointGrid->TextMatrix(4, 2), QString());
    QCOMPARE(groupCount(standin.dump()), 0);
    QVERIFY(standin.running());
}

void EditorBusTest::applyLeavesTheEntryOut() {
    Standin standin;
    QVERIFY(standin.started());
    WindowHarness h;
    QVERIFY(start(h));
    QList<QStringList> rows = threeLines;
    rows[2][5].clear();
    h.enterRows(rows);
    typeInto(h, 3, 6, QStringLiteral("50"));

    QTest::mouseClick(h.w().btnApply, Qt::LeftButton);
    settle();
    // Only OK accepts the entry first; Apply finds the last row incomplete.
    QCOMPARE(h.messages, QStringList{msg(texts::MsgRequiredEntry)});
    QCOMPARE(h.w().PointGrid->TextMatrix(3, 6), QString());
    QCOMPARE(groupCount(standin.dump()), 0);
    QVERIFY(!h.endedWith);
}

QTEST_MAIN(EditorBusTest)
#include "tst_editor_bus.moc"
