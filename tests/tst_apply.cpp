// Drawing the outline into a real plandra-standin, checked against the host's
// own record of its page.
#include "app/HelpLauncher.h"
#include "support/HostPage.h"
#include "support/Run.h"
#include "support/Standin.h"
#include "support/WindowHarness.h"
#include "texts/Texts.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace app;
using namespace table;

using texts::Msg;
using traverse::Column;

namespace {

using Rows = QList<QStringList>;

// Clockwise with x east and y north, and the same square the other way round.
const Rows squareClockwise = {{"N", "0", "", "", "E", "100"},
                              {"N", "90", "", "", "E", "100"},
                              {"S", "0", "", "", "E", "100"},
                              {"S", "90", "", "", "W", "100"}};
const Rows squareCounterclockwise = {{"N", "90", "", "", "W", "100"},
                                     {"S", "0", "", "", "W", "100"},
                                     {"S", "90", "", "", "E", "100"},
                                     {"N", "0", "", "", "E", "100"}};
const Rows threeRows = {{"N", "0", "", "", "E", "100"},
                        {"N", "90", "", "", "E", "100"},
                        {"S", "45", "", "", "E", "50"}};

class RecordingLauncher : public app::HelpLauncher {
public:
    struct Call {
        QString file;
        int topic;
        QWidget* owner;
    };
    explicit RecordingLauncher(QList<Call>* calls, bool fail) : calls_(calls), fail_(fail) {}
    void showHelp(const QString& file, int topic, QWidget* owner) override {
        if (fail_)
            throw app::HelpError("the viewer is broken");
        calls_->append({file, topic, owner});
    }

private:
    QList<Call>* calls_;
    bool fail_;
};

} // namespace

class ApplyTest : public QObject {
    Q_OBJECT

private slots:
    void square_data();
    void square();
    void threeLines_data();
    void threeLines();
    void closure_data();
    void closure();
    void startShape_data();
    void startShape();
    void refusalWhileDrawing();
    void nothingActsAfterARefusal();
    void noDrawing_data();
    void noDrawing();
    void emptyTable();
    void applyTwice();
    void accessKeyAppliesAtOnce();
    void blankLineAmongTypedOnes();
    void startShapeServesTheFirstOutlineOnly();
    void polygonLiesOnTheSegments_data();
    void polygonLiesOnTheSegments();
    void okKeepsTableAfterRequiredEntry();
    void okEndsAfterDrawing();
    void help();
    void helpThatFails();

    void chainedDeedPasted();
    void inTheDeedsUnit_data();
    void inTheDeedsUnit();
    void labelsKeepTheLetters_data();
    void labelsKeepTheLetters();
    void cleanup();

private:
    // A host started with args, and a window started up against it.
    bool start(const QStringList& args = {}) {
        standin_ = std::make_unique<Standin>(args);
        if (!standin_->started())
            return false;
        harness_ = std::make_unique<WindowHarness>();
        return harness_->w().startUp();
    }

    std::unique_ptr<Standin> standin_;
    std::unique_ptr<WindowHarness> harness_;
};

void ApplyTest::cleanup() {
    harness_.reset();
    standin_.reset();
    // The unit a test chose is remembered; the next test starts in feet.
    QSettings().remove(QStringLiteral("traverse"));
}

void ApplyTest::labelsKeepTheLetters_data() {
    QTest::addColumn<QList<QStringList>>("lines");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("a square, its last line S 90 W")
        << QList<QStringList>{{"N", "0", "", "", "E", "100"},
                              {"N", "90", "", "", "E", "100"},
                              {"S", "0", "", "", "E", "100"},
                              {"S", "90", "", "", "W", "100"}}
        << QStringList{"N 0\u00b000'00\" E 100.00'", "N 90\u00b000'00\" E 100.00'",
                       "S 0\u00b000'00\" E 100.00'", "S 90\u00b000'00\" W 100.00'"};
    QTest::newRow("a square written with the other letters")
        << QList<QStringList>{{"N", "0", "", "", "W", "100"},
                              {"S", "90", "", "", "E", "100"},
                              {"S", "0", "", "", "W", "100"},
                              {"N", "90", "", "", "W", "100"}}
        << QStringList{"N 0\u00b000'00\" W 100.00'", "S 90\u00b000'00\" E 100.00'",
                       "S 0\u00b000'00\" W 100.00'", "N 90\u00b000'00\" W 100.00'"};
}

// A line due east, west, north or south is labelled with the letters typed,
// in the host and in its DXF: S 90 W stays S 90 W.
void ApplyTest::labelsKeepTheLetters() {
    QFETCH(QList<QStringList>, lines);
    QFETCH(QStringList, labels);
    QVERIFY(start());
    WindowHarness& h = *harness_;
    h.enterLines(lines);
    QVERIFY(h.apply());
    QVERIFY2(h.messages.isEmpty(), qPrintable(h.messages.join(QLatin1Char('\n'))));
    QStringList drawn;
    for (const QJsonObject& shape : HostPage(standin_->dump()).withMaster(texts::shapeName()))
        drawn << shape["text"].toString();
    QCOMPARE(drawn, labels);

    QTemporaryDir folder;
    const QString dxf = folder.filePath(QStringLiteral("page.dxf"));
    QCOMPARE(runProgram(Standin::program(), {QStringLiteral("--export-dxf"), dxf}).exitCode, 0);
    const Run read =
        runProgram(QStringLiteral("/usr/bin/python3"), {QFINDTESTDATA("dxf_read.py"), dxf});
    QVERIFY2(read.exitCode == 0, read.err.constData());
    QStringList texts;
    for (const QJsonValue& value :
         QJsonDocument::fromJson(read.out).object().value(QStringLiteral("entities")).toArray())
        if (value.toObject().value(QStringLiteral("type")).toString() == QLatin1String("TEXT"))
            texts << value.toObject().value(QStringLiteral("text")).toString();
    QCOMPARE(texts, labels);
}

