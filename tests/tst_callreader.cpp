// Reading calls out of text: every form a deed, a spreadsheet or a call list
// writes, and every way a line can fail to be a call.
#include "reading/CallList.h"
#include "reading/CallReader.h"
#include "reading/DeedNumbers.h"
#include "reading/Tokens.h"
#include "texts/Texts.h"

#include <QRegularExpression>
#include <QtTest>

using reading::Leniency;
using reading::LineReading;
using texts::Msg;
using traverse::CallRow;
using Kind = reading::LineReading::Kind;

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Msg)

namespace {

using Cells = std::array<QString, 6>;

QString joined(const Cells& cells) {
    QStringList list;
    for (const QString& c : cells)
        list << c;
    return list.join(QLatin1Char('|'));
}

// A row read as a traverse in feet holds it: a distance the text gives in feet
// is a number there.
QString joined(const CallRow& row, const QLocale& locale = QLocale::c()) {
    return joined(reading::rowsInUnit({row}, traverse::CallForm{}, locale).first().cells);
}

CallRow rowOf(const QString& joinedCells) {
    const QStringList list = joinedCells.split(QLatin1Char('|'));
    CallRow row;
    for (int i = 0; i < 6 && i < list.size(); ++i)
        row.cells[static_cast<std::size_t>(i)] = list[i];
    return row;
}

} // namespace

class CallReaderTest : public QObject {
    Q_OBJECT

private slots:
    void pointForm_data();
    void pointForm();
    void firstTokens_data();
    void firstTokens();
    void readLine_data();
    void readLine();
    void anglePartsKept();
    void readText_data();
    void readText();
    void description_data();
    void description();
    void descriptionInACommaLocale_data();
    void descriptionInACommaLocale();
    void quickEntryNumbers_data();
    void quickEntryNumbers();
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
    // 65 Stat. 605 (Washington, D.C., square 1194): a ten and its unit run
    // together across a line break in the print.
    call("a ten and its unit run together",
         QStringLiteral("thence south twentyeight degrees sixteen minutes fifty seconds west "
                        "eighty-three feet"),
         "S|28|16|50|W|83");
    // Misspellings deeds are known to carry, each of one word only.
    call("a misspelt unit of the angle",
         QStringLiteral("thence N 10 degress 30 minutes E 100 feet"), "N|10|30||E|100");
    call("a misspelt word before the distance",
         QStringLiteral(
             "THENCE N02°10'33\"W, PARELLEL WITH THE WEST LINE FOR A DISTANCE OF 21.67FT"),
         "N|2|10|33|W|21.67");
    // Lubbock, Tex., Ordinance 5167 (1966): the line placed beside another
    // before its length; without the length it has none.
    call(
        "an offset of the line before its length",
        QStringLiteral("THENCE South 15 feet West of and parallel to the East line of said Lot 19, "
                       "a distance of 120 feet"),
        "S|0|||E|120");
    bad("an offset of the line and no length",
        QStringLiteral("THENCE South 15 feet West of and parallel to the East line of said Lot 19"),
        Msg::CallNoDistance);
    call("deed with marks", QStringLiteral("thence N 45°30' E, 200 feet, more or less"),
         "N|45|30||E|200");
    call("due north", QStringLiteral("due North 100 feet"), "N|0|||E|100");
    call("thence due south", QStringLiteral("thence due South, 80.5 feet to a stake"),
         "S|0|||E|80.5");
    call("due east", QStringLiteral("thence due East 60 feet"), "N|90|0|0|E|60");
    call("due west", QStringLiteral("due w 60"), "N|90|0|0|W|60");
    call("spelled direction before feet", QStringLiteral("thence West 25 feet"), "N|90|0|0|W|25");
    // As county abstracts write a due call: a letter, a number and its unit.
    call("letter before feet", QStringLiteral("N 33.28 FT"), "N|0|||E|33.28");
    call("east letter before feet", QStringLiteral("E 14.48 FT"), "N|90|0|0|E|14.48");
    call("letter before a fraction of a foot", QStringLiteral("S .71 FT"), "S|0|||E|0.71");
    // "m" is minutes as much as metres; a letter after the unit is a bearing's.
    bad("letter before a unit of minutes too", QStringLiteral("N 45 M"), Msg::DirectionWE);
    bad("letter, feet and a letter", QStringLiteral("N 45 FT E"), Msg::DirectionWE);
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
    // A course number a scan ran into the angle ("3. 57°00'") is not read
    // as 3.57 degrees.
    bad("degrees with decimals, then minutes", QStringLiteral("N 3.57°00' E 76.85"),
        Msg::AngleFractionNotLast);
    bad("minutes with decimals, then seconds", QStringLiteral("N 3°5.5'10\" E 76.85"),
        Msg::AngleFractionNotLast);
    call("decimals in the last part", QStringLiteral("N 45°30.5' E 200"), "N|45|30.5||E|200");
    // A distance in another unit than feet names its unit in the cell.
    call("meters", QStringLiteral("N 45 E 200 m"), "N|45|||E|200 m");
    call("chains", QStringLiteral("thence North 45 degrees East 3.5 chains"), "N|45|||E|3.5 ch");
    call("chains and links", QStringLiteral("N 45 E 3 chains 25 links"), "N|45|||E|3 ch 25 lk");
    call("the table's words back", QStringLiteral("N 45 E 12 rd 5 ft"), "N|45|||E|12 rd 5 ft");
    call("US feet as a second part", QStringLiteral("N 45 E 2 m 15 US ft"),
         "N|45|||E|2 m 15 US ft");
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
    // The point of beginning placed by a call from a monument is that call
    // (a description takes it as a tie), no longer left out without a word.
    // Philippine Proclamation No. 644 (1940), lawphil.net: the degree sign
    // typeset after the minutes.
    call("a degree sign after the minutes", QString::fromUtf8("N. 33 25° E. 362.98 m."),
         "N|33|25||E|362.98 m");
    bad("a degree sign after minutes that are marked", QString::fromUtf8("N 33° 25° E 362.98"),
        Msg::CallTooManyParts);
    bad("a degree sign after the minutes, more parts after it",
        QString::fromUtf8("N 33 25° 10 E 362.98"), Msg::CallTooManyParts);
    // Utah County Recorder abstract (Cedar Fort, Block 14): a bearing of less
    // than a degree, its zero degrees left out.
    call("zero degrees left out", QStringLiteral("S 50'04\"W 139.64"), "S|0|50|4|W|139.64");
    call("zero degrees left out, minutes alone", QStringLiteral("N 17' E 10.56"),
         "N|0|17||E|10.56");
    bad("minutes past sixty without degrees", QStringLiteral("S 75' W 100"), Msg::CallNoDegrees);
    // City of Roseville (Minnesota), RVPublic document 108811 page 92: the
    // words that say the bearing is an assumed one.
    call("an assumed bearing",
         QStringLiteral("thence on an assumed bearing of SOUTH along the west line of said Tract A "
                        "a distance of 104.07 feet to a point of curve"),
         "S|0|||E|104.07");
    // Philippine Proclamation No. 234 (1955), lawphil.net: a sign OCR'd for the
    // degree's, which may stand for a digit as well.
    bad("a question mark on the degrees", QStringLiteral("N. 84? 58' W., 10.00 meters"),
        Msg::NumberSmudged);
    bad("a star on the degrees", QStringLiteral("N. 84* 58' W., 10.00 meters"), Msg::NumberSmudged);
    // A bare number after a distance is a point's only in a list that says so.
    bad("a number after the distance", QStringLiteral("S. 36 01' E. 89.24 3"), Msg::CallUnread);
    call("beginning placed from a monument",
         QStringLiteral("BEGINNING at an iron pin, said pin being N 45 E 100 feet from the corner"),
         "N|45|||E|100");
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

