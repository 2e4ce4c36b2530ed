// Several outlines in one description: each tract and each exception read as
// a description of its own, named as the text names it; and how tracts meet,
// measured with GEOS: overlaps, narrow gaps between two, and what of an
// exception lies in the tract it is taken from.
#include "reading/DescriptionOutlines.h"
#include "texts/Texts.h"
#include "traverse/geo/TractOverlaps.h"

#include <QtTest>

using Kind = reading::OutlineReading::Kind;

namespace {

// A square of side feet from its point of beginning, walked north first, in words.
QString square(double side) {
    // Two fixed decimals, so 100 becomes "100.00". The single arg() call fills every %1 with it,
    // giving four equal sides that close exactly and read as four rows.
    const QString s = QString::number(side, 'f', 2);
    return QStringLiteral("thence North 0 degrees East %1 feet; thence South 90 degrees East %1 "
                          "feet; thence South 0 degrees West %1 feet; thence North 90 degrees "
                          "West %1 feet to the point of beginning.")
        .arg(s);
}

// Corners go clockwise from the lower left, with y pointing north, and the first is not repeated
// at the end. Callers pass the smaller coordinate of each pair first.
QVector<QPointF> box(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
}

} // namespace

// Covers two separate steps with data-driven tests: outlines() splits a description's text into
// named tracts and exceptions, and meeting() measures how given outlines lie against each other.
// The second takes its corners straight from box(), so a failure there does not depend on how text
// is read.
class TractsTest : public QObject {
    Q_OBJECT

private slots:
    void outlines_data();
    void outlines();
    void meeting_data();
    void meeting();
};

// The lists in a row run in parallel, one entry for each outline in the order of the text. A tie
// counts as a row too, so a square reached by one tie has 5 rows and 1 tie.
void TractsTest::outlines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("kinds"); // 0 a tract, 1 an exception
    QTest::addColumn<QList<int>>("rows");  // each outline's rows, its ties among them
    QTest::addColumn<QList<int>>("ties");
    QTest::addColumn<int>("refused"); // the outline with a refused clause; -1 none

    // A description without a heading still gets a name, as the first tract.
    QTest::newRow("one outline") << QStringLiteral("Beginning at an iron pin; ") + square(100)
                                 << QStringList{"Tract 1"} << QList<int>{0} << QList<int>{4}
                                 << QList<int>{0} << -1;
    // The heading is in capitals in the text, but the name is expected as "Tract 1".
    QTest::newRow("two tracts") << QStringLiteral("TRACT 1: Beginning at an iron pin; ") +
                                       square(100) +
                                       QStringLiteral("\nTRACT 2: Beginning at a stone; ") +
                                       square(50)
                                << QStringList{"Tract 1", "Tract 2"} << QList<int>{0, 0}
                                << QList<int>{4, 4} << QList<int>{0, 0} << -1;
    // Both parcels start from the same section corner, and each keeps its own tie: one row to the
    // point of beginning and four around the square.
    QTest::newRow("parcels by letter, each from a monument")
        << QStringLiteral("Parcel A: Commencing at the southwest corner of Section 12; thence "
                          "North 0 degrees East 100.00 feet to the point of beginning; ") +
               square(100) +
               QStringLiteral(" Parcel B: Commencing at the southwest corner of Section 12; "
                              "thence South 90 degrees East 90.00 feet to the point of "
                              "beginning; ") +
               square(40)
        << QStringList{"Parcel A", "Parcel B"} << QList<int>{0, 0} << QList<int>{5, 5}
        << QList<int>{1, 1} << -1;
    QTest::newRow("less and except")
        << QStringLiteral("Beginning at an iron pin; ") + square(100) +
               QStringLiteral(" LESS AND EXCEPT the following described tract: Beginning at "
                              "said pin; ") +
               square(20)
        << QStringList{"Tract 1", "Exception 1"} << QList<int>{0, 1} << QList<int>{4, 4}
        << QList<int>{0, 0} << -1;
    // The exception has a tie of its own, which must not be counted with the tract before it: 4
    // rows and no tie, then 5 rows and 1 tie.
    QTest::newRow("excepting therefrom, with a tie")
        << QStringLiteral("Beginning at an iron pin; ") + square(100) +
               QStringLiteral("\nEXCEPTING THEREFROM that part described as follows: Commencing "
                              "at said pin; thence North 0 degrees East 10.00 feet to the point "
                              "of beginning; ") +
               square(20)
        << QStringList{"Tract 1", "Exception 1"} << QList<int>{0, 1} << QList<int>{4, 5}
        << QList<int>{0, 1} << -1;
    // Exceptions are numbered apart from tracts, so the third outline is "Exception 1".
    QTest::newRow("two tracts, the second less a part")
        << QStringLiteral("Tract 1: Beginning at an iron pin; ") + square(100) +
               QStringLiteral(" Tract 2: Beginning at a stone; ") + square(60) +
               QStringLiteral(" LESS AND EXCEPT: Beginning at said stone; ") + square(10)
        << QStringList{"Tract 1", "Tract 2", "Exception 1"} << QList<int>{0, 0, 1}
        << QList<int>{4, 4, 4} << QList<int>{0, 0, 0} << -1;
    // An exception of no outline cannot be taken out: it is read, and refused.
    QTest::newRow("an exception without calls")
        << QStringLiteral("Beginning at an iron pin; ") + square(100) +
               QStringLiteral(" LESS AND EXCEPT the east 10 feet thereof.")
        << QStringList{"Tract 1", "Exception 1"} << QList<int>{0, 1} << QList<int>{4, 0}
        << QList<int>{0, 0} << 1;
}