// Tract B of a Nova Scotia grant at St. Margaret's Bay (Nova Scotia Archives,
// Mi'kmaq holdings, Halifax County), "containing three hundred acres", its
// courses in chains and links: pasted into an empty table in feet, it brings
// its unit; drawn, its labels give chains, and its DXF is in feet.
void ApplyTest::chainedDeedPasted() {
    QVERIFY(start());
    WindowHarness& h = *harness_;
    MainWindow& w = h.w();
    QGuiApplication::clipboard()->setText(QStringLiteral(
        "Beginning on the Eastern side of said River at the North Western Angle of Ingrams "
        "Grant;\nthence North 80 degrees East 52 chains 50 links;\nthence North 10 degrees "
        "West 40 chains;\nthence South 80 degrees West 75 chains;\nthence South 10 degrees East "
        "38 chains;\nthence North 84 degrees East 25 chains to the River;\nContaining 300 "
        "acres."));
    h.table()->setCurrentCell(1, Column::NorthSouth);
    h.table()->setFocus();
    QTest::keyClick(h.table(), Qt::Key_V, Qt::ControlModifier);
    QVERIFY2(h.messages.isEmpty(), qPrintable(h.messages.join(QLatin1Char('\n'))));
    QCOMPARE(int(h.model().form().unit), int(traverse::LengthUnit::Chain));
    QCOMPARE(w.unitBox()->currentData().toInt(), int(traverse::LengthUnit::Chain));
    // The heading names the unit, in short where the column is narrow.
    QVERIFY(h.model().headerData(5, Qt::Horizontal).toString().endsWith(QStringLiteral("(ch)")));
    QCOMPARE(h.model().headerData(5, Qt::Horizontal, Qt::ToolTipRole).toString(),
             QStringLiteral("Distance (ch)"));
    QCOMPARE(h.lineText(1).join(QLatin1Char('|')), QStringLiteral("N|80|||E|52 ch 50 lk"));
    QCOMPARE(h.lineText(2).join(QLatin1Char('|')), QStringLiteral("N|10|||W|40"));
    QVERIFY(h.apply());
    QCOMPARE(w.areaLabel()->text(), QStringLiteral("297.22 acres"));
    QCOMPARE(w.closureLabel()->text(), QStringLiteral("2.45 ch  S 74\u00b000'23\" W   1:93"));

    const HostPage page(standin_->dump());
    const QList<QJsonObject> drawn = page.withMaster(texts::shapeName());
    QCOMPARE(drawn.size(), 6);
    const QStringList lengths{"52.50 ch", "40.00 ch", "75.00 ch", "38.00 ch", "25.00 ch"};
    for (int i = 0; i < 5; ++i)
        QVERIFY2(drawn[i]["text"].toString().endsWith(QLatin1Char(' ') + lengths[i]),
                 qPrintable(drawn[i]["text"].toString()));
    QCOMPARE(drawn[5]["text"].toString(), QStringLiteral("closure 2.45 ch"));

    QTemporaryDir folder;
    const QString dxf = folder.filePath(QStringLiteral("page.dxf"));
    QCOMPARE(runProgram(Standin::program(), {QStringLiteral("--export-dxf"), dxf}).exitCode, 0);
    const Run read =
        runProgram(QStringLiteral("/usr/bin/python3"), {QFINDTESTDATA("dxf_read.py"), dxf});
    QVERIFY2(read.exitCode == 0, read.err.constData());
    const QJsonObject file = QJsonDocument::fromJson(read.out).object();
    QCOMPARE(file.value(QStringLiteral("insunits")).toInt(), 2); // feet
    QStringList lineFeet;
    for (const QJsonValue& value : file.value(QStringLiteral("entities")).toArray()) {
        const QJsonObject entity = value.toObject();
        if (entity.value(QStringLiteral("type")).toString() != QLatin1String("LINE"))
            continue;
        const QJsonArray p = entity.value(QStringLiteral("points")).toArray();
        const QJsonArray a = p[0].toArray();
        const QJsonArray b = p[1].toArray();
        lineFeet << QString::number(
            std::hypot(a[0].toDouble() - b[0].toDouble(), a[1].toDouble() - b[1].toDouble()), 'f',
            2);
    }
    // 52.5, 40, 75, 38 and 25 chains of 66 feet, and the closing line.
    QCOMPARE(lineFeet.mid(0, 5),
             (QStringList{"3465.00", "2640.00", "4950.00", "2508.00", "1650.00"}));
}