    const LineReading r = reading::readCallLine(line, QLocale::c());
    QCOMPARE(static_cast<int>(r.kind), static_cast<int>(kind));
    if (kind == Kind::Call)
        QCOMPARE(joined(r.row), cells);
    if (kind == Kind::Broken)
        QCOMPARE(texts::message(r.reason), texts::message(reason));
}

void CallReaderTest::anglePartsKept() {
    const LineReading r =
        reading::readCallLine(QStringLiteral("S 12°34'56.5\" W 10"), QLocale::c());
    QCOMPARE(static_cast<int>(r.kind), static_cast<int>(Kind::Call));
    QCOMPARE(r.row.parts.degrees, 12.0);
    QCOMPARE(r.row.parts.minutes, 34.0);
    QCOMPARE(r.row.parts.seconds, 56.5);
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

    const reading::CallReading r =
        strict ? reading::readCallList(text, QLocale::c())
               : reading::readCalls(text, QLocale::c(), Leniency::Description);
    QStringList got;
    for (const traverse::CallRow& c : r.rows)
        got << joined(c);
    QCOMPARE(got, calls);
    QCOMPARE(r.problem.has_value(), problemLine != 0);
    if (r.problem) {
        QCOMPARE(r.problem->line, problemLine);
        QCOMPARE(r.problem->text, problemText);
        QCOMPARE(texts::message(r.problem->reason), texts::message(reason));
    }
}