void TractsTest::outlines() {
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, kinds);
    QFETCH(QList<int>, rows);
    QFETCH(QList<int>, ties);
    QFETCH(int, refused);
    // The C locale fixes the point as decimal sign, so "100.00" reads the same whatever the
    // machine's settings.
    const QVector<reading::OutlineReading> read = reading::readOutlines(text, QLocale::c());
    QStringList gotNames;
    for (const reading::OutlineReading& o : read)
        gotNames << o.name;
    // Comparing the names first also settles the number of outlines, so the indexing below stays
    // within the expected lists.
    QCOMPARE(gotNames, names);
    qsizetype end = 0;
    for (int i = 0; i < read.size(); ++i) {
        const reading::OutlineReading& o = read[i];
        QCOMPARE(int(o.kind), kinds[i]);
        QCOMPARE(int(o.reading.rows.size()), rows[i]);
        QCOMPARE(o.reading.ties, ties[i]);
        // Refusals must be absent everywhere except in the outline named by the row; with -1 no
        // index matches, so none may have any.
        QCOMPARE(o.reading.refusals.isEmpty(), i != refused);
        // The outlines follow each other in the text.
        QVERIFY(o.span.start >= end);
        // Carried to the next round, where an outline that starts before this point would overlap
        // this one.
        end = o.span.end();
        // Clause positions count from the start of the whole text, not of the outline, so they can
        // be compared with its span directly.
        for (const reading::Clause& clause : o.reading.clauses)
            QVERIFY(clause.span.start >= o.span.start && clause.span.end() <= o.span.end());
    }
}

// Outlines are referred to by their index in the row's list, tracts and exceptions counted
// together. In the expected texts a pair gives the later outline first, then the earlier one, then
// the area in square feet.
void TractsTest::meeting_data() {
    QTest::addColumn<QVector<traverse::TractOutline>>("outlines");
    QTest::addColumn<QStringList>(
        "expected"); // "overlap 1 0 500", "gap 1 0 50", "except 2 0 400 0"

    // The tracts lie 100 feet apart, which is too wide to be reported as a gap.
    QTest::newRow("apart") << QVector<traverse::TractOutline>{{"A", false, box(0, 0, 100, 100)},
                                                              {"B", false, box(200, 0, 300, 100)}}
                           << QStringList{};
    // A shared edge has no area, so it is neither an overlap nor a gap.
    QTest::newRow("side by side")
        << QVector<traverse::TractOutline>{{"A", false, box(0, 0, 100, 100)},
                                           {"B", false, box(100, 0, 200, 100)}}
        << QStringList{};
    // The common part runs from 90 to 100 across and from 100 to 150 up, so 10 by 50 makes 500.
    QTest::newRow("overlapping")
        << QVector<traverse::TractOutline>{{"A", false, box(0, 100, 100, 200)},
                                           {"B", false, box(90, 0, 190, 150)}}
        << QStringList{"overlap 1 0 500"};
    // The strip is half a foot wide and 100 feet long, which makes 50.
    QTest::newRow("a sliver between")
        << QVector<traverse::TractOutline>{{"A", false, box(0, 0, 100, 100)},
                                           {"B", false, box(100.5, 0, 200, 100)}}
        << QStringList{"gap 1 0 50"};
    // The exception, at index 2, is matched to tract 1 because it lies there, not to the first
    // tract. Its 20 by 20 feet are all inside, so 400 and 0.
    QTest::newRow("an exception inside")
        << QVector<traverse::TractOutline>{{"A", false, box(0, 0, 100, 100)},
                                           {"B", false, box(200, 0, 300, 100)},
                                           {"X", true, box(210, 10, 230, 30)}}
        << QStringList{"except 2 1 400 0"};
    // The exception spans 90 to 110 and the tract ends at 100, so each half is 10 by 20: 200
    // inside and 200 outside.
    QTest::newRow("an exception half outside")
        << QVector<traverse::TractOutline>{{"A", false, box(0, 0, 100, 100)},
                                           {"X", true, box(90, 0, 110, 20)}}
        << QStringList{"except 1 0 200 200"};
    // With no tract to take it from, the tract is given as -1 and the whole 400 counts as outside.
    QTest::newRow("an exception in no tract")
        << QVector<traverse::TractOutline>{{"A", false, box(0, 0, 100, 100)},
                                           {"X", true, box(190, 0, 210, 20)}}
        << QStringList{"except 1 -1 0 400"};
}

// Turns the measured result into short texts, overlaps first, then gaps, then exceptions, and
// compares the full list. A finding of a kind the row does not expect therefore fails it as well.
void TractsTest::meeting() {
    QFETCH(QVector<traverse::TractOutline>, outlines);
    QFETCH(QStringList, expected);
    const traverse::TractMeeting m = traverse::measureTracts(outlines, 2, 0.01);
    // Areas are rounded to whole square feet, so small floating-point differences from the
    // geometry do not matter.
    const auto number = [](double a) { return QString::number(std::round(a)); };
    QStringList got;
    for (const auto& o : m.overlaps)
        got << QStringLiteral("overlap %1 %2 %3").arg(o.tract).arg(o.other).arg(number(o.area));
    for (const auto& g : m.gaps)
        got << QStringLiteral("gap %1 %2 %3").arg(g.tract).arg(g.other).arg(number(g.area));
    for (const auto& e : m.exceptions)
        got << QStringLiteral("except %1 %2 %3 %4")
                   .arg(e.exception)
                   .arg(e.tract)
                   .arg(number(e.inside), number(e.outside));
    QCOMPARE(got, expected);
}

// Nothing here needs a display, so the main() it supplies creates only a QCoreApplication.
QTEST_GUILESS_MAIN(TractsTest)
#include "tst_tracts.moc"
