// A curve's text in a locale and in a deed's phrases, and curves led to in a description.

#include "tst_curves.h"

void TestCurves::curveTextInLocale() {
    QFETCH(QString, locale);
    QFETCH(CurveGiven, curve);
    QFETCH(QString, shown);
    QFETCH(QString, fileLine);
    const QLocale session(locale);
    QCOMPARE(curveText(curve, session), shown);
    // Taken back from the edit bar, numbers as a cell reads them.
    const LineReading typed = readCallLine(shown, session, NumberForm::Locale);
    QCOMPARE(int(typed.kind), int(LineReading::Kind::Call));
    QVERIFY(typed.row.curve == curve);

    // The call list is the same file in every locale, and opens in every locale.
    CallRow row;
    row.kind = Call::Kind::Arc;
    row.curve = curve;
    const QString list = callListText({{row, true}}, session);
    QVERIFY2(list.contains(QLatin1Char('\n') + fileLine + QLatin1Char('\n')), qPrintable(list));
    for (const QLocale& opening : {session, QLocale::c(), QLocale(QLocale::German)}) {
        const CallReading opened = readCallList(list, opening);
        QVERIFY(!opened.problem);
        QCOMPARE(opened.rows.size(), 1);
        QVERIFY(opened.rows[0].curve == curve);
    }
    // Copied and pasted, as the lines' columns are: in the file's form.
    QCOMPARE(columnsText(row, session), fileLine);
    const CallReading pasted = readCalls(columnsText(row, session), session, Leniency::Description);
    QVERIFY(!pasted.problem);
    QCOMPARE(pasted.rows.size(), 1);
    QVERIFY(pasted.rows[0].curve == curve);
}

