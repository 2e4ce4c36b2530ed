// The survey report as a user meets it: Ctrl+R and its button, the point of
// beginning kept with the call list, the adjusted outline drawn only when
// asked for, each part copied, the PDF's text, and the description in words
// read back by the program's own reader into the same calls.
#include "app/OutlinePlot.h"
#include "app/ReportWindow.h"
#include "app/SurveyReport.h"
#include "reading/CallList.h"
#include "reading/CallReader.h"
#include "support/HostPage.h"
#include "support/Standin.h"
#include "support/WindowHarness.h"
#include "table/CallCommands.h"
#include "table/TraverseDocument.h"
#include "texts/Texts.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

using namespace app;
using namespace table;

using texts::ReportText;
using traverse::Column;

namespace {

// The six-course loop of La Putt's transit-rule problem and of the "Sample
// Traverse Computations" compass-rule sheet.
const QList<QStringList> sixCourseLoop = {
    {"N", "5", "30", "0", "E", "495.85"},   {"N", "46", "2", "0", "E", "850.62"},
    {"S", "67", "38", "0", "E", "855.45"},  {"S", "12", "25", "0", "E", "1020.87"},
    {"S", "83", "44", "0", "W", "1117.26"}, {"N", "55", "9", "0", "W", "660.08"}};

QString fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The calls of a text as a traverse in the form's unit takes them; a text of
// azimuths makes the form's directions azimuths, as a paste does.
traverse::CallRows read(const QString& text, traverse::CallForm& form) {
    const reading::CallReading reading =
        reading::readCalls(text, QLocale::c(), reading::Leniency::Description);
    if (reading.problem)
        qWarning() << "line" << reading.problem->line << reading.problem->text;
    if (reading.azimuths)
        form.directions = reading.azimuthsFromSouth ? traverse::Bearing::Kind::SouthAzimuth
                                                    : traverse::Bearing::Kind::Azimuth;
    // As a traverse in the form's unit takes them: that unit named in the text
    // is a bare number there.
    return reading::rowsInUnit(reading.rows, form, QLocale::c());
}

} // namespace

class ReportTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void figuresInTheUnit_data();
    void figuresInTheUnit();
    void adjustedBearingKeepsTheLetters();
    void descriptionReadsBack_data();
    void descriptionReadsBack();
    void reportByKeyAndButton();
    void pointOfBeginningKeptWithTheList();
    void adjustedOutlineOnlyWhenAsked();
    void tiesAreNoPartOfTheSurvey();
    void oneNumbering_data();
    void oneNumbering();
    void eachPartCopies();
    void pdfHoldsTheReport();
    void gisFileWhereTheSystemPutsIt();

private:
    std::unique_ptr<Standin> standin_;
};

void ReportTest::initTestCase() {
    standin_ = std::make_unique<Standin>();
    QVERIFY(standin_->started());
}

