// A deed with curves typed into the window and applied against a real
// plandra-standin: the host's record holds the curves as segments in arc form
// and the polygon's arc rows, its DXF (read back with ezdxf) ARCs and bulges
// on the curves' circles, its SVG and PDF the arcs and their labels.

#include "app/FigureTexts.h"
#include "app/SurveyReport.h"
#include "reading/CallReader.h"
#include "support/HostPage.h"
#include "support/Run.h"
#include "support/Standin.h"
#include "support/WindowHarness.h"
#include "texts/Texts.h"
#include "traverse/OutlinePlan.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace app;
using namespace table;

using traverse::Column;

namespace {

constexpr double pi = 3.14159265358979323846;

// A street's end: 50 ft wide, up its east line to a curve of 25 ft to the
// right, reversing into a cul-de-sac of 50 ft radius around more than half
// its circle, reversing again into a curve of 25 ft back to its west line,
// down it and across. Typed as quick entries, one a line.
const QStringList culDeSac{
    QStringLiteral("N 0 E 100"),
    QStringLiteral("C RT R 25 D 48 11 23 tangent"),
    QStringLiteral("curve left R=50 Δ=276°22'46\" tangent"),
    QStringLiteral("C RT R 25 D 48 11 23 tangent"),
    QStringLiteral("S 0 E 100"),
    QStringLiteral("N 90 E 50"),
};

// The text an arc's label shows for a radius in feet and a delta in degrees,
// minutes and seconds: its length is the radius times the delta.
QString arcLabel(double radius, int d, int m, int s) {
    const double delta = (d + m / 60.0 + s / 3600.0) * pi / 180;
    return QStringLiteral("R=%1' L=%2' \u0394=%3\u00b0%4'%5\"")
        .arg(radius, 0, 'f', 2)
        .arg(radius * delta, 0, 'f', 2)
        .arg(d)
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(s, 2, 10, QLatin1Char('0'));
}

QJsonArray geometryOf(const QJsonObject& shape) {
    return shape[QStringLiteral("geometry")].toArray();
}

} // namespace

class CurvesBusTest : public QObject {
    Q_OBJECT

private slots:
    void culDeSacDrawnInArcs();
    void disagreementIsShown_data();
    void disagreementIsShown();
    void curveWithNoStartIsRefused();
    void curveWithoutSizeIsRequired();
    void reportDescriptionReadsBack();
    void tieAlongACurveDrawn();
    void cleanup();

private:
    bool start() {
        standin_ = std::make_unique<Standin>();
        if (!standin_->started())
            return false;
        harness_ = std::make_unique<WindowHarness>();
        return harness_->w().startUp();
    }
    // Each line typed into the N/S cell of its row and taken with Enter.
    bool typeLines(const QStringList& lines) {
        WindowHarness& h = *harness_;
        for (int i = 0; i < lines.size(); ++i) {
            h.table()->setCurrentCell(i + 1, Column::NorthSouth);
            h.editBar()->setText(lines[i]);
            if (!h.w().editor().acceptEntry())
                return false;
        }
        return true;
    }

    std::unique_ptr<Standin> standin_;
    std::unique_ptr<WindowHarness> harness_;
};

void CurvesBusTest::cleanup() {
    harness_.reset();
    standin_.reset();
}

