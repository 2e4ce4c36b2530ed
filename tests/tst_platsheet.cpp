/*
 * Lays out plat sheets in memory and checks the result, with no window and no host program. Call
 * files are read into outline plans, laid out for a given paper size and unit, and the layout's
 * pieces, label places and table rows are checked against each other and against the paper. One
 * plan is built by hand so that its second tie is a curve, which pins how ties are numbered. The
 * last test fixes the first standard scales and the wording of a scale in each unit system.
 */
#include "drawing/PlatSheet.h"
#include "reading/CallList.h"

#include <QFile>
#include <QtTest>

using drawing::LabelPlacement;
using drawing::PlatSheet;

namespace {

// A file that cannot be opened gives an empty plan, which laidOut rejects before it lays anything
// out. The C locale makes the numbers read the same on every machine.
traverse::OutlinePlan planOf(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const reading::CallReading read =
        reading::readCallList(QString::fromUtf8(in.readAll()), QLocale::c());
    traverse::Calls calls;
    for (const traverse::CallRow& row : read.rows)
        calls.push_back(row.call(QLocale::c(), {}));
    return traverse::planOutline(calls, true);
}

} // namespace

class TestPlatSheet : public QObject {
    Q_OBJECT
private slots:
    void laidOut_data();
    void laidOut();
    void curvedTieKeepsItsNumber();
    void scalesAreStandard();
};

void TestPlatSheet::laidOut_data() {
    QTest::addColumn<QString>("file");
    // Paper sizes are in inches, width first; where fits is false the sheet must report that it
    // was widened.
    QTest::addColumn<QSizeF>("paper");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<bool>("metric");
    QTest::newRow("40-call lot, Letter")
        << "plat/lot-with-curves.calls" << QSizeF(11, 8.5) << true << false;
    QTest::newRow("tied tract, Letter")
        << "plat/tied-tract.calls" << QSizeF(11, 8.5) << true << false;
    QTest::newRow("tied tract, A4 upright")
        << "plat/tied-tract.calls" << QSizeF(8.27, 11.69) << true << false;
    QTest::newRow("tied tract in metres, A4")
        << "plat/tied-tract.calls" << QSizeF(11.69, 8.27) << true << true;
    QTest::newRow("500 calls, Letter")
        << "plat/outline-500.calls" << QSizeF(11, 8.5) << false << false;
}

// The sheet at a standard scale: every label or its tag found room, a tag
// for each table row, and every piece on the paper the sheet takes.
void TestPlatSheet::laidOut() {
    QFETCH(QString, file);
    QFETCH(QSizeF, paper);
    QFETCH(bool, fits);
    QFETCH(bool, metric);
    const traverse::OutlinePlan plan = planOf(QFINDTESTDATA(file));
    QVERIFY(!plan.isEmpty());
    PlatSheet::Sheet sheet;
    sheet.paper = paper;
    traverse::CallForm form;
    if (metric)
        form.unit = traverse::LengthUnit::Metre;
    const PlatSheet::Layout layout = PlatSheet::layOut(plan, form, sheet);
    QVERIFY(PlatSheet::scales(metric).contains(layout.drawingPerPaper));
    QCOMPARE(layout.scale.startsWith(QLatin1String("1:")), metric);
    // The scale bar's text, and the title block's, give the scale.
    int saying = 0;
    for (const PlatSheet::Piece& piece : layout.pieces)
        saying += piece.text.contains(layout.scale);
    QCOMPARE(saying, 2);
    // Holds for the 500 calls too: fits tells whether the paper asked for was enough, not whether
    // the labels found room.
    QVERIFY(LabelPlacement::allFit(layout.places));
    QCOMPARE(layout.fits, fits);
    QCOMPARE(layout.widened, !fits);
    if (fits)
        QCOMPARE(layout.paper, paper);
    int tagged = 0;
    for (const LabelPlacement::Place& p : layout.places)
        tagged += p.tagged;
    // Equal sums mean that the two tables together have exactly one row for each tagged place.
    QCOMPARE(layout.lineRows + layout.curveRows, tagged);
    // The corners numbered as the report numbers them, the point of
    // beginning once where the calls come back to it.
    for (const PlatSheet::Piece& piece : layout.pieces) {
        bool number = false;
        const int n = piece.text.toInt(&number);
        if (!number || piece.master != QLatin1String("Plat label"))
            continue;
        // lastSegment counts from zero, so a four-sided lot has lastSegment 3 and corner numbers 1
        // to 4; number n stands at corners[n - 1].
        QVERIFY(n >= 1 && n <= plan.lastSegment + 1);
        // Twelve drawing units are one foot, so a corner that comes back within a foot of the
        // first must not get a number of its own.
        if (n > 1)
            QVERIFY2(QLineF(plan.corners[n - 1], plan.corners[0]).length() > 12,
                     qPrintable(piece.text));
    }
    const QRectF onPaper(QPointF(0, 0), layout.paper);
    for (const PlatSheet::Piece& piece : layout.pieces)
        QVERIFY2(onPaper.contains(piece.box),
                 qPrintable(piece.master + u' ' + piece.text.left(20)));
    for (const LabelPlacement::Place& p : layout.places)
        for (const QPointF& c : p.box) {
            // Label places are in drawing units, unlike the pieces' boxes, so they are shifted and
            // then divided by the scale: at 480, a shifted x of 2400 lies 5 inches from the left
            // edge.
            const QPointF at = (c + layout.shift) / layout.drawingPerPaper;
            QVERIFY(onPaper.contains(at));
        }
}