void ReportTest::descriptionReadsBack_data() {
    QTest::addColumn<QString>("typed"); // a call list's lines
    QTest::addColumn<QString>("line");  // the description's line for the first call
    QTest::addColumn<QString>("last");
    QTest::addColumn<traverse::LengthUnit>("unit"); // the traverse's

    // A square lot of 100.00 by 100.19 feet, 10,019 sq ft.
    QTest::newRow("a lot of 0.230 acres")
        << QStringLiteral("N 45 30 15 E 100\nS 44 29 45 E 100.19\nS 45 30 15 W 100\n"
                          "N 44 29 45 W 100.19\n")
        << QStringLiteral(
               "thence North 45 degrees 30 minutes 15 seconds East a distance of 100.00 feet;")
        << QStringLiteral("to the point of beginning, containing 0.230 acres, more or less.")
        << traverse::LengthUnit::Foot;
    // Ten chains square is ten acres; a line in feet keeps its own unit.
    QTest::newRow("a traverse in chains")
        << QStringLiteral("N 0 E 10\nN 90 E 10\nS 0 E 5\nS 0 E 330 ft\nS 90 W 10\n")
        << QStringLiteral(
               "thence North 0 degrees 0 minutes 0 seconds East a distance of 10.00 chains;")
        << QStringLiteral("to the point of beginning, containing 10.000 acres, more or less.")
        << traverse::LengthUnit::Chain;
    QTest::newRow("a hectare in metres")
        << QStringLiteral("N 0 E 100\nN 90 E 100\nS 0 E 100\nS 90 W 100\n")
        << QStringLiteral(
               "thence North 0 degrees 0 minutes 0 seconds East a distance of 100.00 metres;")
        << QStringLiteral("to the point of beginning, containing 2.471 acres, more or less.")
        << traverse::LengthUnit::Metre;
    QTest::newRow("decimal seconds, three decimals, 90 degrees")
        << QStringLiteral("S 10 0 20.5 W 200.125\nN 90 0 0 W 50\nN 3 7 0 E 180.4\n")
        << QStringLiteral("thence South 10 degrees 0 minutes 20.5 seconds West a distance of "
                          "200.125 feet;")
        << QString() << traverse::LengthUnit::Foot;
    // An azimuth has no letters: its line says it is one.
    QTest::newRow("azimuths")
        << QStringLiteral("Beginning at a point; thence on an azimuth of 287\u00b000'00\" 100 ft; "
                          "thence on an azimuth of 17\u00b000'00\" 100 ft; thence on an azimuth "
                          "of 107\u00b000'00\" 100 ft; thence on an azimuth of 197\u00b000'00\" "
                          "100 ft to the point of beginning.")
        << QStringLiteral("thence on an azimuth of 287 degrees 0 minutes 0 seconds a distance "
                          "of 100.00 feet;")
        << QString() << traverse::LengthUnit::Foot;
    QTest::newRow("the published six-course loop")
        << QStringLiteral("N 5 30 E 495.85\nN 46 2 E 850.62\nS 67 38 E 855.45\n"
                          "S 12 25 E 1020.87\nS 83 44 W 1117.26\nN 55 9 W 660.08\n")
        << QStringLiteral(
               "thence North 5 degrees 30 minutes 0 seconds East a distance of 495.85 feet;")
        << QString() << traverse::LengthUnit::Foot;
}

void ReportTest::descriptionReadsBack() {
    QFETCH(QString, typed);
    QFETCH(QString, line);
    QFETCH(QString, last);
    QFETCH(traverse::LengthUnit, unit);
    traverse::CallForm form;
    form.unit = unit;
    const traverse::CallRows calls = read(typed, form);
    QVERIFY(!calls.isEmpty());
    const QString description =
        app::descriptionText(app::reportInput(calls, QLocale::c(), form).calls);
    const QStringList lines = description.split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), QStringLiteral("Beginning at the point of beginning;"));
    QCOMPARE(lines.value(1), line);
    if (!last.isEmpty())
        QCOMPARE(lines.last(), last);

    // Read back, the description gives the same calls: letters, angles and
    // distances (a minute or second left empty comes back as 0).
    const traverse::CallRows back = read(description, form);
    QCOMPARE(back.size(), calls.size());
    QCOMPARE(app::reportInput(back, QLocale::c(), form).calls,
             app::reportInput(calls, QLocale::c(), form).calls);
}