// Real phrasings of deeds, through the reader as a paste goes: each gives its
// calls (and the area it states, the record calls left out), or the refusal
// that names the line, quotes the words at fault and says what is wrong.
void CallReaderTest::description_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("area"); // as the call list keeps it; empty: none
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("problemLine"); // 0: none
    QTest::addColumn<QString>("problemText");
    QTest::addColumn<Msg>("reason");

    const Msg none = Msg::CallMissing;
    auto reads = [none](const char* name, const QString& text, const QStringList& calls,
                        const QString& area = QString(), int records = 0) {
        QTest::newRow(name) << text << calls << area << records << 0 << QString() << none;
    };
    auto refuses = [](const char* name, const QString& text, int line, const char* phrase,
                      Msg reason) {
        QTest::newRow(name) << text << QStringList{} << QString() << 0 << line
                            << QString::fromUtf8(phrase) << reason;
    };

    // A paragraph, as deeds are written.
    reads(
        "one paragraph",
        QStringLiteral("Beginning at an iron pin at the northeast corner of Lot 5; thence North 45 "
                       "degrees 30 minutes East 120.50 feet to an iron pin; thence South 44 "
                       "degrees 30 minutes East 100.00 feet; thence South 45 degrees 30 minutes "
                       "West 120.50 feet; thence North 44 degrees 30 minutes West 100.00 feet to "
                       "the point of beginning."),
        {"N|45|30||E|120.5", "S|44|30||E|100", "S|45|30||W|120.5", "N|44|30||W|100"});
    reads("the point of beginning and the first call on one line",
          QStringLiteral("Beginning at an iron pin; thence S 00 deg 10 min W 200.00 feet;\n"
                         "thence N 89 deg 50 min W 100.00 feet;"),
          {"S|0|10||W|200", "N|89|50||W|100"});
    reads("a call broken across lines",
          QStringLiteral("BEGINNING at a 5/8 inch iron rod found in the south line of said tract;\n"
                         "thence North 89 degrees 54 minutes 10 seconds East, along said south\n"
                         "line, a distance of 1,148.90 feet to a 1/2 inch iron rod set; thence\n"
                         "South 00 degrees 15 minutes 30 seconds West 250.00\n"
                         "feet to a point for corner;"),
          {"N|89|54|10|E|1148.9", "S|0|15|30|W|250"});
    reads("numbers in words",
          QStringLiteral("thence north eighty-nine degrees fifty-four minutes east two hundred "
                         "twelve and 50/100 feet to a stake;"),
          {"N|89|54||E|212.5"});
    reads("numbers in words, figures again in parentheses",
          QStringLiteral("thence South twelve degrees West one hundred (100.00) feet to a stone"),
          {"S|12|||W|100"});
    reads("words and fractions as a statute writes them",
          QStringLiteral("north forty-one degrees twenty-five and one-half\nminutes west "
                         "fifty-two and twenty-nine one-hundredths feet\nto an iron rod; north "
                         "forty degrees thirty-three minutes west fifty and\nseventy-six "
                         "one-hun-\ndredths feet to an iron rod;"),
          {"N|41|25.5||W|52.29", "N|40|33||W|50.76"});
    reads("a fraction of a degree", QStringLiteral("thence N 45 1/2° E 100 feet"),
          {"N|45.5|||E|100"});
    reads("a fraction of a degree without its mark", QStringLiteral("N 45 1/2 E 100"),
          {"N|45.5|||E|100"});
    reads("a fraction of a foot", QStringLiteral("thence S 10 W 33 1/4 feet"), {"S|10|||W|33.25"});
    reads("decimal minutes", QStringLiteral("thence N 12°11.02' W 45.00'"), {"N|12|11.02||W|45"});
    reads("a place before the distance",
          QStringLiteral("thence N 0°15' E, along the west line of said Section 12, Township 2 "
                         "North, Range 3 West, 1,148.90 feet to the north line thereof"),
          {"N|0|15||E|1148.9"});
    reads("a record call", QStringLiteral("thence N 45 E (record N 44 E) 100 feet to a pipe"),
          {"N|45|||E|100"}, QString(), 1);
    reads("a record distance",
          QStringLiteral(
              "thence S 89°59'30\" W 210.12 feet (deed 210.00 feet) to an iron pin (found)"),
          {"S|89|59|30|W|210.12"}, QString(), 1);
    reads(
        "a record distance after it, and the distance again with its mark",
        QStringLiteral("thence N 45°30'15\" E a distance of 100.00 feet (100.00') (99.50' record) "
                       "to a 1/2\" rebar"),
        {"N|45|30|15|E|100"}, QString(), 1);
    reads(
        "meanders, their courses after a colon",
        QStringLiteral("thence South 45 degrees East 100 feet, more or less, to the center of the "
                       "creek; thence with the meanders of said creek the following courses and "
                       "distances: N 10 E 50 feet; N 20 E 60 feet;"),
        {"S|45|||E|100", "N|10|||E|50", "N|20|||E|60"});
    reads("poles", QStringLiteral("thence S. 45 deg. E. 10 poles to a white oak"),
          {"S|45|||E|10 rd"});
    refuses("an azimuth without its name", QStringLiteral("thence 45°30'00\" 100 feet"), 1,
            "thence 45°30'00\" 100 feet", Msg::DirectionNS);
    reads("the stated area in acres",
          QStringLiteral("BEGINNING at the POB; thence N 10 E 100 feet; thence S 80 E 50 feet; "
                         "thence S 10 W 100 feet; thence N 80 W 50 feet to the point of beginning, "
                         "containing 4.033 acres, more or less."),
          {"N|10|||E|100", "S|80|||E|50", "S|10|||W|100", "N|80|||W|50"},
          QStringLiteral("4.033 acres"));
    reads("the stated area in square feet, grouped",
          QStringLiteral("thence due North 150 feet to the point of beginning.\nContaining 43,560 "
                         "square feet, more or less."),
          {"N|0|||E|150"}, QStringLiteral("43560 square feet"));
    reads("the stated area twice over",
          QStringLiteral("thence West 25 feet; containing 1.00 acre (43,560 sq. ft.)"),
          {"N|90|0|0|W|25"}, QStringLiteral("1.00 acres"));
    reads("the stated area in hectares",
          QStringLiteral("thence N 10 E 100 metres; containing 1.234 hectares, more or less"),
          {"N|10|||E|100 m"}, QStringLiteral("1.234 hectares"));
    reads("the stated area in ha", QStringLiteral("thence N 10 E 100 m; containing 0.5 ha"),
          {"N|10|||E|100 m"}, QStringLiteral("0.5 hectares"));
    reads(
        "the stated area as an abstract ends",
        QStringLiteral("E 14.48 FT; S 1 DEG 3' 37\" W 108.01 FT; N 121 FT TO BEG. AREA 0.057 AC."),
        {"N|90|0|0|E|14.48", "S|1|3|37|W|108.01", "N|0|||E|121"}, QStringLiteral("0.057 acres"));
    reads("the stated area in square metres, grouped",
          QStringLiteral("thence N 10 E 100 m; containing 12,340 square metres"),
          {"N|10|||E|100 m"}, QStringLiteral("12340 square metres"));
    reads("the stated area in m²", QStringLiteral("thence N 10 E 100 m; containing 12,340 m²"),
          {"N|10|||E|100 m"}, QStringLiteral("12340 square metres"));
    reads("the stated area in a sentence of its own",
          QStringLiteral("Thence N 45 E 100 ft. Thence S 10 E 50 ft. to the point of beginning.\n"
                         "The above described tract contains 0.11 acres."),
          {"N|45|||E|100", "S|10|||E|50"}, QStringLiteral("0.11 acres"));
    reads(
        "periods after the letters and units",
        QStringLiteral("Lot 7, Block 2, described as follows: Beginning at a point on the East "
                       "line of Main Street, N. 0° 15' E. 150 ft. from the S.W. corner of said "
                       "block; thence N. 89° 45' E. 120 ft.; thence N. 0° 15' E. 50 ft.; thence "
                       "S. 89° 45' W. 120 ft. to said East line; thence S. 0° 15' W. 50 ft. to "
                       "the place of beginning."),
        // The point of beginning placed by a call from the corner is a tie
        // from there, no longer left out.
        {"tie N|0|15||E|150", "N|89|45||E|120", "N|0|15||E|50", "S|89|45||W|120", "S|0|15||W|50"});
    reads("from the point of beginning is no tie",
          QStringLiteral("Beginning at a pin; thence N 10 E 100 feet from the point of beginning "
                         "to a stake; thence S 80 E 50 feet"),
          {"N|10|||E|100", "S|80|||E|50"});
    reads("containing in a place is no stated area",
          QStringLiteral("thence N 10 E 100 feet along the line of the tract containing 5 acres "
                         "conveyed to Smith; thence S 80 E 50 feet, containing 0.11 acres"),
          {"N|10|||E|100", "S|80|||E|50"}, QStringLiteral("0.11 acres"));
    reads("what deeds say after the calls",
          QStringLiteral("thence S 80 E 50 feet to the point of beginning. Being the same land "
                         "conveyed to John Doe by deed recorded in Book 12, Page 34. Subject to "
                         "easements of record."),
          {"S|80|||E|50"});
    reads("headings, a tract and a numbered list",
          QStringLiteral("EXHIBIT A\nLEGAL DESCRIPTION\nBeing a tract of land situated in the "
                         "Southwest Quarter of Section 12, Township 2 North, Range 3 West.\n"
                         "1. N 45 30 15 E 200\n2. S 44 29 45 E 150.5\n"),
          {"N|45|30|15|E|200", "S|44|29|45|E|150.5"});
    reads("a plat's line table",
          QStringLiteral("LINE TABLE\nL1 N45°30'15\"E 100.00'\nL2 S44°29'45\"E 50.25'\n"),
          {"N|45|30|15|E|100", "S|44|29|45|E|50.25"});
    refuses("a plat's curve table",
            QStringLiteral("L1 N45°30'15\"E 100.00'\nC1 R=500.00' L=78.54' CB N 40 E CH 78.46'"), 2,
            "C1 R=500.00' L=78.54' CB N 40 E CH 78.46'", Msg::CallUnread);
    reads("one call a line, as a table is copied",
          QStringLiteral("N 45 E 100\nS 45 E 100\r\nS 45 W 100\n"),
          {"N|45|||E|100", "S|45|||E|100", "S|45|||W|100"});

    // What was read silently wrong before: refused now, named and quoted.
    reads("chains", QStringLiteral("thence N 0 E 10.00 chs. to a stone"), {"N|0|||E|10 ch"});
    reads("rods", QStringLiteral("thence S 5 W 40 rds to a post"), {"S|5|||W|40 rd"});
    reads("varas", QStringLiteral("thence N 45 E 1,000 vrs."), {"N|45|||E|1000 vrs"});
    reads("links", QStringLiteral("thence N 45 E 3 chains 25 lks"), {"N|45|||E|3 ch 25 lk"});
    reads("links alone", QStringLiteral("thence N 45 E 25 lks"), {"N|45|||E|25 lk"});
    reads("poles and links", QStringLiteral("thence N 10 W 53 poles and 12 links to a stake"),
          {"N|10|||W|53 rd 12 lk"});
    reads("rods and feet", QStringLiteral("thence S 80 E 12 rods 5 feet to a stone"),
          {"S|80|||E|12 rd 5 ft"});
    refuses("miles", QStringLiteral("thence S 10 E 1.5 mile to the river"), 1, "1.5 mile",
            Msg::MilesNotRead);
    reads("metres", QStringLiteral("thence N 45 E 30.48 metres"), {"N|45|||E|30.48 m"});
    refuses("centimetres", QStringLiteral("N 45 E 250 cm"), 1, "250 cm", Msg::CentimetresNotRead);
    refuses("inches", QStringLiteral("N 45 E 250 in"), 1, "250 in", Msg::InchesNotRead);
    refuses("inches by their mark", QStringLiteral("thence N 45 E 100\" to a nail"), 1, "100\"",
            Msg::InchesNotRead);
    refuses("feet and inches", QStringLiteral("thence N 45 E 100 feet 6 inches to a nail"), 1,
            "6 inches", Msg::InchesNotRead);
    refuses("a third of a foot", QStringLiteral("thence S 12 E 33 1/3 feet"), 1, "33 1/3",
            Msg::NumberNotExact);
    refuses("a fraction of more digits than fractions are written with",
            QStringLiteral("thence N 10 E 5 1234567890/12345678901 feet"), 1,
            "5 1234567890/12345678901", Msg::NumberUnclear);
    refuses("two points in a number", QStringLiteral("thence N 45 E 1.042.74 feet"), 1, "1.042.74",
            Msg::NumberUnclear);
    refuses("a decimal comma in a point locale", QStringLiteral("N 10 15 30 E 250,5"), 1, "250,5",
            Msg::NumberUnclear);
    refuses("more digits than the table holds", QStringLiteral("N 45 E 100.1234567890123456"), 1,
            "100.1234567890123456", Msg::NumberNotExact);
    refuses("numbers without a call between two calls",
            QStringLiteral("N 45 E 100\n45 30 15 100\nS 45 W 100"), 2, "45 30 15 100",
            Msg::CallUnread);
    refuses("a call without a bearing",
            QStringLiteral("Beginning at a stake; thence N 10 E 100 feet; thence along the creek "
                           "to the point of beginning."),
            1, "thence along the creek to the point of beginning.", Msg::CallAlongNaturalLine);
    // Commencement ties: the calls to the point of beginning come first, as ties.
    reads("a commencement tie",
          QStringLiteral("Commencing at the southwest corner of Section 12; thence N 0°15' E "
                         "1,148.90 feet to the point of beginning; thence N 89°45' E 200.00 "
                         "feet; thence S 0°15' W 200.00 feet; thence S 89°45' W 200.00 feet to "
                         "the point of beginning."),
          {"tie N|0|15||E|1148.9", "N|89|45||E|200", "S|0|15||W|200", "S|89|45||W|200"});
    reads("a commencement after the land's own words",
          QStringLiteral("All that tract of land in Section 12, Township 2 North, Range 3 West, "
                         "described as follows: Commencing at the southwest corner of said "
                         "Section 12; thence N 0°15' E along the west line of said Section "
                         "1,148.90 feet to the point of beginning; thence N 89°45' E 200.00 "
                         "feet; thence S 0°15' W 200.00 feet to the point of beginning."),
          {"tie N|0|15||E|1148.9", "N|89|45||E|200", "S|0|15||W|200"});
    reads("two ties, the area after the boundary",
          QStringLiteral("COMMENCING at a stone monument at the northeast corner of Section 5;\n"
                         "thence South 89 degrees 40 minutes West along the north line of said "
                         "Section 5, 330.00 feet;\nthence South 0 degrees 20 minutes East 40.00 "
                         "feet to an iron pin set, the TRUE POINT OF BEGINNING;\nthence South 0 "
                         "degrees 20 minutes East 200.00 feet; thence South 89 degrees 40 minutes "
                         "West 100.00 feet; thence North 0 degrees 20 minutes West 200.00 feet to "
                         "the point of beginning, containing 0.459 acres, more or less."),
          {"tie S|89|40||W|330", "tie S|0|20||E|40", "S|0|20||E|200", "S|89|40||W|100",
           "N|0|20||W|200"},
          QStringLiteral("0.459 acres"));
    // Lubbock, Tex., Ordinance 5167 (1966): a heading with a width and no
    // direction, then the point of beginning placed by an offset after the colon.
    reads("a heading, then the point of beginning as an offset",
          QStringLiteral("The center 20 feet of Lot 19, Block 84, described by metes and bounds "
                         "as follows, to wit: BEGINNING at a point 15 feet West of the Northeast "
                         "corner of said Lot 19; THENCE South 120 feet; THENCE West 20 feet; "
                         "THENCE North 120 feet; THENCE East 20 feet to the POINT OF BEGINNING."),
          {"tie N|90|0|0|W|15", "S|0|||E|120", "N|90|0|0|W|20", "N|0|||E|120", "N|90|0|0|E|20"});
    // Proclamation No. 491 (Philippines, 1939): the monuments' initials hold
    // a letter S that is no direction, and the declination is a note.
    reads("initials and the declination after the calls",
          QStringLiteral("Beginning at a point marked 1 on plan; thence North 100.00 m. to point "
                         "2; thence East 200.00 m. to point 1, point of beginning.\n\nPoints 2 "
                         "and 3, B. L. concrete monuments; and the rest are old P. L. S./B. L. "
                         "concrete monuments.\n\nBearings true. Declination, 2° 00′ E."),
          {"N|0|||E|100 m", "N|90|0|0|E|200 m"});
    refuses("a direction among initials that are directions",
            QStringLiteral("Beginning at a stake; thence N 10 E 100 feet; thence N. E. to the "
                           "point of beginning."),
            1, "thence N. E. to the point of beginning.", Msg::CallNoDistanceGiven);
    reads("a tie, then the point of beginning named again",
          QStringLiteral("Commencing at the southwest corner of Lot 5; thence N 0 E 100 feet to "
                         "an iron pin and the point of beginning. Beginning at said pin; thence "
                         "N 90 E 50 feet; thence S 0 E 100 feet"),
          {"tie N|0|||E|100", "N|90|0|0|E|50", "S|0|||E|100"});
    reads("a tie to the true point of beginning",
          QStringLiteral("Beginning at the northwest corner of Lot 5;\nthence S 0 E 30.00 feet "
                         "to the true point of beginning;\nthence N 90 E 100 feet;"),
          {"tie S|0|||E|30", "N|90|0|0|E|100"});
    reads("the boundary that ends at the point of beginning has no tie",
          QStringLiteral("thence N 10 E 100 feet; thence S 80 E 50 feet to the point of "
                         "beginning"),
          {"N|10|||E|100", "S|80|||E|50"});
    refuses("ties and no boundary",
            QStringLiteral("Commencing at the southwest corner of Section 12;\nthence N 0°15' E "
                           "1,148.90 feet to the point of beginning."),
            1, "Commencing at the southwest corner of Section 12", Msg::TiesWithoutBoundary);
    refuses("ties that never reach the point of beginning",
            QStringLiteral("Commencing at the southwest corner of Section 12; thence N 0 E 100 "
                           "feet; thence N 90 E 50 feet"),
            1, "Commencing at the southwest corner of Section 12", Msg::TiesNeverReachBeginning);
    refuses("calls after the boundary is back at its beginning",
            QStringLiteral("Beginning at a pin; thence N 10 E 100 feet; thence S 80 E 50 feet to "
                           "the point of beginning;\nthence N 5 E 10 feet"),
            2, "thence N 5 E 10 feet", Msg::CallsAfterBeginning);
    refuses("a commencement after the boundary",
            QStringLiteral("Beginning at a pin; thence N 10 E 100 feet; thence S 80 E 50 feet to "
                           "the point of beginning.\nCommencing at the southwest corner of Lot 5; "
                           "thence N 0 E 10 feet to the point of beginning"),
            2, "Commencing at the southwest corner of Lot 5", Msg::TwoParcels);
    refuses("a second tie after the boundary's first call",
            QStringLiteral("Commencing at a stone; thence N 0 E 10 feet to the point of "
                           "beginning; thence N 90 E 50 feet; thence S 0 E 10 feet to the true "
                           "point of beginning; thence S 90 W 50 feet"),
            1, "thence S 90 W 50 feet", Msg::CallsAfterBeginning);
    // Which way a radial line runs, to the centre or from it, the words do not say.
    refuses("a curve by a radial line",
            QStringLiteral("thence N 10 E 100 feet to the beginning of a curve; thence along said "
                           "curve to the right having a radius of 500.00 feet, a radial of which "
                           "bears N 80 W, an arc length of 78.54 feet"),
            1,
            "thence along said curve to the right having a radius of 500.00 feet, a radial of "
            "which bears N 80 W, an arc length of 78.54 feet",
            Msg::CurveUnreadable);
    reads("an azimuth", QStringLiteral("thence on an azimuth of 45°30' a distance of 100 feet"),
          {"|45|30|||100"});
    reads("azimuths in metres",
          QStringLiteral("Beginning at a rebar; thence Az 0°00'00\" 100.00 m; thence azimuth "
                         "90.5° a distance of 100.00 metres; thence Az 180 30 15 100 m to the "
                         "point of beginning."),
          {"|0|0|0||100 m", "|90.5||||100 m", "|180|30|15||100 m"});
    refuses("bearings and azimuths",
            QStringLiteral("thence N 10 E 100 feet;\nthence Az 100 100 feet"), 2,
            "thence Az 100 100 feet", Msg::DirectionsMixed);
    refuses("an azimuth of 360", QStringLiteral("thence Az 360 100 feet"), 1,
            "thence Az 360 100 feet", Msg::AzimuthRange);
    refuses("an exception",
            QStringLiteral("thence N 10 E 100 feet; thence S 80 E 50 feet.\nEXCEPT the north 10 "
                           "feet thereof."),
            2, "EXCEPT the", Msg::ExceptionNotRead);
    refuses("two parcels",
            QStringLiteral("PARCEL 1: Beginning at a pin; thence N 10 E 100 feet;\nthence S 10 W "
                           "100 feet;\nBeginning at a stone; thence N 80 W 50 feet;"),
            3, "Beginning at a stone", Msg::TwoParcels);
    refuses("two stated areas",
            QStringLiteral("thence N 10 E 100 feet, containing 1 acre; containing 2 acres"), 1,
            "containing 2 acres", Msg::AreaTwice);
    refuses("an area in a unit not read",
            QStringLiteral("thence N 10 E 100 feet; containing 2.5 arpents"), 1,
            "containing 2.5 arpents", Msg::AreaUnread);
    refuses("numbers in parentheses that differ",
            QStringLiteral("thence N 10 E one hundred (110.00) feet"), 1, "(110.00)",
            Msg::RestatedDiffers);
    refuses("a bearing in parentheses", QStringLiteral("thence N 10 E (N 11 E) 100 feet"), 1,
            "(N 11 E)", Msg::ParenthesesUnread);
    refuses("a second distance", QStringLiteral("thence N 10 E 100 feet 200 feet"), 1, "200 feet",
            Msg::CallUnread);
    refuses("a rule broken in a paragraph",
            QStringLiteral("Beginning at a pin;\nthence N 45 E 100 feet;\nthence N 45 61 E 100 "
                           "feet"),
            3, "thence N 45 61 E 100 feet", Msg::MinutesRange);
    refuses("a call inside a place",
            QStringLiteral("thence N 45 E 100 feet to a point N 10 E 50 feet"), 1, "N 10 E 50 feet",
            Msg::CallUnread);
    refuses("a second tract",
            QStringLiteral("Tract 1: Beginning at a pin; thence N 10 E 100 feet;\nthence S 10 W "
                           "100 feet;\nTract 2: Beginning at a stone; thence N 80 W 50 feet;"),
            3, "Tract 2: Beginning at a stone", Msg::TwoParcels);
    reads("a tie written without commencing",
          QStringLiteral("From the southwest corner of Section 12, run N 0 E 1148.90 feet to an "
                         "iron pin, the P.O.B.; thence N 90 E 200 feet"),
          {"tie N|0|||E|1148.9", "N|90|0|0|E|200"});
    refuses("an unknown unit", QStringLiteral("thence N 10 E 100 paces"), 1, "100 paces",
            Msg::CallUnread);
    // 35 Stat. 793 (1909), Stevens County, Minnesota: three courses under one
    // "thence", the last "one-hundredths" with its hyphen lost.
    reads("courses under one thence",
          QStringLiteral("Beginning at the northwest corner of the southeast quarter of section "
                         "thirty-six; thence south eleven and five one-hundredths chains, east "
                         "three and sixteen one-hundredths chains, south two and fifty-seven "
                         "onehundredths chains, to the Cyrus and Morris public road"),
          {"S|0|||E|11.05 ch", "N|90|0|0|E|3.16 ch", "S|0|||E|2.57 ch"});
    refuses("a course under one thence must hold its distance",
            QStringLiteral("Beginning at a stone; thence south 11 chains, east to the corner"), 1,
            "east to the corner", Msg::CallNoDistanceGiven);
    // Patton to Wilson, quoted in a Tennessee opinion (CourtListener 3891216):
    // "hence" for "thence", and a bearing in words without "degrees".
    reads("hence and a bearing in words without degrees",
          QStringLiteral("Beginning on a red-oak; thence south one hundred and seventy-six poles "
                         "to a white-oak, near the corner of James Watson's fence, hence south "
                         "sixty-five west, forty-nine and one half poles, to a hickory stump"),
          {"S|0|||E|176 rd", "S|65|||W|49.5 rd"});
    // K.S.A. 76-2124 (Shawnee County): a second tract after the first one's area.
    refuses("and also commencing",
            QStringLiteral("commencing at a point 12.02 chains west of the northeast corner of "
                           "said quarter section, thence west 17.04 chains, thence south 8.33 "
                           "chains, containing eighteen acres, and also commencing 8.33 chains "
                           "south of the northwest corner of lot No. 1, thence east twelve chains"),
            1, "and also commencing 8.33 chains south of the northwest corner of lot No. 1,",
            Msg::TwoParcels);
    // Philippine Proclamation No. 780 (1941), lawphil.net: the plan's number,
    // then a dash and the point of beginning with its tie.
    reads("a plan's number before a dash and Beginning",
          QString::fromUtf8("Psm-1001.—Beginning at a point marked 1 on Bureau of Lands plan "
                            "Psm-1001, S, 68° 37' E. 11,026.75 m., more or less, from B. L. L. M. "
                            "No. 1, municipality of Rizal, thence N. 1° 31' W. 212.36 m. to to "
                            "point 2; N. 74° 18' E. 99.12 m. to point 3;"),
          {"tie S|68|37||E|11026.75 m", "N|1|31||W|212.36 m", "N|74|18||E|99.12 m"});
    // Philippine Proclamation No. 236 (1967), lawphil.net: after the first
    // course the list leaves out "m." and "to point", so that only the
    // point's number follows the distance, and the text's unit holds.
    reads("a list of courses that leaves its words out",
          QString::fromUtf8("Beginning at a point marked “1” on plan, being S. 62 deg. 49' E., "
                            "5065.07 m. from Tumauini Church Tower,\n\nthence N. 64 deg. 01' E., "
                            "125.68 m. to point 2;\nS. 36 01' E. 89.24 3;\nS. 76 34' W., 46.48 "
                            "4;\nN. 31 23' W., 94.39 the point of\n\nbeginning;"),
          {"tie S|62|49||E|5065.07 m", "N|64|1||E|125.68 m", "S|36|1||E|89.24", "S|76|34||W|46.48",
           "N|31|23||W|94.39"});
    refuses("a point's number that does not follow on",
            QStringLiteral("Beginning at point 1; thence N. 64 deg. 01' E., 125.68 m. to point "
                           "2;\nS. 36 01' E. 89.24 4;"),
            2, "4", Msg::CallUnread);
    // Utah County Recorder abstract (Cedar Fort, Block 14): the point of
    // beginning placed from a block's corner, which is placed from a
    // monument; the monument's calls are walked first.
    reads("offsets from a corner placed from a monument",
          QStringLiteral("COM AT PT IN FENCE COR ON E LINE OF BLK 14, CEDAR FORT, S 50'04\"W "
                         "139.64 FT FR NE COR BLK 14, WHICH BLK COR IS N 88 55'54\"W ALONG "
                         "MONUMENT LINE 29.94 FT & S 1 04'06\"W 27.25 FT FR SUR MONU NEAR CEN OF "
                         "200 N & CHURCH STS; S 40'22\"W ALONG E LINE OF BLK 140.98 FT TO FENCE "
                         "COR"),
          {"tie N|88|55|54|W|29.94", "tie S|1|4|6|W|27.25", "tie S|0|50|4|W|139.64",
           "S|0|40|22|W|140.98"});
    // Executive Order 7588 (Kahauiki, Oahu): the monument given from the
    // point of beginning, so that the tie is the call turned about, in
    // azimuths the text counts from south.
    reads("a tie given from the point to the monument",
          QStringLiteral("Beginning at the west corner of the tract; from this comer the azimuth "
                         "(measured clockwise from true south) and distance to Pipe \"Cyril\", at "
                         "the end of course 68 of Land Court Application 1074, is 312°17', 107.78 "
                         "feet;\nThence from said initial point by true azimuths and distances as "
                         "follows:\n241°30', 15.0 feet, to a point;\nThe tract as described "
                         "contains an area of 806 square feet and is shown on drawing C.F.S. No. "
                         "7316-7320."),
          {"tie |132|17|||107.78", "|241|30|||15"}, QStringLiteral("806 square feet"));
    reads("a tie in bearings given from the point to the monument",
          QStringLiteral("Beginning at an iron pin; from said pin the bearing and distance to the "
                         "section corner is N 45 E 100 feet; thence S 10 E 50 feet"),
          {"tie S|45|||W|100", "S|10|||E|50"});
    refuses("a monument given from a point after the boundary began",
            QStringLiteral("Beginning at an iron pin; thence S 10 E 50 feet; from said pin the "
                           "bearing and distance to the section corner is N 45 E 100 feet"),
            1, "from said pin the bearing and distance to the section corner is N 45 E 100 feet",
            Msg::CallUnread);
    // New Zealand Gazette, 1859 (Papakura), in the Epitome of Official
    // Documents relative to Native Affairs, No. 62: each side's abuttal and
    // length, then its whole-circle bearing by compass.
    reads("sides with their length, then a whole-circle bearing",
          QString::fromUtf8("All that piece of land situate at Papakura, bounded on the "
                            "North-west by Allotment No. 4 of the Parish of Opahake, 534 links, "
                            "bearing 246° by compass; on the North-east by Native land, 1,000 "
                            "links, bearing 315° by compass; on the South-west by Native land, 534 "
                            "links, bearing 66° 30' by compass."),
          {"|246||||534 lk", "|315||||1000 lk", "|66|30|||534 lk"});
    refuses("a whole-circle bearing with a number after it",
            QString::fromUtf8("on the North-east by Native land, 1,000 links, bearing 315° by "
                              "compass 12"),
            1, "12", Msg::CallUnread);
    refuses("a side's length beside another distance",
            QString::fromUtf8("on the North-east by lot 5, 20 links from the road, 1,000 links, "
                              "bearing 315°"),
            1, "20 links from the road,", Msg::CallUnread);
    // A course of figures alone, no word before its azimuth.
    reads("numbered azimuths, no word before them",
          QString::fromUtf8("Beginning at a spike, and running by azimuths measured clockwise "
                            "from true North:\n1. 287°00' 91.00 feet to a pipe;\n2. 57°00' "
                            "76.85 feet to a pipe;"),
          {"|287|0|||91", "|57|0|||76.85"});
    // New Zealand Gazette (Hampden, part Section 175): the raised decimal
    // point of British type, and abuttals that give each side's length but
    // not its bearing.
    reads(
        "a raised decimal point",
        QString::fromUtf8("Beginning at a peg; thence N 10 E 60·6 links; thence S 80 E 200 links"),
        {"N|10|||E|60.6 lk", "S|80|||E|200 lk"});
    refuses("a side's length without its bearing",
            QString::fromUtf8("Bounded towards the north by Owen Street, 60·6 links ; towards the "
                              "east by part Section 175, 200 links ;"),
            1, "Bounded towards the north by Owen Street, 60·6 links", Msg::CallNoBearing);
    refuses("a point's number with nothing before it",
            QStringLiteral("Beginning at a stake; thence S. 36 01' E. 89.24 3;"), 1, "3",
            Msg::CallUnread);
}

