// Calls in and out of the table, driven through the window with key events as
// a user gives them: a pasted description, a call typed into one cell, copy,
// lines inserted and deleted, call lists saved and opened, the last list kept
// at the end. The drawing of a pasted description goes to a real host.
#include "support/HostPage.h"
#include "support/Keys.h"
#include "support/Run.h"
#include "support/Standin.h"
#include "support/WindowHarness.h"
#include "table/CallCommands.h"
#include "table/TraverseDocument.h"
#include "texts/Texts.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace app;
using namespace table;

using keys::focused;
using keys::key;
using keys::settle;
using keys::type;
using texts::Msg;
using traverse::Column;

namespace {

const QString deed = QStringLiteral(
    "LEGAL DESCRIPTION\n"
    "BEGINNING at an iron pin at the northwest corner of Lot 5;\n"
    "thence North 89 degrees 30 minutes East, a distance of 200.00 feet to an iron pin;\n"
    "thence S 0°30'00\" E 150.00' to a stake;\n"
    "thence S 89-30-00 W 200 feet;\n"
    "thence due North 150 feet to the point of beginning.\n"
    "Containing 0.69 acres, more or less.\n");
const QStringList deedLines = {"N|89|30||E|200", "S|0|30|0|E|150", "S|89|30|0|W|200",
                               "N|0|||E|150"};
// The same parcel as one paragraph copied out of a PDF: calls broken across
// lines, a record distance, a number in words and again in figures, and the
// area in square feet.
const QString paragraph = QString::fromUtf8(
    "BEGINNING at an iron pin at the northwest corner of Lot 5, Block 3; thence North\n"
    "89 degrees 30 minutes East, a distance of 200.00 feet (deed 200.10 feet) to an iron\n"
    "pin; thence South 0°30'00\" East one hundred fifty (150.00) feet to a stake; thence\n"
    "S 89-30-00 W 200 feet along the fence; thence due North 150 feet to the point of\n"
    "beginning, containing 30,000 square feet, more or less.\n");

QString fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class CallsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pastedDescriptionIsDrawn_data();
    void pastedDescriptionIsDrawn();
    void pastedTieIsDrawnApart();
    void statedAreaFollowsTheTable_data();
    void statedAreaFollowsTheTable();
    void pastedFormIsRemembered_data();
    void pastedFormIsRemembered();
    void pasteFromTheCurrentLine();
    void badPasteChangesNothing_data();
    void badPasteChangesNothing();
    void pasteNamesEveryRefusal();
    void quickEntry_data();
    void quickEntry();
    void copyPastesBack();
    void insertAndDeleteLines();
    void saveCancelStartOpen();
    void statedAreaKeptInTheList();
    void openAsksOverEntries();
    void openRefusesOtherFiles_data();
    void openRefusesOtherFiles();
    void openRefusesWhatIsNoList_data();
    void openRefusesWhatIsNoList();
    void listLongerThanTheTableChangesNothing();
    void longPasteIsRefused();
    void failedSaveSaysWhy();
    void lastListKeptOnEveryEnd();
    void lastListKeptWhileTyping();
    void lastListKeptWhenSignalled_data();
    void lastListKeptWhenSignalled();
    void contextMenu();
    void tieLines();
    void tieKeyActsOnItsLine_data();
    void tieKeyActsOnItsLine();
    void dialogsStartInAFolderThatExists();

private:
    void startWindow() {
        harness_ = std::make_unique<WindowHarness>();
        h().w().show();
        QVERIFY(QTest::qWaitForWindowActive(&h().w()));
        settle();
        calls().setChooseFile([this](bool) { return chosen_; });
        app::setQuestionHandler([this](const QString& text, const QString&) {
            questions_ << text;
            return answer_;
        });
    }
    WindowHarness& h() { return *harness_; }
    CallCommands& calls() { return h().w().editor().calls(); }
    QStringList lines() {
        QStringList out;
        for (int line = 1; line <= h().model().lineCount(); ++line)
            if (!h().model().isBlank(line, QLocale()))
                out << h().lineText(line).join(QLatin1Char('|'));
        return out;
    }
    void onTable(int line, Column column) {
        h().table()->setCurrentCell(line, column);
        h().table()->setFocus();
        QCOMPARE(focused(), static_cast<QWidget*>(h().table()));
    }
    void pasteOn(int line, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        onTable(line, Column::NorthSouth);
        key(Qt::Key_V, Qt::ControlModifier);
    }

    std::unique_ptr<WindowHarness> harness_;
    QTemporaryDir folder_;
    QString chosen_;
    QStringList questions_;
    bool answer_ = true;
};

void CallsTest::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(folder_.isValid());
}

void CallsTest::init() {
    QFile::remove(CallCommands::lastCallListPath());
    chosen_ = folder_.filePath(QStringLiteral("parcel.calls"));
    QFile::remove(chosen_);
    questions_.clear();
    answer_ = true;
    startWindow();
}

void CallsTest::cleanup() {
    harness_.reset();
    app::setQuestionHandler({});
    QGuiApplication::clipboard()->clear();
}

void CallsTest::pastedDescriptionIsDrawn_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("compared");
    // The parcel encloses 29,901.83 sq ft (0.68645 acres), by the coordinates
    // of its corners worked out apart from the program.
    QTest::newRow("a deed's lines")
        << deed << QStringLiteral("4 calls, stated area 0.69 acres")
        << QStringLiteral("deed 0.69 acres, computed 0.69, \u22120.51 %");
    QTest::newRow("one paragraph from a PDF")
        << paragraph
        << QStringLiteral("4 calls, 1 record call left out, stated area 30,000 square feet")
        << QStringLiteral("deed 30,000 square feet, computed 29,902, \u22120.33 %");
}