void ReportTest::figuresInTheUnit_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("shown"); // lines of the report, their blanks run together
    const QString chains = QStringLiteral("# Lotwright call list, version 2\n# unit: chains\n");
    // A line, a second 0.05 ch too long, a half circle of 5 ch back down and
    // a line back west: the walk ends 0.05 ch east of the start.
    const QString loop = QStringLiteral("N 0 0 E 10\nN 90 0 0 E 10.05\n"
                                        "curve right R=5 \u0394=180\u00b000'00\" L=%1 CB S 0 E\n"
                                        "S 90 W 10\n");
    QTest::newRow("feet") << QStringLiteral("# Lotwright call list\nN 0 E 100\nN 90 E 100.5\n"
                                            "S 0 E 100\nS 90 W 100\n")
                          << QStringList{"Line Bearing Distance (ft) Latitude (ft) Departure (ft)",
                                         "2 N 90\u00b000'00\" E 100.50 0.0000 100.5000",
                                         "Error in latitude 0.0000 ft, in departure 0.5000 ft",
                                         "Point Northing (ft) Easting (ft)",
                                         "POB 0.0000 0.0000",
                                         "2 100.0000 0.0000",
                                         "5 0.0000 0.5000"};
    // The curve's row is its chord's, its arc beside it; the description
    // gives the curve in chains too.
    QTest::newRow("chains, a half circle")
        << chains + loop.arg(QStringLiteral("15.71"))
        << QStringList{
               "Line Bearing Distance (ch) Latitude (ch) Departure (ch)",
               "3 S 0\u00b000'00\" E 10.00 -10.0000 0.0000 chord; arc 15.71",
               "Sums 40.05 0.0000 0.0500",
               "0.05 ch N 90\u00b000'00\" W 1:915",
               "Error in latitude 0.0000 ch, in departure 0.0500 ch",
               "Point Northing (ch) Easting (ch)",
               "POB 0.0000 0.0000",
               "thence along a curve to the right having a radius of 5.00 chains, a central "
               "angle of 180 degrees 0 minutes 0 seconds, an arc length of 15.71 chains and a "
               "chord bearing South 0 degrees 0 minutes 0 seconds East a distance of 10.00 "
               "chains;"};
    // Apply tells of an arc length that disagrees; so does the report.
    QTest::newRow("chains, a curve whose arc disagrees")
        << chains + loop.arg(QStringLiteral("16.00"))
        << QStringList{"3 S 0\u00b000'00\" E 10.00 -10.0000 0.0000 chord; arc 15.71",
                       "Line 3: the arc length 16.00 does not agree with the curve, whose arc is "
                       "15.71."};
    // Behind a tie, the boundary's lines are numbered from 1 still.
    QTest::newRow("chains, behind a tie")
        << chains + QStringLiteral("tie N 0 15 E 20\n") + loop.arg(QStringLiteral("16.00"))
        << QStringList{"1 N 0\u00b000'00\" E 10.00 10.0000 0.0000",
                       "Line 3: the arc length 16.00 does not agree with the curve, whose arc is "
                       "15.71."};
    QTest::newRow("metres") << QStringLiteral(
                                   "# Lotwright call list, version 2\n# unit: metres\nN 0 E 30\n"
                                   "N 90 E 30\nS 0 E 30.2\nS 90 W 30\n")
                            << QStringList{"Line Bearing Distance (m) Latitude (m) Departure (m)",
                                           "Error in latitude -0.2000 m, in departure 0.0000 m",
                                           "Point Northing (m) Easting (m)"};
}

// Every length of the report is in the traverse's unit and says so, in the
// headings and the closure; a curve's row is its chord's.
void ReportTest::figuresInTheUnit() {
    QFETCH(QString, list);
    QFETCH(QStringList, shown);
    const reading::CallReading reading = reading::readCallList(list, QLocale::c());
    QVERIFY(!reading.problem);
    const reading::CallListForm form = reading::callListForm(list);
    QVERIFY(!form.problem);
    const QString report = app::reportText(
        app::reportParts(app::reportInput(reading.rows, QLocale::c(), form.form), QLocale::c()));
    QStringList lines;
    for (const QString& line : report.split(QLatin1Char('\n')))
        lines << line.simplified();
    for (const QString& line : shown)
        QVERIFY2(lines.contains(line), qPrintable(line + QStringLiteral("\n\n") + report));
    // No foot where the traverse is in another unit: only the area's square feet.
    if (form.form.unit != traverse::LengthUnit::Foot)
        for (QString line : lines)
            QVERIFY2(!line.remove(QStringLiteral("sq ft")).contains(QStringLiteral(" ft")) &&
                         !line.contains(QStringLiteral("feet")),
                     qPrintable(line));
}

// A line that stays due west through the adjustment keeps the letters typed:
// the square's errors are all in departure, which its last line takes in
// length alone.
void ReportTest::adjustedBearingKeepsTheLetters() {
    const reading::CallReading reading = reading::readCallList(
        QStringLiteral("N 0 E 100\nN 90 E 100\nS 0 E 100\nS 90 W 100.5\n"), QLocale::c());
    QVERIFY(!reading.problem);
    app::ReportInput input = app::reportInput(reading.rows, QLocale::c());
    input.rule = traverse::AdjustmentRule::Compass;
    const QString adjustment = app::reportParts(input, QLocale::c())[3].text;
    QStringList lines;
    for (const QString& line : adjustment.split(QLatin1Char('\n')))
        lines << line.simplified();
    QVERIFY2(lines.contains(
                 QStringLiteral("4 0.0000 0.1255 0.0000 -100.3745 S 90\u00b000'00\" W 100.3745")),
             qPrintable(adjustment));
}

