// Descriptions read as deeds write them, in a point and in a comma locale.

#include "tst_callreader.h"

// Real phrasings of deeds, through the reader as a paste goes: each gives its
// calls (and the area it states, the record calls left out), or the refusal
// that names the line, quotes the words at fault and says what is wrong.
void CallReaderTest::description_data() {
    // The columns are filled by position, so a row must stream its seven values in this order and
    // with these types; description() then fetches them by name. A new column needs a value in
    // both helpers below and a fetch there.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("area"); // as the call list keeps it; empty: none
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("problemLine"); // 0: none
    QTest::addColumn<QString>("problemText");
    QTest::addColumn<Msg>("reason");

    // A filler for rows that read without a problem. Their problemLine is 0, so description()
    // never gets as far as comparing the reason.
    const Msg none = Msg::CallMissing;
    // Leaving out area and records still tests something: the defaults demand that no area was
    // stated and no record call was counted. The cells in a call run letter, degrees, minutes,
    // seconds, letter, distance, with a bar between them.
    auto reads = [none](const char* name, const QString& text, const QStringList& calls,
                        const QString& area = QString(), int records = 0) {
        QTest::newRow(name) << text << calls << area << records << 0 << QString() << none;
    };
    // A refusal expects an empty list of calls, so calls read correctly before the faulty words
    // must not be returned either. The line counts from 1 by the line breaks in the text, and the
    // phrase is decoded as UTF-8 because some quotes hold degree signs.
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
    // The first call shares its line with the point of beginning and must not be lost with it.
    // Leading and trailing zeros go, so "00 deg 10 min" gives 0|10 and 200.00 gives 200, while
    // seconds that were not written stay blank.
    reads("the point of beginning and the first call on one line",
          QStringLiteral("Beginning at an iron pin; thence S 00 deg 10 min W 200.00 feet;\n"
                         "thence N 89 deg 50 min W 100.00 feet;"),
          {"S|0|10||W|200", "N|89|50||W|100"});
    // The rod sizes, 5/8 and 1/2 inch, are no distances, and the words along the line may stand
    // between bearing and distance. In the second call a line break falls before the bearing and
    // another between 250.00 and its unit, so a line end cannot close a call here.
    reads("a call broken across lines",
          QStringLiteral("BEGINNING at a 5/8 inch iron rod found in the south line of said tract;\n"
                         "thence North 89 degrees 54 minutes 10 seconds East, along said south\n"
                         "line, a distance of 1,148.90 feet to a 1/2 inch iron rod set; thence\n"
                         "South 00 degrees 15 minutes 30 seconds West 250.00\n"
                         "feet to a point for corner;"),
          {"N|89|54|10|E|1148.9", "S|0|15|30|W|250"});
    // The words and the fraction add up to one distance: 212 + 50/100 = 212.5.
    reads("numbers in words",
          QStringLiteral("thence north eighty-nine degrees fifty-four minutes east two hundred "
                         "twelve and 50/100 feet to a stake;"),
          {"N|89|54||E|212.5"});
    // The figures in parentheses repeat the words, 100 and 100.00, so they count as one distance
    // and not as a record call. The row whose figures differ is refused further down.
    reads("numbers in words, figures again in parentheses",
          QStringLiteral("thence South twelve degrees West one hundred (100.00) feet to a stone"),
          {"S|12|||W|100"});
    // Fractions in words join the whole number before them: 25 + 1/2 = 25.5 minutes, 52 + 29/100 =
    // 52.29 feet and 50 + 76/100 = 50.76 feet. The last one also needs "one-hun-" and "dredths"
    // put together again across the line break.
    reads("words and fractions as a statute writes them",
          QStringLiteral("north forty-one degrees twenty-five and one-half\nminutes west "
                         "fifty-two and twenty-nine one-hundredths feet\nto an iron rod; north "
                         "forty degrees thirty-three minutes west fifty and\nseventy-six "
                         "one-hun-\ndredths feet to an iron rod;"),
          {"N|41|25.5||W|52.29", "N|40|33||W|50.76"});
    // The half stays in the degrees cell as 45.5 and is not turned into 30 minutes, so minutes and
    // seconds are blank.
    reads("a fraction of a degree", QStringLiteral("thence N 45 1/2° E 100 feet"),
          {"N|45.5|||E|100"});
    // With no degree mark, 1/2 must still join the 45 and not be taken for minutes.
    reads("a fraction of a degree without its mark", QStringLiteral("N 45 1/2 E 100"),
          {"N|45.5|||E|100"});
    // A quarter ends as a decimal, 33 + 1/4 = 33.25, so the distance is exact. A third does not,
    // and is refused below.
    reads("a fraction of a foot", QStringLiteral("thence S 10 W 33 1/4 feet"), {"S|10|||W|33.25"});
    // The same mark stands for minutes after 11.02 and for feet after 45.00; its place in the call
    // decides. The decimals stay in the minutes cell and the seconds are blank.
    reads("decimal minutes", QStringLiteral("thence N 12°11.02' W 45.00'"), {"N|12|11.02||W|45"});
    // The numbers 12, 2 and 3 belong to the place. Taking the first number after the bearing as
    // the distance would give 12 feet instead of 1148.9.
    reads("a place before the distance",
          QStringLiteral("thence N 0°15' E, along the west line of said Section 12, Township 2 "
                         "North, Range 3 West, 1,148.90 feet to the north line thereof"),
          {"N|0|15||E|1148.9"});
    // The word "record" makes the parentheses a record call, which is counted but gives no row.
    // The bearing outside them, N 45 E, is the one kept.
    reads("a record call", QStringLiteral("thence N 45 E (record N 44 E) 100 feet to a pipe"),
          {"N|45|||E|100"}, QString(), 1);
    // "deed" marks a record distance just as "record" does. "(found)" holds no number and is
    // passed over, so the count is 1 and not 2.
    reads("a record distance",
          QStringLiteral(
              "thence S 89°59'30\" W 210.12 feet (deed 210.00 feet) to an iron pin (found)"),
          {"S|89|59|30|W|210.12"}, QString(), 1);
    // Two parentheses follow the distance, but one is counted: (100.00') equals the distance and
    // merely repeats it, while (99.50' record) is a record distance. The 1/2" is the size of the
    // rebar.
    reads(
        "a record distance after it, and the distance again with its mark",
        QStringLiteral("thence N 45°30'15\" E a distance of 100.00 feet (100.00') (99.50' record) "
                       "to a 1/2\" rebar"),
        {"N|45|30|15|E|100"}, QString(), 1);
    // The "thence" that leads into the meanders has no bearing of its own. It is let through
    // because the courses follow its colon; a "thence along the creek" with nothing after it is
    // refused below.
    reads(
        "meanders, their courses after a colon",
        QStringLiteral("thence South 45 degrees East 100 feet, more or less, to the center of the "
                       "creek; thence with the meanders of said creek the following courses and "
                       "distances: N 10 E 50 feet; N 20 E 60 feet;"),
        {"S|45|||E|100", "N|10|||E|50", "N|20|||E|60"});
    // A pole is a rod, so the cell holds "10 rd". The unit stays in the cell because joined()
    // shows a bare number just for distances given in feet.
    reads("poles", QStringLiteral("thence S. 45 deg. E. 10 poles to a white oak"),
          {"S|45|||E|10 rd"});
    // A bare angle is not guessed to be an azimuth: without a word that says so, the call is
    // refused for its lack of N or S, and the whole call is quoted.
    refuses("an azimuth without its name", QStringLiteral("thence 45°30'00\" 100 feet"), 1,
            "thence 45°30'00\" 100 feet", Msg::DirectionNS);
    // The area keeps its figures as written, 4.033, and "more or less" after it is dropped. The
    // commas and the sentence's end must not make a fifth call of it.
    reads("the stated area in acres",
          QStringLiteral("BEGINNING at the POB; thence N 10 E 100 feet; thence S 80 E 50 feet; "
                         "thence S 10 W 100 feet; thence N 80 W 50 feet to the point of beginning, "
                         "containing 4.033 acres, more or less."),
          {"N|10|||E|100", "S|80|||E|50", "S|10|||W|100", "N|80|||W|50"},
          QStringLiteral("4.033 acres"));
    // A bare compass direction is filled out to a full bearing: "due North" becomes 0 degrees with
    // E as its second letter. The area loses its grouping comma, 43,560 to 43560.
    reads("the stated area in square feet, grouped",
          QStringLiteral("thence due North 150 feet to the point of beginning.\nContaining 43,560 "
                         "square feet, more or less."),
          {"N|0|||E|150"}, QStringLiteral("43560 square feet"));
    // The square feet in parentheses give the same area again, since an acre is 43,560 square
    // feet, so this is no second area. The first form is kept, with its zeros and with the unit in
    // the plural. West becomes N 90 W with the minutes and seconds written as 0.
    reads("the stated area twice over",
          QStringLiteral("thence West 25 feet; containing 1.00 acre (43,560 sq. ft.)"),
          {"N|90|0|0|W|25"}, QStringLiteral("1.00 acres"));
    // The unit of the area is kept and not converted to acres, as the "m" is kept in the distance
    // cell.
    reads("the stated area in hectares",
          QStringLiteral("thence N 10 E 100 metres; containing 1.234 hectares, more or less"),
          {"N|10|||E|100 m"}, QStringLiteral("1.234 hectares"));
    // The short form "ha" must give the same unit name in the list as "hectares" written out.
    reads("the stated area in ha", QStringLiteral("thence N 10 E 100 m; containing 0.5 ha"),
          {"N|10|||E|100 m"}, QStringLiteral("0.5 hectares"));
    // The text starts in the middle of a course, with no "thence", and names its area with "AREA"
    // alone. In "N 121 FT" the number carries a unit, so it is the distance of a course due north
    // and not an angle.
    reads(
        "the stated area as an abstract ends",
        QStringLiteral("E 14.48 FT; S 1 DEG 3' 37\" W 108.01 FT; N 121 FT TO BEG. AREA 0.057 AC."),
        {"N|90|0|0|E|14.48", "S|1|3|37|W|108.01", "N|0|||E|121"}, QStringLiteral("0.057 acres"));
    // The comma groups thousands here too, so 12,340 is twelve thousand and not 12.34.
    reads("the stated area in square metres, grouped",
          QStringLiteral("thence N 10 E 100 m; containing 12,340 square metres"),
          {"N|10|||E|100 m"}, QStringLiteral("12340 square metres"));
    // The sign with the raised 2 must give the same list text as the words in the row above.
    reads("the stated area in m²", QStringLiteral("thence N 10 E 100 m; containing 12,340 m²"),
          {"N|10|||E|100 m"}, QStringLiteral("12340 square metres"));
    // The period after "ft" may belong to the abbreviation or end the sentence; here "Thence" and
    // "to" follow it, and both must work. The area stands in its own sentence with "contains" in
    // place of "containing".
    reads("the stated area in a sentence of its own",
          QStringLiteral("Thence N 45 E 100 ft. Thence S 10 E 50 ft. to the point of beginning.\n"
                         "The above described tract contains 0.11 acres."),
          {"N|45|||E|100", "S|10|||E|50"}, QStringLiteral("0.11 acres"));
    // The letters of "S.W. corner" are a place and must not start a bearing, though "N." and "E."
    // with the same periods do. The line of the street also stands before the tie's own bearing.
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
    // The point of beginning is named here as the place a call is measured from, not the place it
    // arrives at, so the first call stays in the boundary.
    reads("from the point of beginning is no tie",
          QStringLiteral("Beginning at a pin; thence N 10 E 100 feet from the point of beginning "
                         "to a stake; thence S 80 E 50 feet"),
          {"N|10|||E|100", "S|80|||E|50"});
    // The 5 acres describe a neighbouring tract. Were they taken as the stated area, the 0.11
    // acres at the end would be a second one and the text would be refused.
    reads("containing in a place is no stated area",
          QStringLiteral("thence N 10 E 100 feet along the line of the tract containing 5 acres "
                         "conveyed to Smith; thence S 80 E 50 feet, containing 0.11 acres"),
          {"N|10|||E|100", "S|80|||E|50"}, QStringLiteral("0.11 acres"));
    // The book and page numbers come after the boundary has closed and must neither become calls
    // nor cause a refusal.
    reads("what deeds say after the calls",
          QStringLiteral("thence S 80 E 50 feet to the point of beginning. Being the same land "
                         "conveyed to John Doe by deed recorded in Book 12, Page 34. Subject to "
                         "easements of record."),
          {"S|80|||E|50"});
    // The list numbers "1." and "2." must not slip into the bearing. Three unmarked figures
    // between the letters are degrees, minutes and seconds, and the figure after the second letter
    // is the distance: 45 30 15, then 200.
    reads("headings, a tract and a numbered list",
          QStringLiteral("EXHIBIT A\nLEGAL DESCRIPTION\nBeing a tract of land situated in the "
                         "Southwest Quarter of Section 12, Township 2 North, Range 3 West.\n"
                         "1. N 45 30 15 E 200\n2. S 44 29 45 E 150.5\n"),
          {"N|45|30|15|E|200", "S|44|29|45|E|150.5"});
    // The labels L1 and L2 are dropped, and their digits must not be read as part of the bearing.
    reads("a plat's line table",
          QStringLiteral("LINE TABLE\nL1 N45°30'15\"E 100.00'\nL2 S44°29'45\"E 50.25'\n"),
          {"N|45|30|15|E|100", "S|44|29|45|E|50.25"});
    // The second row holds a bearing and several lengths, but it is a curve. It is refused whole,
    // and the good line L1 above it is not returned either.
    refuses("a plat's curve table",
            QStringLiteral("L1 N45°30'15\"E 100.00'\nC1 R=500.00' L=78.54' CB N 40 E CH 78.46'"), 2,
            "C1 R=500.00' L=78.54' CB N 40 E CH 78.46'", Msg::CallUnread);
    // Line ends alone separate these calls, and one of them is a carriage return with a line feed.
    // Distances without a unit are taken in the unit of the text, here feet.
    reads("one call a line, as a table is copied",
          QStringLiteral("N 45 E 100\nS 45 E 100\r\nS 45 W 100\n"),
          {"N|45|||E|100", "S|45|||E|100", "S|45|||W|100"});

    // What was read silently wrong before: refused now, named and quoted.
    reads("chains", QStringLiteral("thence N 0 E 10.00 chs. to a stone"), {"N|0|||E|10 ch"});
    // Abbreviations end up as one short form per unit: "rds" here and "poles" above both give
    // "rd".
    reads("rods", QStringLiteral("thence S 5 W 40 rds to a post"), {"S|5|||W|40 rd"});
    reads("varas", QStringLiteral("thence N 45 E 1,000 vrs."), {"N|45|||E|1000 vrs"});
    // A distance in two units stays in one cell with both parts, 3 ch 25 lk, and is not worked out
    // into a single number.
    reads("links", QStringLiteral("thence N 45 E 3 chains 25 lks"), {"N|45|||E|3 ch 25 lk"});
    reads("links alone", QStringLiteral("thence N 45 E 25 lks"), {"N|45|||E|25 lk"});
    // The "and" between the two parts must join them and not start something new.
    reads("poles and links", QStringLiteral("thence N 10 W 53 poles and 12 links to a stake"),
          {"N|10|||W|53 rd 12 lk"});
    // Feet that are part of a mixed distance keep their "ft", because a bare 5 after "12 rd" would
    // not say what it counts.
    reads("rods and feet", QStringLiteral("thence S 80 E 12 rods 5 feet to a stone"),
          {"S|80|||E|12 rd 5 ft"});
    // The quote is just the number with its unit, so the user sees which words to change and not
    // the whole call.
    refuses("miles", QStringLiteral("thence S 10 E 1.5 mile to the river"), 1, "1.5 mile",
            Msg::MilesNotRead);
    reads("metres", QStringLiteral("thence N 45 E 30.48 metres"), {"N|45|||E|30.48 m"});
    // Centimetres have a reason of their own, although metres are read. Dropping the unit would
    // turn 250 cm into 250 feet.
    refuses("centimetres", QStringLiteral("N 45 E 250 cm"), 1, "250 cm", Msg::CentimetresNotRead);
    refuses("inches", QStringLiteral("N 45 E 250 in"), 1, "250 in", Msg::InchesNotRead);
    // The double mark means seconds inside a bearing, but after the distance it can mean nothing
    // but inches.
    refuses("inches by their mark", QStringLiteral("thence N 45 E 100\" to a nail"), 1, "100\"",
            Msg::InchesNotRead);
    // The 100 feet are not kept without their 6 inches, which would shorten the line unnoticed.
    // The quote names just the part that cannot be read.
    refuses("feet and inches", QStringLiteral("thence N 45 E 100 feet 6 inches to a nail"), 1,
            "6 inches", Msg::InchesNotRead);
    // 33 1/3 is 33.333... without end, so no decimal in the cell would be equal to it. It is
    // refused instead of rounded.
    refuses("a third of a foot", QStringLiteral("thence S 12 E 33 1/3 feet"), 1, "33 1/3",
            Msg::NumberNotExact);
    // The reason differs from the row above: ten digits over eleven are not taken as a fraction at
    // all, so the question of an exact decimal does not come up.
    refuses("a fraction of more digits than fractions are written with",
            QStringLiteral("thence N 10 E 5 1234567890/12345678901 feet"), 1,
            "5 1234567890/12345678901", Msg::NumberUnclear);
    // Neither mark can be the decimal one without leaving the other unexplained, and "74" is too
    // short for a group of thousands.
    refuses("two points in a number", QStringLiteral("thence N 45 E 1.042.74 feet"), 1, "1.042.74",
            Msg::NumberUnclear);
    // One digit after the comma is no group of thousands, so 250,5 is not 2505; nor is it silently
    // taken as 250.5. The same figure is read in the comma locale tested below.
    refuses("a decimal comma in a point locale", QStringLiteral("N 10 15 30 E 250,5"), 1, "250,5",
            Msg::NumberUnclear);
    // The number is clear but has more digits than can be kept, so it is refused instead of losing
    // its last ones.
    refuses("more digits than the table holds", QStringLiteral("N 45 E 100.1234567890123456"), 1,
            "100.1234567890123456", Msg::NumberNotExact);
    refuses("numbers without a call between two calls",
            QStringLiteral("N 45 E 100\n45 30 15 100\nS 45 W 100"), 2, "45 30 15 100",
            Msg::CallUnread);
    // The creek gives no course to follow, so the call cannot become a row. The quote runs from
    // "thence" to the period, which it includes.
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
    // "Commencing" comes after the colon and still starts the ties. "Section" stands right before
    // 1,148.90 in the tie, and that number must be read as the distance and not as the section's
    // number.
    reads("a commencement after the land's own words",
          QStringLiteral("All that tract of land in Section 12, Township 2 North, Range 3 West, "
                         "described as follows: Commencing at the southwest corner of said "
                         "Section 12; thence N 0°15' E along the west line of said Section "
                         "1,148.90 feet to the point of beginning; thence N 89°45' E 200.00 "
                         "feet; thence S 0°15' W 200.00 feet to the point of beginning."),
          {"tie N|0|15||E|1148.9", "N|89|45||E|200", "S|0|15||W|200"});
    // The first tie does not mention the point of beginning; it is a tie because the point is
    // reached only by the second. In "Section 5, 330.00 feet" the 5 belongs to the section and
    // 330.00 is the distance.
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
    // "N. E." stands after "thence" and its letters are directions, so it is not passed over like
    // the initials in the row above. It has no distance, which is the reason given.
    refuses("a direction among initials that are directions",
            QStringLiteral("Beginning at a stake; thence N 10 E 100 feet; thence N. E. to the "
                           "point of beginning."),
            1, "thence N. E. to the point of beginning.", Msg::CallNoDistanceGiven);
    // "Beginning" comes a second time, but between the tie and the first boundary call, so it
    // names the same point again and opens no second parcel. N 90 E is written out with 0 minutes
    // and 0 seconds, whereas S 0 E keeps them blank.
    reads("a tie, then the point of beginning named again",
          QStringLiteral("Commencing at the southwest corner of Lot 5; thence N 0 E 100 feet to "
                         "an iron pin and the point of beginning. Beginning at said pin; thence "
                         "N 90 E 50 feet; thence S 0 E 100 feet"),
          {"tie N|0|||E|100", "N|90|0|0|E|50", "S|0|||E|100"});
    // No "Commencing" announces the tie here. The first call leads to the true point of beginning
    // and a further call follows, and that makes it a tie.
    reads("a tie to the true point of beginning",
          QStringLiteral("Beginning at the northwest corner of Lot 5;\nthence S 0 E 30.00 feet "
                         "to the true point of beginning;\nthence N 90 E 100 feet;"),
          {"tie S|0|||E|30", "N|90|0|0|E|100"});
    // The same words after the last call close the boundary: nothing follows them, so both calls
    // stay in it.
    reads("the boundary that ends at the point of beginning has no tie",
          QStringLiteral("thence N 10 E 100 feet; thence S 80 E 50 feet to the point of "
                         "beginning"),
          {"N|10|||E|100", "S|80|||E|50"});
    refuses("ties and no boundary",
            QStringLiteral("Commencing at the southwest corner of Section 12;\nthence N 0°15' E "
                           "1,148.90 feet to the point of beginning."),
            1, "Commencing at the southwest corner of Section 12", Msg::TiesWithoutBoundary);
    // Without a point of beginning nothing shows where the ties end and the boundary starts, so
    // neither call is returned.
    refuses("ties that never reach the point of beginning",
            QStringLiteral("Commencing at the southwest corner of Section 12; thence N 0 E 100 "
                           "feet; thence N 90 E 50 feet"),
            1, "Commencing at the southwest corner of Section 12", Msg::TiesNeverReachBeginning);
    // The boundary was closed by its second call, so the third has nowhere to go. The two calls
    // before it are not turned into ties to make it fit.
    refuses("calls after the boundary is back at its beginning",
            QStringLiteral("Beginning at a pin; thence N 10 E 100 feet; thence S 80 E 50 feet to "
                           "the point of beginning;\nthence N 5 E 10 feet"),
            2, "thence N 5 E 10 feet", Msg::CallsAfterBeginning);
    // A commencement is accepted before the boundary, but here it follows one that has closed, so
    // it must belong to another parcel.
    refuses("a commencement after the boundary",
            QStringLiteral("Beginning at a pin; thence N 10 E 100 feet; thence S 80 E 50 feet to "
                           "the point of beginning.\nCommencing at the southwest corner of Lot 5; "
                           "thence N 0 E 10 feet to the point of beginning"),
            2, "Commencing at the southwest corner of Lot 5", Msg::TwoParcels);
    // The first call already reached the point of beginning, so the ties are over. Reaching it
    // again closes the boundary, even with "true" before it, and the last call is left over.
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
    // An azimuth leaves both letter cells blank and uses the same angle cells as a bearing, so
    // 45°30' is |45|30||| before its distance.
    reads("an azimuth", QStringLiteral("thence on an azimuth of 45°30' a distance of 100 feet"),
          {"|45|30|||100"});
    // "Az" and "azimuth" are read alike, with marks, with a decimal or with bare figures. In "Az
    // 180 30 15 100 m" the first three figures are the angle and the fourth is the distance.
    reads("azimuths in metres",
          QStringLiteral("Beginning at a rebar; thence Az 0°00'00\" 100.00 m; thence azimuth "
                         "90.5° a distance of 100.00 metres; thence Az 180 30 15 100 m to the "
                         "point of beginning."),
          {"|0|0|0||100 m", "|90.5||||100 m", "|180|30|15||100 m"});
    refuses("bearings and azimuths",
            QStringLiteral("thence N 10 E 100 feet;\nthence Az 100 100 feet"), 2,
            "thence Az 100 100 feet", Msg::DirectionsMixed);
    // 360 is refused and not turned into 0, though both point the same way.
    refuses("an azimuth of 360", QStringLiteral("thence Az 360 100 feet"), 1,
            "thence Az 360 100 feet", Msg::AzimuthRange);
    // An exception takes land away from the tract, so passing over it would return a boundary that
    // is too large. The "Subject to" sentence above changes no line and is passed over.
    refuses("an exception",
            QStringLiteral("thence N 10 E 100 feet; thence S 80 E 50 feet.\nEXCEPT the north 10 "
                           "feet thereof."),
            2, "EXCEPT the", Msg::ExceptionNotRead);
    // The second "Beginning" follows two boundary calls, so it opens another parcel. After a tie,
    // as in an earlier row, the same word does not.
    refuses("two parcels",
            QStringLiteral("PARCEL 1: Beginning at a pin; thence N 10 E 100 feet;\nthence S 10 W "
                           "100 feet;\nBeginning at a stone; thence N 80 W 50 feet;"),
            3, "Beginning at a stone", Msg::TwoParcels);
    // The second area is the one quoted. It is refused even though it stands in the same sentence
    // as the first.
    refuses("two stated areas",
            QStringLiteral("thence N 10 E 100 feet, containing 1 acre; containing 2 acres"), 1,
            "containing 2 acres", Msg::AreaTwice);
    // An area with an unknown unit is refused and not simply left out, so the user learns that the
    // text states one.
    refuses("an area in a unit not read",
            QStringLiteral("thence N 10 E 100 feet; containing 2.5 arpents"), 1,
            "containing 2.5 arpents", Msg::AreaUnread);
    // The words say 100 and the figures 110. Neither is preferred, and the quote is the
    // parentheses.
    refuses("numbers in parentheses that differ",
            QStringLiteral("thence N 10 E one hundred (110.00) feet"), 1, "(110.00)",
            Msg::RestatedDiffers);
    // Nothing such as "record" or "deed" says where the second bearing comes from, so it is not
    // counted as a record call.
    refuses("a bearing in parentheses", QStringLiteral("thence N 10 E (N 11 E) 100 feet"), 1,
            "(N 11 E)", Msg::ParenthesesUnread);
    // The second distance is neither added to the first nor put in its place.
    refuses("a second distance", QStringLiteral("thence N 10 E 100 feet 200 feet"), 1, "200 feet",
            Msg::CallUnread);
    // The figures are read well enough, but 61 minutes is past the 59 a bearing can hold. The
    // reason is the broken rule and not an unread call, and the line is counted through the whole
    // paragraph.
    refuses("a rule broken in a paragraph",
            QStringLiteral("Beginning at a pin;\nthence N 45 E 100 feet;\nthence N 45 61 E 100 "
                           "feet"),
            3, "thence N 45 61 E 100 feet", Msg::MinutesRange);
    // A bearing with a distance inside the words for a place could be a call that lost its
    // "thence". It is neither split off as one nor skipped.
    refuses("a call inside a place",
            QStringLiteral("thence N 45 E 100 feet to a point N 10 E 50 feet"), 1, "N 10 E 50 feet",
            Msg::CallUnread);
    // The quote starts at the tract's heading, so "Tract 2:" is part of it. The heading "Tract 1:"
    // before the first parcel does no harm.
    refuses("a second tract",
            QStringLiteral("Tract 1: Beginning at a pin; thence N 10 E 100 feet;\nthence S 10 W "
                           "100 feet;\nTract 2: Beginning at a stone; thence N 80 W 50 feet;"),
            3, "Tract 2: Beginning at a stone", Msg::TwoParcels);
    // "From ... run" does the work of "Commencing", and P.O.B. with its periods ends the tie.
    reads("a tie written without commencing",
          QStringLiteral("From the southwest corner of Section 12, run N 0 E 1148.90 feet to an "
                         "iron pin, the P.O.B.; thence N 90 E 200 feet"),
          {"tie N|0|||E|1148.9", "N|90|0|0|E|200"});
    // A number with no unit is taken in the text's unit, but a word that stands where a unit
    // belongs must be a known one.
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
    // Under one "thence" a comma may start a new course, as in the row above, but that course
    // still needs a distance. The quote starts at "east", leaving out the course that was read.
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
    // In the row above, the bare 3 and 4 follow point 2 in order and are dropped as point numbers.
    // Here 4 comes straight after point 2, so it cannot be the next point and is refused as an
    // unread number.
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
    // The bearing runs from the pin to the corner, N 45 E, but the tie is walked from the corner
    // to the pin: both letters change and it becomes S 45 W, with the same 100 feet. For the
    // azimuth above, 312°17' less 180° gives 132°17'.
    reads("a tie in bearings given from the point to the monument",
          QStringLiteral("Beginning at an iron pin; from said pin the bearing and distance to the "
                         "section corner is N 45 E 100 feet; thence S 10 E 50 feet"),
          {"tie S|45|||W|100", "S|10|||E|50"});
    // The same words as in the row above give no tie once a boundary call has been read, because
    // ties have to come first.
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
    // The length stands before the bearing in this form, so the side is complete at "compass" and
    // nothing is left for the 12 to be.
    refuses("a whole-circle bearing with a number after it",
            QString::fromUtf8("on the North-east by Native land, 1,000 links, bearing 315° by "
                              "compass 12"),
            1, "12", Msg::CallUnread);
    // The side has two lengths before its bearing. The nearer one is not simply chosen; the other
    // is quoted as unread.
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
    // The side has a length but no direction, so it gives no call. The quote keeps the raised
    // point as it was typed and stops before the space and semicolon.
    refuses("a side's length without its bearing",
            QString::fromUtf8("Bounded towards the north by Owen Street, 60·6 links ; towards the "
                              "east by part Section 175, 200 links ;"),
            1, "Bounded towards the north by Owen Street, 60·6 links", Msg::CallNoBearing);
    // No "point 2" was named earlier, so there is no count for the 3 to follow on from and it is
    // not taken for a point's number.
    refuses("a point's number with nothing before it",
            QStringLiteral("Beginning at a stake; thence S. 36 01' E. 89.24 3;"), 1, "3",
            Msg::CallUnread);
}