void CallReaderTest::description() {
    QFETCH(QString, text);
    QFETCH(QStringList, calls);
    QFETCH(QString, area);
    QFETCH(int, records);
    QFETCH(int, problemLine);
    QFETCH(QString, problemText);
    QFETCH(Msg, reason);

    const reading::CallReading r = reading::readCalls(text, QLocale::c(), Leniency::Description);
    QStringList got;
    int ties = 0;
    for (const traverse::CallRow& c : r.rows) {
        got << (c.tie ? QStringLiteral("tie ") : QString()) + joined(c);
        ties += c.tie ? 1 : 0;
    }
    QCOMPARE(r.ties, ties);
    if (r.problem)
        qInfo() << r.problem->line << r.problem->text << texts::message(r.problem->reason);
    QCOMPARE(got, calls);
    QCOMPARE(r.statedArea ? traverse::statedAreaListText(*r.statedArea) : QString(), area);
    QCOMPARE(r.recordCalls, records);
    QCOMPARE(r.problem.has_value(), problemLine != 0);
    if (r.problem) {
        QCOMPARE(r.problem->line, problemLine);
        QCOMPARE(r.problem->text, problemText);
        QCOMPARE(texts::message(r.problem->reason), texts::message(reason));
    }
}

// Where the decimals follow a comma, a pasted description's numbers are read
// in either form, as long as the two do not give different numbers.
void CallReaderTest::descriptionInACommaLocale_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cells"); // empty: refused with reason
    QTest::addColumn<Msg>("reason");
    QTest::newRow("a decimal comma") << "thence N 10 E 250,5 feet"
                                     << "N|10|||E|250,5" << Msg::CallMissing;
    QTest::newRow("grouped with commas") << "thence N 10 E 1,148.90 feet"
                                         << "N|10|||E|1148,9" << Msg::CallMissing;
    QTest::newRow("grouped with points") << "thence N 10 E 1.148,90 feet"
                                         << "N|10|||E|1148,9" << Msg::CallMissing;
    QTest::newRow("a point the deed's or the locale's")
        << "thence N 10 E 1.148 feet" << QString() << Msg::NumberUnclear;
    QTest::newRow("decimals after a point") << "thence N 10 E 120.50 feet"
                                            << "N|10|||E|120,5" << Msg::CallMissing;
    // The whole text decides its decimal mark: a point beside "1.148" makes it
    // a point's, and a stated area of points is no reason to refuse the text.
    QTest::newRow("the text's points decide") << "thence N 10 E 1.148 feet; thence S 10 W 2.5 feet"
                                              << "N|10|||E|1,148" << Msg::CallMissing;
    QTest::newRow("a stated area with a point")
        << "thence N 10 E 1,400.00 feet, containing 0.255 acres"
        << "N|10|||E|1400" << Msg::CallMissing;
    QTest::newRow("points and commas mixed")
        << "thence N 10 E 250,5 feet; thence S 10 W 120.50 feet" << QString()
        << Msg::DecimalMarksMixed;
}