void CallsTest::pastedDescriptionIsDrawn() {
    QFETCH(QString, text);
    QFETCH(QString, status);
    QFETCH(QString, compared);
    harness_.reset();
    Standin standin;
    QVERIFY(standin.started());
    startWindow();
    QVERIFY(h().w().startUp());
    h().messages.clear();

    pasteOn(1, text);
    QCOMPARE(h().messages, QStringList());
    QCOMPARE(lines(), deedLines);
    // What was taken, and the deed's area beside the table's before anything
    // is drawn: the enclosed area in the deed's unit to the deed's decimals,
    // and the difference in percent.
    QCOMPARE(h().w().pasteStatus()->toolTip(), status);
    QVERIFY(status.startsWith(h().w().pasteStatus()->text().remove(QChar(0x2026))));
    QCOMPARE(h().w().deedAreaLabel()->text(), compared);
    // The cursor waits on the line after them; an empty line stays at the end.
    QCOMPARE(h().table()->currentLine(), 5);
    QCOMPARE(h().table()->currentColumn(), Column::NorthSouth);
    QVERIFY(h().model().isBlank(h().model().lineCount(), QLocale()));

    QTest::mouseClick(h().w().applyButton(), Qt::LeftButton);
    QTRY_COMPARE(h().outcome(), Commands::Outcome::Drawn);
    QCOMPARE(h().messages, QStringList());
    // Four calls and the closing line.
    QCOMPARE(HostPage(standin.dump()).withMaster(texts::shapeName()).size(), 5);
    // The drawn outline is the table's: the comparison stays as it was.
    QCOMPARE(h().w().deedAreaLabel()->text(), compared);

    // Emptied, the table has no deed's area any more.
    for (int i = 0; i < 4; ++i) {
        onTable(1, Column::NorthSouth);
        key(Qt::Key_Delete, Qt::ControlModifier);
    }
    QCOMPARE(lines(), QStringList());
    QCOMPARE(h().w().deedAreaLabel()->text(), QString());
    harness_.reset();
}

void CallsTest::statedAreaFollowsTheTable_data() {
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("compared");
    // A square of 100 ft: 10,000 sq ft, 0.22957 acres.
    QTest::newRow("a smaller parcel pasted over the drawn one")
        << QStringLiteral("BEGINNING at a stake; thence N 0°00'00\" E 100.00 feet; thence "
                          "N 90°00'00\" E 100.00 feet; thence S 0°00'00\" E 100.00 feet; thence "
                          "S 90°00'00\" W 100.00 feet to the point of beginning, containing "
                          "0.23 acres, more or less.")
        << QStringLiteral("deed 0.23 acres, computed 0.23, \u22120.19 %");
    QTest::newRow("the same parcel in square feet")
        << paragraph << QStringLiteral("deed 30,000 square feet, computed 29,902, \u22120.33 %");
}

// The deed's area is weighed against the table as it stands: a second paste
// before any Apply is compared with its own calls, never with the parcel
// drawn before it, and an edit of a call changes the comparison at once.
void CallsTest::statedAreaFollowsTheTable() {
    QFETCH(QString, second);
    QFETCH(QString, compared);
    harness_.reset();
    Standin standin;
    QVERIFY(standin.started());
    startWindow();
    QVERIFY(h().w().startUp());
    h().messages.clear();
    pasteOn(1, deed);
    QTest::mouseClick(h().w().applyButton(), Qt::LeftButton);
    QTRY_COMPARE(h().outcome(), Commands::Outcome::Drawn);

    pasteOn(1, second);
    QCOMPARE(h().messages, QStringList());
    QCOMPARE(h().w().deedAreaLabel()->text(), compared);
    // Its second line deleted, the outline encloses another area, and the
    // comparison follows it.
    onTable(2, Column::NorthSouth);
    key(Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(lines().size(), 3);
    QVERIFY(h().w().deedAreaLabel()->text().startsWith(compared.section(QLatin1Char(','), 0, 0)));
    QVERIFY(h().w().deedAreaLabel()->text() != compared);
    harness_.reset();
}

void CallsTest::pastedFormIsRemembered_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("directions");
    QTest::newRow("chains") << QStringLiteral("BEGINNING at a stake; thence N 0 E 10 chains; "
                                              "thence N 90 E 10 chains; thence S 0 E 10 chains "
                                              "to the point of beginning.")
                            << int(traverse::LengthUnit::Chain)
                            << int(traverse::Bearing::Kind::Quadrant);
    QTest::newRow("metres and azimuths")
        << QStringLiteral("BEGINNING at a stake; thence on an azimuth of 30\u00b000'00\" a "
                          "distance of 100.00 metres; thence on an azimuth of 120\u00b000'00\" a "
                          "distance of 50.00 metres to the point of beginning.")
        << int(traverse::LengthUnit::Metre) << int(traverse::Bearing::Kind::Azimuth);
    // As a Hawaiian executive order words it: the text says its azimuths are
    // measured from south.
    QTest::newRow("azimuths from south")
        << QStringLiteral(
               "Beginning at a spike, and running by azimuths measured clockwise from "
               "true South:\n1. 287\u00b000' 91.00 feet to a pipe;\n2. 57\u00b000' 76.85 "
               "feet to a pipe;\n3. 120\u00b000' 45.00 feet to the point of beginning.")
        << int(traverse::LengthUnit::Foot) << int(traverse::Bearing::Kind::SouthAzimuth);
}

// A unit and form of directions that a paste sets are the user's, as if
// chosen in their boxes: the next start has them.
void CallsTest::pastedFormIsRemembered() {
    QFETCH(QString, text);
    QFETCH(int, unit);
    QFETCH(int, directions);
    QSettings().remove(QStringLiteral("traverse"));
    harness_.reset();
    startWindow();
    pasteOn(1, text);
    QCOMPARE(h().messages, QStringList());
    QCOMPARE(int(h().model().form().unit), unit);
    QCOMPARE(int(h().model().form().directions), directions);
    harness_.reset();
    startWindow();
    QCOMPARE(int(h().model().form().unit), unit);
    QCOMPARE(int(h().model().form().directions), directions);
    QCOMPARE(h().w().unitBox()->currentData().toInt(), unit);
    QCOMPARE(h().w().directionsBox()->currentData().toInt(), directions);
    QSettings().remove(QStringLiteral("traverse"));
}