// Runs one row of the table above. Each QCOMPARE leaves the function when it fails, so later
// checks may rely on earlier ones.
void CallReaderTest::description() {
    QFETCH(QString, text);
    QFETCH(QStringList, calls);
    QFETCH(QString, area);
    QFETCH(int, records);
    QFETCH(int, problemLine);
    QFETCH(QString, problemText);
    QFETCH(Msg, reason);

    // The locale is fixed to C, where the point is the decimal mark, so the result does not depend
    // on the machine's settings.
    const reading::CallReading r = reading::readCalls(text, QLocale::c(), Leniency::Description);
    QStringList got;
    int ties = 0;
    // Ties are marked in the text compared, "tie " before the cells, so a call with the right
    // figures on the wrong side of the point of beginning fails the row.
    for (const traverse::CallRow& c : r.rows) {
        got << (c.tie ? QStringLiteral("tie ") : QString()) + joined(c);
        ties += c.tie ? 1 : 0;
    }
    // The reader reports its number of ties separately from the flag on the rows, and the two have
    // to agree.
    QCOMPARE(r.ties, ties);
    // Printed before the comparisons below, because a failed one returns at once and the log would
    // not show why the text was refused.
    if (r.problem)
        qInfo() << r.problem->line << r.problem->text << texts::message(r.problem->reason);
    QCOMPARE(got, calls);
    QCOMPARE(r.statedArea ? traverse::statedAreaListText(*r.statedArea) : QString(), area);
    QCOMPARE(r.recordCalls, records);
    // Checked before the block below, which would be skipped without a word if an expected problem
    // were missing.
    QCOMPARE(r.problem.has_value(), problemLine != 0);
    if (r.problem) {
        QCOMPARE(r.problem->line, problemLine);
        QCOMPARE(r.problem->text, problemText);
        // The messages are compared instead of the codes, so a failure prints the two sentences.
        QCOMPARE(texts::message(r.problem->reason), texts::message(reason));
    }
}