void ApplyTest::inTheDeedsUnit_data() {
    QTest::addColumn<int>("unit"); // the window's choice
    QTest::addColumn<int>("directions");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("label"); // every segment's length
    QTest::addColumn<QString>("first"); // the first segment's whole label
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("unitArea");
    using traverse::LengthUnit;
    using Kind = traverse::Bearing::Kind;
    // Ten chains square is ten acres; the same square in feet is drawn alike.
    QTest::newRow("chains") << int(LengthUnit::Chain) << int(Kind::Quadrant)
                            << Rows{{"N", "0", "", "", "E", "10"},
                                    {"N", "90", "", "", "E", "10"},
                                    {"S", "0", "", "", "E", "10"},
                                    {"S", "90", "", "", "W", "10"}}
                            << "10.00 ch"
                            << "N 0\u00b000'00\" E 10.00 ch"
                            << "10.0 acres"
                            << "435,600 sq ft";
    // 201.168 m is ten chains: a hectare's read-out, azimuths from north.
    QTest::newRow("metres, azimuths") << int(LengthUnit::Metre) << int(Kind::Azimuth)
                                      << Rows{{"", "0", "", "", "", "201.168"},
                                              {"", "90", "", "", "", "201.168"},
                                              {"", "180", "", "", "", "201.168"},
                                              {"", "270", "", "", "", "201.168"}}
                                      << "201.17 m"
                                      << "Az 0\u00b000'00\" 201.17 m"
                                      << "4.05 ha"
                                      << "40,469 m²";
}

// A traverse in another unit is drawn as the same traverse in feet: the host
// is given page inches, and only the labels give the deed's unit.
void ApplyTest::inTheDeedsUnit() {
    QFETCH(int, unit);
    QFETCH(int, directions);
    QFETCH(Rows, rows);
    QFETCH(QString, label);
    QFETCH(QString, first);
    QFETCH(QString, area);
    QFETCH(QString, unitArea);
    QVERIFY(start());
    WindowHarness& h = *harness_;
    MainWindow& w = h.w();
    w.unitBox()->setCurrentIndex(w.unitBox()->findData(unit));
    w.directionsBox()->setCurrentIndex(w.directionsBox()->findData(directions));
    QCOMPARE(int(h.model().form().unit), unit);
    h.enterLines(rows);
    QVERIFY(h.apply());
    QVERIFY2(h.messages.isEmpty(), qPrintable(h.messages.join(QLatin1Char('\n'))));
    QCOMPARE(w.areaLabel()->text(), area);
    QCOMPARE(w.unitAreaLabel()->text(), unitArea);
    QCOMPARE(w.closureLabel()->text(), texts::caption(texts::Caption::Closes));
    QVERIFY(w.areaLabel()->toolTip().contains(QStringLiteral("10.0 acres")));
    const HostPage page(standin_->dump());
    const QList<QJsonObject> drawn = page.withMaster(texts::shapeName());
    QCOMPARE(drawn.size(), 4);
    for (const QJsonObject& s : drawn)
        QVERIFY2(s["text"].toString().endsWith(QLatin1Char(' ') + label),
                 qPrintable(s["text"].toString()));
    QCOMPARE(drawn.first()["text"].toString(), first);

    // The same square typed in feet, in a host of its own.
    cleanup();
    QVERIFY(start());
    harness_->enterLines({{"N", "0", "", "", "E", "660"},
                          {"N", "90", "", "", "E", "660"},
                          {"S", "0", "", "", "E", "660"},
                          {"S", "90", "", "", "W", "660"}});
    QVERIFY(harness_->apply());
    const QList<QJsonObject> inFeet = HostPage(standin_->dump()).withMaster(texts::shapeName());
    QCOMPARE(inFeet.size(), 4);
    for (int i = 0; i < 4; ++i) {
        QVERIFY(inFeet[i]["text"].toString().endsWith(QStringLiteral(" 660.00'")));
        for (const char* cell : {"BeginX", "BeginY", "EndX", "EndY"})
            QVERIFY2(std::fabs(HostPage::value(inFeet[i], cell) - HostPage::value(drawn[i], cell)) <
                         1e-9,
                     cell);
    }
}

void ApplyTest::square_data() {
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("clockwise");
    QTest::newRow("clockwise, ticked") << true << true;
    QTest::newRow("clockwise, not ticked") << false << true;
    QTest::newRow("counterclockwise, ticked") << true << false;
}