void CallReaderTest::descriptionInACommaLocale() {
    QFETCH(QString, text);
    QFETCH(QString, cells);
    QFETCH(Msg, reason);
    const reading::CallReading r =
        reading::readCalls(text, QLocale(QLocale::German, QLocale::Germany), Leniency::Description);
    if (cells.isEmpty()) {
        QVERIFY(r.problem);
        QCOMPARE(texts::message(r.problem->reason), texts::message(reason));
        QCOMPARE(r.rows.size(), 0);
    } else {
        QVERIFY(!r.problem);
        QVERIFY(!r.rows.isEmpty());
        QCOMPARE(joined(r.rows[0], QLocale(QLocale::German, QLocale::Germany)), cells);
    }
}

// The edit bar's quick entry reads numbers as the cell does, in the user's locale.
void CallReaderTest::quickEntryNumbers_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("cells"); // empty: refused with reason
    QTest::addColumn<Msg>("reason");
    QTest::newRow("decimal comma, point locale")
        << "C"
        << "N 10 15 30 E 250,5" << QString() << Msg::NotANumber;
    QTest::newRow("point locale") << "C"
                                  << "N 10 15 30 E 250.5"
                                  << "N|10|15|30|E|250.5" << Msg::CallMissing;
    QTest::newRow("grouped, point locale") << "C"
                                           << "N 10 E 1,180.25"
                                           << "N|10|||E|1180.25" << Msg::CallMissing;
    QTest::newRow("grouped, comma locale") << "de_DE"
                                           << "N 10 15 30 E 1.180,25"
                                           << "N|10|15|30|E|1180,25" << Msg::CallMissing;
    QTest::newRow("decimal minutes, comma locale") << "de_DE"
                                                   << "S 10 15,5 W 20"
                                                   << "S|10|15,5||W|20" << Msg::CallMissing;
    QTest::newRow("a point in a comma locale") << "de_DE"
                                               << "N 10 E 250.5" << QString() << Msg::NotANumber;
}