// A paragraph that commences at a monument: the tie is read as one, drawn in
// the host in its own style in the parcel's group, from the monument to the
// point of beginning, and the read-outs are the parcel's alone.
void CallsTest::pastedTieIsDrawnApart() {
    harness_.reset();
    Standin standin;
    QVERIFY(standin.started());
    startWindow();
    QVERIFY(h().w().startUp());
    h().messages.clear();

    pasteOn(1, QString::fromUtf8(
                   "Commencing at the southwest corner of Section 12; thence N 0°15' E, along the "
                   "west line of said Section 12, 1,148.90 feet to an iron pin, the point of "
                   "beginning; thence N 89°45' E 200.00 feet; thence S 0°15' E 200.00 feet;\n"
                   "thence S 89°45' W 200.00 feet; thence N 0°15' W 200.00 feet to the point of "
                   "beginning, containing 0.918 acres, more or less."));
    QCOMPARE(h().messages, QStringList());
    QCOMPARE(h().w().pasteStatus()->toolTip(),
             QStringLiteral("4 calls, 1 tie call, stated area 0.918 acres"));
    QCOMPARE(lines().size(), 5);
    QVERIFY(h().model().isTie(1));
    QVERIFY(!h().model().isTie(2));
    // Before any Apply, the read-outs are the parcel's: it closes on itself.
    QCOMPARE(h().w().closureLabel()->text(), texts::caption(texts::Caption::Closes));
    QCOMPARE(h().w().unitAreaLabel()->text(), QStringLiteral("40,000 sq ft"));

    QTest::mouseClick(h().w().applyButton(), Qt::LeftButton);
    QTRY_COMPARE(h().outcome(), Commands::Outcome::Drawn);
    QCOMPARE(h().messages, QStringList());
    QCOMPARE(h().w().closureLabel()->text(), texts::caption(texts::Caption::Closes));
    QCOMPARE(h().w().unitAreaLabel()->text(), QStringLiteral("40,000 sq ft"));
    QVERIFY2(h().w().deedAreaLabel()->text().startsWith(QStringLiteral("deed 0.918 acres, ")),
             qPrintable(h().w().deedAreaLabel()->text()));

    // Four calls of the boundary, which close without a closing line, and the tie.
    const HostPage page(standin.dump());
    const QList<QJsonObject> segments = page.withMaster(texts::shapeName());
    QCOMPARE(segments.size(), 5);
    QList<QJsonObject> ties;
    for (const QJsonObject& s : segments)
        if (s[QStringLiteral("style1")].toString() == QLatin1String("Tie line"))
            ties << s;
        else
            QCOMPARE(s[QStringLiteral("style1")].toString(), QStringLiteral("Normal"));
    QCOMPARE(ties.size(), 1);
    // In the parcel's group, with the polygon.
    QCOMPARE(page.groups().size(), 1);
    QCOMPARE(page.members(page.groups().first()).size(), 6);
    // From the monument, 1,148.90 ft against the boundary's 200 ft, to where
    // the boundary's first call begins.
    const auto at = [](const QJsonObject& s, const char* x, const char* y) {
        return QPointF(HostPage::value(s, QString::fromLatin1(x)),
                       HostPage::value(s, QString::fromLatin1(y)));
    };
    const QJsonObject& first = segments.first();
    QVERIFY(first[QStringLiteral("style1")].toString() == QLatin1String("Normal"));
    const QPointF beginning = at(first, "BeginX", "BeginY");
    const QPointF tieEnd = at(ties.first(), "EndX", "EndY");
    QVERIFY(std::hypot(tieEnd.x() - beginning.x(), tieEnd.y() - beginning.y()) < 1e-9);
    const QPointF tieStart = at(ties.first(), "BeginX", "BeginY");
    const double tieLength = std::hypot(tieEnd.x() - tieStart.x(), tieEnd.y() - tieStart.y());
    const QPointF firstEnd = at(first, "EndX", "EndY");
    const double side = std::hypot(firstEnd.x() - beginning.x(), firstEnd.y() - beginning.y());
    QVERIFY2(std::abs(tieLength / side - 1148.9 / 200) < 1e-9,
             qPrintable(QString::number(tieLength / side)));
    // The tie runs north: the monument lies south of the point of beginning.
    QVERIFY(tieStart.y() < tieEnd.y());

    // In a CAD program, the tie is a LINE of its own layer, the boundary's on theirs.
    QTemporaryDir folder;
    const QString dxf = folder.filePath(QStringLiteral("page.dxf"));
    QCOMPARE(runProgram(Standin::program(), {QStringLiteral("--export-dxf"), dxf}).exitCode, 0);
    const Run read =
        runProgram(QStringLiteral("/usr/bin/python3"), {QFINDTESTDATA("dxf_read.py"), dxf});
    QVERIFY2(read.exitCode == 0, read.err.constData());
    const QJsonObject drawing = QJsonDocument::fromJson(read.out).object();
    QCOMPARE(drawing.value(QStringLiteral("errors")).toInt(), 0);
    QVERIFY(drawing.value(QStringLiteral("layers")).toArray().contains(QStringLiteral("TIE")));
    QStringList layers;
    QJsonArray tieLine;
    QJsonArray parcel;
    for (const QJsonValue& value : drawing.value(QStringLiteral("entities")).toArray()) {
        const QJsonObject entity = value.toObject();
        const QString type = entity.value(QStringLiteral("type")).toString();
        const QString layer = entity.value(QStringLiteral("layer")).toString();
        if (type == QLatin1String("LINE"))
            layers << layer;
        if (type == QLatin1String("LINE") && layer == QLatin1String("TIE"))
            tieLine = entity.value(QStringLiteral("points")).toArray();
        if (type == QLatin1String("LWPOLYLINE"))
            parcel = entity.value(QStringLiteral("points")).toArray();
    }
    layers.sort();
    QCOMPARE(layers, QStringList({"BOUNDARY", "BOUNDARY", "BOUNDARY", "BOUNDARY", "TIE"}));
    // In feet: 1,148.90 from the monument to the parcel's corner, which is no
    // corner of the tie's but the polygon's.
    QCOMPARE(parcel.size(), 4);
    const QJsonArray from = tieLine[0].toArray();
    const QJsonArray to = tieLine[1].toArray();
    QVERIFY(std::abs(std::hypot(to[0].toDouble() - from[0].toDouble(),
                                to[1].toDouble() - from[1].toDouble()) -
                     1148.9) < 1e-6);
    bool atCorner = false;
    for (const QJsonValue& corner : parcel)
        atCorner = atCorner || std::hypot(corner.toArray()[0].toDouble() - to[0].toDouble(),
                                          corner.toArray()[1].toDouble() - to[1].toDouble()) < 1e-6;
    QVERIFY(atCorner);
}