void ApplyTest::square() {
    QFETCH(bool, ticked);
    QFETCH(bool, clockwise);
    QVERIFY(start());
    Standin& standin = *standin_;
    WindowHarness& h = *harness_;
    MainWindow& w = h.w();
    h.enterLines(clockwise ? squareClockwise : squareCounterclockwise);
    w.closeBox()->setChecked(ticked);

    QVERIFY(h.apply());
    QVERIFY(h.messages.isEmpty());
    QCOMPARE(w.areaLabel()->text(), QStringLiteral("0.23") + texts::caption(texts::Caption::Acres));

    const HostPage page(standin.dump());
    const QList<QJsonObject> segments = page.withMaster(texts::shapeName());
    // The last corner is the start: no closing segment of zero length, ticked or not.
    QCOMPARE(segments.size(), 4);
    const double c[4][4] = {
        {0, 0, 0, 1200}, {0, 1200, 1200, 1200}, {1200, 1200, 1200, 0}, {1200, 0, 0, 0}};
    const double cc[4][4] = {
        {0, 0, -1200, 0}, {-1200, 0, -1200, -1200}, {-1200, -1200, 0, -1200}, {0, -1200, 0, 0}};
    const QStringList ends = {"BeginX", "BeginY", "EndX", "EndY"};
    for (int i = 0; i < 4; ++i) {
        for (int e = 0; e < 4; ++e) {
            const double expected = clockwise ? c[i][e] : cc[i][e];
            QCOMPARE(HostPage::formula(segments[i], ends[e]), QString::number(expected, 'g', 15));
            QCOMPARE(HostPage::value(segments[i], ends[e]), expected);
        }
        // Flipped only when the outline runs counterclockwise.
        QCOMPARE(HostPage::formula(segments[i], "FlipY") == QStringLiteral("True"), !clockwise);
    }

    // One group: the polygon first, then the segments in order.
    QCOMPARE(page.groups().size(), 1);
    const QString groupName = page.groups().first();
    const QList<QJsonObject> members = page.members(groupName);
    QCOMPARE(members.size(), 4 + 2 - 1); // N + 2 with N = 3
    QVERIFY(members[0]["master"].isNull());
    QCOMPARE(members[0]["style1"].toString(), QStringLiteral("None"));
    QCOMPARE(members[0]["style2"].toString(), QStringLiteral("None"));
    const QJsonObject group = page.shape(groupName);
    const QJsonArray order = group["members"].toArray();
    QCOMPARE(order.size(), 5);
    QCOMPARE(order.first().toString(), members[0]["name"].toString());
    for (int i = 0; i < 4; ++i)
        QCOMPARE(order[i + 1].toString(), segments[i]["name"].toString());

    // The polygon's rows: its corners shifted by the minima, then the closing row.
    const QJsonArray rows = members[0]["geometry"].toArray();
    QCOMPARE(rows.size(), 1 + 4 + 1);
    const double px[4][2] = {{0, 0}, {0, 1200}, {1200, 1200}, {1200, 0}};
    const double pcc[4][2] = {{1200, 1200}, {0, 1200}, {0, 0}, {1200, 0}};
    for (int i = 0; i < 4; ++i) {
        const QJsonObject row = rows[i + 1].toObject();
        QCOMPARE(row["x"].toDouble(), clockwise ? px[i][0] : pcc[i][0]);
        QCOMPARE(row["y"].toDouble(), clockwise ? px[i][1] : pcc[i][1]);
        if (i > 0)
            QCOMPARE(row["type"].toInt(), 139);
    }

    // Locked, and centred on the page by the shift from values read just before it.
    QCOMPARE(HostPage::formula(group, "LockWidth"), QStringLiteral("1"));
    QCOMPARE(HostPage::formula(group, "LockHeight"), QStringLiteral("1"));
    // The group's box is the square's, so the shift puts its pin on the page's centre.
    const QJsonObject sheet = page.dump["page"].toObject();
    QCOMPARE(HostPage::value(group, "Width"), 1200.0);
    QCOMPARE(HostPage::value(group, "PinX"), HostPage::value(sheet, "PageWidth") / 2);
    QCOMPARE(HostPage::value(group, "PinY"), HostPage::value(sheet, "PageHeight") / 2);
    QVERIFY(HostPage::formula(group, "Angle").isEmpty() ||
            !HostPage::formula(group, "Angle").contains('!'));

    // The table afterwards: entries kept, cursor home, focus to the host.
    QCOMPARE(h.model().lineCount(), 5);
    QCOMPARE(h.model().text(4, Column::NorthSouth),
             clockwise ? QStringLiteral("S") : QStringLiteral("N"));
    QCOMPARE(h.table()->currentLine(), 1);
    QCOMPARE(h.table()->currentColumn(), Column::NorthSouth);
    QCOMPARE(h.platform->focusCount, 1);
    QCOMPARE(h.platform->focused, platform::widenHandle(w.session().hostWindowHandle()));
    QVERIFY(page.screenUpdating());
    QCOMPARE(page.calls("SetScreenUpdating"), 2);
}

void ApplyTest::threeLines_data() {
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<int>("segments");
    QTest::newRow("ticked") << true << 4;
    QTest::newRow("not ticked") << false << 3;
}

void ApplyTest::threeLines() {
    QFETCH(bool, ticked);
    QFETCH(int, segments);
    QVERIFY(start());
    Standin& standin = *standin_;
    WindowHarness& h = *harness_;
    h.enterLines(threeRows);
    h.w().closeBox()->setChecked(ticked);
    QVERIFY(h.apply());

    const HostPage page(standin.dump());
    const QList<QJsonObject> shapes = page.withMaster(texts::shapeName());
    QCOMPARE(shapes.size(), segments);
    if (ticked) {
        // The closing segment runs from the last corner back to the start.
        QCOMPARE(HostPage::value(shapes.last(), "EndX"), 0.0);
        QCOMPARE(HostPage::value(shapes.last(), "EndY"), 0.0);
    }
    // Walked left to right and back down: clockwise, so nothing is flipped.
    for (const QJsonObject& s : shapes)
        QVERIFY(HostPage::formula(s, "FlipY") != QStringLiteral("True"));
    QCOMPARE(page.members(page.groups().value(0)).size(), segments + 1);
    // The table was cut at its blank row 4 and grown back to six rows.
    QCOMPARE(h.model().lineCount(), 5);
    QCOMPARE(h.model().text(5, Column::Line), QStringLiteral(" 5"));
    QCOMPARE(h.lineText(4), QStringList(6));
}

void ApplyTest::closure_data() {
    QTest::addColumn<QString>("fourth"); // the last call's distance
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<int>("segments");
    QTest::addColumn<bool>("closingLine");
    QTest::addColumn<QString>("closure"); // %1: the locale's 0.50
    QTest::newRow("mistyped by half a foot")
        << "99.5" << true << 5 << true << QStringLiteral("%1 ft  N 90\u00b000'00\" W   1:799");
    QTest::newRow("mistyped, left open")
        << "99.5" << false << 4 << false << QStringLiteral("%1 ft  N 90\u00b000'00\" W   1:799");
    QTest::newRow("closes") << "100" << true << 4 << false << QStringLiteral("closes");
    // Short of the start by 0.004 ft: it closes as read, and the segment home
    // is still drawn.
    QTest::newRow("closes within the read-out's rounding")
        << "99.996" << true << 5 << true << QStringLiteral("closes");
    // Short by 0.0003 ft: a corner of the polygon all but on the start.
    QTest::newRow("closes all but exactly")
        << "99.9997" << true << 5 << true << QStringLiteral("closes");
}