void TestCurves::deedPhrases_data() {
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<CurveGiven>("curve");

    QTest::newRow("radius and a distance, to a point of tangency")
        << QStringLiteral("along the arc of a curve to the left having a radius of 20.00 feet a "
                          "distance of 31.73 feet to a point of tangency")
        << CurveGiven(Given(CurveSide::Left).radius(20).arc(31.73));
    QTest::newRow("arc, chord bearing and chord distance")
        << QStringLiteral("along a curve to the right having a radius of 25.00 feet, an arc "
                          "length of 39.27 feet, a chord bearing S 45°47'20\" E and a chord "
                          "distance of 35.36 feet")
        << CurveGiven(Given(CurveSide::Right)
                          .radius(25)
                          .arc(39.27)
                          .chord(35.36)
                          .chordBearing(bearing(Direction::S, 45, 47, 20, Direction::E)));
    QTest::newRow("the arc's length first, then the chord which bears")
        << QStringLiteral("78.54 feet along the arc of a curve to the right having a radius of "
                          "50.00 feet and a chord which bears N 45°00'00\" E, 70.71 feet")
        << CurveGiven(Given(CurveSide::Right)
                          .radius(50)
                          .arc(78.54)
                          .chord(70.71)
                          .chordBearing(bearing(Direction::N, 45, 0, 0, Direction::E)));
    // Going northwest with the centre to the southwest: a curve to the left.
    QTest::newRow("concave and the way walked")
        << QStringLiteral("northwesterly along a curve concave southwesterly having a radius of "
                          "50.00 feet, an arc length of 78.54 feet")
        << CurveGiven(Given(CurveSide::Left).radius(50).arc(78.54));
    QTest::newRow("concave to the east, walked north")
        << QStringLiteral("north along the arc of a curve concave to the east having a radius of "
                          "50.00 feet, an arc length of 78.54 feet")
        << CurveGiven(Given(CurveSide::Right).radius(50).arc(78.54));
    QTest::newRow("chord which bears, a distance of")
        << QStringLiteral("With said curve to the left, having a radius of 15.00 feet, an arc "
                          "length of 16.31 feet, and a chord which bears N 53° 23' 40\" W, a "
                          "distance of 15.52 feet to a 1/2-inch iron rod")
        << CurveGiven(Given(CurveSide::Left)
                          .radius(15)
                          .arc(16.31)
                          .chord(15.52)
                          .chordBearing(bearing(Direction::N, 53, 23, 40, Direction::W)));
    QTest::newRow("central angle in words, chord in words")
        << QStringLiteral("along a curve to the right having a radius of 25 feet, a central "
                          "angle of 90 degrees 0 minutes 0 seconds, an arc length of 39.27 feet "
                          "and a chord bearing North 45 degrees 0 minutes 0 seconds East a "
                          "distance of 35.36 feet")
        << CurveGiven(Given(CurveSide::Right)
                          .radius(25)
                          .delta(90)
                          .arc(39.27)
                          .chord(35.36)
                          .chordBearing(bearing(Direction::N, 45, 0, 0, Direction::E)));
    QTest::newRow("the radius point, a tangent curve's words")
        << QStringLiteral("along a non-tangent curve to the left, the radius point of which "
                          "bears S 10°00'00\" E, having a radius of 50.00 feet and a central "
                          "angle of 30°00'00\"")
        << CurveGiven(Given(CurveSide::Left)
                          .radius(50)
                          .delta(30)
                          .radial(bearing(Direction::S, 10, 0, 0, Direction::E)));
    QTest::newRow("said curve, from the beginning of a curve")
        << QStringLiteral("along said curve to the right having a radius of 500.00 feet an arc "
                          "length of 78.54 feet")
        << CurveGiven(Given(CurveSide::Right).radius(500).arc(78.54));
    QTest::newRow("tangent, arc along")
        << QStringLiteral("northerly 120.50 feet along the arc of a tangent curve to the right "
                          "having a radius of 300.00 feet")
        << CurveGiven(Given(CurveSide::Right).radius(300).arc(120.5).tangent());
    QTest::newRow("radius and distance in metres")
        << QStringLiteral("along the arc of a curve to the left having a radius of 20.00 metres "
                          "a distance of 31.42 m to a point of tangency")
        << CurveGiven(Given(CurveSide::Left).radius(20).arc(31.42).named(LengthUnit::Metre));
    QTest::newRow("a 5-chain radius, an arc along it")
        << QStringLiteral("northerly 3.5 chains along the arc of a tangent curve to the right "
                          "having a 5-chain radius")
        << CurveGiven(
               Given(CurveSide::Right).radius(5).arc(3.5).tangent().named(LengthUnit::Chain));
    QTest::newRow("a major arc by its chord")
        << QStringLiteral("along a curve to the left, being a major arc, having a radius of "
                          "50 feet and a chord bearing N 45 W 70.71 feet")
        << CurveGiven(Given(CurveSide::Left)
                          .radius(50)
                          .chord(70.71)
                          .major()
                          .chordBearing(bearing(Direction::N, 45, 0, 0, Direction::W)));
    // College Station, Texas, field notes of a 0.559 acre tract of Lot 2A,
    // Block 46, Southwood Valley Section 10-A (the scan's degree signs, read
    // as zeros, put back): curve data with the tangents' length, which is no
    // word of tangency.
    QTest::newRow("curve data with its tangents' length")
        << QStringLiteral("Northeasterly along said curve to the left for an arc distance of "
                          "28.87 feet to the end of said curve same lying on the west "
                          "right-of-way line of Rio Grande Boulevard, (Curve Data: central "
                          "angle= 90°00'00\", Radius= 18.38 feet, Tangent= 18.38 feet, the chord "
                          "bears N 34°09'26\" E for a distance of 25.99 feet)")
        << CurveGiven(Given(CurveSide::Left)
                          .radius(18.38)
                          .delta(90)
                          .arc(28.87)
                          .chord(25.99)
                          .tangentLength(18.38)
                          .chordBearing(bearing(Direction::N, 34, 9, 26, Direction::E)));
    // The same with a typo in its tangents' length (18.38 feet, the radius,
    // as a quarter circle's tangents are): taken as it is given, the walk
    // warns of it.
    QTest::newRow("tangents' length of another curve")
        << QStringLiteral("Northeasterly along said curve to the left for an arc distance of "
                          "28.87 feet, (Curve Data: central angle= 90°00'00\", Radius= 18.38 "
                          "feet, Tangent= 18.48 feet, the chord bears N 34°09'26\" E for a "
                          "distance of 25.99 feet)")
        << CurveGiven(Given(CurveSide::Left)
                          .radius(18.38)
                          .delta(90)
                          .arc(28.87)
                          .chord(25.99)
                          .tangentLength(18.48)
                          .chordBearing(bearing(Direction::N, 34, 9, 26, Direction::E)));
}