void CallsTest::pasteFromTheCurrentLine() {
    h().enterLine(1, {"N", "1", "", "", "E", "10"});
    const QString six = QStringLiteral("N 1 E 1\nN 2 E 2\nN 3 E 3\nN 4 E 4\nN 5 E 5\nN 6 E 6");
    pasteOn(2, six);
    QCOMPARE(lines().size(), 7);
    QCOMPARE(lines().first(), QStringLiteral("N|1|||E|10"));
    QCOMPARE(lines().last(), QStringLiteral("N|6|||E|6"));
    QCOMPARE(h().model().lineCount(), 8);
    QCOMPARE(h().model().text(8, Column::Line), QStringLiteral(" 8"));
    QCOMPARE(h().table()->currentLine(), 8);
    QCOMPARE(h().model().angleParts(7).degrees, 6.0);
    // Over lines that hold calls, a paste writes its own.
    pasteOn(1, QStringLiteral("S 9 W 9"));
    QCOMPARE(lines().first(), QStringLiteral("S|9|||W|9"));
    QCOMPARE(lines().size(), 7);
}

void CallsTest::badPasteChangesNothing_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("lineText");
    QTest::addColumn<Msg>("reason");
    QTest::newRow("61 minutes") << QStringLiteral("N 45 61 E 100") << 1
                                << QStringLiteral("N 45 61 E 100") << Msg::MinutesRange;
    QTest::newRow("no distance") << QStringLiteral("Parcel A\nthence North 45 degrees East") << 2
                                 << QStringLiteral("thence North 45 degrees East")
                                 << Msg::CallNoDistance;
    QTest::newRow("no letter") << QStringLiteral("45-30-15 E 200") << 1
                               << QStringLiteral("45-30-15 E 200") << Msg::DirectionNS;
    QTest::newRow("miles, read as feet before")
        << QStringLiteral("Beginning at a stone;\nthence N 0 E 10.00 miles to a post;") << 2
        << QStringLiteral("10.00 miles") << Msg::MilesNotRead;
}

void CallsTest::badPasteChangesNothing() {
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(QString, lineText);
    QFETCH(Msg, reason);
    h().enterLine(1, {"N", "1", "", "", "E", "10"});
    const QStringList before = lines();
    pasteOn(2, text);
    QCOMPARE(h().messages,
             QStringList{texts::message(Msg::PasteRefused)
                             .arg(QString::number(line), lineText, texts::message(reason))});
    QCOMPARE(lines(), before);
    QCOMPARE(h().model().lineCount(), 5);
    QCOMPARE(h().table()->currentLine(), 2);
    QCOMPARE(focused(), static_cast<QWidget*>(h().table()));
}

// A text with many parts that cannot be read, and no call that can, names the
// first three in its message and every one in the message's details; nothing
// is pasted. (A text with calls is taken as far as it is read.)
void CallsTest::pasteNamesEveryRefusal() {
    h().enterLine(1, {"N", "1", "", "", "E", "10"});
    const QStringList before = lines();
    pasteOn(2, QStringLiteral("thence N 10 E 100 paces;\nthence N 20 E 5 miles;\nthence down "
                              "the creek 40 feet;\nthence S 10 W 70 furlongs"));
    const auto part = [](int line, const QString& text, Msg reason) {
        return texts::message(Msg::PasteRefusedPart)
            .arg(QString::number(line), text, texts::message(reason));
    };
    const QStringList parts{
        part(1, QStringLiteral("100 paces"), Msg::CallUnread),
        part(2, QStringLiteral("5 miles"), Msg::MilesNotRead),
        part(3, QStringLiteral("thence down the creek 40 feet"), Msg::CallAlongNaturalLine),
        part(4, QStringLiteral("70 furlongs"), Msg::CallUnread),
    };
    QCOMPARE(h().messages,
             QStringList{texts::message(Msg::PasteRefusedMany)
                             .arg(QStringLiteral("4"), parts.mid(0, 3).join(QLatin1Char('\n')))});
    QCOMPARE(h().details, QStringList{parts.join(QLatin1Char('\n'))});
    QCOMPARE(lines(), before);
}

void CallsTest::quickEntry_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cells"); // line 2 afterwards
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("cursorLine");
    QTest::newRow("dashes") << QStringLiteral("N45-30-15E 200")
                            << QStringLiteral("N|45|30|15|E|200") << QString() << 3;
    QTest::newRow("blanks, lower case")
        << QStringLiteral("s 89 e 100") << QStringLiteral("S|89|||E|100") << QString() << 3;
    QTest::newRow("a letter as today")
        << QStringLiteral("s") << QStringLiteral("S|||||") << QString() << 2;
    QTest::newRow("a call that breaks a rule")
        << QStringLiteral("N 91 E 100") << QStringLiteral("|||||")
        << texts::message(Msg::DegreesRange) << 2;
    QTest::newRow("a decimal comma, as the cell refuses it")
        << QStringLiteral("N 10 15 30 E 250,5") << QStringLiteral("|||||")
        << texts::message(Msg::NotANumber) << 2;
    // A call in chains is taken with its unit into a traverse in feet.
    QTest::newRow("chains") << QStringLiteral("N 0 E 10.00 chs.") << QStringLiteral("N|0|||E|10 ch")
                            << QString() << 3;
    QTest::newRow("neither letter nor call")
        << QStringLiteral("x7") << QStringLiteral("|||||") << texts::message(Msg::DirectionNS) << 2;
}