// The closure of what was typed, under the area; the closing segment drawn in
// the host's closing-line style; an edit after the Apply shows the figures of
// the table as it is then.
void ApplyTest::closure() {
    QFETCH(QString, fourth);
    QFETCH(bool, ticked);
    QFETCH(int, segments);
    QFETCH(bool, closingLine);
    QFETCH(QString, closure);
    QVERIFY(start());
    WindowHarness& h = *harness_;
    MainWindow& w = h.w();
    Rows rows = squareClockwise;
    rows[3][5] = fourth;
    h.enterLines(rows);
    w.closeBox()->setChecked(ticked);
    QVERIFY(h.apply());
    QVERIFY(h.messages.isEmpty());

    const QLocale locale;
    QLocale grouped = locale;
    grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    const QString expected = closure.contains(QLatin1String("%1"))
                                 ? closure.arg(locale.toString(0.5, 'f', 2))
                                 : texts::caption(texts::Caption::Closes);
    QCOMPARE(w.closureLabel()->text(), expected);
    QCOMPARE(w.unitAreaLabel()->text(), grouped.toString(10000) + QStringLiteral(" sq ft"));
    QCOMPARE(w.areaLabel()->text(), locale.toString(0.23) + texts::caption(texts::Caption::Acres));
    // A screen reader reads a field named after its caption, its value the read-out.
    QAccessibleInterface* readOut = QAccessible::queryAccessibleInterface(w.closureLabel());
    QVERIFY(readOut);
    QCOMPARE(readOut->text(QAccessible::Name), QStringLiteral("Closure"));
    QCOMPARE(readOut->text(QAccessible::Value), expected);
    // The square feet the same way.
    QAccessibleInterface* squareFeet = QAccessible::queryAccessibleInterface(w.unitAreaLabel());
    QVERIFY(squareFeet);
    QCOMPARE(squareFeet->text(QAccessible::Name), QStringLiteral("Area in square feet"));
    QCOMPARE(squareFeet->text(QAccessible::Value), w.unitAreaLabel()->text());

    const HostPage page(standin_->dump());
    const QList<QJsonObject> shapes = page.withMaster(texts::shapeName());
    QCOMPARE(shapes.size(), segments);
    for (int i = 0; i < shapes.size(); ++i) {
        const bool closing = closingLine && i == shapes.size() - 1;
        QCOMPARE(shapes[i]["style1"].toString(),
                 closing ? QStringLiteral("Closing line") : QStringLiteral("Normal"));
    }
    if (closingLine) {
        // Everything else of the closing segment as before: from the last corner home.
        QVERIFY(qAbs(HostPage::value(shapes.last(), "BeginX") - (100 - fourth.toDouble()) * 12) <
                1e-9);
        QCOMPARE(HostPage::value(shapes.last(), "EndX"), 0.0);
        QCOMPARE(HostPage::value(shapes.last(), "EndY"), 0.0);
        // It tells its length, unless that reads as nothing at all.
        const QString label = shapes.last()["text"].toString();
        QCOMPARE(label.isEmpty(), closure == QLatin1String("closes"));
    }

    // In a CAD program: a LINE per segment, no label that reads as no length,
    // and the parcel's polyline without a corner twice.
    QTemporaryDir folder;
    const QString dxf = folder.filePath(QStringLiteral("page.dxf"));
    QCOMPARE(runProgram(Standin::program(), {QStringLiteral("--export-dxf"), dxf}).exitCode, 0);
    const Run read =
        runProgram(QStringLiteral("/usr/bin/python3"), {QFINDTESTDATA("dxf_read.py"), dxf});
    QVERIFY2(read.exitCode == 0, read.err.constData());
    int lines = 0;
    for (const QJsonValue& value :
         QJsonDocument::fromJson(read.out).object().value(QStringLiteral("entities")).toArray()) {
        const QJsonObject entity = value.toObject();
        const QString type = entity.value(QStringLiteral("type")).toString();
        lines += type == QLatin1String("LINE");
        if (type == QLatin1String("TEXT"))
            QVERIFY2(
                !entity.value(QStringLiteral("text")).toString().endsWith(QLatin1String(" 0.00'")),
                qPrintable(entity.value(QStringLiteral("text")).toString()));
        if (type != QLatin1String("LWPOLYLINE"))
            continue;
        const QJsonArray points = entity.value(QStringLiteral("points")).toArray();
        const bool closed = entity.value(QStringLiteral("closed")).toBool();
        for (qsizetype i = 0; i + (closed ? 0 : 1) < points.size(); ++i) {
            const QJsonArray a = points[i].toArray();
            const QJsonArray b = points[(i + 1) % points.size()].toArray();
            const double apart =
                std::hypot(a[0].toDouble() - b[0].toDouble(), a[1].toDouble() - b[1].toDouble());
            QVERIFY2(apart >= 0.0005, qPrintable(QString::number(apart)));
        }
    }
    QCOMPARE(lines, segments);

    // An edit after the Apply: two feet short now, the area as it was.
    QVERIFY(h.enter(4, Column::Distance, QStringLiteral("98")));
    QCOMPARE(
        w.closureLabel()->text(),
        QStringLiteral("%1 ft  N 90\u00b000'00\" W   1:199").arg(locale.toString(2.0, 'f', 2)));
    QCOMPARE(w.unitAreaLabel()->text(), grouped.toString(10000) + QStringLiteral(" sq ft"));
    QCOMPARE(w.areaLabel()->text(), locale.toString(0.23) + texts::caption(texts::Caption::Acres));
}