void TestCurves::deedPhrases() {
    QFETCH(QString, phrase);
    QFETCH(CurveGiven, curve);
    // As a part of a description: after "thence", up to its ";".
    const CallReading read = readCalls(QStringLiteral("Beginning at an iron pin; thence N 0 E "
                                                      "100 feet to the beginning of a curve; "
                                                      "thence ") +
                                           phrase + QStringLiteral("; thence S 0 E 100 feet."),
                                       QLocale::c(), Leniency::Description);
    QVERIFY2(!read.problem, read.problem ? qPrintable(texts::message(read.problem->reason) +
                                                      QStringLiteral(": ") + read.problem->text)
                                         : "");
    QCOMPARE(read.rows.size(), 3);
    QCOMPARE(read.rows[1].kind, Call::Kind::Arc);
    QVERIFY2(read.rows[1].curve == curve, qPrintable(curveText(read.rows[1].curve)));
}

// Muscatine (Iowa) parcel 1310351001, in the city's notice of the parcel for
// sale: a curve given by its chord as the line's call, the curve's words in
// parentheses after the chord's length.
void TestCurves::chordAsTheCall_data() {
    QTest::addColumn<QString>("call");
    QTest::addColumn<CurveGiven>("curve"); // side Right and nothing else: refused for reason
    QTest::addColumn<int>("reason");
    QTest::newRow("the chord of an arc concave to the left")
        << QString::fromUtf8("then North 45’24’ East a distance of 267.9 feet (the chord of an arc "
                             "concave to the left of a 1’ curve with a radius of 5780 feet) on the "
                             "Southerly right-of-way of said Highway")
        << CurveGiven(Given(CurveSide::Left)
                          .radius(5780)
                          .chord(267.9)
                          .chordBearing(bearing(Direction::N, 45, 24, 0, Direction::E)))
        << 0;
    QTest::newRow("the chord of a curve to the right")
        << QStringLiteral("thence S 10°00' W 50.00 ft (the chord of a curve to the right having a "
                          "radius of 100.00 feet)")
        << CurveGiven(Given(CurveSide::Right)
                          .radius(100)
                          .chord(50)
                          .chordBearing(bearing(Direction::S, 10, 0, 0, Direction::W)))
        << 0;
    QTest::newRow("a chord of no side")
        << QStringLiteral("thence N 45 E 267.9 feet (the chord of an arc with a radius of 5780 "
                          "feet)")
        << CurveGiven() << int(texts::Msg::CurveNoSide);
    QTest::newRow("a chord whose words give another")
        << QStringLiteral("thence N 45 E 267.9 feet (the chord of a curve to the left with a "
                          "radius of 5780 feet and a chord of 268 feet)")
        << CurveGiven() << int(texts::Msg::CurveUnreadable);
}

void TestCurves::chordAsTheCall() {
    QFETCH(QString, call);
    QFETCH(CurveGiven, curve);
    QFETCH(int, reason);
    const CallReading read = readCalls(QStringLiteral("Beginning at an iron pin; thence N 0 E "
                                                      "100 feet; ") +
                                           call + QStringLiteral("; thence S 0 E 100 feet."),
                                       QLocale::c(), Leniency::Description);
    if (reason != 0) {
        QVERIFY(read.problem);
        QCOMPARE(int(read.problem->reason), reason);
        return;
    }
    QVERIFY2(!read.problem, read.problem ? qPrintable(texts::message(read.problem->reason) +
                                                      QStringLiteral(": ") + read.problem->text)
                                         : "");
    QCOMPARE(read.rows.size(), 3);
    QCOMPARE(read.rows[1].kind, Call::Kind::Arc);
    QVERIFY2(read.rows[1].curve == curve, qPrintable(curveText(read.rows[1].curve)));
}