void CallsTest::quickEntry() {
    QFETCH(QString, typed);
    QFETCH(QString, cells);
    QFETCH(QString, message);
    QFETCH(int, cursorLine);
    onTable(2, Column::NorthSouth);
    type(typed);
    // The letter typed on the table is upper-cased, the rest stays as typed.
    QCOMPARE(h().editBar()->text(), typed.left(1).toUpper() + typed.mid(1));
    key(Qt::Key_Return);
    QCOMPARE(h().lineText(2).join(QLatin1Char('|')), cells);
    QCOMPARE(h().messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(h().table()->currentLine(), cursorLine);
    if (message.isEmpty() && typed.size() > 1) {
        QCOMPARE(h().table()->currentColumn(), Column::NorthSouth);
        QCOMPARE(focused(), static_cast<QWidget*>(h().table()));
    }
    if (!message.isEmpty())
        QCOMPARE(h().editBar()->selectedText(), typed.left(1).toUpper() + typed.mid(1));
}

void CallsTest::copyPastesBack() {
    h().enterLines({{"N", "45", "30", "15", "E", "200"},
                    {"S", "89", "", "", "W", "100.5"},
                    {"N", "90", "0", "0", "W", "7"},
                    {"S", "10", "", "20", "E", "0.25"}});
    const QStringList before = lines();
    onTable(1, Column::Degrees);
    key(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("N\t45\t30\t15\tE\t200\nS\t89\t\t\tW\t100.5\nN\t90\t0\t0\tW\t7\n"
                            "S\t10\t\t20\tE\t0.25\n"));
    const QString copied = QGuiApplication::clipboard()->text();
    harness_.reset();
    startWindow();
    pasteOn(1, copied);
    QCOMPARE(lines(), before);
    QCOMPARE(h().model().angleParts(4).seconds, 20.0);
}

void CallsTest::insertAndDeleteLines() {
    h().enterLines({{"N", "1", "", "", "E", "1"}, {"N", "2", "", "", "E", "2"}});
    onTable(2, Column::Minutes);
    key(Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(lines(), QStringList({"N|1|||E|1", "N|2|||E|2"}));
    QCOMPARE(h().lineText(2).join(QLatin1Char('|')), QStringLiteral("|||||"));
    QCOMPARE(h().lineText(3).join(QLatin1Char('|')), QStringLiteral("N|2|||E|2"));
    QCOMPARE(h().model().angleParts(3).degrees, 2.0);
    QCOMPARE(h().model().lineCount(), 6);
    QCOMPARE(h().model().headerData(5, Qt::Vertical).toString(), QStringLiteral(" 6"));
    QCOMPARE(h().table()->currentLine(), 2);
    QCOMPARE(h().table()->currentColumn(), Column::Minutes);

    onTable(1, Column::NorthSouth);
    key(Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(h().lineText(1).join(QLatin1Char('|')), QStringLiteral("|||||"));
    QCOMPARE(h().lineText(2).join(QLatin1Char('|')), QStringLiteral("N|2|||E|2"));
    QCOMPARE(h().model().lineCount(), 5);
    QCOMPARE(h().model().headerData(4, Qt::Vertical).toString(), QStringLiteral(" 5"));
    // Deleting the lines at the end keeps an empty last line, and five lines.
    for (int i = 0; i < 6; ++i) {
        onTable(h().model().lineCount(), Column::NorthSouth);
        key(Qt::Key_Delete, Qt::ControlModifier);
    }
    QCOMPARE(h().model().lineCount(), 5);
    QVERIFY(h().model().isBlank(5, QLocale()));
    QCOMPARE(h().messages, QStringList());
}

void CallsTest::saveCancelStartOpen() {
    h().enterLines({{"N", "45", "30", "15", "E", "200"},
                    {"S", "10", "", "20", "W", "0.25"},
                    {"N", "90", "0", "0", "W", "7"}});
    const QStringList before = lines();
    onTable(1, Column::NorthSouth);
    key(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(h().messages, QStringList());
    QCOMPARE(fileText(chosen_), QStringLiteral("# Lotwright call list\nN 45 30 15 E 200\n"
                                               "S 10° 20\" W 0.25\nN 90 0 0 W 7\n"));

    QTest::mouseClick(h().w().cancelButton(), Qt::LeftButton);
    QCOMPARE(h().endedWith, std::optional<int>(0));
    harness_.reset();

    startWindow();
    QCOMPARE(lines(), QStringList());
    key(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(h().messages, QStringList());
    QCOMPARE(questions_, QStringList());
    QCOMPARE(lines(), before);
    QCOMPARE(h().model().angleParts(2).seconds, 20.0);
    QCOMPARE(h().table()->currentLine(), 1);
}

void CallsTest::statedAreaKeptInTheList() {
    pasteOn(1, deed);
    key(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(h().messages, QStringList());
    QVERIFY(fileText(chosen_).startsWith(
        QStringLiteral("# Lotwright call list\n# stated area: 0.69 acres\nN 89 30 E 200\n")));
    harness_.reset();
    startWindow();
    QCOMPARE(h().w().deedAreaLabel()->text(), QString());
    key(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(lines(), deedLines);
    QCOMPARE(h().w().deedAreaLabel()->text(),
             QStringLiteral("deed 0.69 acres, computed 0.69, \u22120.51 %"));
    // Beside a point of beginning, each has its own line, and both come back.
    calls().document().setPointOfBeginning({5000.5, 1000});
    key(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(h().messages, QStringList());
    QVERIFY(fileText(chosen_).startsWith(
        QStringLiteral("# Lotwright call list\n# point of beginning: N 5000.5 E 1000\n"
                       "# stated area: 0.69 acres\nN 89 30 E 200\n")));
    harness_.reset();
    startWindow();
    key(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(lines(), deedLines);
    QCOMPARE(h().w().deedAreaLabel()->text(),
             QStringLiteral("deed 0.69 acres, computed 0.69, \u22120.51 %"));
    QCOMPARE(calls().document().pointOfBeginning(), (traverse::Point{5000.5, 1000}));
    // A list without one, as older lists are, opens without a stated area.
    QFile file(chosen_);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("# Lotwright call list\nN 1 E 1\n");
    file.close();
    key(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(lines(), QStringList{"N|1|||E|1"});
    QCOMPARE(h().w().deedAreaLabel()->text(), QString());
}

void CallsTest::openAsksOverEntries() {
    QFile file(chosen_);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("N 1 E 1\n");
    file.close();
    h().enterLine(1, {"S", "2", "", "", "W", "2"});
    answer_ = false;
    key(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(questions_, QStringList{texts::message(Msg::ReplaceEntries)});
    QCOMPARE(lines(), QStringList{"S|2|||W|2"});
    answer_ = true;
    key(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(lines(), QStringList{"N|1|||E|1"});
}

void CallsTest::openRefusesOtherFiles_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("lineText");
    QTest::addColumn<Msg>("reason");
    QTest::newRow("text") << QByteArray("Dear Sir,\nN 1 E 1\n") << 1 << QStringLiteral("Dear Sir,")
                          << Msg::CallMissing;
    QTest::newRow("a bad call") << QByteArray("# Lotwright call list\nN 1 E 1\nN 95 E 1\n") << 3
                                << QStringLiteral("N 95 E 1") << Msg::DegreesRange;
    QTest::newRow("empty") << QByteArray() << 1 << QString() << Msg::CallMissing;
    QTest::newRow("a point of beginning not finite")
        << QByteArray("# Lotwright call list\n# point of beginning: N nan E inf\nN 1 E 1\n") << 2
        << QStringLiteral("# point of beginning: N nan E inf") << Msg::ListNumberRange;
    QTest::newRow("a point of beginning out of range")
        << QByteArray("# Lotwright call list\n# point of beginning: N 1e308 E -1e308\nN 1 E 1\n")
        << 2 << QStringLiteral("# point of beginning: N 1e308 E -1e308") << Msg::ListNumberRange;
    QTest::newRow("a point of beginning without numbers")
        << QByteArray("# Lotwright call list\nN 1 E 1\n# point of beginning: N E\n") << 3
        << QStringLiteral("# point of beginning: N E") << Msg::ListNumberRange;
    QTest::newRow("a distance not finite")
        << QByteArray("# Lotwright call list\nN 1 E 1\nN 1 E inf\n") << 3
        << QStringLiteral("N 1 E inf") << Msg::CallNoDistance;
    QTest::newRow("a distance out of range")
        << QByteArray("# Lotwright call list\nN 1 E 1e308\n") << 2 << QStringLiteral("N 1 E 1e308")
        << Msg::DistanceRange;
    QTest::newRow("not UTF-8") << QByteArray("# Lotwright call list\nN 1 E 1\nS 10 \xff\xfe 30 E\n")
                               << 3 << QStringLiteral("S 10 \ufffd\ufffd 30 E") << Msg::NotUtf8;
}

void CallsTest::openRefusesOtherFiles() {
    QFETCH(QByteArray, content);
    QFETCH(int, line);
    QFETCH(QString, lineText);
    QFETCH(Msg, reason);
    QFile file(chosen_);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    h().enterLine(1, {"S", "2", "", "", "W", "2"});
    key(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(h().messages,
             QStringList{texts::message(Msg::OpenRefused)
                             .arg(QDir::toNativeSeparators(chosen_), QString::number(line),
                                  lineText, texts::message(reason))});
    QCOMPARE(questions_, QStringList());
    QCOMPARE(lines(), QStringList{"S|2|||W|2"});
}

void CallsTest::openRefusesWhatIsNoList_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Msg>("reason");
    QTest::newRow("pipe") << "pipe" << Msg::NotRegularFile;
    QTest::newRow("link to an endless device") << "zero" << Msg::NotRegularFile;
    QTest::newRow("folder") << "folder" << Msg::NotRegularFile;
    QTest::newRow("larger than a full table") << "large" << Msg::ListTooLarge;
}

// Only a regular file of the size a table can hold is read; anything else is
// refused at once, and the table stays as it was.
void CallsTest::openRefusesWhatIsNoList() {
    QFETCH(QString, kind);
    QFETCH(Msg, reason);
    const QByteArray path = QFile::encodeName(chosen_);
    if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    else if (kind == QLatin1String("zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), chosen_));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(chosen_));
    else {
        QFile file(chosen_);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("N 1 E 1\n") > 0);
        QVERIFY(file.resize(qint64(TraverseModel::maxLines) * 1024));
    }
    h().enterLine(1, {"S", "2", "", "", "W", "2"});
    key(Qt::Key_O, Qt::ControlModifier);
    if (kind == QLatin1String("folder"))
        QDir().rmdir(chosen_);
    QCOMPARE(h().messages,
             QStringList{texts::message(Msg::OpenFailed)
                             .arg(QDir::toNativeSeparators(chosen_), texts::message(reason))});
    QCOMPARE(questions_, QStringList());
    QCOMPARE(lines(), QStringList{"S|2|||W|2"});
}

void CallsTest::listLongerThanTheTableChangesNothing() {
    QByteArray list = "# Lotwright call list\n";
    for (int line = 0; line <= TraverseModel::maxLines; ++line)
        list += "N 1 E 1\n";
    QFile file(chosen_);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(list);
    file.close();
    h().enterLine(1, {"S", "2", "", "", "W", "2"});
    key(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(h().messages, QStringList{texts::message(Msg::TableFull)});
    QCOMPARE(questions_, QStringList());
    QCOMPARE(lines(), QStringList{"S|2|||W|2"});
}

// Text without calls goes into the edit bar up to the length of the longest
// entry; more is refused, and the edit bar keeps what it had.
void CallsTest::longPasteIsRefused() {
    const QString longest(EditBar::unlimited, u'x');
    pasteOn(1, longest);
    QCOMPARE(h().messages, QStringList());
    QCOMPARE(h().editBar()->text(), longest);
    h().w().editor().rejectEntry();
    const QString tooLong = longest + u'x';
    pasteOn(1, tooLong);
    QCOMPARE(h().messages, QStringList{texts::message(Msg::PasteTooLong)
                                           .arg(QString::number(tooLong.size()),
                                                QString::number(EditBar::unlimited))});
    QCOMPARE(h().editBar()->text(), QString());
    QCOMPARE(lines(), QStringList());
}

// A save the system refuses part of, as a full disk does, names the reason;
// here the program may write no file of more than 10 bytes.
void CallsTest::failedSaveSaysWhy() {
    h().enterLine(1, {"N", "45", "30", "15", "E", "200"});
    rlimit before = {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 10;
    const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    onTable(1, Column::NorthSouth);
    key(Qt::Key_S, Qt::ControlModifier);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, ignored);
    QCOMPARE(h().messages, QStringList{texts::message(Msg::SaveFailed)
                                           .arg(QDir::toNativeSeparators(chosen_),
                                                QString::fromLocal8Bit(std::strerror(EFBIG)))});
    QVERIFY(!QFile::exists(chosen_));
}

void CallsTest::lastListKeptOnEveryEnd() {
    // An empty table keeps nothing.
    h().w().endProgram(0);
    QVERIFY(!QFile::exists(CallCommands::lastCallListPath()));
    harness_.reset();

    startWindow();
    h().enterLine(1, {"N", "3", "", "", "E", "30"});
    h().enterLine(2, {"S", "4", "", "", "", ""});
    h().w().close();
    QCOMPARE(h().endedWith, std::optional<int>(0));
    QCOMPARE(fileText(CallCommands::lastCallListPath()),
             QStringLiteral("# Lotwright call list\nN 3 E 30\n# incomplete: S|4||||\n"));
    harness_.reset();

    // The table still starts empty; the menu brings the last list back.
    startWindow();
    QCOMPARE(lines(), QStringList());
    QVERIFY(calls().openLast());
    QCOMPARE(lines(), QStringList{"N|3|||E|30"});
}

// A program killed outright keeps what was typed up to the last pause.
void CallsTest::lastListKeptWhileTyping() {
    // The table is kept a second after it last changed; a busy machine may
    // take longer to get there.
    constexpr int waitMs = 20000;
    h().enterLine(1, {"N", "3", "", "", "E", "30"});
    QTRY_COMPARE_WITH_TIMEOUT(fileText(CallCommands::lastCallListPath()),
                              QStringLiteral("# Lotwright call list\nN 3 E 30\n"), waitMs);
    h().enterLine(2, {"S", "4", "", "", "W", "40"});
    QTRY_COMPARE_WITH_TIMEOUT(fileText(CallCommands::lastCallListPath()),
                              QStringLiteral("# Lotwright call list\nN 3 E 30\nS 4 W 40\n"),
                              waitMs);
    QVERIFY(!h().endedWith);
}

void CallsTest::lastListKeptWhenSignalled_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
}

// Ended by the session or its terminal, the program ends as Cancel ends it,
// keeping the table at once.
void CallsTest::lastListKeptWhenSignalled() {
    QFETCH(int, signal);
    h().enterLine(1, {"N", "3", "", "", "E", "30"});
    ::raise(signal);
    QTRY_COMPARE(h().endedWith, std::optional<int>(0));
    QCOMPARE(fileText(CallCommands::lastCallListPath()),
             QStringLiteral("# Lotwright call list\nN 3 E 30\n"));
}

void CallsTest::contextMenu() {
    QStringList captions;
    for (QAction* action : calls().contextMenu()->actions())
        if (!action->isSeparator())
            captions << action->text().section(QLatin1Char('\t'), 0, 0);
    QCOMPARE(captions, QStringList({"&Undo", "&Redo", "Paste calls", "Copy calls", "Insert row",
                                    "Delete row", "Make tie call", "Open call list...",
                                    "Save call list...", "Open last call list"}));
    // The menu's paste takes calls like Ctrl+V.
    QGuiApplication::clipboard()->setText(QStringLiteral("N 5 E 5"));
    onTable(1, Column::NorthSouth);
    calls().contextMenu()->actions().at(3)->trigger();
    QCOMPARE(lines(), QStringList{"N|5|||E|5"});
    QCOMPARE(h().table()->contextMenuPolicy(), Qt::CustomContextMenu);
}

// A line is made a tie call and a boundary call again by its key and its
// menu command; the ties stay above the boundary, are marked to the eye and
// to a screen reader, and a call list keeps them.
void CallsTest::tieLines() {
    h().enterLines({{"N", "0", "15", "", "E", "1148.9"},
                    {"S", "89", "40", "", "W", "330"},
                    {"N", "89", "45", "", "E", "200"},
                    {"S", "0", "15", "", "W", "200"}});
    QAction* tie = nullptr;
    for (QAction* action : calls().contextMenu()->actions())
        if (action->text().startsWith(texts::caption(texts::Caption::MakeTie)))
            tie = action;
    QVERIFY(tie);
    QVERIFY(tie->text().endsWith(QStringLiteral("\tCtrl+T")));
    // Lines 1 and 2 made ties, one by the key and one by the menu.
    onTable(1, Column::Degrees);
    key(Qt::Key_T, Qt::ControlModifier);
    onTable(2, Column::Degrees);
    tie->trigger();
    const auto label = [this](int line) {
        return h().model().headerData(TraverseModel::rowOf(line), Qt::Vertical).toString();
    };
    QCOMPARE(label(1), QStringLiteral("T1"));
    QCOMPARE(label(2), QStringLiteral("T2"));
    // The boundary's lines are numbered from 1 below the ties.
    QCOMPARE(label(3), QStringLiteral(" 1"));
    QCOMPARE(h().model()
                 .headerData(TraverseModel::rowOf(2), Qt::Vertical, Qt::AccessibleTextRole)
                 .toString(),
             QStringLiteral("Line 2, tie call"));
    QVERIFY(
        h().model().index(TraverseModel::rowOf(1), 0).data(Qt::FontRole).value<QFont>().italic());
    QVERIFY(
        !h().model().index(TraverseModel::rowOf(3), 0).data(Qt::FontRole).value<QFont>().italic());
    // The key on line 2 makes it and the lines below it boundary calls again.
    onTable(2, Column::NorthSouth);
    key(Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(label(1), QStringLiteral("T1"));
    QCOMPARE(label(2), QStringLiteral(" 1"));
    // A line inserted among the ties is a tie; one below them is not.
    onTable(1, Column::NorthSouth);
    key(Qt::Key_Insert, Qt::ControlModifier);
    QVERIFY(h().model().isTie(1));
    QVERIFY(h().model().isTie(2));
    key(Qt::Key_Delete, Qt::ControlModifier);
    onTable(3, Column::NorthSouth);
    key(Qt::Key_Insert, Qt::ControlModifier);
    QVERIFY(!h().model().isTie(3));
    key(Qt::Key_Delete, Qt::ControlModifier);

    // Saved and opened again, the tie is a tie.
    key(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(h().messages, QStringList());
    QCOMPARE(fileText(chosen_),
             QStringLiteral("# Lotwright call list\ntie N 0 15 E 1148.9\nS 89 40 W 330\n"
                            "N 89 45 E 200\nS 0 15 W 200\n"));
    harness_.reset();
    startWindow();
    key(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(lines().size(), 4);
    QVERIFY(h().model().isTie(1));
    QVERIFY(!h().model().isTie(2));
    QCOMPARE(label(1), QStringLiteral("T1"));

    // A paste that would put a tie below a boundary call changes nothing.
    const QStringList before = lines();
    pasteOn(3, QStringLiteral("Commencing at a stone; thence N 0 E 10 feet to the point of "
                              "beginning; thence N 90 E 50 feet"));
    QCOMPARE(h().messages, QStringList{texts::message(Msg::TiesBelowBoundary)});
    QCOMPARE(lines(), before);
    QVERIFY(!h().model().isTie(3));
    // A boundary call pasted over the only tie takes its line as a boundary call.
    h().messages.clear();
    pasteOn(1, QStringLiteral("S 1 W 1"));
    QCOMPARE(h().messages, QStringList());
    QVERIFY(!h().model().isTie(1));
}

// The file dialogs propose the documents folder only where there is one.
void CallsTest::tieKeyActsOnItsLine_data() {
    QTest::addColumn<QString>("before"); // a letter a line: T a tie, - a boundary call
    QTest::addColumn<int>("line");       // where Ctrl+T is pressed
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("message");
    const auto tieBelow = [](const char* line) {
        return texts::message(Msg::TieBelowBoundary).arg(QLatin1String(line));
    };
    const auto boundaryAbove = [](const char* line) {
        return texts::message(Msg::BoundaryAboveTie).arg(QLatin1String(line));
    };
    QTest::newRow("the first line") << "----" << 1 << "T---" << QString();
    QTest::newRow("the line below the tie") << "T---" << 2 << "TT--" << QString();
    QTest::newRow("a line below boundary calls") << "----" << 3 << "----" << tieBelow("3");
    QTest::newRow("below the tie and a boundary call") << "T---" << 3 << "T---" << tieBelow("2");
    QTest::newRow("the last tie") << "TT--" << 2 << "T---" << QString();
    QTest::newRow("the last of three ties") << "TTT-" << 3 << "TT--" << QString();
    QTest::newRow("a tie above another") << "TT--" << 1 << "TT--" << boundaryAbove("T1");
}

// Ctrl+T makes the line it is pressed on a tie, or a boundary call again, and
// no other; where that would put a tie below a boundary call it says why and
// changes nothing.
void CallsTest::tieKeyActsOnItsLine() {
    QFETCH(QString, before);
    QFETCH(int, line);
    QFETCH(QString, after);
    QFETCH(QString, message);
    h().enterLines({{"N", "0", "15", "", "E", "1148.9"},
                    {"S", "89", "40", "", "W", "330"},
                    {"N", "89", "45", "", "E", "200"},
                    {"S", "0", "15", "", "W", "200"}});
    for (int l = static_cast<int>(before.size()); l >= 1; --l)
        if (before[l - 1] == QLatin1Char('T'))
            h().model().setTie(l, true);
    const auto kinds = [this] {
        QString k;
        for (int l = 1; l <= 4; ++l)
            k += h().model().isTie(l) ? QLatin1Char('T') : QLatin1Char('-');
        return k;
    };
    QCOMPARE(kinds(), before);
    onTable(line, Column::Degrees);
    key(Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(kinds(), after);
    QCOMPARE(h().messages, message.isEmpty() ? QStringList() : QStringList{message});
}

void CallsTest::dialogsStartInAFolderThatExists() {
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    const QString withoutDocuments = CallCommands::startFolder();
    QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    const QString withDocuments = CallCommands::startFolder();
    qputenv("HOME", oldHome);
    QCOMPARE(withoutDocuments, home.path());
    QCOMPARE(withDocuments, home.filePath(QStringLiteral("Documents")));
}

QTEST_MAIN(CallsTest)
#include "tst_calls.moc"
