// A description read whole: every clause accounted for with where it is
// written, every refused one named, the rows read beside them.
#include "reading/CallReader.h"
#include "reading/Clause.h"
#include "texts/Texts.h"

#include <QtTest>

using reading::Clause;
using texts::Msg;

Q_DECLARE_METATYPE(Msg)

namespace {

QString kindName(Clause::Kind kind) {
    switch (kind) {
    case Clause::Kind::Boundary:
        return QStringLiteral("boundary");
    case Clause::Kind::Tie:
        return QStringLiteral("tie");
    case Clause::Kind::Curve:
        return QStringLiteral("curve");
    case Clause::Kind::StatedArea:
        return QStringLiteral("area");
    case Clause::Kind::Heading:
        return QStringLiteral("heading");
    case Clause::Kind::Prose:
        return QStringLiteral("prose");
    case Clause::Kind::RecordCall:
        return QStringLiteral("record");
    case Clause::Kind::ListMarker:
        return QStringLiteral("marker");
    case Clause::Kind::Closing:
        return QStringLiteral("closing");
    case Clause::Kind::Refused:
        return QStringLiteral("refused");
    }
    return QString();
}

// Each clause as "kind: its words as the text gives them".
QStringList described(const reading::CallReading& r, const QString& text) {
    QStringList list;
    for (const Clause& c : r.clauses)
        list << kindName(c.kind) + QStringLiteral(": ") + text.mid(c.span.start, c.span.length);
    return list;
}

} // namespace

class ClausesTest : public QObject {
    Q_OBJECT

private slots:
    void clauses_data();
    void clauses();
    void wholeTextRead();
    void everyRefusalInOrder();
    void rowsOfClauses();
    void pointsInACommaLocale();
};

