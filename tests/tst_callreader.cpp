// Reading calls out of text: every form a deed, a spreadsheet or a call list
// writes, and every way a line can fail to be a call.

#include "tst_callreader.h"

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

QTEST_GUILESS_MAIN(CallReaderTest)