// Where the decimals follow a comma, a pasted description's numbers are read
// in either form, as long as the two do not give different numbers.
void CallReaderTest::descriptionInACommaLocale_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cells"); // empty: refused with reason
    QTest::addColumn<Msg>("reason");
    // The expected cells are written in the comma locale too, so the distance has its comma here
    // while the other cells look as before.
    QTest::newRow("a decimal comma") << "thence N 10 E 250,5 feet"
                                     << "N|10|||E|250,5" << Msg::CallMissing;
    // With both marks in one number the last one is the decimal mark, so 1,148.90 is 1148.9, shown
    // as 1148,9. The next row swaps the marks and must give the same number.
    QTest::newRow("grouped with commas") << "thence N 10 E 1,148.90 feet"
                                         << "N|10|||E|1148,9" << Msg::CallMissing;
    QTest::newRow("grouped with points") << "thence N 10 E 1.148,90 feet"
                                         << "N|10|||E|1148,9" << Msg::CallMissing;
    // Three digits after the point allow two readings: 1148 as the locale groups thousands, or
    // 1.148 as a deed with points writes decimals. They differ, so neither is taken.
    QTest::newRow("a point the deed's or the locale's")
        << "thence N 10 E 1.148 feet" << QString() << Msg::NumberUnclear;
    // Two digits after the point cannot be a group of thousands, which leaves 120.5 as the one
    // reading.
    QTest::newRow("decimals after a point") << "thence N 10 E 120.50 feet"
                                            << "N|10|||E|120,5" << Msg::CallMissing;
    // The whole text decides its decimal mark: a point beside "1.148" makes it
    // a point's, and a stated area of points is no reason to refuse the text.
    QTest::newRow("the text's points decide") << "thence N 10 E 1.148 feet; thence S 10 W 2.5 feet"
                                              << "N|10|||E|1,148" << Msg::CallMissing;
    // 1,400.00 shows that the text uses points for decimals. The area 0.255 has three digits after
    // its point, like the 1.148 above, and must not bring on the same refusal.
    QTest::newRow("a stated area with a point")
        << "thence N 10 E 1,400.00 feet, containing 0.255 acres"
        << "N|10|||E|1400" << Msg::CallMissing;
    // Each number is clear alone: 250,5 needs a decimal comma and 120.50 a decimal point. Together
    // they contradict each other, so the whole text is refused.
    QTest::newRow("points and commas mixed")
        << "thence N 10 E 250,5 feet; thence S 10 W 120.50 feet" << QString()
        << Msg::DecimalMarksMixed;
}

