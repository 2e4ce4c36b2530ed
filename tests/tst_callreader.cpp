// Reading calls out of text: every form a deed, a spreadsheet or a call list
// writes, and every way a line can fail to be a call.
#include "texts/Texts.h"
#include "traverse/CallList.h"
#include "traverse/CallReader.h"

#include <QtTest>

using texts::Msg;
using traverse::CallCells;
using traverse::Leniency;
using traverse::LineReading;
using Kind = traverse::LineReading::Kind;

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Msg)

namespace {

QString joined(const CallCells& cells) {
    QStringList list;
    for (const QString& c : cells)
        list << c;
    return list.join(QLatin1Char('|'));
}

CallCells cellsOf(const QString& joinedCells) {
    const QStringList list = joinedCells.split(QLatin1Char('|'));
    CallCells cells;
    for (int i = 0; i < 6 && i < list.size(); ++i)
        cells[static_cast<std::size_t>(i)] = list[i];
    return cells;
}

} // namespace

class CallReaderTest : public QObject {
    Q_OBJECT

private slots:
    void readLine_data();
    void readLine();
    void anglePartsKept();
    void readText_data();
    void readText();
    void roundTrip_data();
    void roundTrip();
    void commaLocale();
    void callList();
};

void CallReaderTest::readLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("cells"); // Call: the six cells
    QTest::addColumn<Msg>("reason");    // Broken: why

    const Msg none = Msg::CallMissing;
    auto call = [none](const char* name, const QString& line, const char* cells) {
        QTest::newRow(name) << line << Kind::Call << QString::fromUtf8(cells) << none;
    };
    auto bad = [](const char* name, const QString& line, Msg reason) {
        QTest::newRow(name) << line << Kind::Broken << QString() << reason;
    };
    auto noCall = [none](const char* name, const QString& line, Kind kind) {
        QTest::newRow(name) << line << kind << QString() << none;
    };

    // Marks, ASCII and Unicode, with and without blanks.
    call("ascii marks", QStringLiteral("N 45°30'15\" E 200.00"), "N|45|30|15|E|200");
    call("no blanks", QStringLiteral("N45°30'15\"E 200.00'"), "N|45|30|15|E|200");
    call("prime marks", QString::fromUtf8("N 45° 30′ 15″ E 200.00"), "N|45|30|15|E|200");
    call("ordinal degree sign", QString::fromUtf8("S 12º 5′ 7″ W 50"), "S|12|5|7|W|50");
    call("curly quotes", QString::fromUtf8("N 45°30’15” E 200"), "N|45|30|15|E|200");
    call("two apostrophes for seconds", QStringLiteral("N 45°30'15'' E 200"), "N|45|30|15|E|200");
    call("dashes", QStringLiteral("N 45-30-15 E 200"), "N|45|30|15|E|200");
    call("dashes without blanks", QStringLiteral("N45-30-15E 200"), "N|45|30|15|E|200");
    call("blanks", QStringLiteral("N 45 30 15 E 200"), "N|45|30|15|E|200");
    call("many blanks", QStringLiteral("  N   45  30   15  E    200  "), "N|45|30|15|E|200");
    call("letters for marks", QStringLiteral("N 45d30m15s E 200.00 ft"), "N|45|30|15|E|200");
    call("degrees only", QStringLiteral("S 89° E 100 feet"), "S|89|||E|100");
    call("degrees and minutes", QStringLiteral("S 89 59 W 100.5"), "S|89|59||W|100.5");
    call("seconds without minutes", QStringLiteral("N 10° 20\" W 5"), "N|10||20|W|5");
    call("lower case", QStringLiteral("s 89 e 100"), "S|89|||E|100");
    call("fractions", QStringLiteral("N 45.5 0 59.9 E 0.25"), "N|45.5|0|59.9|E|0.25");
    call("leading zeros", QStringLiteral("N 045 05 07 E 0100.50"), "N|45|5|7|E|100.5");
    call("grouped distance", QStringLiteral("N 45 E 1,200.00 feet"), "N|45|||E|1200");
    call("ninety degrees", QStringLiteral("N 90 W 30"), "N|90|0|0|W|30");
    call("ninety with zero minutes", QStringLiteral("N 90 0 0 W 30"), "N|90|0|0|W|30");
    call("numbered line", QStringLiteral("3. S 12 E 40"), "S|12|||E|40");
    call("exponent as the normal form writes it", QStringLiteral("N 1e-05 E 5"), "N|1e-05|||E|5");
    // Words, as deeds write them.
    call("deed words",
         QStringLiteral("thence North 45 degrees 30 minutes 15 seconds East, a distance of 200.00 "
                        "feet to an iron pin;"),
         "N|45|30|15|E|200");
    call("deed words in capitals",
         QStringLiteral("THENCE SOUTH 12 DEGREES 05 MINUTES WEST 150.25 FEET ALONG THE FENCE"),
         "S|12|5||W|150.25");
    call("deed words mixed", QStringLiteral("Thence south 3 deg. 4 min. 5 sec. west 7.5 ft."),
         "S|3|4|5|W|7.5");
    call("deed with marks", QStringLiteral("thence N 45°30' E, 200 feet, more or less"),
         "N|45|30||E|200");
    call("due north", QStringLiteral("due North 100 feet"), "N|0|||E|100");
    call("thence due south", QStringLiteral("thence due South, 80.5 feet to a stake"),
         "S|0|||E|80.5");
    call("due east", QStringLiteral("thence due East 60 feet"), "N|90|0|0|E|60");
    call("due west", QStringLiteral("due w 60"), "N|90|0|0|W|60");
    call("spelled direction before feet", QStringLiteral("thence West 25 feet"), "N|90|0|0|W|25");
    // A spreadsheet's columns.
    call("tab columns", QStringLiteral("N\t45\t30\t15\tE\t200"), "N|45|30|15|E|200");
    call("tab columns, empty parts", QStringLiteral("S\t89\t\t\tW\t100"), "S|89|||W|100");
    call("tab columns with marks", QStringLiteral("n\t45°\t30'\t15\"\te\t200 ft"),
         "N|45|30|15|E|200");
    call("tab columns, trailing tabs", QStringLiteral("N\t45\t30\t15\tE\t200\t\t"),
         "N|45|30|15|E|200");
    call("comma columns", QStringLiteral("N,45,30,15,E,200"), "N|45|30|15|E|200");
    call("comma columns with blanks", QStringLiteral("S, 1, 2, 3, W, 4.5"), "S|1|2|3|W|4.5");
    call("columns with a line number", QStringLiteral("1\tN\t45\t30\t15\tE\t200"),
         "N|45|30|15|E|200");

    // Rules broken, and calls that are incomplete.
    bad("61 minutes", QStringLiteral("N 45 61 0 E 200"), Msg::MinutesRange);
    bad("60 seconds", QStringLiteral("N 45°30'60\" E 200"), Msg::SecondsRange);
    bad("91 degrees", QStringLiteral("N 91 E 200"), Msg::DegreesRange);
    bad("ninety and minutes", QStringLiteral("N 90 30 E 200"), Msg::NinetyDegrees);
    bad("negative degrees", QStringLiteral("N -5 E 200"), Msg::DegreesRange);
    bad("distance 0", QStringLiteral("N 45 E 0"), Msg::DistanceRange);
    bad("distance a million", QStringLiteral("N 45 E 1000000 feet"), Msg::DistanceRange);
    bad("words, distance 0", QStringLiteral("thence North 45 degrees East 0 feet"),
        Msg::DistanceRange);
    bad("missing N/S", QStringLiteral("45 30 15 E 200"), Msg::DirectionNS);
    bad("missing N/S, marks", QStringLiteral("45°30'15\" E 200"), Msg::DirectionNS);
    bad("missing W/E", QStringLiteral("N 45 30 15 200"), Msg::DirectionWE);
    bad("W/E where N/S goes", QStringLiteral("E 45 30 15 N 200"), Msg::DirectionNS);
    bad("missing distance", QStringLiteral("N 45 30 15 E"), Msg::CallNoDistance);
    bad("missing distance, words", QStringLiteral("thence North 45 degrees East to a pin"),
        Msg::CallNoDistance);
    bad("seconds without degrees", QStringLiteral("N 12\" E 100"), Msg::CallNoDegrees);
    bad("four angle numbers", QStringLiteral("N 45 30 15 10 E 200"), Msg::CallTooManyParts);
    bad("two degrees", QStringLiteral("N 45° 30° E 200"), Msg::CallTooManyParts);
    bad("meters", QStringLiteral("N 45 E 200 m"), Msg::MetresNotRead);
    bad("chains", QStringLiteral("thence North 45 degrees East 3.5 chains"), Msg::ChainsNotRead);
    bad("columns, letter missing", QStringLiteral("\t45\t30\t15\tE\t200"), Msg::DirectionNS);
    bad("columns, W/E wrong", QStringLiteral("N\t45\t30\t15\tX\t200"), Msg::DirectionWE);
    bad("columns, no number", QStringLiteral("N\tabc\t30\t15\tE\t200"), Msg::NotANumber);
    bad("columns, no degrees", QStringLiteral("N\t\t30\t15\tE\t200"), Msg::CallNoDegrees);
    bad("columns, no distance", QStringLiteral("N\t45\t30\t15\tE\t"), Msg::CallNoDistance);
    bad("columns, 61 minutes", QStringLiteral("N\t45\t61\t15\tE\t200"), Msg::MinutesRange);
    bad("half a call", QStringLiteral("N 45"), Msg::DirectionWE);

    // Lines without a call.
    noCall("blank", QStringLiteral("   \t "), Kind::Blank);
    noCall("empty", QString(), Kind::Blank);
    noCall("heading", QStringLiteral("Legal description"), Kind::NoCall);
    noCall("lot heading", QStringLiteral("Lot 5, Block 3, Meadow Acres"), Kind::NoCall);
    noCall(
        "beginning",
        QStringLiteral("BEGINNING at an iron pin, said pin being N 45 E 100 feet from the corner"),
        Kind::NoCall);
    noCall("commencing", QStringLiteral("Commencing at the northwest corner of Section 12"),
           Kind::NoCall);
    noCall("containing", QStringLiteral("containing 2.5 acres, more or less"), Kind::NoCall);
    noCall("a number alone", QStringLiteral("12.5"), Kind::NoCall);
    noCall("a letter alone", QStringLiteral("N"), Kind::NoCall);
    noCall("a word alone", QStringLiteral("North"), Kind::NoCall);
    noCall("a number with feet", QStringLiteral("12ft"), Kind::NoCall);
    noCall("an exponent", QStringLiteral("1e400"), Kind::NoCall);
    noCall("column headings", QStringLiteral("N/S\tDegrees\tMinutes\tSeconds\tW/E\tDistance"),
           Kind::NoCall);
}