void ReportTest::reportByKeyAndButton() {
    WindowHarness h;
    MainWindow& w = h.w();
    QVERIFY(w.startUp());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    h.enterLines(sixCourseLoop);
    w.table()->setFocus();
    QVERIFY(!w.reportWindow());

    QTest::keyClick(w.table(), Qt::Key_R, Qt::ControlModifier);
    QTRY_VERIFY(w.reportWindow() && w.reportWindow()->isVisible());
    const QVector<app::ReportPart> parts = w.reportWindow()->parts();
    QCOMPARE(parts.size(), 8);
    QVERIFY(parts[0].text.contains(QStringLiteral("N 5 30 0 E 495.85")));
    QVERIFY(parts[1].text.contains(QStringLiteral("493.5672")));
    QCOMPARE(parts[3].text, texts::report(ReportText::NoAdjustment));
    w.reportWindow()->hide();

    // Alt+R from the table, as the button's caption underlines it.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(w.table(), Qt::Key_R, Qt::AltModifier);
    QTRY_VERIFY(w.reportWindow()->isVisible());
    // The report's button takes no focus from the table.
    QCOMPARE(w.reportButton()->focusPolicy(), Qt::NoFocus);
    QVERIFY(h.messages.isEmpty());
}

void ReportTest::pointOfBeginningKeptWithTheList() {
    QTemporaryDir folder;
    const QString older = folder.filePath(QStringLiteral("older.calls"));
    const QString saved = folder.filePath(QStringLiteral("saved.calls"));
    const QString plainList = QStringLiteral("# Lotwright call list\nN 45 30 15 E 200\n");
    {
        QFile file(older);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(plainList.toUtf8());
    }

    WindowHarness h;
    MainWindow& w = h.w();
    QVERIFY(w.startUp());
    CallCommands& calls = w.editor().calls();
    calls.setAsk([](const QString&) { return true; });
    QVERIFY(calls.openFile(older));
    w.showReport();
    ReportWindow& report = *w.reportWindow();
    QCOMPARE(calls.document().pointOfBeginning(), (traverse::Point{0, 0}));
    QCOMPARE(report.northingField()->text(), QStringLiteral("0"));

    // A list saved with the start at 0, 0 is as it always was.
    QVERIFY(calls.saveFile(saved));
    QCOMPARE(fileText(saved), plainList);

    report.northingField()->setText(QStringLiteral("5000.5"));
    report.eastingField()->setText(QStringLiteral("1000"));
    emit report.eastingField()->editingFinished();
    QCOMPARE(calls.document().pointOfBeginning(), (traverse::Point{5000.5, 1000}));
    QVERIFY(report.parts()[4].text.contains(QStringLiteral("5000.5000")));
    QVERIFY(calls.saveFile(saved));
    QCOMPARE(fileText(saved),
             QStringLiteral("# Lotwright call list\n# point of beginning: N 5000.5 E 1000\n"
                            "N 45 30 15 E 200\n"));

    // Opened again, the list brings its start back; the older one, 0, 0.
    QVERIFY(calls.openFile(older));
    QCOMPARE(report.eastingField()->text(), QStringLiteral("0"));
    QVERIFY(calls.openFile(saved));
    QCOMPARE(calls.document().pointOfBeginning(), (traverse::Point{5000.5, 1000}));
    QCOMPARE(report.northingField()->text(), QStringLiteral("5000.5"));
    QCOMPARE(h.model().text(1, Column::Distance), QStringLiteral("200"));

    // A northing that is no number leaves the start as it was.
    report.northingField()->setText(QStringLiteral("abc"));
    emit report.northingField()->editingFinished();
    QCOMPARE(calls.document().pointOfBeginning(), (traverse::Point{5000.5, 1000}));
    QVERIFY(h.messages.isEmpty());
}

