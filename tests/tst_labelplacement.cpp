/*
 * Builds outlines from lines and arcs, has LabelPlacement put a label or a shorter tag beside
 * every segment, and checks the boxes it returns against the page, the outline and each other. The
 * helpers take feet and store inches, and one scale k, ground inches to a paper inch, turns paper
 * sizes into the same units. Each box is also worked out again from its position, side and offset,
 * since those must give the place that was checked. Two smaller tests cover the overlap check and
 * the geometry of a single box.
 */
#include "drawing/LabelPlacement.h"
#include "drawing/SegmentText.h"

#include <QtTest>
#include <cmath>

using drawing::LabelPlacement;
using traverse::OutlineSegment;

namespace {

constexpr double pi = 3.14159265358979323846;
// Outline coordinates are in inches, so the points below, given in feet, are multiplied by this.
constexpr double foot = 12;

OutlineSegment line(QPointF from, QPointF to) {
    OutlineSegment segment;
    segment.from = from * foot;
    segment.to = to * foot;
    return segment;
}

// An arc from one point to another turning by sweep (radians, above 0 to the left).
OutlineSegment arc(QPointF from, QPointF to, double sweep) {
    OutlineSegment segment = line(from, to);
    segment.kind = traverse::Call::Kind::Arc;
    segment.sweep = sweep;
    // A chord is 2r sin(sweep / 2), solved here for r. The quarter turn from (0, 80) to (20, 100)
    // has a chord of 28.28 ft, and 28.28 / (2 × 0.7071) gives 20 ft. The sweep must not be 0,
    // which would divide by zero.
    segment.radius = segment.chordLength() / (2 * std::sin(std::abs(sweep) / 2));
    return segment;
}

QVector<OutlineSegment> polygon(const QVector<QPointF>& corners) {
    QVector<OutlineSegment> segments;
    // The remainder takes the last corner back to the first, so the corners are given without
    // repeating the first.
    for (qsizetype i = 0; i < corners.size(); ++i)
        segments.push_back(line(corners[i], corners[(i + 1) % corners.size()]));
    return segments;
}

// A lot of 60 by 100 ft whose front is a curve and whose back corners are rounded.
QVector<OutlineSegment> curvedLot() {
    // The outline runs clockwise, each piece starting where the one before ended, so the arcs have
    // negative sweeps. The front, 60 ft across with a sweep of 0.35, has a radius of about 172 ft.
    return {line({0, 0}, {0, 80}), arc({0, 80}, {20, 100}, -pi / 2), line({20, 100}, {60, 100}),
            line({60, 100}, {60, 0}), arc({60, 0}, {0, 0}, -0.35)};
}

// A strip 10 ft wide and 400 ft long.
QVector<OutlineSegment> strip() {
    return polygon({{0, 0}, {0, 400}, {10, 400}, {10, 0}});
}

// 500 calls round a tract of about 3,000 ft, each of about 19 ft, its edge wavy.
QVector<OutlineSegment> manyCalls() {
    QVector<QPointF> corners;
    for (int i = 0; i < 500; ++i) {
        // The negative angle goes round clockwise. The radius swings between 1460 and 1540 ft
        // seven times on the way, so neighbouring lines keep changing direction.
        const double a = -2 * pi * i / 500;
        const double r = 1500 + 40 * std::sin(a * 7);
        corners.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return polygon(corners);
}

// A lot of 120 by 90 ft reached from a monument by two ties.
QVector<OutlineSegment> tiedLot() {
    QVector<OutlineSegment> segments = polygon({{0, 0}, {0, 90}, {120, 90}, {120, 0}});
    // The ties follow the closed lot in the list and end at its first corner, (0, 0). They are
    // lines like the others for the collision checks.
    for (auto [from, to] : {std::pair{QPointF(-300, -200), QPointF(-300, 0)},
                            std::pair{QPointF(-300, 0), QPointF(0, 0)}}) {
        OutlineSegment tie = line(from, to);
        tie.tie = true;
        segments.push_back(tie);
    }
    return segments;
}

QRectF extent(const QVector<OutlineSegment>& segments) {
    QRectF box;
    for (const OutlineSegment& segment : segments)
        for (const QPointF& p : LabelPlacement::pathOf(segment))
            box = box.isNull() ? QRectF(p, QSizeF(1e-9, 1e-9))
                               : box.united(QRectF(p, QSizeF(1e-9, 1e-9)));
    return box;
}

} // namespace

class TestLabelPlacement : public QObject {
    Q_OBJECT
private slots:
    void neverCollide_data();
    void neverCollide();
    void boxesMeetOrNot_data();
    void boxesMeetOrNot();
    void boxSitsBesideItsLine();
};

void TestLabelPlacement::neverCollide_data() {
    QTest::addColumn<QVector<OutlineSegment>>("segments");
    QTest::addColumn<double>("feetPerInch");
    QTest::addColumn<double>("pageMargin"); // paper inches round the outline
    // The last two columns say what the scale must lead to: labels only (false, true), tags only
    // (true, false), or some of each (true, true).
    QTest::addColumn<bool>("someTagged");
    QTest::addColumn<bool>("someLabelled");

    QTest::newRow("small curved lot at 1 in = 10 ft")
        << curvedLot() << 10.0 << 1.5 << false << true;
    QTest::newRow("small curved lot at 1 in = 20 ft") << curvedLot() << 20.0 << 1.5 << true << true;
    QTest::newRow("small curved lot at 1 in = 100 ft")
        << curvedLot() << 100.0 << 1.5 << true << false;
    QTest::newRow("thin strip at 1 in = 60 ft") << strip() << 60.0 << 1.5 << true << true;
    QTest::newRow("500 calls at 1 in = 400 ft") << manyCalls() << 400.0 << 1.5 << true << false;
    QTest::newRow("tied lot at 1 in = 50 ft") << tiedLot() << 50.0 << 1.5 << false << true;
    QTest::newRow("tied lot at 1 in = 200 ft") << tiedLot() << 200.0 << 1.5 << true << true;
}

// No two boxes meet, none crosses a line of the outline, each lies on the
// page; a label too long for its line gives way to its tag.
void TestLabelPlacement::neverCollide() {
    QFETCH(QVector<OutlineSegment>, segments);
    QFETCH(double, feetPerInch);
    QFETCH(double, pageMargin);
    QFETCH(bool, someTagged);
    QFETCH(bool, someLabelled);
    // Ground inches to one paper inch: at 1 in = 10 ft this is 120, so a margin of 1.5 paper
    // inches is 180 in, or 15 ft, on the ground.
    const double k = feetPerInch * foot;
    const traverse::CallForm form;
    QVector<LabelPlacement::Line> lines;
    for (const OutlineSegment& segment : segments) {
        LabelPlacement::Line line;
        line.segment = segment;
        line.labelWidth = LabelPlacement::textWidth(drawing::segmentText::label(segment, form));
        // Every line gets the same tag width, that of a three-digit tag, whatever its number.
        line.tagWidth = LabelPlacement::textWidth(QStringLiteral("L500"));
        lines.push_back(line);
    }
    const QRectF page =
        extent(segments).adjusted(-pageMargin * k, -pageMargin * k, pageMargin * k, pageMargin * k);
    const QVector<LabelPlacement::Place> places = LabelPlacement::place(lines, k, page);
    QCOMPARE(places.size(), lines.size());
    QVERIFY(LabelPlacement::allFit(places));

    int tagged = 0;
    for (qsizetype i = 0; i < places.size(); ++i) {
        const LabelPlacement::Place& p = places[i];
        tagged += p.tagged;
        QVERIFY2(LabelPlacement::inside(p.box, page), qPrintable(QString::number(i)));
        // Where the master draws it, from the cells written for it.
        const double width = p.tagged ? lines[i].tagWidth : lines[i].labelWidth;
        // The box is built again from the values that place() returned, with the width of
        // whichever text was chosen. Its corners may differ from the checked box by no more than a
        // millionth of a paper inch.
        const LabelPlacement::Box drawn =
            LabelPlacement::boxAt(lines[i], p.position, p.side, p.offset, width, k);
        for (int c = 0; c < 4; ++c)
            QVERIFY(QLineF(drawn[c], p.box[c]).length() < 1e-6 * k);
        for (const OutlineSegment& segment : segments) {
            const QVector<QPointF> path = LabelPlacement::pathOf(segment);
            // An arc's path has many points, so its box is tested against each short piece. A
            // label's own line is tested as well.
            for (qsizetype j = 0; j + 1 < path.size(); ++j)
                QVERIFY2(!LabelPlacement::crosses(p.box, path[j], path[j + 1]),
                         qPrintable(QStringLiteral("label %1 crosses a line").arg(i)));
        }
        // Looking only at earlier places takes each pair once and keeps a box from being compared
        // with itself.
        for (qsizetype j = 0; j < i; ++j)
            QVERIFY2(!LabelPlacement::overlap(p.box, places[j].box),
                     qPrintable(QStringLiteral("labels %1 and %2 meet").arg(j).arg(i)));
    }
    QCOMPARE(tagged > 0, someTagged);
    QCOMPARE(tagged < places.size(), someLabelled);
}

void TestLabelPlacement::boxesMeetOrNot_data() {
    QTest::addColumn<QPointF>("shift");
    QTest::addColumn<double>("turn");
    QTest::addColumn<bool>("meet");
    QTest::newRow("apart") << QPointF(3, 0) << 0.0 << false;
    QTest::newRow("overlapping") << QPointF(1.5, 0.5) << 0.0 << true;
    // Boxes that only share an edge do not count as meeting, so labels may touch.
    QTest::newRow("edge to edge") << QPointF(2, 0) << 0.0 << false;
    // A turned box whose bounds overlap the other's but not the box itself.
    QTest::newRow("turned, bounds only") << QPointF(2.6, 1.6) << pi / 4 << false;
    // The turned box's lower left edge runs from about (1.84, 1.05) to (2.55, 0.34), which leaves
    // the fixed box's corner (2, 1) just inside it.
    QTest::newRow("turned, corner in") << QPointF(1.9, 0.9) << pi / 4 << true;
}

void TestLabelPlacement::boxesMeetOrNot() {
    QFETCH(QPointF, shift);
    QFETCH(double, turn);
    QFETCH(bool, meet);
    const LabelPlacement::Box a{QPointF(0, 0), QPointF(2, 0), QPointF(2, 1), QPointF(0, 1)};
    LabelPlacement::Box b;
    const QPointF centre(1, 0.5);
    for (int c = 0; c < 4; ++c) {
        // Each corner is turned about the centre of the fixed box and then shifted, so the turn
        // does not move the box's centre.
        const QPointF v = a[c] - centre;
        b[c] = centre + shift +
               QPointF(v.x() * std::cos(turn) - v.y() * std::sin(turn),
                       v.x() * std::sin(turn) + v.y() * std::cos(turn));
    }
    QCOMPARE(LabelPlacement::overlap(a, b), meet);
    // The answer must not depend on which box is given first.
    QCOMPARE(LabelPlacement::overlap(b, a), meet);
}

// A label sits along its line, its near edge the gap off it, on the master's
// side unless told the other.
void TestLabelPlacement::boxSitsBesideItsLine() {
    LabelPlacement::Line east;
    east.segment = line({0, 0}, {100, 0});
    const double k = 100 * foot;
    const LabelPlacement::Box left = LabelPlacement::boxAt(east, 0.5, 1, 0.03, 0.5, k);
    QCOMPARE(left[0].y(), 0.03 * k);
    // The line is 1200 in long and the label 0.5 × 1200 = 600 in wide. Centred on the middle at
    // 600, it starts at 300, and its near edge is 0.03 × 1200 = 36 in off the line.
    QCOMPARE(left[0].x(), 600 - 0.25 * k);
    QVERIFY(left[2].y() > left[0].y());
    const LabelPlacement::Box right = LabelPlacement::boxAt(east, 0.5, -1, 0.03, 0.5, k);
    QCOMPARE(right[0].y(), -0.03 * k);
    QVERIFY(right[2].y() < right[0].y());
    // The side counts from the line's usual side: with that at -1, a side of 1 now lands below the
    // line, where -1 did before.
    east.usualSide = -1;
    QCOMPARE(LabelPlacement::boxAt(east, 0.5, 1, 0.03, 0.5, k)[0].y(), -0.03 * k);
}

QTEST_GUILESS_MAIN(TestLabelPlacement)
#include "tst_labelplacement.moc"