void CallReaderTest::readLine() {
    QFETCH(QString, line);
    QFETCH(Kind, kind);
    QFETCH(QString, cells);
    QFETCH(Msg, reason);

    const LineReading r = traverse::readCallLine(line, QLocale::c());
    QCOMPARE(static_cast<int>(r.kind), static_cast<int>(kind));
    if (kind == Kind::Call)
        QCOMPARE(joined(r.call.cells), cells);
    if (kind == Kind::Broken)
        QCOMPARE(texts::message(r.reason), texts::message(reason));
}

void CallReaderTest::anglePartsKept() {
    const LineReading r =
        traverse::readCallLine(QStringLiteral("S 12°34'56.5\" W 10"), QLocale::c());
    QCOMPARE(static_cast<int>(r.kind), static_cast<int>(Kind::Call));
    QCOMPARE(r.call.parts.degrees, 12.0);
    QCOMPARE(r.call.parts.minutes, 34.0);
    QCOMPARE(r.call.parts.seconds, 56.5);
}

void CallReaderTest::readText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("strict");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<int>("problemLine"); // 0: none
    QTest::addColumn<QString>("problemText");
    QTest::addColumn<Msg>("reason");

    const Msg none = Msg::CallMissing;
    QTest::newRow("one per line") << QStringLiteral("N 45 E 100\nS 45 E 100\r\nS 45 W 100\n")
                                  << false
                                  << QStringList{"N|45|||E|100", "S|45|||E|100", "S|45|||W|100"}
                                  << 0 << QString() << none;
    QTest::newRow("a deed with a heading and the point of beginning")
        << QStringLiteral("LEGAL DESCRIPTION\n\nBEGINNING at an iron pin at the corner of Lot 5;\n"
                          "thence North 10 degrees East 100 feet;\n"
                          "thence South 80 degrees East, 50.00 feet to a stake;\n"
                          "Containing 0.11 acres.")
        << false << QStringList{"N|10|||E|100", "S|80|||E|50"} << 0 << QString() << none;
    QTest::newRow("one bad line refuses all")
        << QStringLiteral("N 45 E 100\n  N 45 61 E 100  \nS 45 W 100") << false << QStringList{}
        << 2 << QStringLiteral("N 45 61 E 100") << Msg::MinutesRange;
    QTest::newRow("the first bad line is named")
        << QStringLiteral("heading\nN 45 E\nN 91 E 5") << false << QStringList{} << 2
        << QStringLiteral("N 45 E") << Msg::CallNoDistance;
    QTest::newRow("no call at all")
        << QStringLiteral("12.5") << false << QStringList{} << 0 << QString() << none;
    QTest::newRow("blank text") << QStringLiteral("\n\n") << false << QStringList{} << 0
                                << QString() << none;
    QTest::newRow("call list skips comments")
        << QStringLiteral("# Lotwright call list\n\nN 1 E 2\n# a note\n") << true
        << QStringList{"N|1|||E|2"} << 0 << QString() << none;
    QTest::newRow("call list refuses a heading")
        << QStringLiteral("# Lotwright call list\nN 1 E 2\nsome heading\n") << true << QStringList{}
        << 3 << QStringLiteral("some heading") << Msg::CallMissing;
    QTest::newRow("call list refuses any text")
        << QStringLiteral("<html><body>hello</body></html>") << true << QStringList{} << 1
        << QStringLiteral("<html><body>hello</body></html>") << Msg::CallMissing;
}