void ReportTest::adjustedOutlineOnlyWhenAsked() {
    WindowHarness h;
    MainWindow& w = h.w();
    QVERIFY(w.startUp());
    const auto segments = [this] {
        return HostPage(standin_->dump()).withMaster(texts::shapeName()).size();
    };
    const qsizetype before = segments();

    // The record calls: six lines and the closing one.
    h.enterLines(sixCourseLoop);
    QVERIFY(h.apply());
    QCOMPARE(segments() - before, 7);
    const QString area = w.areaLabel()->text();
    const QString squareFeet = w.unitAreaLabel()->text();
    const QString closure = w.closureLabel()->text();

    // An adjustment chosen for the report draws nothing else while the box
    // is off, as it is at first.
    w.showReport();
    ReportWindow& report = *w.reportWindow();
    QVERIFY(!report.drawAdjustedBox()->isChecked());
    report.ruleBox()->setCurrentIndex(1);
    QCOMPARE(report.parts()[6].text, texts::report(ReportText::DrawnRecord));
    h.enterLines(sixCourseLoop);
    QVERIFY(h.apply());
    QCOMPARE(segments() - before, 14);
    QCOMPARE(w.areaLabel()->text(), area);
    QCOMPARE(w.unitAreaLabel()->text(), squareFeet);
    QCOMPARE(w.closureLabel()->text(), closure);

    // Asked for, the adjusted outline closes by itself: six lines. The plot
    // and the read-outs follow it at once, before the Apply that draws it,
    // and say so: its area, its closure, never the typed calls' beside it.
    // The report says which outline was drawn, and what the next Apply draws.
    report.drawAdjustedBox()->setChecked(true);
    const QString adjustedDrawn =
        texts::report(ReportText::DrawnAdjusted).arg(texts::report(ReportText::RuleCompass));
    QCOMPARE(report.parts()[6].text, texts::report(ReportText::DrawnRecord) + QLatin1Char('\n') +
                                         texts::report(ReportText::NextApply).arg(adjustedDrawn));
    const QString adjustedCloses = QStringLiteral("closes (adjusted, compass rule)");
    QCOMPARE(w.closureLabel()->text(), adjustedCloses);
    QCOMPARE(w.unitAreaLabel()->text(), QStringLiteral("1,715,250 sq ft"));
    QVERIFY(w.plot()->outline().closes);
    QVERIFY(w.areaLabel()->toolTip().endsWith(QStringLiteral("(adjusted, compass rule)")));
    h.enterLines(sixCourseLoop);
    QVERIFY(h.apply());
    QCOMPARE(report.parts()[6].text, adjustedDrawn);
    QCOMPARE(segments() - before, 20);
    QCOMPARE(w.unitAreaLabel()->text(), QStringLiteral("1,715,250 sq ft"));
    // Forty acres and more are read whole, not cut at the field's edge.
    const QLineEdit* unitArea = w.unitAreaLabel();
    QVERIFY(unitArea->fontMetrics().horizontalAdvance(unitArea->text()) <
            unitArea->contentsRect().width() - 4);
    QCOMPARE(w.closureLabel()->text(), adjustedCloses);
    QVERIFY(w.plot()->outline().closes);
    // The transit rule chosen, the read-outs name it.
    report.ruleBox()->setCurrentIndex(2);
    QCOMPARE(w.closureLabel()->text(), QStringLiteral("closes (adjusted, transit rule)"));

    // No adjustment chosen: the record outline, whatever the box says.
    report.ruleBox()->setCurrentIndex(0);
    QCOMPARE(w.closureLabel()->text(), closure);
    h.enterLines(sixCourseLoop);
    QVERIFY(h.apply());
    QCOMPARE(report.parts()[6].text, texts::report(ReportText::DrawnRecord));
    QCOMPARE(segments() - before, 27);
    QCOMPARE(w.unitAreaLabel()->text(), squareFeet);
    QCOMPARE(w.closureLabel()->text(), closure);
    QVERIFY(!w.plot()->outline().closes);
    QVERIFY(h.messages.isEmpty());
}