void ClausesTest::clauses_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("clauses");
    QTest::newRow("a tie, record call, refused call and area")
        << QStringLiteral("Commencing at the SW corner of Section 12; thence N 0°15' E 1,148.90 "
                          "feet to the point of beginning; thence N 89°45' E 200 feet (200.10 "
                          "feet record); thence S 0 E 100 feet; thence along the creek 50 feet; "
                          "containing 4.033 acres.")
        << QStringList{
               "heading: Commencing at the SW corner of Section 12;",
               "tie: thence N 0°15' E 1,148.90 feet to the point of beginning;",
               "boundary: thence N 89°45' E 200 feet (200.10 feet record);",
               "record: (200.10 feet record)",
               "boundary: thence S 0 E 100 feet;",
               "refused: thence along the creek 50 feet;",
               "area: containing 4.033 acres.",
           };
    QTest::newRow("a call broken across lines, Windows line ends")
        << QStringLiteral("Beginning at an iron pin;\r\nthence N 10 E\r\n    100 feet;\r\n\r\n"
                          "thence S 80 E 50 feet to the point of beginning.")
        << QStringList{
               "heading: Beginning at an iron pin;",
               "boundary: thence N 10 E\r\n    100 feet;",
               "boundary: thence S 80 E 50 feet to the point of beginning.",
           };
    // Proclamation No. 438 (Philippines, 1968): a blank line inside "to point
    // of" "beginning" is no paragraph's end, nor a second tract's beginning.
    QTest::newRow("a blank line in the middle of a phrase")
        << QStringLiteral("Beginning at a stake;\nthence N 10 E 100 feet;\nthence S 80 E 50 feet "
                          "to point of\n\nbeginning; containing 0.5 acres.")
        << QStringList{
               "heading: Beginning at a stake;",
               "boundary: thence N 10 E 100 feet;",
               "boundary: thence S 80 E 50 feet to point of\n\nbeginning;",
               "area: containing 0.5 acres.",
           };
    // Philippine Proclamation No. 644 (1940), lawphil.net: a comma OCR'd
    // between monuments' initials is no direction.
    QTest::newRow("initials with a comma among them")
        << QStringLiteral("Beginning at point 1; thence N. 87° 42' E. 235.10 m. to point 2; "
                          "S. 1° 0 W. 314.02 m. to point 1, point of beginning. Point 1, P. L- S. "
                          "on boulder; and the rest are P. L, S. stone monuments.")
        << QStringList{
               "heading: Beginning at point 1;",
               "boundary: thence N. 87° 42' E. 235.10 m. to point 2;",
               "boundary: S. 1° 0 W. 314.02 m. to point 1, point of beginning.",
               "prose: Point 1, P. L- S. on boulder;",
               "prose: and the rest are P. L, S. stone monuments.",
           };
    // City of Orono (Minnesota), resolution's Exhibit A, WebLink document
    // 20924 page 7: an offset places the point of commencement, and the calls
    // from it to "the actual point of beginning" are ties as well.
    QTest::newRow("calls on from offsets to the point of beginning")
        << QStringLiteral("That part of Government Lot 1, Section 9, Township 117, Range 23 West "
                          "of the 5th Principal Meridian described as commencing at a point in "
                          "the West line of said Government lot distant 1160.8 feet North from the "
                          "Southwest corner of "
                          "said Government lot, thence East parallel with the South of said "
                          "Government lot a distance of 442.93 feet; thence South parallel with "
                          "the West line of said Government Lot a distance of 102.5 feet to the "
                          "actual point of beginning of the land being described; thence West a "
                          "distance of 100 feet")
        << QStringList{
               "tie: That part of Government Lot 1, Section 9, Township 117, Range 23 West of the "
               "5th Principal Meridian described as commencing at a point in the West line of "
               "said Government lot distant 1160.8 feet North from the Southwest corner of said "
               "Government lot,",
               "tie: thence East parallel with the South of said Government lot a distance of "
               "442.93 feet;",
               "tie: thence South parallel with the West line of said Government Lot a distance "
               "of 102.5 feet to the actual point of beginning of the land being described;",
               "boundary: thence West a distance of 100 feet",
           };
    // City of Coppell (Texas), Exhibit A of a 3.02 acre tract, WebLink document
    // 61699: the curve's data in the point of commencement's words, its arc in
    // the call after it.
    QTest::newRow("a curve from the point of commencement")
        << QStringLiteral("COMMENCING at a 5/8 Inch iron rod, said point also being the beginning "
                          "of a non-tangent curve to the left, having a radius of 475.00 feet, "
                          "delta angle of 28 degrees 49 minutes 34 seconds, and a chord bearing "
                          "and distance of North 30 degrees 35 minutes 13 seconds West. 236.47 "
                          "feet. THENCE In a northwesterly direction along said curve to the left, "
                          "an arc distance of 238.98 feet to the POINT OF BEGINNING; THENCE North "
                          "45 degrees 00 minutes 00 seconds West a distance of 69.44 feet")
        << QStringList{
               "heading: COMMENCING at a 5/8 Inch iron rod, said point also being the beginning "
               "of a non-tangent curve to the left, having a radius of 475.00 feet, delta angle "
               "of 28 degrees 49 minutes 34 seconds, and a chord bearing and distance of North 30 "
               "degrees 35 minutes 13 seconds West. 236.47 feet.",
               "tie: THENCE In a northwesterly direction along said curve to the left, an arc "
               "distance of 238.98 feet to the POINT OF BEGINNING;",
               "boundary: THENCE North 45 degrees 00 minutes 00 seconds West a distance of 69.44 "
               "feet",
           };
    // City of Roseville (Minnesota), RVPublic document 108811 page 92, as a
    // scan breaks its lines: a chord's bearing on the line after "bears" goes
    // on with the curve, no course of its own.
    QTest::newRow("a bearing on the line after bears")
        << QStringLiteral("Beginning at a pin; thence northeasterly a distance of 38.52 feet along "
                          "a non-tangential curve concave to the southeast having a radius of "
                          "72.67 feet, a central angle of 30 degrees 22 minutes 14 seconds and a "
                          "chord that bears\nNorth 27 degrees 02 minutes 20 seconds East; thence "
                          "South 47 degrees 46 minutes 33 seconds East a distance of 8.50 feet")
        << QStringList{
               "heading: Beginning at a pin;",
               "curve: thence northeasterly a distance of 38.52 feet along a non-tangential "
               "curve concave to the southeast having a radius of 72.67 feet, a central angle of "
               "30 degrees 22 minutes 14 seconds and a chord that bears\nNorth 27 degrees 02 "
               "minutes 20 seconds East;",
               "boundary: thence South 47 degrees 46 minutes 33 seconds East a distance of 8.50 "
               "feet",
           };
    // "hence" is prose where no direction follows it.
    QTest::newRow("hence in prose")
        << QStringLiteral("Beginning at a stone, and hence called the stone corner; thence N 10 E "
                          "100 feet; hence south 10 west 50 feet")
        << QStringList{
               "heading: Beginning at a stone, and hence called the stone corner;",
               "boundary: thence N 10 E 100 feet;",
               "boundary: hence south 10 west 50 feet",
           };
    QTest::newRow("a second tract is refused to the end")
        << QStringLiteral("Tract 1: Beginning at a stake; thence N 10 E 100 feet; thence S 10 W "
                          "100 feet. Tract 2: Beginning at a stone; thence N 5 E 20 feet.")
        << QStringList{
               "heading: Tract 1: Beginning at a stake;",
               "boundary: thence N 10 E 100 feet;",
               "boundary: thence S 10 W 100 feet.",
               "refused: Tract 2: Beginning at a stone; thence N 5 E 20 feet.",
           };
}