void CallReaderTest::quickEntryNumbers() {
    QFETCH(QString, locale);
    QFETCH(QString, line);
    QFETCH(QString, cells);
    QFETCH(Msg, reason);
    const LineReading r = reading::readCallLine(line, QLocale(locale), reading::NumberForm::Locale);
    if (cells.isEmpty()) {
        QCOMPARE(static_cast<int>(r.kind), static_cast<int>(Kind::Broken));
        QCOMPARE(texts::message(r.reason), texts::message(reason));
    } else {
        QCOMPARE(static_cast<int>(r.kind), static_cast<int>(Kind::Call));
        QCOMPARE(joined(r.row), cells);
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
    const CallRow line = rowOf(cells);
    for (const QString& text :
         {reading::callText(line, QLocale::c()), reading::columnsText(line, QLocale::c())}) {
        const LineReading r = reading::readCallLine(text, QLocale::c());
        QCOMPARE(static_cast<int>(r.kind), static_cast<int>(Kind::Call));
        QCOMPARE(joined(r.row), cells);
    }
}

void CallReaderTest::commaLocale() {
    // The cells hold the locale's numbers; the text between programs has points.
    const QLocale german(QLocale::German, QLocale::Germany);
    const LineReading r = reading::readCallLine(QStringLiteral("N 45 30.5 E 1,200.25"), german);
    QCOMPARE(static_cast<int>(r.kind), static_cast<int>(Kind::Call));
    QCOMPARE(joined(r.row), QStringLiteral("N|45|30,5||E|1200,25"));
    QCOMPARE(reading::callText(r.row, german), QStringLiteral("N 45 30.5 E 1200.25"));
    QCOMPARE(reading::columnsText(r.row, german), QStringLiteral("N\t45\t30.5\t\tE\t1200.25"));
}

void CallReaderTest::callList() {
    const QVector<reading::ListLine> lines = {{rowOf(QStringLiteral("N|45|30|15|E|200")), true},
                                              {rowOf(QStringLiteral("S|12|||W|")), false},
                                              {rowOf(QStringLiteral("S|89|||W|100")), true}};
    const QString text = reading::callListText(lines, QLocale::c());
    QCOMPARE(text, QStringLiteral("# Lotwright call list\nN 45 30 15 E 200\n"
                                  "# incomplete: S|12|||W|\nS 89 W 100\n"));
    const reading::CallReading r = reading::readCallList(text, QLocale::c());
    QVERIFY(!r.problem);
    QCOMPARE(r.rows.size(), 2);
    QCOMPARE(joined(r.rows[0]), QStringLiteral("N|45|30|15|E|200"));
    QCOMPARE(joined(r.rows[1]), QStringLiteral("S|89|||W|100"));
    QVERIFY(!r.statedArea); // a list without it, as older lists are

    // The stated area goes into the list and comes back out of it.
    const traverse::StatedArea area{QStringLiteral("4.033"), traverse::StatedArea::Unit::Acres};
    const QString withArea = reading::callListText(lines, QLocale::c(), area);
    QCOMPARE(withArea, QStringLiteral("# Lotwright call list\n# stated area: 4.033 acres\n"
                                      "N 45 30 15 E 200\n# incomplete: S|12|||W|\nS 89 W 100\n"));
    const reading::CallReading back = reading::readCallList(withArea, QLocale::c());
    QVERIFY(!back.problem);
    QCOMPARE(back.rows.size(), 2);
    QVERIFY(back.statedArea == area);
    // A tie goes into the list after its word, an incomplete one as a
    // comment, and comes back out of it a tie.
    traverse::CallRow tie = rowOf(QStringLiteral("N|0|15||E|1148.9"));
    tie.tie = true;
    traverse::CallRow halfTie = rowOf(QStringLiteral("S|12|||W|"));
    halfTie.tie = true;
    const QString withTie = reading::callListText(
        {{tie, true}, {halfTie, false}, {rowOf(QStringLiteral("S|89|||W|100")), true}},
        QLocale::c());
    QCOMPARE(withTie, QStringLiteral("# Lotwright call list\ntie N 0 15 E 1148.9\n"
                                     "# incomplete tie: S|12|||W|\nS 89 W 100\n"));
    const reading::CallReading tied = reading::readCallList(withTie, QLocale::c());
    QVERIFY(!tied.problem);
    QCOMPARE(tied.rows.size(), 2);
    QCOMPARE(tied.ties, 1);
    QVERIFY(tied.rows[0].tie);
    QCOMPARE(joined(tied.rows[0]), QStringLiteral("N|0|15||E|1148.9"));
    QVERIFY(!tied.rows[1].tie);
    QVERIFY(!r.rows[0].tie); // a list written without ties has none
    // A tie's word without its call is no call.
    const reading::CallReading badTie = reading::readCallList(
        QStringLiteral("# Lotwright call list\ntie N 0 15 E\n"), QLocale::c());
    QVERIFY(badTie.problem);
    QCOMPARE(badTie.problem->line, 2);
    QCOMPARE(badTie.rows.size(), 0);

    // A stated area the list cannot hold as written refuses the list.
    const reading::CallReading broken = reading::readCallList(
        QStringLiteral("# Lotwright call list\n# stated area: 4,033 hectares\nN 1 E 2\n"),
        QLocale::c());
    QVERIFY(broken.problem);
    QCOMPARE(broken.problem->line, 2);
    QCOMPARE(broken.rows.size(), 0);
}

void CallReaderTest::pointForm_data() {
    QTest::addColumn<QString>("raw");
    const char16_t* const texts[] = {u"1148.90",
                                     u"1,148.90",
                                     u".5",
                                     u"1e-05",
                                     u"1E+5",
                                     u"0012",
                                     u"1,234,567.5",
                                     u"12,34",
                                     u"1,2345",
                                     u"1234,567",
                                     u"1,234,56",
                                     u",123",
                                     u"1,,234",
                                     u"5.",
                                     u".",
                                     u"",
                                     u"e5",
                                     u"1.e5",
                                     u"1e",
                                     u"1e+",
                                     u"-5",
                                     u"+5",
                                     u" 5",
                                     u"5 ",
                                     u"1,234.5e-3",
                                     u"12\n",
                                     u"1,234\n",
                                     u"1\n2",
                                     u"\n",
                                     u"\u0663\u0664.\u0665",
                                     u"1,\u0663\u0664\u0665",
                                     u"\U0001D7CF\U0001D7D0",
                                     u"1,\U0001D7CF\U0001D7D0\U0001D7D1",
                                     u"1,\U0001D7CF\U0001D7D0",
                                     u"1.5x",
                                     u"x1",
                                     u"1e5.5",
                                     u"1.2.3"};
    for (const char16_t* text : texts)
        QTest::newRow(qPrintable(QString::fromUtf16(text).toUtf8().toPercentEncoding()))
            << QString::fromUtf16(text);
}

// A number in the point form is read as the pattern of that form reads it:
// its digits without the commas, or none where it does not fit the form.
void CallReaderTest::pointForm() {
    QFETCH(QString, raw);
    static const QRegularExpression form(
        QStringLiteral("^(?:(\\d{1,3}(?:,\\d{3})+)|(\\d*))(?:\\.(\\d+))?(?:[eE]([+-]?\\d+))?$"));
    const QRegularExpressionMatch m = form.match(raw);
    const reading::NumberRead read =
        reading::readNumber(raw, reading::NumberForm::Point, QLocale::c());
    if (!m.hasMatch() ||
        (m.captured(1).isEmpty() && m.captured(2).isEmpty() && m.captured(3).isEmpty())) {
        QCOMPARE(read.refusal, std::optional<texts::Msg>(texts::Msg::NumberUnclear));
        return;
    }
    QString digits = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
    digits.remove(QLatin1Char(','));
    if (digits.isEmpty())
        digits = QStringLiteral("0");
    if (!m.captured(3).isEmpty())
        digits += QLatin1Char('.') + m.captured(3);
    if (!m.captured(4).isEmpty())
        digits += QLatin1Char('e') + m.captured(4);
    QVERIFY(!read.refusal);
    QCOMPARE(read.digits, digits);
}

void CallReaderTest::firstTokens_data() {
    QTest::addColumn<QString>("line");
    QTest::newRow("tie") << "tie N 0 15 E 1148.9";
    QTest::newRow("tie run into a number") << "tie5 N 0 15 E 1148.9";
    QTest::newRow("a call") << "N 12 30 0 E 310.25";
    QTest::newRow("marks") << "N 88\u00B015'10\" E 402.10 ft";
    QTest::newRow("a word run into the bearing") << "THENCES88\u00B003'18\"W 100";
    QTest::newRow("a number first") << "1,148.90 feet";
    QTest::newRow("one word") << "tie";
    QTest::newRow("blank") << "   ";
}

// The first tokens of a line are those the whole line's lexing begins with.
void CallReaderTest::firstTokens() {
    QFETCH(QString, line);
    const reading::Tokens all = reading::lex(line);
    for (int count = 0; count <= 3; ++count) {
        const reading::Tokens first = reading::lexFirst(line, count);
        QCOMPARE(first.size(), std::min<qsizetype>(count, all.size()));
        for (qsizetype k = 0; k < first.size(); ++k) {
            QCOMPARE(first[k].type, all[k].type);
            QCOMPARE(first[k].text, all[k].text);
            QCOMPARE(first[k].raw, all[k].raw);
            QCOMPARE(first[k].from, all[k].from);
            QCOMPARE(first[k].to, all[k].to);
        }
    }
}

QTEST_GUILESS_MAIN(CallReaderTest)
#include "tst_callreader.moc"