void TestCurves::deedPhrasesRefused_data() {
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<int>("reason");

    QTest::newRow("no side") << QStringLiteral("along a curve having a radius of 20 feet, an arc "
                                               "length of 10 feet")
                             << int(texts::Msg::CurveNoSide);
    QTest::newRow("a radius alone")
        << QStringLiteral("along a curve to the left having a radius of 20 feet")
        << int(texts::Msg::CurveNoSize);
    // Whether a radial line runs to the centre or from it, the words do not say.
    QTest::newRow("a radial line")
        << QStringLiteral("along a curve to the left having a radius of 13 feet, a radial of "
                          "which bears N 89°12'27\" E, an arc distance of 20.20 feet")
        << int(texts::Msg::CurveUnreadable);
    // A decimal comma in a point locale could be a group's: 2550 or 25.5 feet.
    QTest::newRow("a comma that is no group's")
        << QStringLiteral("along a curve to the left having a radius of 25,50 feet, an arc "
                          "length of 10 feet")
        << int(texts::Msg::NumberUnclear);
    // The College Station tract's second curve: "said curve" on a street the
    // description names no curve of before, so nothing says which way it turns.
    QTest::newRow("said curve, of no side")
        << QStringLiteral("Northwesterly along said curve on Rio Grande Boulevard for an arc "
                          "distance of 79.56 feet to the end of said curve, (Curve Data: central "
                          "angle= 8°04'04\", Radius= 565.00 feet, tangent= 39.84 feet, the chord "
                          "bears N 14°52'36\" W for a distance of 79.49 feet)")
        << int(texts::Msg::CurveNoSide);
    // A bearing after the curve's words with no side: no chord's bearing is
    // named, and the curve says nothing of its turn.
    QTest::newRow("a bearing after a curve of no side")
        << QStringLiteral("78.54 feet along a curve N 45 E 70.71 feet")
        << int(texts::Msg::CurveNoSide);
    // Hollow the way it is walked, or only hollow: no side said.
    QTest::newRow("concave the way it is walked")
        << QStringLiteral("northerly along a curve concave northerly having a radius of 50 feet, "
                          "an arc length of 78.54 feet")
        << int(texts::Msg::CurveNoSide);
    QTest::newRow("concave, no way walked")
        << QStringLiteral("along a curve concave westerly having a radius of 50 feet, an arc "
                          "length of 78.54 feet")
        << int(texts::Msg::CurveNoSide);
    QTest::newRow("chord bearing out of range")
        << QStringLiteral("along a curve to the left having a radius of 20 feet and a chord "
                          "bearing N 95 W 10 feet")
        << int(texts::Msg::DegreesRange);
}

void TestCurves::deedPhrasesRefused() {
    QFETCH(QString, phrase);
    QFETCH(int, reason);
    const CallReading read =
        readCalls(QStringLiteral("Beginning at an iron pin; thence N 0 E 100 feet; thence ") +
                      phrase + QStringLiteral("; thence S 0 E 100 feet."),
                  QLocale::c(), Leniency::Description);
    QVERIFY(read.problem);
    QCOMPARE(int(read.problem->reason), reason);
    // The message names the words at fault, as written.
    QVERIFY2(!read.problem->text.isEmpty() &&
                 phrase.contains(read.problem->text.section(QLatin1String("thence "), -1)),
             qPrintable(read.problem->text));
    QVERIFY(read.rows.isEmpty());
}

void TestCurves::deedPhraseInACommaLocale_data() {
    QTest::addColumn<QString>("radius");
    QTest::addColumn<double>("feet"); // 0: refused as unclear

    QTest::newRow("a decimal comma") << QStringLiteral("25,50") << 25.5;
    QTest::newRow("grouped with points") << QStringLiteral("1.025,50") << 1025.5;
    QTest::newRow("a point the deed's or the locale's") << QStringLiteral("1.025") << 0.0;
}

// A description pasted in a German session: its curve's numbers are read as
// its lines' are.
void TestCurves::deedPhraseInACommaLocale() {
    QFETCH(QString, radius);
    QFETCH(double, feet);
    const CallReading read =
        readCalls(QStringLiteral("Beginning at an iron pin; thence along a curve to the left "
                                 "having a radius of ") +
                      radius +
                      QStringLiteral(" feet and a central angle of 30°; thence S 0 E 100 "
                                     "feet."),
                  QLocale(QLocale::German, QLocale::Germany), Leniency::Description);
    if (feet == 0) {
        QVERIFY(read.problem);
        QCOMPARE(int(read.problem->reason), int(texts::Msg::NumberUnclear));
        return;
    }
    QVERIFY(!read.problem);
    QCOMPARE(read.rows.size(), 2);
    QCOMPARE(read.rows[0].curve.radius->value, feet);
}