// A tie to the point of beginning is none of the parcel's survey: the report
// leaves it out, and an adjusted outline adjusts the boundary alone, the tie
// drawn as typed.
void ReportTest::tiesAreNoPartOfTheSurvey() {
    WindowHarness h;
    MainWindow& w = h.w();
    QVERIFY(w.startUp());
    const qsizetype before = HostPage(standin_->dump()).withMaster(texts::shapeName()).size();
    QList<QStringList> rows = sixCourseLoop;
    rows.prepend({"S", "45", "", "", "W", "300"});
    h.enterLines(rows);
    h.model().setTie(1, true);
    w.showReport();
    ReportWindow& report = *w.reportWindow();
    QVERIFY(!report.parts()[0].text.contains(QStringLiteral("S 45 W 300")));
    QVERIFY(report.parts()[0].text.contains(QStringLiteral("N 5 30 0 E 495.85")));
    // The same as the report of the boundary's lines alone.
    h.model().setTie(1, false);
    h.model().removeLine(1);
    const QVector<app::ReportPart> boundaryOnly = report.parts();
    h.enterLines(rows);
    h.model().setTie(1, true);
    QCOMPARE(report.parts()[2].text, boundaryOnly[2].text);
    QCOMPARE(report.parts()[5].text, boundaryOnly[5].text);

    report.ruleBox()->setCurrentIndex(1);
    report.drawAdjustedBox()->setChecked(true);
    QVERIFY(h.apply());
    QVERIFY(h.messages.isEmpty());
    const QList<QJsonObject> segments = HostPage(standin_->dump()).withMaster(texts::shapeName());
    QCOMPARE(segments.size() - before, 7);
    int ties = 0;
    for (const QJsonObject& s : segments)
        ties += s[QStringLiteral("style1")].toString() == QLatin1String("Tie line");
    QCOMPARE(ties, 1);
    QCOMPARE(w.unitAreaLabel()->text(), QStringLiteral("1,715,250 sq ft"));
}

void ReportTest::oneNumbering_data() {
    QTest::addColumn<QString>("ties");         // the call list's tie lines
    QTest::addColumn<QStringList>("labels");   // the table's Line column, top down
    QTest::addColumn<QString>("curveWarning"); // what Apply says of the curve
    // Four lines of a 100 ft lot, the third a half circle whose arc the deed
    // gives as 160.00 where its radius and delta make it 157.08.
    const QString warning = QStringLiteral(
        "Line 3: the arc length 160.00 does not agree with the curve, whose arc is 157.08.");
    QTest::newRow("no tie") << QString() << QStringList{"1", "2", "3", "4"} << warning;
    QTest::newRow("one tie") << QStringLiteral("tie S 45 W 300\n")
                             << QStringList{"T1", "1", "2", "3", "4"} << warning;
    QTest::newRow("two ties") << QStringLiteral("tie S 45 W 300\ntie N 10 W 20\n")
                              << QStringList{"T1", "T2", "1", "2", "3", "4"} << warning;
    QTest::newRow("the tie's own curve")
        << QStringLiteral("tie S 45 W 300\ntie curve right R=50 \u0394=90\u00b000'00\" L=80.00 "
                          "CB N 45 W\n")
        << QStringList{"T1", "T2", "1", "2", "3", "4"}
        << QStringLiteral("Line T2: the arc length 80.00 does not agree with the curve, whose "
                          "arc is 78.54.\n") +
               warning;
}

// Lines, ties and corners are numbered one way everywhere: the table's ties
// T1 to Tm and the boundary's lines 1 to n below them, the plot's corners and
// the report's points alike (the point of beginning POB, point k where line k
// begins), and Apply's warnings naming the line as the table does.
void ReportTest::oneNumbering() {
    QFETCH(QString, ties);
    QFETCH(QStringList, labels);
    QFETCH(QString, curveWarning);
    WindowHarness h;
    MainWindow& w = h.w();
    QVERIFY(w.startUp());
    const reading::CallReading reading = reading::readCallList(
        ties + QStringLiteral("N 0 E 100\nN 90 E 100\n"
                              "curve right R=50 \u0394=180\u00b000'00\" L=160.00 CB S 0 E\n"
                              "S 90 W 100\n"),
        QLocale::c());
    QVERIFY(!reading.problem);
    QVERIFY(h.model().putRows(1, reading.rows));
    QStringList shown;
    for (int line = 1; line <= labels.size(); ++line)
        shown << h.model().headerData(line - 1, Qt::Vertical).toString().trimmed();
    QCOMPARE(shown, labels);

    const QStringList points{"POB", "2", "3", "4"};
    QStringList corners;
    for (int corner = 0; corner < 5; ++corner)
        corners << w.plot()->cornerName(corner);
    // The walk closes: its last corner is the point of beginning again.
    QCOMPARE(corners, points + QStringList{"POB"});

    w.showReport();
    QStringList reported;
    for (const QString& line : w.reportWindow()->parts()[4].text.split(QLatin1Char('\n')).mid(2))
        reported << line.section(QLatin1Char(' '), 0, 0);
    QCOMPARE(reported, points + QStringList{"5"});
    // The report is the boundary's: it tells of the boundary's curve alone.
    QVERIFY2(w.reportWindow()->parts()[1].text.endsWith(
                 QLatin1Char('\n') + curveWarning.section(QLatin1Char('\n'), -1)),
             qPrintable(w.reportWindow()->parts()[1].text));

    QVERIFY(h.apply());
    QCOMPARE(h.messages, QStringList{curveWarning});
}

