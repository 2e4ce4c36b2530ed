// The traverse table's model on its own: entries, the numbers behind them, the
// whole-table check and the calls it gives, without a window.
#include "table/TraverseModel.h"
#include "texts/Texts.h"

#include <QSignalSpy>
#include <QtTest>

using namespace table;

using traverse::Column;
using Outcome = TraverseModel::Check::Outcome;

namespace {

constexpr Column entryColumns[] = {Column::NorthSouth, Column::Degrees,  Column::Minutes,
                                   Column::Seconds,    Column::WestEast, Column::Distance};

// Enters a whole line: N/S, degrees, minutes, seconds, W/E, distance; "-" leaves
// a cell as it is.
void enterLine(TraverseModel& model, int line, const QStringList& cells) {
    for (int c = 0; c < cells.size(); ++c)
        if (cells[c] != QLatin1String("-"))
            QVERIFY(!model.enter(line, entryColumns[c], cells[c], QLocale::c()).refused());
}

QStringList lineText(const TraverseModel& model, int line) {
    QStringList cells;
    for (const Column c : entryColumns)
        cells << model.text(line, c);
    return cells;
}

} // namespace

class TraverseModelTest : public QObject {
    Q_OBJECT

private slots:
    void startsWithFiveEmptyLines();
    void enteredNumbersStandBehindTheCells();
    void ninetyDegreesZeroesMinutesAndSeconds();
    void refusedEntryChangesNothing();
    void newLinesAreEmpty();
    void check_data();
    void check();
    void innerBlankLinesGo_data();
    void innerBlankLinesGo();
    void callsReadTheAcceptedNumbers();
};

void TraverseModelTest::startsWithFiveEmptyLines() {
    TraverseModel model;
    QCOMPARE(model.lineCount(), 5);
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(model.columnCount(), 6);
    QCOMPARE(TraverseModel::cornerText(), texts::heading(0));
    for (int c = 0; c < 5; ++c)
        QCOMPARE(model.headerData(c, Qt::Horizontal).toString(), texts::heading(c + 1));
    // The distances' heading names their unit, feet at first.
    QCOMPARE(model.headerData(5, Qt::Horizontal).toString(), QStringLiteral("Distance (ft)"));
    QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QStringLiteral(" 1"));
    QCOMPARE(model.headerData(4, Qt::Vertical).toString(), QStringLiteral(" 5"));
    QCOMPARE(model.text(3, Column::Line), QStringLiteral(" 3"));
    for (int line = 1; line <= 5; ++line) {
        QCOMPARE(lineText(model, line), QStringList(6));
        QCOMPARE(model.angleParts(line).degrees, 0.0);
    }
    QCOMPARE(model.check(QLocale::c()).outcome, Outcome::Empty);
}

void TraverseModelTest::enteredNumbersStandBehindTheCells() {
    TraverseModel model;
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    enterLine(model, 2, {"S", "012.50", "7", "1e1", "W", "1,000"});
    QCOMPARE(lineText(model, 2), QStringList({"S", "12.5", "7", "10", "W", "1000"}));
    QCOMPARE(model.data(model.index(1, 1)).toString(), QStringLiteral("12.5"));
    const traverse::AngleParts parts = model.angleParts(2);
    QCOMPARE(parts.degrees, 12.5);
    QCOMPARE(parts.minutes, 7.0);
    QCOMPARE(parts.seconds, 10.0);
    QCOMPARE(changed.count(), 6);
    // An emptied angle cell counts 0 again.
    QVERIFY(!model.enter(2, Column::Minutes, QString(), QLocale::c()).refused());
    QCOMPARE(model.angleParts(2).minutes, 0.0);
}

void TraverseModelTest::ninetyDegreesZeroesMinutesAndSeconds() {
    TraverseModel model;
    const traverse::Verdict v = model.enter(1, Column::Degrees, "90", QLocale::c());
    QVERIFY(v.skipMinSec);
    QCOMPARE(lineText(model, 1), QStringList({"", "90", "0", "0", "", ""}));
    // 90 degrees allows no minutes after it.
    QCOMPARE(model.enter(1, Column::Minutes, "1", QLocale::c()).refusal, texts::Msg::NinetyDegrees);
}