void TestCurves::descriptionWithCurves() {
    // The curve of the deed that once came out a straight line.
    const CallReading read = readCalls(
        QStringLiteral("BEGINNING at an iron pin;\n"
                       "thence North 00 degrees 00 minutes 00 seconds East 150.00 feet;\n"
                       "thence along a curve to the right having a radius of 25.00 feet, an arc "
                       "length of 39.27 feet, a chord bearing N 45°00'00\" E and a chord "
                       "distance of 35.36 feet to a point of tangency;\n"
                       "thence South 90 degrees East 100.00 feet;\n"
                       "thence South 175.00 feet;\n"
                       "thence West 125.00 feet to the point of beginning."),
        QLocale::c(), Leniency::Description);
    QVERIFY(!read.problem);
    QCOMPARE(read.rows.size(), 5);
    Calls calls;
    for (const CallRow& row : read.rows)
        calls << row.call(QLocale::c());
    const OutlinePlan plan = planOutline(calls, true);
    QVERIFY(plan.curveNotes.isEmpty());
    QVERIFY(plan.closure.closes);
    // The rectangle of 125 by 175 ft less the corner the curve rounds off:
    // a square of 25 ft less a quarter of its disc.
    QVERIFY2(std::fabs(planSquareFeet(plan) - (125 * 175 - (625 - pi * 625 / 4))) < 0.5,
             qPrintable(QString::number(planSquareFeet(plan), 'f', 3)));
}

void TestCurves::curveLedTo_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line"); // the call that leads to the curve, as the list writes it
    QTest::addColumn<CurveGiven>("curve");
    QTest::addColumn<int>("reason"); // refused: why; else -1

    // Coppell, Texas, planned development 155, the commencement of its tract:
    // the curve's data with the call to its point of curvature, its arc in the
    // next. The line was once taken for the curve, its distance for the arc.
    QTest::newRow("Coppell, the data at the point of curvature")
        << QStringLiteral(
               "COMMENCING at an 'x' found in brick pavers;\n"
               "THENCE North 27 degrees 08 minutes 01 seconds East a distance of 121.42 feet "
               "along with said west right-of-way to a 1/2 inch iron rod with cap stamped NDM "
               "found for the point of curvature of a tangent curve to the left, having a central "
               "angle of 09 degrees 49 minutes 13 seconds, a radius of 765.00 feet, a tangent "
               "length of 65.72 feet, and a long chord that bears North 22 degrees 13 minutes 24 "
               "seconds East a distance of 130.96 feet;\n"
               "THENCE an arc distance of 131.12 feet with said curve and with said west "
               "right-of-way to a 1/2 inch iron rod with cap stamped NDM found for a point along "
               "said tangent curve to the left, the POINT OF BEGINNING;\n"
               "THENCE North 87 degrees 58 minutes 59 seconds West a distance of 59.79 feet; "
               "thence South 100 feet; thence East 100 feet to the POINT OF BEGINNING.")
        << QStringLiteral("N 27 8 1 E 121.42 ft")
        << CurveGiven(Given(CurveSide::Left)
                          .delta(9, 49, 13)
                          .radius(765)
                          .chord(130.96)
                          .tangentLength(65.72)
                          .chordBearing(bearing(Direction::N, 22, 13, 24, Direction::E))
                          .arc(131.12)
                          .tangent())
        << -1;
    // Paris, Texas, the right-of-way of F. M. Highway No. 137 (the scan's
    // letters put back): the radius where the curve begins, the side again
    // and the distance along it.
    QTest::newRow("Paris, the radius at the beginning of the curve")
        << QStringLiteral("BEGINNING at a point;\n"
                          "THENCE S. 0°50' E. along said right-of-way line of F. M. Highway No. "
                          "137, a distance of 330.9 feet, to a point, the beginning of a curve to "
                          "the left with a radius of 369.25 feet;\n"
                          "THENCE in a southerly direction with said curve to the left and said "
                          "existing right-of-way line of F. M. Highway No. 137 a distance of "
                          "293.0 feet, to a point, the end of said curve;\n"
                          "THENCE West 100 feet to the point of beginning.")
        << QStringLiteral("S 0 50 E 330.9 ft")
        << CurveGiven(Given(CurveSide::Left).radius(369.25).arc(293)) << -1;
    // The side from where the curve is hollow, said where it begins, and the
    // way it is walked, said with its arc: going north with the centre to the
    // east, it turns right.
    QTest::newRow("concave easterly, walked northerly")
        << QStringLiteral("BEGINNING at a point;\n"
                          "THENCE N 0°00'00\" E 100.00 feet to the beginning of a tangent curve "
                          "concave easterly having a radius of 50.00 feet;\n"
                          "THENCE northerly and northeasterly along said curve through a central "
                          "angle of 90°00'00\" an arc distance of 78.54 feet;\n"
                          "THENCE S 90°00'00\" E 50.00 feet to the point of beginning.")
        << QStringLiteral("N 0 0 0 E 100 ft")
        << CurveGiven(Given(CurveSide::Right).radius(50).delta(90).arc(78.54).tangent()) << -1;
    // Where the two parts say different things, neither is taken.
    QTest::newRow("the sides disagree")
        << QStringLiteral("BEGINNING at a point;\n"
                          "THENCE S 0°50' E 330.9 feet to the beginning of a curve to the left "
                          "with a radius of 369.25 feet;\n"
                          "THENCE with said curve to the right a distance of 293.0 feet;\n"
                          "THENCE West 100 feet to the point of beginning.")
        << QString() << CurveGiven() << int(texts::Msg::CurveDescribedTwice);
    QTest::newRow("the radii disagree")
        << QStringLiteral("BEGINNING at a point;\n"
                          "THENCE S 0°50' E 330.9 feet to the beginning of a curve to the left "
                          "with a radius of 369.25 feet;\n"
                          "THENCE along said curve having a radius of 396.25 feet a distance of "
                          "293.0 feet;\n"
                          "THENCE West 100 feet to the point of beginning.")
        << QString() << CurveGiven() << int(texts::Msg::CurveDescribedTwice);
}