void ApplyTest::startShape_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("plain shape") << QStringLiteral("plain");
    QTest::newRow("Bornelle") << QStringLiteral("bornelle");
}

void ApplyTest::startShape() {
    QFETCH(QString, kind);
    QVERIFY(start({QStringLiteral("--select"), kind}));
    Standin& standin = *standin_;
    WindowHarness& h = *harness_;
    const QString startName =
        HostPage(standin.dump()).dump["selection"].toArray().first().toString();
    QVERIFY(!startName.isEmpty());
    h.enterLines(squareClockwise);
    QVERIFY(h.apply());

    const HostPage page(standin.dump());
    const QString groupName = page.groups().value(0);
    const QJsonObject group = page.shape(groupName);
    const QJsonObject start = page.shape(startName);
    const QList<QJsonObject> segments = page.withMaster(texts::shapeName());
    QCOMPARE(segments.size(), 4);
    if (kind == QLatin1String("plain")) {
        QCOMPARE(HostPage::formula(group, "Angle"), startName + "!Angle");
        QCOMPARE(HostPage::formula(start, "Angle"), groupName + "!Angle");
        QCOMPARE(HostPage::formula(start, "LockRotate"), QStringLiteral("1"));
        QVERIFY(start["parent"].isNull());
    } else {
        // Taken over as segment 0 and moved into the outline; no link written.
        QCOMPARE(start["parent"].toString(), groupName);
        QCOMPARE(HostPage::formula(start, "EndY"), QStringLiteral("1200"));
        QVERIFY(!HostPage::formula(group, "Angle").contains('!'));
        QVERIFY(!HostPage::formula(start, "Angle").contains('!'));
        QCOMPARE(page.calls("Drop"), 3);
    }
}

void ApplyTest::refusalWhileDrawing() {
    QVERIFY(start());
    Standin& standin = *standin_;
    WindowHarness& h = *harness_;
    MainWindow& w = h.w();
    h.enterLines(squareClockwise);
    standin.failCall(QStringLiteral("Drop"), 2);

    w.okButton()->click();
    QCOMPARE(h.outcome(), Commands::Outcome::Failed);
    // One message, with the host's reason; OK keeps the window and the table.
    QCOMPARE(h.messages.size(), 1);
    QVERIFY(h.shown(Msg::DrawingFailed));
    QVERIFY(h.messages[0].size() > texts::message(Msg::DrawingFailed).size() - 2);
    QVERIFY(!h.endedWith.has_value());
    QCOMPARE(h.model().text(4, Column::Distance), QStringLiteral("100"));

    const HostPage page(standin.dump());
    QVERIFY(page.screenUpdating());
    // What was made stays, ungrouped: the polygon and the first segment.
    QCOMPARE(page.withMaster(texts::shapeName()).size(), 1);
    QVERIFY(page.groups().isEmpty());
    QVERIFY(!h.platform->busy);

    // The next Apply works.
    h.messages.clear();
    QVERIFY(h.apply());
    QVERIFY(h.messages.isEmpty());
    QCOMPARE(HostPage(standin.dump()).groups().size(), 1);
}

void ApplyTest::nothingActsAfterARefusal() {
    // Cell writes are sent ahead without waiting; once one is refused, none of
    // the calls sent after it may act.
    QVERIFY(start());
    Standin& standin = *standin_;
    WindowHarness& h = *harness_;
    h.enterLines(squareClockwise);
    standin.failCall(QStringLiteral("SetFormula"), 2); // segment 0's BeginY
    QVERIFY(h.apply());
    QCOMPARE(h.outcome(), Commands::Outcome::Failed);

    const HostPage page(standin.dump());
    const QList<QJsonObject> segments = page.withMaster(texts::shapeName());
    QCOMPARE(segments.size(), 1);
    QCOMPARE(HostPage::formula(segments[0], "BeginX"), QStringLiteral("0"));
    QVERIFY(HostPage::formula(segments[0], "EndY") != QStringLiteral("1200"));
    QCOMPARE(page.calls("Drop"), 1);
    QVERIFY(page.screenUpdating());

    // The host goes on as before once the refusal has been reported.
    h.messages.clear();
    QVERIFY(h.apply());
    QVERIFY(h.messages.isEmpty());
    QCOMPARE(HostPage(standin.dump()).groups().size(), 1);
}

void ApplyTest::noDrawing_data() {
    QTest::addColumn<QStringList>("options");
    // The calls of the drawing check the Apply made: windows counted, active
    // window asked for, its type asked for, its page asked for.
    QTest::addColumn<QList<int>>("checkCalls");
    QTest::newRow("no active window") << QStringList{"--no-drawing"} << QList<int>{1, 1, 0, 0};
    QTest::newRow("stencil window active")
        << QStringList{"--stencil-window"} << QList<int>{1, 1, 1, 0};
}