// The clauses lie in the text's order and cover every part of it that is not
// blank, each where the text writes it.
void ClausesTest::clauses() {
    QFETCH(QString, text);
    QFETCH(QStringList, clauses);
    const reading::CallReading r = reading::readDescription(text, QLocale::c());
    QCOMPARE(described(r, text), clauses);
    qsizetype covered = 0;
    for (const Clause& c : r.clauses) {
        if (c.kind == Clause::Kind::RecordCall)
            continue; // inside its call's
        QVERIFY(c.span.start >= covered);
        QVERIFY(text.mid(covered, c.span.start - covered).trimmed().isEmpty());
        covered = c.span.end();
    }
    QVERIFY(text.mid(covered).trimmed().isEmpty());
}

// The reader goes on past a refused clause: the rows it could read stay, and
// only the all-or-nothing reading gives them up.
void ClausesTest::wholeTextRead() {
    const QString text =
        QStringLiteral("Beginning at a stone; thence N 10 E 100 paces; thence S 80 "
                       "E 50 feet; thence down the creek 40 feet; thence S 10 W "
                       "100 feet to the point of beginning.");
    const reading::CallReading whole = reading::readDescription(text, QLocale::c());
    QCOMPARE(whole.rows.size(), 2);
    QVERIFY(!whole.problem);
    QCOMPARE(whole.refusals.size(), 2);
    const reading::CallReading allOrNothing =
        reading::readCalls(text, QLocale::c(), reading::Leniency::Description);
    QCOMPARE(allOrNothing.rows.size(), 0);
    QVERIFY(allOrNothing.problem);
    QCOMPARE(allOrNothing.problem->text, QStringLiteral("100 paces"));
    QCOMPARE(allOrNothing.refusals.size(), 2);
}

void ClausesTest::everyRefusalInOrder() {
    const QString text = QStringLiteral("thence N 10 E 100 paces;\nthence N 20 E 5 miles;\nthence "
                                        "down the creek 40 feet;\nthence N 30 E 60 feet;\nthence "
                                        "S 10 W 70 furlongs");
    const reading::CallReading r = reading::readDescription(text, QLocale::c());
    QStringList got;
    for (const reading::LineProblem& p : r.refusals)
        got << QStringLiteral("%1 %2 %3").arg(p.line).arg(p.text, texts::message(p.reason));
    QCOMPARE(got, (QStringList{
                      QStringLiteral("1 100 paces ") + texts::message(Msg::CallUnread),
                      QStringLiteral("2 5 miles ") + texts::message(Msg::MilesNotRead),
                      QStringLiteral("3 thence down the creek 40 feet ") +
                          texts::message(Msg::CallAlongNaturalLine),
                      QStringLiteral("5 70 furlongs ") + texts::message(Msg::CallUnread),
                  }));
    int refused = 0;
    for (const Clause& c : r.clauses)
        if (c.refused()) {
            QCOMPARE(c.phrase, r.refusals[refused].text);
            QCOMPARE(c.reason, r.refusals[refused].reason);
            ++refused;
        }
    QCOMPARE(refused, 4);
    QCOMPARE(r.rows.size(), 1);
}

// Each call's clause names its row, and the ties come first among the rows.
void ClausesTest::rowsOfClauses() {
    const QString text = QStringLiteral(
        "Commencing at the NE corner; thence S 0 E 50 feet to the true point of beginning; thence "
        "S 0 E 100 feet; thence W 100 feet; thence N 0 E 100 feet; thence E 100 feet to the true "
        "point of beginning.");
    const reading::CallReading r = reading::readDescription(text, QLocale::c());
    QCOMPARE(r.ties, 1);
    QVector<int> rows;
    for (const Clause& c : r.clauses)
        if (c.row >= 0)
            rows << c.row;
    QCOMPARE(rows, (QVector<int>{0, 1, 2, 3, 4}));
    QCOMPARE(r.clauses[1].kind, Clause::Kind::Tie);
    QVERIFY(r.rows[0].tie);
}

// Pasted where the decimals follow a comma, a text written with points is
// read as written, its stated area with it.
void ClausesTest::pointsInACommaLocale() {
    const QLocale german(QLocale::German, QLocale::Germany);
    const reading::CallReading r = reading::readDescription(
        QStringLiteral("Beginning at a stake; thence N 10 E 1,400.00 feet; thence S 80 E 120.5 "
                       "feet; thence S 10 W 1,400.00 feet to the point of beginning, containing "
                       "0.255 acres."),
        german);
    QVERIFY(r.refusals.isEmpty());
    QCOMPARE(r.rows.size(), 3);
    QCOMPARE(r.rows[0].cells[5], QStringLiteral("1400 ft"));
    QVERIFY(r.statedArea);
    QCOMPARE(r.statedArea->digits, QStringLiteral("0.255"));
}

QTEST_GUILESS_MAIN(ClausesTest)
#include "tst_clauses.moc"