// Checks a refusal by its reason and an accepted text by its first call. A second call in the text
// serves to settle the decimal mark and is not compared.
void CallReaderTest::descriptionInACommaLocale() {
    QFETCH(QString, text);
    QFETCH(QString, cells);
    QFETCH(Msg, reason);
    const reading::CallReading r =
        reading::readCalls(text, QLocale(QLocale::German, QLocale::Germany), Leniency::Description);
    // Empty cells choose the refusal branch, so a row that should read must never leave them
    // empty.
    if (cells.isEmpty()) {
        QVERIFY(r.problem);
        QCOMPARE(texts::message(r.problem->reason), texts::message(reason));
        QCOMPARE(r.rows.size(), 0);
    } else {
        QVERIFY(!r.problem);
        // Has to come before rows[0] is used below; an empty list then fails the test instead of
        // being read past its end.
        QVERIFY(!r.rows.isEmpty());
        // The cells are written out in the locale they were read in; in the C locale the same
        // distance would show a point and not match.
        QCOMPARE(joined(r.rows[0], QLocale(QLocale::German, QLocale::Germany)), cells);
    }
}

// The edit bar's quick entry reads numbers as the cell does, in the user's locale.
void CallReaderTest::quickEntryNumbers_data() {
    // The locale is a column of its own because the same figures are accepted in one and refused
    // in another, as the rows with 250,5 and 250.5 show.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("cells"); // empty: refused with reason
    QTest::addColumn<Msg>("reason");
    // The reason is NotANumber here, where a pasted description with the same figures gives
    // NumberUnclear.
    QTest::newRow("decimal comma, point locale")
        << "C"
        << "N 10 15 30 E 250,5" << QString() << Msg::NotANumber;
    QTest::newRow("point locale") << "C"
                                  << "N 10 15 30 E 250.5"
                                  << "N|10|15|30|E|250.5" << Msg::CallMissing;
    // Grouping is accepted on input but not kept: 1,180.25 becomes 1180.25 in the cell.
    QTest::newRow("grouped, point locale") << "C"
                                           << "N 10 E 1,180.25"
                                           << "N|10|||E|1180.25" << Msg::CallMissing;
    // The same distance as the row above with the marks swapped; the cell keeps the locale's
    // decimal comma.
    QTest::newRow("grouped, comma locale") << "de_DE"
                                           << "N 10 15 30 E 1.180,25"
                                           << "N|10|15|30|E|1180,25" << Msg::CallMissing;
    // The comma has to work inside the angle as well: 15,5 is one minutes value and not 15 minutes
    // and 5 seconds.
    QTest::newRow("decimal minutes, comma locale") << "de_DE"
                                                   << "S 10 15,5 W 20"
                                                   << "S|10|15,5||W|20" << Msg::CallMissing;
    // The point groups thousands in this locale, and one digit after it is no group. Quick entry
    // refuses it, while a pasted description in the same locale reads 120.50 as a decimal.
    QTest::newRow("a point in a comma locale") << "de_DE"
                                               << "N 10 E 250.5" << QString() << Msg::NotANumber;
}