void ReportTest::eachPartCopies() {
    WindowHarness h;
    MainWindow& w = h.w();
    QVERIFY(w.startUp());
    h.enterLines(sixCourseLoop);
    w.showReport();
    ReportWindow& report = *w.reportWindow();
    report.ruleBox()->setCurrentIndex(2);
    const QVector<app::ReportPart> parts = report.parts();
    for (int i = 0; i < parts.size(); ++i) {
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(report.copyButton(i), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), parts[i].text);
        QCOMPARE(report.partView(i)->toPlainText(), parts[i].text);
    }
    QVERIFY(parts[3].text.startsWith(texts::report(ReportText::RuleTransit)));
}

void ReportTest::pdfHoldsTheReport() {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QVERIFY2(!pdftotext.isEmpty(),
             "pdftotext (poppler-utils) is installed by scripts/install-deps");
    WindowHarness h;
    MainWindow& w = h.w();
    QVERIFY(w.startUp());
    h.enterLines(sixCourseLoop);
    w.showReport();
    ReportWindow& report = *w.reportWindow();
    report.ruleBox()->setCurrentIndex(1);

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
    QVERIFY(report.exportPdf(pdf));
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    for (const QString& expected :
         {texts::report(ReportText::Heading), texts::report(ReportText::RuleCompass),
          QStringLiteral("491.8995"), QStringLiteral("-1114.6225"), QStringLiteral("660.7771"),
          QStringLiteral("1,715,250.05 sq ft"),
          QStringLiteral("Beginning at the point of beginning;"), QStringLiteral("more or less.")})
        QVERIFY2(text.contains(expected), qPrintable(expected));
    if (!qEnvironmentVariableIsEmpty("LOTWRIGHT_REPORT_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("LOTWRIGHT_REPORT_PDF"));
    QVERIFY(h.messages.isEmpty());
}

// Export... writes the table's parcel, its tie with it, where the coordinate
// system typed in the window puts the point of beginning; the list keeps the
// system, and one PROJ does not know is told, nothing written.
void ReportTest::gisFileWhereTheSystemPutsIt() {
    WindowHarness h;
    MainWindow& w = h.w();
    QVERIFY(w.startUp());
    QList<QStringList> lines{{"N", "10", "0", "0", "E", "300"}};
    lines += sixCourseLoop;
    h.enterLines(lines);
    h.model().setTie(1, true);
    w.showReport();
    ReportWindow& report = *w.reportWindow();
    report.northingField()->setText(QStringLiteral("1850000"));
    report.eastingField()->setText(QStringLiteral("6500000"));
    emit report.eastingField()->editingFinished();
    report.systemField()->setText(QStringLiteral("EPSG:2229"));
    emit report.systemField()->editingFinished();

    QTemporaryDir folder;
    const QString gpkg = folder.filePath(QStringLiteral("lot.gpkg"));
    QVERIFY(report.exportGis(gpkg));
    QVERIFY(h.messages.isEmpty());
    GDALAllRegister();
    std::unique_ptr<GDALDataset> ds(GDALDataset::Open(gpkg.toUtf8().constData(), GDAL_OF_VECTOR));
    QVERIFY(ds);
    OGRLayer* parcels = ds->GetLayerByName("parcels");
    QVERIFY(parcels);
    QCOMPARE(QString::fromLatin1(parcels->GetSpatialRef()->GetAuthorityCode(nullptr)),
             QStringLiteral("2229"));
    QCOMPARE(parcels->GetFeatureCount(), 1);
    QCOMPARE(ds->GetLayerByName("ties")->GetFeatureCount(), 1);
    // The report's corners in feet from the point of beginning, in US survey feet on the grid.
    const QStringList csv = app::coordinatesCsv(report.input()).split(QLatin1Char('\n'));
    OGRLayer* corners = ds->GetLayerByName("corners");
    // The loop does not close: the end of its last call is a corner of its own.
    QCOMPARE(corners->GetFeatureCount(), 7);
    const double scale = 0.3048 / (1200.0 / 3937.0);
    for (auto& corner : *corners) {
        const QStringList row =
            csv.value(corner->GetFieldAsInteger("number")).split(QLatin1Char(','));
        const OGRPoint* point = corner->GetGeometryRef()->toPoint();
        QVERIFY(std::fabs(point->getY() - (1850000 + (row[1].toDouble() - 1850000) * scale)) <
                0.001);
        QVERIFY(std::fabs(point->getX() - (6500000 + (row[2].toDouble() - 6500000) * scale)) <
                0.001);
    }

    // Turned to grid north and scaled to grid by what the window is given:
    // the second corner, 495.85 ft at N 5 30 E, at N 6 00 E and 0.9999 of it.
    report.rotationField()->setText(QStringLiteral("0.5"));
    emit report.rotationField()->editingFinished();
    report.factorField()->setText(QStringLiteral("0.9999"));
    emit report.factorField()->editingFinished();
    QVERIFY(report.exportGis(gpkg));
    ds.reset(GDALDataset::Open(gpkg.toUtf8().constData(), GDAL_OF_VECTOR));
    QVERIFY(ds);
    bool seen = false;
    for (auto& corner : *ds->GetLayerByName("corners")) {
        if (corner->GetFieldAsInteger("number") != 2)
            continue;
        seen = true;
        const OGRPoint* point = corner->GetGeometryRef()->toPoint();
        const double length = 495.85 * 0.9999 * scale;
        const double angle = 6.0 * 3.14159265358979323846 / 180;
        QVERIFY(std::fabs(point->getY() - (1850000 + length * std::cos(angle))) < 0.001);
        QVERIFY(std::fabs(point->getX() - (6500000 + length * std::sin(angle))) < 0.001);
    }
    QVERIFY(seen);

    const QString saved = folder.filePath(QStringLiteral("lot.calls"));
    QVERIFY(w.editor().calls().saveFile(saved));
    for (const QString& line : {QStringLiteral("\n# coordinate system: EPSG:2229\n"),
                                QStringLiteral("\n# rotation to grid: 0.5 degrees\n"),
                                QStringLiteral("\n# combined factor: 0.9999\n")})
        QVERIFY2(fileText(saved).contains(line), qPrintable(line));
    // A factor far from 1 is a slip: the one before stays.
    report.factorField()->setText(QStringLiteral("9.999"));
    emit report.factorField()->editingFinished();
    QCOMPARE(report.factorField()->text(), QStringLiteral("0.9999"));

    // The factor at the point at the ground's height: the projection's times
    // the elevation factor, kept with the list; a height beyond any ground's
    // is a slip.
    QVERIFY(!report.elevationField()->isEnabled());
    report.factorAtPointBox()->setChecked(true);
    QVERIFY(report.elevationField()->isEnabled());
    report.elevationField()->setText(QStringLiteral("5000"));
    emit report.elevationField()->editingFinished();
    QVERIFY(w.editor().calls().saveFile(saved));
    for (const QString& line : {QStringLiteral("\n# combined factor: at the point\n"),
                                QStringLiteral("\n# elevation: 5000\n")})
        QVERIFY2(fileText(saved).contains(line), qPrintable(line));
    report.elevationField()->setText(QStringLiteral("90000"));
    emit report.elevationField()->editingFinished();
    QCOMPARE(report.elevationField()->text(), QStringLiteral("5000"));

    report.systemField()->setText(QStringLiteral("EPSG:999999"));
    emit report.systemField()->editingFinished();
    const QString refused = folder.filePath(QStringLiteral("refused.gpkg"));
    QVERIFY(!report.exportGis(refused));
    QCOMPARE(h.messages.size(), 1);
    QVERIFY(h.messages.front().contains(QStringLiteral("EPSG:999999")));
    QVERIFY(!QFile::exists(refused));
}

QTEST_MAIN(ReportTest)
#include "tst_report.moc"