void TestCurves::curveLedTo() {
    QFETCH(QString, text);
    QFETCH(QString, line);
    QFETCH(CurveGiven, curve);
    QFETCH(int, reason);
    const CallReading read = readCalls(text, QLocale::c(), Leniency::Description);
    if (reason >= 0) {
        QVERIFY(read.problem);
        QCOMPARE(int(read.problem->reason), reason);
        QCOMPARE(read.problem->line, 3);
        QVERIFY(read.rows.isEmpty());
        return;
    }
    QVERIFY2(!read.problem, read.problem ? qPrintable(texts::message(read.problem->reason) +
                                                      QStringLiteral(": ") + read.problem->text)
                                         : "");
    QVERIFY(read.rows.size() >= 2);
    QCOMPARE(read.rows[0].kind, Call::Kind::Line);
    QCOMPARE(callText(read.rows[0], QLocale::c()), line);
    QCOMPARE(read.rows[1].kind, Call::Kind::Arc);
    QVERIFY2(read.rows[1].curve == curve, qPrintable(curveText(read.rows[1].curve, QLocale::c())));
}

// A tie may run along a curve to the point of beginning: it is walked as the
// parcel's curves are, ends at the point of beginning and is none of the parcel.
void TestCurves::tieAlongACurve() {
    const CallReading read = readCalls(
        QStringLiteral("COMMENCING at a stone monument;\n"
                       "thence North 100.00 feet to the beginning of a curve;\n"
                       "thence along a curve to the right having a radius of 25.00 feet, an arc "
                       "length of 39.27 feet, a chord bearing N 45°00'00\" E and a chord "
                       "distance of 35.36 feet to the point of beginning;\n"
                       "thence East 100.00 feet; thence South 50.00 feet; thence West 100.00 "
                       "feet; thence North 50.00 feet to the point of beginning."),
        QLocale::c(), Leniency::Description);
    QVERIFY2(!read.problem, read.problem ? qPrintable(texts::message(read.problem->reason) +
                                                      QStringLiteral(": ") + read.problem->text)
                                         : "");
    QCOMPARE(read.rows.size(), 6);
    QCOMPARE(read.ties, 2);
    QCOMPARE(read.rows[1].kind, Call::Kind::Arc);
    QVERIFY(read.rows[1].tie);
    Calls calls;
    for (const CallRow& row : read.rows)
        calls << row.call(QLocale::c());
    const OutlinePlan plan = planOutline(calls, true);
    QVERIFY(plan.curveNotes.isEmpty());
    QCOMPARE(plan.ties.size(), 2);
    QVERIFY(plan.ties[1].isArc());
    QVERIFY(std::hypot(plan.ties[1].to.x(), plan.ties[1].to.y()) < 1e-9);
    QCOMPARE(plan.ties[0].to, plan.ties[1].from);
    QCOMPARE(plan.segmentCount(), 4);
    QVERIFY(plan.closure.closes);
    QVERIFY2(std::fabs(planSquareFeet(plan) - 5000) < 1e-6,
             qPrintable(QString::number(planSquareFeet(plan), 'f', 6)));
    // The monument lies 100 ft and the curve's rise below and left of the point
    // of beginning: everything drawn is above the minima.
    QVERIFY(plan.minY <= plan.ties[0].from.y());
    QVERIFY(plan.minX <= plan.ties[0].from.x());
}