void CallReaderTest::readText() {
    QFETCH(QString, text);
    QFETCH(bool, strict);
    QFETCH(QStringList, calls);
    QFETCH(int, problemLine);
    QFETCH(QString, problemText);
    QFETCH(Msg, reason);

    const traverse::CallReading r =
        strict ? traverse::readCallList(text, QLocale::c())
               : traverse::readCalls(text, QLocale::c(), Leniency::Description);
    QStringList got;
    for (const traverse::CallLine& c : r.calls)
        got << joined(c.cells);
    QCOMPARE(got, calls);
    QCOMPARE(r.problem.has_value(), problemLine != 0);
    if (r.problem) {
        QCOMPARE(r.problem->line, problemLine);
        QCOMPARE(r.problem->text, problemText);
        QCOMPARE(texts::message(r.problem->reason), texts::message(reason));
    }
}

void CallReaderTest::roundTrip_data() {
    QTest::addColumn<QString>("cells");
    for (const char* cells :
         {"N|45|30|15|E|200", "S|89|||W|100", "N|10||20|W|5", "S|89|59||W|0.5",
          "N|90|0|0|E|999999.5", "S|0.5|0.25|59.9|E|1e-05", "N|12.345678901234|1|2|W|123456.789"})
        QTest::newRow(cells) << QString::fromLatin1(cells);
}