void TraverseModelTest::refusedEntryChangesNothing() {
    TraverseModel model;
    enterLine(model, 1, {"N", "10", "-", "-", "E", "5"});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QCOMPARE(model.enter(1, Column::Degrees, "91", QLocale::c()).refusal, texts::Msg::DegreesRange);
    QCOMPARE(model.enter(1, Column::Distance, "abc", QLocale::c()).refusal, texts::Msg::NotANumber);
    QCOMPARE(lineText(model, 1), QStringList({"N", "10", "", "", "E", "5"}));
    QCOMPARE(model.angleParts(1).degrees, 10.0);
    QCOMPARE(changed.count(), 0);
}

void TraverseModelTest::newLinesAreEmpty() {
    TraverseModel model;
    enterLine(model, 5, {"N", "10", "20", "30", "E", "5"});
    model.setLineCount(3);
    model.setLineCount(6);
    // A line that comes back is a new one: no text and no number of the old.
    QCOMPARE(lineText(model, 5), QStringList(6));
    QCOMPARE(model.angleParts(5).seconds, 0.0);
    QCOMPARE(model.headerData(5, Qt::Vertical).toString(), QStringLiteral(" 6"));

    model.setLineCount(TraverseModel::maxLines - 1);
    QVERIFY(model.appendLine());
    QVERIFY(!model.appendLine());
    QCOMPARE(model.lineCount(), TraverseModel::maxLines);
}

void TraverseModelTest::check_data() {
    QTest::addColumn<QList<QStringList>>("lines");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<int>("callCount");
    QTest::addColumn<int>("blankLine");
    QTest::addColumn<int>("line");
    QTest::addColumn<Column>("column");

    const QStringList full{"N", "10", "20", "30", "E", "100"};
    const QStringList blank{"", "", "", "", "", ""};
    QTest::newRow("empty table") << QList<QStringList>{} << Outcome::Empty << 0 << 1 << 0
                                 << Column::NorthSouth;
    QTest::newRow("two lines") << QList<QStringList>{full, full} << Outcome::Complete << 2 << 3 << 0
                               << Column::NorthSouth;
    QTest::newRow("minutes and seconds may stay empty")
        << QList<QStringList>{{"S", "5", "", "", "W", "5"}} << Outcome::Complete << 1 << 2 << 0
        << Column::NorthSouth;
    QTest::newRow("missing distance") << QList<QStringList>{full, {"N", "1", "2", "3", "E", ""}}
                                      << Outcome::Incomplete << 0 << 0 << 2 << Column::Distance;
    QTest::newRow("missing letter first")
        << QList<QStringList>{{"", "1", "", "", "", "7"}} << Outcome::Incomplete << 0 << 0 << 1
        << Column::NorthSouth;
    QTest::newRow("missing degrees") << QList<QStringList>{{"N", "", "", "", "E", "7"}}
                                     << Outcome::Incomplete << 0 << 0 << 1 << Column::Degrees;
    // The cursor goes to the first empty cell, even one that may stay empty.
    QTest::newRow("missing west or east") << QList<QStringList>{{"N", "1", "", "", "", "7"}}
                                          << Outcome::Incomplete << 0 << 0 << 1 << Column::Minutes;
    QTest::newRow("missing west or east, the rest typed")
        << QList<QStringList>{{"N", "1", "2", "3", "", "7"}} << Outcome::Incomplete << 0 << 0 << 1
        << Column::WestEast;
    QTest::newRow("the first blank line ends the traverse")
        << QList<QStringList>{full, blank, full} << Outcome::Complete << 1 << 2 << 0
        << Column::NorthSouth;
    QTest::newRow("an incomplete line below a blank one is not looked at")
        << QList<QStringList>{full, blank, {"N", "", "", "", "", ""}} << Outcome::Complete << 1 << 2
        << 0 << Column::NorthSouth;
    // A curve's line, one datum a cell, needs its side and what fixes its size.
    QTest::newRow("a tangent curve after a line")
        << QList<QStringList>{full, {"R", "25", "90"}} << Outcome::Complete << 2 << 3 << 0
        << Column::NorthSouth;
    QTest::newRow("a curve without its side")
        << QList<QStringList>{full, {"C", "25", "90"}} << Outcome::Incomplete << 0 << 0 << 2
        << Column::NorthSouth;
    QTest::newRow("a curve with a radius alone")
        << QList<QStringList>{{"L", "25"}} << Outcome::Incomplete << 0 << 0 << 1 << Column::Minutes;
    QTest::newRow("a curve with a delta alone")
        << QList<QStringList>{{"L", "-", "90"}} << Outcome::Incomplete << 0 << 0 << 1
        << Column::Seconds;
    QTest::newRow("a curve's mark alone")
        << QList<QStringList>{{"C"}} << Outcome::Incomplete << 0 << 0 << 1 << Column::NorthSouth;
    QTest::newRow("no blank line: every line is drawn")
        << QList<QStringList>{full, full, full, full, full} << Outcome::Complete << 5 << 0 << 0
        << Column::NorthSouth;
}