void ApplyTest::noDrawing() {
    QFETCH(QStringList, options);
    QFETCH(QList<int>, checkCalls);
    QVERIFY(start(options));
    Standin& standin = *standin_;
    WindowHarness& h = *harness_;
    h.messages.clear();
    h.enterLines(squareClockwise);
    const QStringList check = {"WindowsCount", "ActiveWindow", "WindowType", "PageOfWindow"};
    const HostPage before(standin.dump());

    h.w().okButton()->click();
    QCOMPARE(h.messages, QStringList{texts::message(Msg::NoDrawing)});
    QVERIFY(!h.endedWith.has_value());
    QCOMPARE(h.outcome(), Commands::Outcome::NoDrawing);
    const HostPage after(standin.dump());
    QCOMPARE(after.calls("SetScreenUpdating"), 0);
    // The check asks only what the answers before allow: nothing is asked of a
    // window that is not there, nor the page of one that is no drawing.
    QList<int> made;
    for (const QString& operation : check)
        made << after.calls(operation) - before.calls(operation);
    QCOMPARE(made, checkCalls);
    QCOMPARE(h.model().text(1, Column::Distance), QStringLiteral("100"));
    QVERIFY(!h.platform->busy);
}

void ApplyTest::emptyTable() {
    QVERIFY(start());
    Standin& standin = *standin_;
    WindowHarness& h = *harness_;
    h.table()->setCurrentCell(3, Column::Seconds);

    QVERIFY(h.apply());
    QVERIFY(h.messages.isEmpty());
    const HostPage page(standin.dump());
    QCOMPARE(page.calls("DrawRectangle"), 0);
    QCOMPARE(page.calls("Drop"), 0);
    QVERIFY(page.screenUpdating());
    QCOMPARE(h.model().lineCount(), 5);
    QCOMPARE(h.table()->cornerText(), texts::heading(0));
    QCOMPARE(h.model().text(5, Column::Line), QStringLiteral(" 5"));
    QCOMPARE(h.table()->currentLine(), 1);
    QCOMPARE(h.table()->currentColumn(), Column::NorthSouth);
    QCOMPARE(h.platform->focusCount, 1);

    // OK on an empty table ends the program without a word.
    h.w().okButton()->click();
    QCOMPARE(h.endedWith, std::optional<int>(0));
    QVERIFY(h.messages.isEmpty());
}

void ApplyTest::applyTwice() {
    QVERIFY(start());
    Standin& standin = *standin_;
    WindowHarness& h = *harness_;
    h.enterLines(squareCounterclockwise);
    h.w().applyButton()->click();
    const QJsonObject first =
        HostPage(standin.dump()).shape(HostPage(standin.dump()).groups().value(0));
    h.w().applyButton()->click();

    const HostPage page(standin.dump());
    QCOMPARE(page.groups().size(), 2);
    QCOMPARE(page.withMaster(texts::shapeName()).size(), 8);
    // The second outline is placed as the first was: the walk starts afresh.
    const QJsonObject second = page.shape(page.groups().value(1));
    QCOMPARE(HostPage::value(second, "PinX"), HostPage::value(first, "PinX"));
    QCOMPARE(HostPage::value(second, "PinY"), HostPage::value(first, "PinY"));
    QVERIFY(!h.endedWith.has_value());
}

void ApplyTest::accessKeyAppliesAtOnce() {
    QVERIFY(start());
    Standin& standin = *standin_;
    WindowHarness& h = *harness_;
    MainWindow& w = h.w();
    h.enterLines(squareClockwise);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(w.table(), Qt::Key_A, Qt::AltModifier);
    // Drawn by the time the key has been handled: no animated press first.
    QCOMPARE(h.outcome(), Commands::Outcome::Drawn);
    QCOMPARE(HostPage(standin.dump()).groups().size(), 1);
    QVERIFY(!w.applyButton()->isDown());
    // Typing goes on where it was.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.table()));

    // From the edit bar, the key carries the entry as a click does: a refused
    // one stops the Apply and the user is back at it.
    h.table()->setCurrentCell(5, Column::Degrees);
    w.editBar()->setFocus();
    w.editBar()->setText(QStringLiteral("95"));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.editBar()));
    QTest::keyClick(w.editBar(), Qt::Key_A, Qt::AltModifier);
    QCOMPARE(h.messages, QStringList{texts::message(Msg::DegreesRange)});
    QCOMPARE(HostPage(standin.dump()).groups().size(), 1);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.editBar()));
    QCOMPARE(w.editBar()->selectedText(), QStringLiteral("95"));
}

void ApplyTest::okKeepsTableAfterRequiredEntry() {
    QVERIFY(start());
    Standin& standin = *standin_;
    WindowHarness& h = *harness_;
    h.enterLines({{"N", "12", "30", "15", "E", "100"}, {"N", "12", "30", "15", "E", ""}});

    h.w().okButton()->click();
    QCOMPARE(h.messages, QStringList{texts::message(Msg::RequiredEntry)});
    QVERIFY(!h.endedWith.has_value());
    QCOMPARE(h.table()->currentLine(), 2);
    QCOMPARE(h.table()->currentColumn(), Column::Distance);
    const HostPage page(standin.dump());
    QCOMPARE(page.calls("DrawRectangle"), 0);
    QVERIFY(page.screenUpdating());
    QCOMPARE(h.platform->focusCount, 0);
}

void ApplyTest::okEndsAfterDrawing() {
    QVERIFY(start());
    Standin& standin = *standin_;
    WindowHarness& h = *harness_;
    h.enterLines(threeRows);
    h.w().okButton()->click();
    QCOMPARE(h.endedWith, std::optional<int>(0));
    QCOMPARE(HostPage(standin.dump()).groups().size(), 1);
}