// A tie that is a curve too short for its label is tagged T with its number
// among the ties, as the host tags it, and is a row of the curve table.
void TestPlatSheet::curvedTieKeepsItsNumber() {
    constexpr double pi = 3.14159265358979323846;
    traverse::OutlinePlan plan;
    // A square of 100 ft, walked clockwise, hence the negative area below.
    plan.corners = {{0, 0}, {0, 1200}, {1200, 1200}, {1200, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        traverse::OutlineSegment side;
        side.from = plan.corners[i];
        side.to = plan.corners[i + 1];
        plan.segments.push_back(side);
    }
    plan.lastSegment = 3;
    plan.signedArea = -1200.0 * 1200;
    traverse::OutlineSegment line;
    // The straight tie comes first so that the curve is the second tie but the first curve: T2 can
    // then be told from T1 and from C1.
    line.tie = true;
    line.from = {-2400, -1200};
    line.to = {-2400 + 2400 - 120, -1200};
    traverse::OutlineSegment curve;
    curve.tie = true;
    curve.kind = traverse::Call::Kind::Arc;
    curve.from = line.to;
    curve.to = {0, 0};
    curve.sweep = pi / 2;
    curve.radius = 120;
    plan.ties = {line, curve};
    PlatSheet::Sheet sheet;
    sheet.paper = QSizeF(11, 8.5);
    const PlatSheet::Layout layout = PlatSheet::layOut(plan, {}, sheet);
    QVERIFY(layout.fits);
    // Four sides, then the two ties, so index 5 is the curved tie and its value 2 is its number
    // among the ties.
    QCOMPARE(layout.tags.size(), 6);
    QCOMPARE(layout.tags[5], 2);
    QString tables;
    for (const PlatSheet::Piece& piece : layout.pieces)
        if (piece.master == QLatin1String("Table text"))
            tables += piece.text + u'\n';
    QVERIFY2(tables.contains(QStringLiteral("CURVE TABLE")), qPrintable(tables));
    // The line breaks on both sides require the tag to be a whole line, not part of a longer text.
    QVERIFY2(tables.contains(QStringLiteral("\nT2\n")), qPrintable(tables));
    QVERIFY(!tables.contains(QStringLiteral("C1")));
}

void TestPlatSheet::scalesAreStandard() {
    const QVector<double> feet = PlatSheet::scales(false);
    // Drawing units per inch of paper: 120 is 10 ft to the inch, 2400 is 200 ft. Just the first
    // eight are pinned, so larger scales may follow.
    QCOMPARE(feet.mid(0, 8), (QVector<double>{120, 240, 360, 480, 600, 720, 1200, 2400}));
    QCOMPARE(PlatSheet::scaleText(480, false), QStringLiteral("1 in = 40 ft"));
    const QVector<double> metric = PlatSheet::scales(true);
    QCOMPARE(metric.mid(0, 6), (QVector<double>{100, 200, 250, 500, 1000, 2000}));
    // In metric the factor is itself the ratio, with no division by 12.
    QCOMPARE(PlatSheet::scaleText(500, true), QStringLiteral("1:500"));
}

QTEST_GUILESS_MAIN(TestPlatSheet)
#include "tst_platsheet.moc"