void TraverseModelTest::check() {
    QFETCH(QList<QStringList>, lines);
    QFETCH(Outcome, outcome);
    QFETCH(int, callCount);
    QFETCH(int, blankLine);
    QFETCH(int, line);
    QFETCH(Column, column);

    TraverseModel model;
    for (int i = 0; i < lines.size(); ++i)
        enterLine(model, i + 1, lines[i]);
    const TraverseModel::Check result = model.check(QLocale::c());
    QCOMPARE(result.outcome, outcome);
    if (outcome == Outcome::Incomplete) {
        QCOMPARE(result.line, line);
        QCOMPARE(result.column, column);
        return;
    }
    QCOMPARE(result.callCount, callCount);
    QCOMPARE(result.blankLine, blankLine);
}

void TraverseModelTest::innerBlankLinesGo_data() {
    QTest::addColumn<QList<int>>("typed"); // the lines typed into a table of five
    QTest::addColumn<int>("lines");        // the lines left
    QTest::newRow("none typed") << QList<int>{} << 5;
    QTest::newRow("below one blank line") << QList<int>{2, 3} << 4;
    QTest::newRow("blank lines between") << QList<int>{1, 3, 5} << 3;
    QTest::newRow("blank lines at the end stay") << QList<int>{1, 2} << 5;
}

void TraverseModelTest::innerBlankLinesGo() {
    QFETCH(QList<int>, typed);
    QFETCH(int, lines);
    TraverseModel model;
    for (const int line : typed)
        enterLine(model, line, {"N", QString::number(line), "", "", "E", "100"});
    model.removeInnerBlankLines(QLocale::c());
    QCOMPARE(model.lineCount(), lines);
    // The typed lines, in their order, from line 1 down.
    for (int i = 0; i < typed.size(); ++i)
        QCOMPARE(model.angleParts(i + 1).degrees, double(typed[i]));
    for (int line = static_cast<int>(typed.size()) + 1; line <= lines; ++line)
        QCOMPARE(lineText(model, line), QStringList(6));
    QCOMPARE(model.headerData(lines - 1, Qt::Vertical).toString(), TraverseModel::lineLabel(lines));
}

void TraverseModelTest::callsReadTheAcceptedNumbers() {
    TraverseModel model;
    enterLine(model, 1, {"N", "12", "30", "15", "E", "250.5"});
    enterLine(model, 2, {"S", "90", "-", "-", "W", "1e2"});
    // The cell's text may be changed by others; the walk reads the accepted number.
    model.setText(1, Column::Degrees, QStringLiteral("45"));
    const traverse::Calls calls = model.calls(2, QLocale::c());
    QCOMPARE(calls.size(), 2);
    using D = texts::Direction;
    const auto line = [](D ns, traverse::AngleParts angle, D we, double feet) {
        return traverse::Call::line(traverse::Bearing::quadrant(ns, angle, we),
                                    traverse::Length{feet, traverse::LengthUnit::Foot});
    };
    QCOMPARE(calls[0], line(D::N, {12, 30, 15}, D::E, 250.5));
    QCOMPARE(calls[1], line(D::S, {90, 0, 0}, D::W, 100));
    QCOMPARE(model.calls(9, QLocale::c()).size(), 5);
}

QTEST_GUILESS_MAIN(TraverseModelTest)
#include "tst_traversemodel.moc"