void CallReaderTest::roundTrip() {
    QFETCH(QString, cells);
    const CallCells line = cellsOf(cells);
    for (const QString& text :
         {traverse::callText(line, QLocale::c()), traverse::columnsText(line, QLocale::c())}) {
        const LineReading r = traverse::readCallLine(text, QLocale::c());
        QCOMPARE(static_cast<int>(r.kind), static_cast<int>(Kind::Call));
        QCOMPARE(joined(r.call.cells), cells);
    }
}

void CallReaderTest::commaLocale() {
    // The cells hold the locale's numbers; the text between programs has points.
    const QLocale german(QLocale::German, QLocale::Germany);
    const LineReading r = traverse::readCallLine(QStringLiteral("N 45 30.5 E 1,200.25"), german);
    QCOMPARE(static_cast<int>(r.kind), static_cast<int>(Kind::Call));
    QCOMPARE(joined(r.call.cells), QStringLiteral("N|45|30,5||E|1200,25"));
    QCOMPARE(traverse::callText(r.call.cells, german), QStringLiteral("N 45 30.5 E 1200.25"));
    QCOMPARE(traverse::columnsText(r.call.cells, german),
             QStringLiteral("N\t45\t30.5\t\tE\t1200.25"));
}

void CallReaderTest::callList() {
    const QVector<traverse::ListLine> lines = {{cellsOf(QStringLiteral("N|45|30|15|E|200")), true},
                                               {cellsOf(QStringLiteral("S|12|||W|")), false},
                                               {cellsOf(QStringLiteral("S|89|||W|100")), true}};
    const QString text = traverse::callListText(lines, QLocale::c());
    QCOMPARE(text, QStringLiteral("# Lotwright call list\nN 45 30 15 E 200\n"
                                  "# incomplete: S|12|||W|\nS 89 W 100\n"));
    const traverse::CallReading r = traverse::readCallList(text, QLocale::c());
    QVERIFY(!r.problem);
    QCOMPARE(r.calls.size(), 2);
    QCOMPARE(joined(r.calls[0].cells), QStringLiteral("N|45|30|15|E|200"));
    QCOMPARE(joined(r.calls[1].cells), QStringLiteral("S|89|||W|100"));
}

QTEST_GUILESS_MAIN(CallReaderTest)
#include "tst_callreader.moc"