void ApplyTest::help() {
    QVERIFY(start());
    WindowHarness& h = *harness_;
    QList<RecordingLauncher::Call> calls;
    int made = 0;
    h.w().commands().setHelpFactory([&] {
        ++made;
        return std::make_unique<RecordingLauncher>(&calls, false);
    });
    h.w().helpButton()->click();
    h.w().helpButton()->click();
    QCOMPARE(made, 1);
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls[0].file, QStringLiteral("Quenmark.chm"));
    QCOMPARE(calls[0].topic, 1000);
    QCOMPARE(calls[0].owner, static_cast<QWidget*>(&h.w()));
    QVERIFY(h.messages.isEmpty());
    // The help shipped with the program is where the launcher looks for it.
    QVERIFY(!app::helpPagePath(calls[0].file).isEmpty());
    QVERIFY(app::helpPagePath(QStringLiteral("../Quenmark.chm")).isEmpty());
}

void ApplyTest::helpThatFails() {
    QVERIFY(start());
    WindowHarness& h = *harness_;
    h.w().commands().setHelpFactory(
        [] { return std::make_unique<RecordingLauncher>(nullptr, true); });
    h.w().helpButton()->click();
    QCOMPARE(h.messages.size(), 1);
    QVERIFY(h.messages[0].contains(QStringLiteral("the viewer is broken")));
    QVERIFY(!h.endedWith.has_value());

    h.messages.clear();
    h.w().commands().setHelpFactory([] { return std::unique_ptr<app::HelpLauncher>(); });
    h.w().helpButton()->click();
    QCOMPARE(h.messages.size(), 1);
    QVERIFY(!h.endedWith.has_value());
}

// A blank line with typed lines below it is dropped; every typed line is drawn.
void ApplyTest::blankLineAmongTypedOnes() {
    QVERIFY(start());
    Standin& standin = *standin_;
    WindowHarness& h = *harness_;
    h.enterLine(2, threeRows[0]);
    h.enterLine(3, threeRows[1]);
    h.enterLine(5, threeRows[2]);
    QVERIFY(h.apply());
    QCOMPARE(h.outcome(), Commands::Outcome::Drawn);
    QVERIFY(h.messages.isEmpty());

    const HostPage page(standin.dump());
    QCOMPARE(page.withMaster(texts::shapeName()).size(), 4); // three lines and the closing one
    QCOMPARE(h.model().lineCount(), 5);
    for (int line = 1; line <= 3; ++line)
        QCOMPARE(h.lineText(line), threeRows[line - 1]);
    QCOMPARE(h.lineText(4), QStringList(6));
    QCOMPARE(h.model().text(3, Column::Line), QStringLiteral(" 3"));
}

// A selected segment is taken over by the first outline; a second Apply drops
// its own first segment and leaves the first outline whole.
void ApplyTest::startShapeServesTheFirstOutlineOnly() {
    QVERIFY(start({QStringLiteral("--select"), QStringLiteral("bornelle")}));
    Standin& standin = *standin_;
    WindowHarness& h = *harness_;
    h.enterLines(squareClockwise);
    QVERIFY(h.apply());
    QVERIFY(h.apply());
    QVERIFY(h.messages.isEmpty());

    const HostPage page(standin.dump());
    QCOMPARE(page.groups().size(), 2);
    for (const QString& group : page.groups())
        QCOMPARE(page.members(group).size(), 5); // the polygon and four segments
    QCOMPARE(page.calls("Drop"), 3 + 4);
}

void ApplyTest::polygonLiesOnTheSegments_data() {
    QTest::addColumn<Rows>("lines");
    QTest::newRow("on both sides of the start") << Rows{{"N", "45", "", "", "W", "100"},
                                                        {"N", "45", "", "", "E", "100"},
                                                        {"S", "45", "", "", "E", "100"},
                                                        {"S", "45", "", "", "W", "100"}};
    QTest::newRow("north-east of the start") << squareClockwise;
    QTest::newRow("south-west of the start") << squareCounterclockwise;
    QTest::newRow("below and right of the start")
        << Rows{{"S", "30", "", "", "E", "200"}, {"N", "80", "", "", "E", "150"}};
}

// The polygon is what a fill shows: its corners are the segments' ends, on
// every side of the start.
void ApplyTest::polygonLiesOnTheSegments() {
    QFETCH(Rows, lines);
    QVERIFY(start());
    Standin& standin = *standin_;
    WindowHarness& h = *harness_;
    h.enterLines(lines);
    QVERIFY(h.apply());

    const HostPage page(standin.dump());
    const QList<QJsonObject> segments = page.withMaster(texts::shapeName());
    const QJsonObject polygon = page.members(page.groups().value(0)).value(0);
    QVERIFY(polygon["master"].isNull());
    const double left = HostPage::value(polygon, "PinX") - HostPage::value(polygon, "Width") / 2;
    const double bottom = HostPage::value(polygon, "PinY") - HostPage::value(polygon, "Height") / 2;
    const QJsonArray rows = polygon["geometry"].toArray();
    // The start row, a row per corner, and the row that closes the figure.
    QCOMPARE(rows.size(), segments.size() + 2);
    for (int i = 0; i < segments.size(); ++i) {
        const QJsonObject row = rows[i + 1].toObject();
        QCOMPARE(left + row["x"].toDouble(), HostPage::value(segments[i], "BeginX"));
        QCOMPARE(bottom + row["y"].toDouble(), HostPage::value(segments[i], "BeginY"));
    }
}

QTEST_MAIN(ApplyTest)
#include "tst_apply.moc"