void CurvesBusTest::culDeSacDrawnInArcs() {
    QVERIFY(start());
    WindowHarness& h = *harness_;
    QVERIFY(typeLines(culDeSac));
    QVERIFY2(h.messages.isEmpty(), qPrintable(h.messages.join('\n')));
    for (int line : {2, 3, 4})
        QVERIFY(h.model().isCurve(line));
    // The cursor went on to the next line's first cell.
    QCOMPARE(h.table()->currentLine(), 7);

    const QLocale locale;
    const traverse::OutlinePlan plan =
        traverse::planOutline(h.model().calls(6, locale), h.w().closeBox()->isChecked());
    QVERIFY(h.apply());
    QVERIFY2(h.messages.isEmpty(), qPrintable(h.messages.join('\n')));
    QCOMPARE(h.w().areaLabel()->text(), app::areaCaption(plan.signedArea, locale));
    // The deed closes to its rounding: no closing line.
    QVERIFY(plan.closure.closes);

    const HostPage page(standin_->dump());
    const QList<QJsonObject> segments = page.withMaster(texts::shapeName());
    QCOMPARE(segments.size(), 6);
    const QStringList labels{arcLabel(25, 48, 11, 23), arcLabel(50, 276, 22, 46),
                             arcLabel(25, 48, 11, 23)};
    for (int i = 0; i < 6; ++i) {
        const QJsonArray rows = geometryOf(segments[i]);
        QCOMPARE(rows.size(), 3);
        const QJsonObject end = rows[2].toObject();
        const bool curve = i >= 1 && i <= 3;
        if (!curve) {
            // A line is drawn as it always was: a line to its end, no bow.
            QCOMPARE(end["type"].toInt(), 139);
            QVERIFY(!end.contains(QStringLiteral("a")));
            continue;
        }
        QCOMPARE(end["type"].toInt(), 140);
        // The bow is the arc's sagitta, R (1 - cos delta/2).
        const double radius = i == 2 ? 50 : 25;
        const double delta =
            (i == 2 ? 276 + 22 / 60.0 + 46 / 3600.0 : 48 + 11 / 60.0 + 23 / 3600.0) * pi / 180;
        QVERIFY(std::fabs(std::fabs(end["a"].toDouble()) -
                          radius * 12 * (1 - std::cos(delta / 2))) < 1e-6);
        QCOMPARE(segments[i]["text"].toString(), labels[i - 1]);
    }

    // The polygon follows the arcs: one arc row for each curve, in their order.
    const QString group = page.groups().first();
    const QJsonObject polygon = page.members(group).first();
    int arcRows = 0;
    for (const QJsonValue& row : geometryOf(polygon))
        if (row.toObject()["type"].toInt() == 140)
            ++arcRows;
    QCOMPARE(arcRows, 3);

    QTemporaryDir folder;
    // The DXF: an ARC on BOUNDARY for each curve, on its circle, and the
    // PARCEL's bulges.
    const QString dxf = folder.filePath(QStringLiteral("lot.dxf"));
    QCOMPARE(runProgram(Standin::program(), {QStringLiteral("--export-dxf"), dxf}).exitCode, 0);
    const Run read =
        runProgram(QStringLiteral("/usr/bin/python3"), {QFINDTESTDATA("dxf_read.py"), dxf});
    QVERIFY2(read.exitCode == 0, read.err.constData());
    const QJsonObject drawing = QJsonDocument::fromJson(read.out).object();
    QCOMPARE(drawing["errors"].toInt(), 0);
    QList<QJsonObject> arcs;
    QJsonObject parcel;
    for (const QJsonValue& v : drawing["entities"].toArray()) {
        const QJsonObject e = v.toObject();
        if (e["type"].toString() == QLatin1String("ARC"))
            arcs << e;
        if (e["type"].toString() == QLatin1String("LWPOLYLINE"))
            parcel = e;
    }
    QCOMPARE(arcs.size(), 3);
    QCOMPARE(parcel["layer"].toString(), QStringLiteral("PARCEL"));
    // The page placed the outline: the parcel's first vertex is the start.
    const QJsonArray first = parcel["points"].toArray()[0].toArray();
    const QPointF shift(first[0].toDouble() - plan.corners[0].x() / 12,
                        first[1].toDouble() - plan.corners[0].y() / 12);
    for (int k = 0; k < 3; ++k) {
        const traverse::OutlineSegment& segment = plan.segments[k + 1];
        const QJsonObject& arc = arcs[k];
        QCOMPARE(arc["layer"].toString(), QStringLiteral("BOUNDARY"));
        QVERIFY2(std::fabs(arc["radius"].toDouble() - segment.radius / 12) < 0.01,
                 qPrintable(QString::number(arc["radius"].toDouble())));
        const QJsonArray centre = arc["points"].toArray()[0].toArray();
        const QPointF expected = segment.centre() / 12 + shift;
        QVERIFY2(std::hypot(centre[0].toDouble() - expected.x(),
                            centre[1].toDouble() - expected.y()) < 0.01,
                 qPrintable(QStringLiteral("%1, %2 against %3, %4")
                                .arg(centre[0].toDouble())
                                .arg(centre[1].toDouble())
                                .arg(expected.x())
                                .arg(expected.y())));
        // Its angles span the delta.
        const QJsonArray angles = arc["angles"].toArray();
        double span = std::fmod(angles[1].toDouble() - angles[0].toDouble() + 360, 360);
        QVERIFY(std::fabs(span - std::fabs(segment.sweep) * 180 / pi) < 1e-6);
    }
    const QJsonArray bulges = parcel["bulges"].toArray();
    QCOMPARE(bulges.size(), 6);
    for (int i = 0; i < 6; ++i) {
        const traverse::OutlineSegment& segment = plan.segments[i];
        QVERIFY2(std::fabs(bulges[i].toDouble() - std::tan(segment.sweep / 4)) < 1e-9,
                 qPrintable(QString::number(bulges[i].toDouble())));
    }

    // The SVG draws the arcs as curves, and shows their labels.
    const QString svg = folder.filePath(QStringLiteral("lot.svg"));
    QCOMPARE(runProgram(Standin::program(), {QStringLiteral("--export-svg"), svg}).exitCode, 0);
    QFile svgFile(svg);
    QVERIFY(svgFile.open(QIODevice::ReadOnly));
    const QString svgText = QString::fromUtf8(svgFile.readAll());
    QVERIFY(svgText.contains(QRegularExpression(QStringLiteral("<path[^>]* d=\"M[^\"]*C"))));
    QVERIFY(svgText.contains(QStringLiteral("R=50.00'")));
    // The PDF: the labels are text.
    const QString pdf = folder.filePath(QStringLiteral("lot.pdf"));
    QCOMPARE(runProgram(Standin::program(), {QStringLiteral("--export-pdf"), pdf}).exitCode, 0);
    const Run text = runProgram(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QCOMPARE(text.exitCode, 0);
    QVERIFY2(QString::fromUtf8(text.out).contains(QStringLiteral("L=241.19'")),
             text.out.constData());
}

void CurvesBusTest::disagreementIsShown_data() {
    QTest::addColumn<QString>("curve");
    QTest::addColumn<QString>("message");
    // The deed's arc length is a typo: 39.37 for 39.27.
    QTest::newRow("arc length") << QStringLiteral("curve right R=25 Δ=90°00'00\" L=39.37 tangent")
                                << QStringLiteral("Line 2: the arc length 39.37 does not agree "
                                                  "with the curve, whose arc is 39.27.");
    // A quarter circle's tangents are as long as its radius.
    QTest::newRow("tangent length")
        << QStringLiteral("curve right R=25 Δ=90°00'00\" T=25.10 tangent")
        << QStringLiteral("Line 2: the tangent length 25.10 does not agree with the curve, whose "
                          "tangents are 25.00.");
}

void CurvesBusTest::disagreementIsShown() {
    QFETCH(QString, curve);
    QFETCH(QString, message);
    QVERIFY(start());
    WindowHarness& h = *harness_;
    QVERIFY(typeLines({QStringLiteral("N 0 E 100"), curve, QStringLiteral("S 0 E 125")}));
    QVERIFY(h.apply());
    QCOMPARE(h.messages.size(), 1);
    QCOMPARE(h.messages[0], message);
    // Drawn all the same, as the radius and the delta fix the arc.
    QCOMPARE(HostPage(standin_->dump()).withMaster(texts::shapeName()).size(), 4);
}

void CurvesBusTest::curveWithNoStartIsRefused() {
    QVERIFY(start());
    WindowHarness& h = *harness_;
    QVERIFY(typeLines({QStringLiteral("C RT R 25 D 90"), QStringLiteral("S 0 E 125")}));
    QVERIFY(h.apply());
    QCOMPARE(h.messages.size(), 1);
    QCOMPARE(h.messages[0], texts::message(texts::Msg::CurveNoStart).arg(1));
    // Nothing drawn; the cursor on the curve's line.
    QCOMPARE(HostPage(standin_->dump()).withMaster(texts::shapeName()).size(), 0);
    QCOMPARE(h.table()->currentLine(), 1);
}

// A curve typed cell by cell that has no size yet stops Apply as an
// incomplete line does, the cursor on the cell that the curve misses.
void CurvesBusTest::curveWithoutSizeIsRequired() {
    QVERIFY(start());
    WindowHarness& h = *harness_;
    h.enterLines({{"N", "0", "", "", "E", "100"}, {"R", "25"}, {"S", "0", "", "", "E", "100"}});
    QVERIFY(h.model().isCurve(2));
    QVERIFY(h.apply());
    QCOMPARE(h.messages, QStringList{texts::message(texts::Msg::RequiredEntry)});
    QCOMPARE(h.outcome(), Commands::Outcome::Incomplete);
    QCOMPARE(HostPage(standin_->dump()).withMaster(texts::shapeName()).size(), 0);
    QCOMPARE(h.table()->currentLine(), 2);
    QCOMPARE(h.table()->currentColumn(), Column::Minutes);
}

// The report's description of a traverse with curves pastes back as the same
// outline: each curve's five elements as its arc has them, to a deed's rounding.
void CurvesBusTest::reportDescriptionReadsBack() {
    const QLocale c = QLocale::c();
    traverse::Calls calls;
    for (const QString& line : culDeSac)
        calls << reading::readCallLine(line, c).row.call(c);
    const QString description = app::descriptionText(calls);
    QVERIFY2(description.contains(QStringLiteral("along a curve to the left having a radius of "
                                                 "50.00 feet, a central angle of 276 degrees 22 "
                                                 "minutes 46 seconds")),
             qPrintable(description));
    const reading::CallReading read =
        reading::readCalls(description, c, reading::Leniency::Description);
    QVERIFY2(!read.problem, read.problem ? qPrintable(read.problem->text) : "");
    QCOMPARE(read.rows.size(), calls.size());
    traverse::Calls again;
    for (const traverse::CallRow& row : read.rows)
        again << row.call(c);
    const traverse::OutlinePlan before = traverse::planOutline(calls, true);
    const traverse::OutlinePlan after = traverse::planOutline(again, true);
    // Read back, no datum disagrees with its curve.
    QVERIFY(after.curveNotes.isEmpty());
    for (int i = 0; i < before.corners.size(); ++i)
        QVERIFY2(std::hypot(before.corners[i].x() - after.corners[i].x(),
                            before.corners[i].y() - after.corners[i].y()) < 0.01 * 12,
                 qPrintable(QString::number(i)));
    QVERIFY(std::fabs(before.signedArea - after.signedArea) / 144 < 0.5);
}

// A tie along a curve is drawn in arc form in the tie-line style, the arc
// bowing to the side it turns to, and exported as an ARC on the layer TIE.
void CurvesBusTest::tieAlongACurveDrawn() {
    QVERIFY(start());
    WindowHarness& h = *harness_;
    const reading::CallReading read = reading::readCalls(
        QStringLiteral("COMMENCING at a stone monument; thence North 100.00 feet to the beginning "
                       "of a curve; thence along a curve to the right having a radius of 25.00 "
                       "feet, an arc length of 39.27 feet, a chord bearing N 45°00'00\" E and a "
                       "chord distance of 35.36 feet to the point of beginning; thence East "
                       "100.00 feet; thence South 50.00 feet; thence West 100.00 feet; thence "
                       "North 50.00 feet to the point of beginning."),
        QLocale::c(), reading::Leniency::Description);
    QVERIFY(!read.problem);
    QCOMPARE(read.ties, 2);
    QVERIFY(h.model().putRows(1, read.rows));
    const QLocale locale;
    const traverse::OutlinePlan plan =
        traverse::planOutline(h.model().calls(6, locale), h.w().closeBox()->isChecked());
    QVERIFY(h.apply());
    QVERIFY2(h.messages.isEmpty(), qPrintable(h.messages.join('\n')));

    const HostPage page(standin_->dump());
    const QList<QJsonObject> segments = page.withMaster(texts::shapeName());
    QCOMPARE(segments.size(), 6);
    QCOMPARE(segments[5]["style1"].toString(), QStringLiteral("Tie line"));
    QCOMPARE(geometryOf(segments[5])[2].toObject()["type"].toInt(), 140);
    QCOMPARE(segments[4]["style1"].toString(), QStringLiteral("Tie line"));

    QTemporaryDir folder;
    const QString dxf = folder.filePath(QStringLiteral("tie.dxf"));
    QCOMPARE(runProgram(Standin::program(), {QStringLiteral("--export-dxf"), dxf}).exitCode, 0);
    const Run run =
        runProgram(QStringLiteral("/usr/bin/python3"), {QFINDTESTDATA("dxf_read.py"), dxf});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QJsonObject arc;
    QJsonObject parcel;
    for (const QJsonValue& v : QJsonDocument::fromJson(run.out).object()["entities"].toArray()) {
        const QJsonObject e = v.toObject();
        if (e["type"].toString() == QLatin1String("ARC"))
            arc = e;
        if (e["type"].toString() == QLatin1String("LWPOLYLINE"))
            parcel = e;
    }
    QCOMPARE(arc["layer"].toString(), QStringLiteral("TIE"));
    // On the tie's circle, where the parcel's first corner puts it.
    const QJsonArray first = parcel["points"].toArray()[0].toArray();
    const QPointF shift(first[0].toDouble() - plan.corners[0].x() / 12,
                        first[1].toDouble() - plan.corners[0].y() / 12);
    const QJsonArray centre = arc["points"].toArray()[0].toArray();
    const QPointF expected = plan.ties[1].centre() / 12 + shift;
    QVERIFY2(std::hypot(centre[0].toDouble() - expected.x(), centre[1].toDouble() - expected.y()) <
                 0.01,
             qPrintable(QStringLiteral("%1, %2 against %3, %4")
                            .arg(centre[0].toDouble())
                            .arg(centre[1].toDouble())
                            .arg(expected.x())
                            .arg(expected.y())));
    QVERIFY(std::fabs(arc["radius"].toDouble() - 25) < 0.01);
}

QTEST_MAIN(CurvesBusTest)
#include "tst_curves_bus.moc"
