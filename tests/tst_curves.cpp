#include "tst_curves.h"

void TestCurves::solve_data() {
    QTest::addColumn<CurveGiven>("given");
    QTest::addColumn<double>("incoming"); // degrees from east; NaN: no call before
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("delta"); // degrees
    QTest::addColumn<double>("chordDirection");
    QTest::addColumn<double>("endDirection");
    QTest::addColumn<QVector<CurveDisagreement::What>>("disagreements");

    using What = CurveDisagreement::What;
    const double none = std::nan("");
    const QVector<What> agree;
    const double north = 90;
    const double south = 270;

    // Tangent curves: the call before ends heading north.
    QTest::newRow("tangent right, radius and delta: chord NE")
        << CurveGiven(Given(CurveSide::Right).radius(25).delta(90)) << north << 25.0 << 90.0 << 45.0
        << 0.0 << agree;
    QTest::newRow("tangent left, radius and delta: chord NW")
        << CurveGiven(Given(CurveSide::Left).radius(25).delta(90)) << north << 25.0 << 90.0 << 135.0
        << 180.0 << agree;
    QTest::newRow("tangent right, radius and arc")
        << CurveGiven(Given(CurveSide::Right).radius(20).arc(10 * pi)) << north << 20.0 << 90.0
        << 45.0 << 0.0 << agree;
    QTest::newRow("tangent left, radius and chord")
        << CurveGiven(Given(CurveSide::Left).radius(10).chord(10)) << south << 10.0 << 60.0 << 300.0
        << 330.0 << agree;
    QTest::newRow("tangent right, delta and arc, no radius")
        << CurveGiven(Given(CurveSide::Right).delta(90).arc(10 * pi)) << south << 20.0 << 90.0
        << 225.0 << 180.0 << agree;
    QTest::newRow("tangent left, delta and chord, no radius")
        << CurveGiven(Given(CurveSide::Left).delta(60).chord(10)) << north << 10.0 << 60.0 << 120.0
        << 150.0 << agree;
    QTest::newRow("tangent left, more than half a circle by its delta")
        << CurveGiven(Given(CurveSide::Left).radius(50).delta(270)) << 0.0 << 50.0 << 270.0 << 135.0
        << 270.0 << agree;

    // Not tangent: the chord bearing or the radial bearing gives the start.
    QTest::newRow("chord bearing N 45 E, right")
        << CurveGiven(Given(CurveSide::Right)
                          .radius(25)
                          .delta(90)
                          .chordBearing(bearing(Direction::N, 45, 0, 0, Direction::E)))
        << none << 25.0 << 90.0 << 45.0 << 0.0 << agree;
    QTest::newRow("chord bearing S 45 E, right, by radius and chord")
        << CurveGiven(Given(CurveSide::Right)
                          .radius(25)
                          .chord(25 * std::sqrt(2.0))
                          .chordBearing(bearing(Direction::S, 45, 0, 0, Direction::E)))
        << none << 25.0 << 90.0 << 315.0 << 270.0 << agree;
    QTest::newRow("chord bearing S 45 W, left")
        << CurveGiven(Given(CurveSide::Left)
                          .radius(25)
                          .delta(90)
                          .chordBearing(bearing(Direction::S, 45, 0, 0, Direction::W)))
        << none << 25.0 << 90.0 << 225.0 << 270.0 << agree;
    QTest::newRow("chord bearing N 45 W, left, major arc by its chord")
        << CurveGiven(Given(CurveSide::Left)
                          .radius(25)
                          .chord(25 * std::sqrt(2.0))
                          .major()
                          .chordBearing(bearing(Direction::N, 45, 0, 0, Direction::W)))
        << none << 25.0 << 270.0 << 135.0 << 270.0 << agree;
    QTest::newRow("chord bearing overrides no call: the call before is passed by")
        << CurveGiven(Given(CurveSide::Right)
                          .radius(25)
                          .delta(90)
                          .chordBearing(bearing(Direction::S, 45, 0, 0, Direction::W)))
        << north << 25.0 << 90.0 << 225.0 << 180.0 << agree;
    QTest::newRow("radial bearing due north, left")
        << CurveGiven(Given(CurveSide::Left)
                          .radius(10)
                          .delta(180)
                          .radial(bearing(Direction::N, 0, 0, 0, Direction::E)))
        << none << 10.0 << 180.0 << 90.0 << 180.0 << agree;
    QTest::newRow("radial bearing due west, right")
        << CurveGiven(Given(CurveSide::Right)
                          .radius(10)
                          .delta(90)
                          .radial(bearing(Direction::N, 90, 0, 0, Direction::W)))
        << none << 10.0 << 90.0 << 225.0 << 180.0 << agree;

    // Everything a deed gives, within its rounding: no warning.
    QTest::newRow("all data, rounded as a deed gives it")
        << CurveGiven(Given(CurveSide::Right)
                          .radius(25)
                          .delta(90)
                          .arc(39.27)
                          .chord(35.36)
                          .chordBearing(bearing(Direction::N, 45, 0, 0, Direction::E))
                          .tangent())
        << north << 25.0 << 90.0 << 45.0 << 0.0 << agree;
    // A half-circle's tangents are endless: the rounding of the radius and the
    // delta grows in them by 1 / cos^2(delta / 2), here 25 tan 85° = 285.75.
    QTest::newRow("tangent length near half a circle, within the rounding grown")
        << CurveGiven(Given(CurveSide::Right).radius(25).delta(170).tangentLength(286.5)) << north
        << 25.0 << 170.0 << 5.0 << 280.0 << agree;
    QTest::newRow("delta to the second against radius and arc")
        << CurveGiven(Given(CurveSide::Left).radius(20).arc(31.73).delta(90, 53, 59)) << north
        << 20.0 << 90.89972 << 135.44986 << 180.89972 << agree;

    // Beyond the rounding: each a warning, the arc as the first datum fixes it.
    QTest::newRow("arc length a typo")
        << CurveGiven(Given(CurveSide::Right).radius(25).delta(90).arc(39.37)) << north << 25.0
        << 90.0 << 45.0 << 0.0 << QVector<What>{What::Arc};
    QTest::newRow("chord a typo") << CurveGiven(
                                         Given(CurveSide::Right).radius(25).delta(90).chord(35.46))
                                  << north << 25.0 << 90.0 << 45.0 << 0.0
                                  << QVector<What>{What::Chord};
    QTest::newRow("arc against a delta a degree off")
        << CurveGiven(Given(CurveSide::Right).radius(20).arc(10 * pi).delta(91)) << north << 20.0
        << 91.0 << 44.5 << 359.0 << QVector<What>{What::Arc};
    QTest::newRow("chord against radius and delta")
        << CurveGiven(Given(CurveSide::Right).radius(10).chord(10).delta(60, 30)) << north << 10.0
        << 60.5 << 59.75 << 29.5 << QVector<What>{What::Chord};
    QTest::newRow("no radius: delta and arc, the chord within its rounding")
        << CurveGiven(Given(CurveSide::Right).arc(10 * pi).delta(90).chord(28.28)) << north << 20.0
        << 90.0 << 45.0 << 0.0 << agree;
    QTest::newRow("said tangent, chord bearing a degree off")
        << CurveGiven(Given(CurveSide::Right)
                          .radius(25)
                          .delta(90)
                          .tangent()
                          .chordBearing(bearing(Direction::N, 46, 0, 0, Direction::E)))
        << north << 25.0 << 90.0 << 44.0 << 359.0 << QVector<What>{What::Tangent};
    // A quarter circle's tangents are its radius: 18.48 is a typo of 18.38.
    QTest::newRow("tangent length a typo")
        << CurveGiven(Given(CurveSide::Left).radius(18.38).delta(90).tangentLength(18.48)) << north
        << 18.38 << 90.0 << 135.0 << 180.0 << QVector<What>{What::TangentLength};
    QTest::newRow("tangent length a typo near half a circle")
        << CurveGiven(Given(CurveSide::Right).radius(25).delta(170).tangentLength(287.5)) << north
        << 25.0 << 170.0 << 5.0 << 280.0 << QVector<What>{What::TangentLength};
    QTest::newRow("radial bearing against the chord bearing")
        << CurveGiven(Given(CurveSide::Right)
                          .radius(25)
                          .delta(90)
                          .chordBearing(bearing(Direction::N, 45, 0, 0, Direction::E))
                          .radial(bearing(Direction::S, 0, 0, 2, Direction::E)))
        << none << 25.0 << 90.0 << 45.0 << 0.0 << QVector<What>{What::RadialBearing};
    QTest::newRow("two typos, two warnings")
        << CurveGiven(Given(CurveSide::Left).radius(25).delta(90).arc(39.29).chord(35.38)) << north
        << 25.0 << 90.0 << 135.0 << 180.0 << QVector<What>{What::Arc, What::Chord};
}

void TestCurves::solve() {
    QFETCH(CurveGiven, given);
    QFETCH(double, incoming);
    QFETCH(double, radius);
    QFETCH(double, delta);
    QFETCH(double, chordDirection);
    QFETCH(double, endDirection);
    QFETCH(QVector<CurveDisagreement::What>, disagreements);

    const SolvedCurve s = solveCurve(
        given, std::isnan(incoming) ? std::nullopt : std::optional<double>(incoming * degree));
    QVERIFY(s.solved());
    QVERIFY2(std::fabs(s.radius - radius) < 1e-9, qPrintable(QString::number(s.radius)));
    QVERIFY2(std::fabs(s.delta / degree - delta) < 1e-4,
             qPrintable(QString::number(s.delta / degree)));
    QCOMPARE_LT(std::fabs(s.arcLength - s.radius * s.delta), 1e-9);
    QCOMPARE_LT(std::fabs(s.chordLength - 2 * s.radius * std::sin(s.delta / 2)), 1e-9);
    const auto sameDirection = [](double a, double b) {
        return std::fabs(std::remainder(a - b, 360.0)) < 1e-4;
    };
    QVERIFY2(sameDirection(degreesOf(s.chordDirection), chordDirection),
             qPrintable(QString::number(degreesOf(s.chordDirection))));
    QVERIFY2(sameDirection(degreesOf(s.endDirection), endDirection),
             qPrintable(QString::number(degreesOf(s.endDirection))));
    QVector<CurveDisagreement::What> found;
    for (const CurveDisagreement& d : s.disagreements)
        found << d.what;
    QCOMPARE(found, disagreements);
}

void TestCurves::refuse_data() {
    QTest::addColumn<CurveGiven>("given");
    QTest::addColumn<bool>("callBefore");
    QTest::addColumn<int>("problem");

    QTest::newRow("first call, nothing to be tangent to")
        << CurveGiven(Given(CurveSide::Right).radius(25).delta(90)) << false
        << int(CurveProblem::NoStart);
    QTest::newRow("a radius alone")
        << CurveGiven(Given(CurveSide::Left).radius(25)) << true << int(CurveProblem::NoSize);
    QTest::newRow("an arc and a chord alone")
        << CurveGiven(Given(CurveSide::Left).arc(25).chord(20)) << true
        << int(CurveProblem::NoSize);
    QTest::newRow("a chord wider than the circle")
        << CurveGiven(Given(CurveSide::Left).radius(10).chord(25)) << true
        << int(CurveProblem::ChordTooLong);
    QTest::newRow("a delta of a whole circle")
        << CurveGiven(Given(CurveSide::Left).radius(10).delta(360)) << true
        << int(CurveProblem::BadDelta);
    QTest::newRow("a delta of nothing") << CurveGiven(Given(CurveSide::Right).radius(10).delta(0))
                                        << true << int(CurveProblem::BadDelta);
}

void TestCurves::refuse() {
    QFETCH(CurveGiven, given);
    QFETCH(bool, callBefore);
    QFETCH(int, problem);
    const SolvedCurve s = solveCurve(given, callBefore ? std::optional<double>(0.0) : std::nullopt);
    QVERIFY(s.problem.has_value());
    QCOMPARE(int(*s.problem), problem);
}

void TestCurves::compoundAndReverse() {
    // North 100 ft to a point of curvature; a curve to the right of 50 ft
    // radius, compound with one of 100 ft, then reversing to the left.
    const Calls calls{
        line(bearing(Direction::N, 0, 0, 0, Direction::E), 100),
        Call::arc(Given(CurveSide::Right).radius(50).delta(90)),
        Call::arc(Given(CurveSide::Right).radius(100).delta(90)),
        Call::arc(Given(CurveSide::Left).radius(50).delta(90)),
    };
    const OutlinePlan plan = planOutline(calls, true);
    const QVector<QPointF> expected{{0, 0}, {0, 100}, {50, 150}, {150, 50}, {200, 0}};
    for (int i = 0; i < expected.size(); ++i) {
        const QPointF at = plan.corners[i] / inchesPerFoot;
        QVERIFY2(std::fabs(at.x() - expected[i].x()) < 1e-9 &&
                     std::fabs(at.y() - expected[i].y()) < 1e-9,
                 qPrintable(QStringLiteral("corner %1 at %2, %3").arg(i).arg(at.x()).arg(at.y())));
    }
    QVERIFY(plan.curveNotes.isEmpty());
    // The perimeter counts the arcs' lengths, the closure is the chord home.
    QCOMPARE_LT(std::fabs(plan.closure.perimeter - (100 + 25 * pi + 50 * pi + 25 * pi)), 1e-9);
    QCOMPARE_LT(std::fabs(plan.closure.misclosure - 200), 1e-9);
    QCOMPARE(plan.segments[3].isArc(), true);
    QCOMPARE_GT(plan.segments[3].sweep, 0.0);
    QCOMPARE_LT(plan.segments[2].sweep, 0.0);
    // The bulge of the second arc reaches out beyond its corners, to the
    // north of the first: the minima never rise above the start.
    QCOMPARE(plan.minX, 0.0);
    QCOMPARE_LT(std::fabs(plan.minY), 1e-9);
}

void TestCurves::segmentArea_data() {
    QTest::addColumn<Calls>("calls");
    QTest::addColumn<double>("squareFeet");

    // East 100 ft, half a circle of 50 ft to the left, west 100 ft: a square
    // of 100 ft and half a disc of 50 ft, walked counterclockwise.
    QTest::newRow("half a disc added, left")
        << Calls{line(bearing(Direction::N, 90, 0, 0, Direction::E), 100),
                 Call::arc(Given(CurveSide::Left).radius(50).delta(180)),
                 line(bearing(Direction::N, 90, 0, 0, Direction::W), 100)}
        << 10000 + pi * 50 * 50 / 2;
    // The same square walked clockwise, with half a disc of 50 ft taken out
    // of its east side: a curve to the left from its north-east corner, about
    // a centre due south of it.
    QTest::newRow("half a disc taken, left, walked clockwise")
        << Calls{line(bearing(Direction::N, 0, 0, 0, Direction::E), 100),
                 line(bearing(Direction::N, 90, 0, 0, Direction::E), 100),
                 Call::arc(Given(CurveSide::Left)
                               .radius(50)
                               .delta(180)
                               .radial(bearing(Direction::S, 0, 0, 0, Direction::E))),
                 line(bearing(Direction::N, 90, 0, 0, Direction::W), 100)}
        << 10000 - pi * 50 * 50 / 2;
    // A cul-de-sac: north 100 ft, three quarters of a circle of 25 ft to the
    // right about a centre east of the road's end, back south 75 ft and the
    // closing line west: the strip of 25 by 100 ft and the three quarters of
    // the disc that lie outside it.
    QTest::newRow("cul-de-sac of 270 degrees, right")
        << Calls{line(bearing(Direction::N, 0, 0, 0, Direction::E), 100),
                 Call::arc(Given(CurveSide::Right).radius(25).delta(270)),
                 line(bearing(Direction::S, 0, 0, 0, Direction::E), 75)}
        << 25 * 100 + 0.75 * pi * 25 * 25;
    // A street's end, 50 ft wide and 100 ft long, flaring by curves of 25 ft
    // to the right into a cul-de-sac of 50 ft radius and back: the reverse
    // points lie on the lines between the centres, 75 ft apart, so the flares
    // turn through arccos 2/3 and the bulb through 180 degrees and twice that.
    {
        const double flare = std::acos(2.0 / 3.0);
        const double bulb = pi + 2 * flare;
        const auto dms = [](double radians) {
            const double degrees = radians * 180 / pi;
            return AngleParts{std::floor(degrees), 0, (degrees - std::floor(degrees)) * 3600};
        };
        CurveGiven right = Given(CurveSide::Right).radius(25);
        right.delta = dms(flare);
        CurveGiven left = Given(CurveSide::Left).radius(50);
        left.delta = dms(bulb);
        // The strip; the trapezoid up to the chord between the reverse points
        // (50 ft wide at the foot, 2 x 50 sin(flare) at the head); the bulb
        // beyond that chord, its circle less the segment on the chord's far
        // side; less the two flares' segments.
        const double rise = 25 * std::sin(flare);
        const double head = 2 * (25 + 25 * (1 - std::cos(flare)));
        const double beyond = 2 * pi - bulb;
        const double area = 50 * 100 + (50 + head) / 2 * rise +
                            (pi * 2500 - 2500 / 2.0 * (beyond - std::sin(beyond))) -
                            2 * (625 / 2.0 * (flare - std::sin(flare)));
        QTest::newRow("cul-de-sac with reverse curves")
            << Calls{line(bearing(Direction::N, 0, 0, 0, Direction::E), 100),
                     Call::arc(right),
                     Call::arc(left),
                     Call::arc(right),
                     line(bearing(Direction::S, 0, 0, 0, Direction::E), 100),
                     line(bearing(Direction::N, 90, 0, 0, Direction::E), 50)}
            << area;
    }
}

void TestCurves::segmentArea() {
    QFETCH(Calls, calls);
    QFETCH(double, squareFeet);
    const OutlinePlan plan = planOutline(calls, true);
    QVERIFY(plan.curveNotes.isEmpty());
    QVERIFY2(std::fabs(planSquareFeet(plan) - squareFeet) < 1e-6,
             qPrintable(QString::number(planSquareFeet(plan), 'f', 6)));
}

void TestCurves::publishedLots_data() {
    QTest::addColumn<QString>("description");    // as the record gives it, from its first call
    QTest::addColumn<QVector<FlatCall>>("flat"); // the same calls, typed here from the record
    QTest::addColumn<QString>("statedAcres");    // the area as the record states it

    const Bearing north = bearing(Direction::N, 0, 0, 0, Direction::E);
    const Bearing south = bearing(Direction::S, 0, 0, 0, Direction::E);
    const Bearing east = bearing(Direction::N, 90, 0, 0, Direction::E);
    const Bearing west = bearing(Direction::N, 90, 0, 0, Direction::W);
    // Utah County land records, the abstract of a parcel in block 131, plat A,
    // Spanish Fork City survey. It opens "COM N 107.3 FT & W 66 FT FR SW COR.
    // BLK. 131, PLAT A, SPANISH FORK CITY SURVEY;", which places the point of
    // beginning and is no call. A compound and a reverse curve, given by chord
    // and radius.
    QTest::newRow("Spanish Fork block 131, compound and reverse curves")
        << QStringLiteral(
               "N 33.28 FT; S 9 DEG 10' 37\" E 5.39 FT; ALONG A CURVE TO L (CHORD BEARS: S 7 DEG "
               "27' 37\" E 12.71 FT, RADIUS = 164.5 FT); ALONG A CURVE TO L (CHORD BEARS: S 28 DEG "
               "11' 52\" E 15.24 FT, RADIUS = 27 FT); ALONG A CURVE TO R (CHORD BEARS: S 41 DEG "
               "51' 56\" E 2.58 FT, RADIUS = 37 FT); W 11.43 FT TO BEG. AREA 0.003 AC.")
        << QVector<FlatCall>{{false, north, 33.28},
                             {false, bearing(Direction::S, 9, 10, 37, Direction::E), 5.39},
                             {true, bearing(Direction::S, 7, 27, 37, Direction::E), 12.71, 164.5,
                              CurveSide::Left},
                             {true, bearing(Direction::S, 28, 11, 52, Direction::E), 15.24, 27,
                              CurveSide::Left},
                             {true, bearing(Direction::S, 41, 51, 56, Direction::E), 2.58, 37,
                              CurveSide::Right},
                             {false, west, 11.43}}
        << QStringLiteral("0.003");
    // Utah County land records, serial 30:130:0056, in block 8, plat A,
    // Pleasant Grove City survey, opening "COM E 81 FT FR NW COR. BLK. 8, PLAT
    // A, PLEASANT GROVE CITY SURVEY;": a corner rounded by a curve of 15 ft
    // given by chord, radius and arc.
    QTest::newRow("Pleasant Grove block 8, a rounded corner")
        << QStringLiteral("E 14.48 FT; ALONG A CURVE TO R (CHORD BEARS: S 28 DEG 28' 23\" E 14.79 "
                          "FT, RADIUS = 15 FT) ARC LENGTH = 15.46 FEET; S 1 DEG 3' 37\" W 108.01 "
                          "FT; W 19.53 FT; N 121 FT TO BEG. AREA 0.057 AC.")
        << QVector<FlatCall>{{false, east, 14.48},
                             {true, bearing(Direction::S, 28, 28, 23, Direction::E), 14.79, 15,
                              CurveSide::Right, 15.46},
                             {false, bearing(Direction::S, 1, 3, 37, Direction::W), 108.01},
                             {false, west, 19.53},
                             {false, north, 121}}
        << QStringLiteral("0.057");
    // Utah County land records, serial 14:006:0123, in section 8, T5S, R2E,
    // SLB&M, opening "COM N 723.7 FT & E 2647.6 FT FR W 1/4 COR. SEC. 8, T5S,
    // R2E, SLB&M.;": 31 acres round a curve of 25 ft, over 6,500 ft of lines.
    QTest::newRow("Section 8, T5S, R2E, 31 acres")
        << QStringLiteral(
               "N 1598.54 FT; W 1009.32 FT; S 16 DEG 53' 0\" E 433.34 FT; E 26 FT; S 46 DEG 7' 0\" "
               "E 208.08 FT; W 340.7 FT; S 16 DEG 53' 0\" E 72.16 FT; ALONG A CURVE TO R (CHORD "
               "BEARS: N 74 DEG 24' 0\" E 13.45 FT, RADIUS = 25 FT) ARC LENGTH = 13.62 FEET; E "
               "108.11 FT; S .71 FT; E 133.39 FT; S 153.57 FT; W 115.58 FT; N 18 DEG 22' 29\" W "
               ".68 FT; S 71 DEG 37' 31\" W 89.14 FT; S 16 DEG 53' 0\" E 584.73 FT; E 340.7 FT; S "
               "17 DEG 43' 30\" E 133.5 FT; W 340.7 FT; S 19 DEG 55' 10\" E 116.56 FT; N 89 DEG "
               "41' "
               "53\" E 723.01 FT TO BEG. AREA 31.025 AC.")
        << QVector<FlatCall>{{false, north, 1598.54},
                             {false, west, 1009.32},
                             {false, bearing(Direction::S, 16, 53, 0, Direction::E), 433.34},
                             {false, east, 26},
                             {false, bearing(Direction::S, 46, 7, 0, Direction::E), 208.08},
                             {false, west, 340.7},
                             {false, bearing(Direction::S, 16, 53, 0, Direction::E), 72.16},
                             {true, bearing(Direction::N, 74, 24, 0, Direction::E), 13.45, 25,
                              CurveSide::Right, 13.62},
                             {false, east, 108.11},
                             {false, south, .71},
                             {false, east, 133.39},
                             {false, south, 153.57},
                             {false, west, 115.58},
                             {false, bearing(Direction::N, 18, 22, 29, Direction::W), .68},
                             {false, bearing(Direction::S, 71, 37, 31, Direction::W), 89.14},
                             {false, bearing(Direction::S, 16, 53, 0, Direction::E), 584.73},
                             {false, east, 340.7},
                             {false, bearing(Direction::S, 17, 43, 30, Direction::E), 133.5},
                             {false, west, 340.7},
                             {false, bearing(Direction::S, 19, 55, 10, Direction::E), 116.56},
                             {false, bearing(Direction::N, 89, 41, 53, Direction::E), 723.01}}
        << QStringLiteral("31.025");
}

void TestCurves::publishedLots() {
    QFETCH(QString, description);
    QFETCH(QVector<FlatCall>, flat);
    QFETCH(QString, statedAcres);
    // Pasted as a user pastes it.
    const CallReading read = readCalls(description, QLocale::c(), Leniency::Description);
    QVERIFY2(!read.problem, read.problem ? qPrintable(texts::message(read.problem->reason) +
                                                      QStringLiteral(": ") + read.problem->text)
                                         : "");
    QCOMPARE(read.rows.size(), flat.size());
    QVERIFY(read.statedArea);
    QCOMPARE(read.statedArea->digits, statedAcres);
    QCOMPARE(read.statedArea->unit, StatedArea::Unit::Acres);
    Calls calls;
    for (const CallRow& row : read.rows)
        calls << row.call(QLocale::c());
    const OutlinePlan plan = planOutline(calls, true);
    QVERIFY(plan.curveNotes.isEmpty());
    const double squareFeet = planSquareFeet(plan);

    // Against the record's own figure, to its rounding: half its last digit.
    const int decimals = static_cast<int>(statedAcres.size() - statedAcres.indexOf('.') - 1);
    QVERIFY2(std::fabs(squareFeet / squareFeetPerAcre - statedAcres.toDouble()) <=
                 0.5 * std::pow(10.0, -decimals),
             qPrintable(QStringLiteral("%1 ac").arg(squareFeet / squareFeetPerAcre, 0, 'f', 5)));
    // The walk ends where it began but for what the record's rounding of each
    // course moves its end: half a hundredth of a foot, and half a second of
    // its direction.
    double rounding = 0;
    for (const FlatCall& c : flat)
        rounding += 0.005 + c.length * 0.5 / 3600 * degree;
    QVERIFY2(plan.closure.misclosure <= rounding,
             qPrintable(QStringLiteral("%1 ft").arg(plan.closure.misclosure, 0, 'f', 4)));
    // Against the flattened arcs, to a hundredth of a square foot.
    const double flattened = flattenedArea(flat);
    QVERIFY2(
        std::fabs(squareFeet - flattened) < 0.01,
        qPrintable(
            QStringLiteral("%1 against %2").arg(squareFeet, 0, 'f', 4).arg(flattened, 0, 'f', 4)));
    // The curves' segments are what the chords' polygon leaves out.
    double chordsOnly = 0;
    {
        Calls straight;
        for (const OutlineSegment& s : plan.segments)
            if (!s.closing)
                straight << Call::line(
                    Bearing::ofLine(s.to.y() - s.from.y(), s.to.x() - s.from.x()),
                    feet(s.chordLength() / inchesPerFoot));
        chordsOnly = planSquareFeet(planOutline(straight, true));
    }
    QVERIFY(std::fabs(chordsOnly - squareFeet) > 0.1);
}

void TestCurves::unreadableCurveDrawsNothing() {
    const Calls calls{Call::arc(Given(CurveSide::Right).radius(25).delta(90)),
                      line(bearing(Direction::N, 0, 0, 0, Direction::E), 100)};
    const OutlinePlan plan = planOutline(calls, true);
    QVERIFY(plan.isEmpty());
    QVERIFY(plan.unreadableCurve());
    QCOMPARE(plan.unreadableCurve()->call, 0);
    QCOMPARE(*plan.unreadableCurve()->problem, CurveProblem::NoStart);
}

void TestCurves::disagreementNamesTheCall() {
    const Calls calls{line(bearing(Direction::N, 0, 0, 0, Direction::E), 100),
                      Call::arc(Given(CurveSide::Right).radius(25).delta(90).arc(39.37)),
                      line(bearing(Direction::S, 0, 0, 0, Direction::E), 100)};
    const OutlinePlan plan = planOutline(calls, true);
    QVERIFY(!plan.isEmpty());
    QCOMPARE(plan.curveNotes.size(), 1);
    QCOMPARE(plan.curveNotes[0].call, 1);
    QCOMPARE(plan.curveNotes[0].disagreements.size(), 1);
    QCOMPARE(plan.curveNotes[0].disagreements[0].given, 39.37);
    // The arc is drawn as the radius and delta fix it, not by the typo.
    QCOMPARE_LT(std::fabs(plan.closure.perimeter - (200 + 12.5 * pi)), 1e-9);
}

void TestCurves::quickEntry_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<CurveGiven>("curve");

    QTest::newRow("short form") << QStringLiteral("C R 250 L 100 RT")
                                << CurveGiven(Given(CurveSide::Right).radius(250).arc(100));
    QTest::newRow("words and signs")
        << QStringLiteral("curve left R=20.00 Δ=90°00'00\" CB N 45 W")
        << CurveGiven(Given(CurveSide::Left)
                          .radius(20)
                          .delta(90)
                          .chordBearing(bearing(Direction::N, 45, 0, 0, Direction::W)));
    QTest::newRow("everything a deed gives")
        << QStringLiteral("curve right radius 25.00 ft arc 39.27' chord 35.36 delta 90-00-00 "
                          "CB S 45°47'20\" E tangent")
        << CurveGiven(Given(CurveSide::Right)
                          .radius(25)
                          .arc(39.27)
                          .chord(35.36)
                          .delta(90)
                          .chordBearing(bearing(Direction::S, 45, 47, 20, Direction::E))
                          .tangent());
    QTest::newRow("radial bearing, major arc by its chord")
        << QStringLiteral("c lt r 50 ch 70.71 rb N 0 0 0 E major")
        << CurveGiven(Given(CurveSide::Left)
                          .radius(50)
                          .chord(70.71)
                          .major()
                          .radial(bearing(Direction::N, 0, 0, 0, Direction::E)));
    QTest::newRow("no radius: delta and arc")
        << QStringLiteral("C RT D 45 30 L 120")
        << CurveGiven(Given(CurveSide::Right).delta(45, 30).arc(120));
    QTest::newRow("radius and arc in metres")
        << QStringLiteral("C LT R=20 m L=31.42 metres")
        << CurveGiven(Given(CurveSide::Left).radius(20).arc(31.42).named(LengthUnit::Metre));
    // "ch" after a number, and no number after it, is chains, not the chord.
    QTest::newRow("radius in chains, then the chord")
        << QStringLiteral("C RT R 5 ch CH 7.07 ch")
        << CurveGiven(Given(CurveSide::Right).radius(5).chord(7.07).named(LengthUnit::Chain));
    QTest::newRow("feet named are a number, as a line's")
        << QStringLiteral("C RT R 25 ft L 39.27 feet")
        << CurveGiven(Given(CurveSide::Right).radius(25).arc(39.27));
}

void TestCurves::quickEntry() {
    QFETCH(QString, line);
    QFETCH(CurveGiven, curve);
    const LineReading reading = readCallLine(line, QLocale::c());
    QCOMPARE(int(reading.kind), int(LineReading::Kind::Call));
    QCOMPARE(reading.row.kind, Call::Kind::Arc);
    QVERIFY(reading.row.curve == curve);
    // Written out and read back, the same curve.
    const QString written = callText(reading.row, QLocale::c());
    const LineReading again = readCallLine(written, QLocale::c());
    QVERIFY2(again.kind == LineReading::Kind::Call && again.row == reading.row,
             qPrintable(written));
}

void TestCurves::quickEntryRefused_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("reason");

    QTest::newRow("no side") << QStringLiteral("C R 250 L 100") << int(texts::Msg::CurveNoSide);
    QTest::newRow("radius alone") << QStringLiteral("curve left R 250")
                                  << int(texts::Msg::CurveNoSize);
    QTest::newRow("delta of a circle")
        << QStringLiteral("curve left R 250 delta 360") << int(texts::Msg::CurveDeltaRange);
    QTest::newRow("minutes out of range")
        << QStringLiteral("curve left R 250 delta 10 75") << int(texts::Msg::MinutesRange);
    QTest::newRow("chord too long")
        << QStringLiteral("C LT R 10 CH 25") << int(texts::Msg::CurveChordTooLong);
    QTest::newRow("a word of no curve")
        << QStringLiteral("curve left R 25 L 10 soon") << int(texts::Msg::CurveUnreadable);
    QTest::newRow("radius of no number")
        << QStringLiteral("curve left R twenty L 10") << int(texts::Msg::NotANumber);
    QTest::newRow("radius out of range")
        << QStringLiteral("curve left R 2000000 L 10") << int(texts::Msg::DistanceRange);
    QTest::newRow("chord bearing broken")
        << QStringLiteral("C RT R 25 L 10 CB N 95 W") << int(texts::Msg::DegreesRange);
}

void TestCurves::quickEntryRefused() {
    QFETCH(QString, line);
    QFETCH(int, reason);
    const LineReading reading = readCallLine(line, QLocale::c());
    QCOMPARE(int(reading.kind), int(LineReading::Kind::Broken));
    QCOMPARE(int(reading.reason), reason);
}

void TestCurves::callListKeepsCurves() {
    const QLocale c = QLocale::c();
    const CallReading read = readCalls(QStringLiteral("N 0 E 100\nC RT R 25 D 90\nS 90 E 25\n"), c,
                                       Leniency::EveryLineACall);
    QVERIFY(!read.problem);
    QCOMPARE(read.rows.size(), 3);
    QVector<ListLine> lines;
    for (const CallRow& row : read.rows)
        lines.push_back({row, true});
    const QString text = callListText(lines, c);
    QVERIFY(text.startsWith(curvedCallListHeading() + QLatin1Char('\n')));
    const CallReading back = readCallList(text, c);
    QVERIFY(!back.problem);
    QCOMPARE(back.rows, read.rows);
    // A list of lines only is written as before, for the programs that read
    // the first version.
    lines.removeAt(1);
    QVERIFY(callListText(lines, c).startsWith(callListHeading() + QLatin1Char('\n')));
    QVERIFY(!callListText(lines, c).startsWith(curvedCallListHeading()));
}

void TestCurves::curveTextInLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<CurveGiven>("curve");
    QTest::addColumn<QString>("shown");    // as the row shows it and the edit bar takes it back
    QTest::addColumn<QString>("fileLine"); // as the call list writes it, in every locale

    const CurveGiven full = Given(CurveSide::Right)
                                .radius(25.5)
                                .delta(90, 0, 20.5)
                                .arc(40.06)
                                .chordBearing(bearing(Direction::S, 45, 47, 20.25, Direction::E));
    const QString fileLine =
        QStringLiteral("curve right R=25.5 Δ=90°0'20.5\" L=40.06 CB S 45°47'20.25\" E");
    QTest::newRow("C") << QStringLiteral("C") << full << fileLine << fileLine;
    QTest::newRow("de_DE") << QStringLiteral("de_DE") << full
                           << QStringLiteral(
                                  "curve right R=25,5 Δ=90°0'20,5\" L=40,06 CB S 45°47'20,25\" E")
                           << fileLine;
    const CurveGiven metres =
        Given(CurveSide::Left).radius(1234.5).chord(70.71).major().named(LengthUnit::Metre);
    QTest::newRow("C, metres, major arc")
        << QStringLiteral("C") << metres
        << QStringLiteral("curve left R=1234.5 metres CH=70.71 metres major")
        << QStringLiteral("curve left R=1234.5 metres CH=70.71 metres major");
    // No group separator: a comma in a German curve is always its decimals.
    QTest::newRow("de_DE, metres, major arc")
        << QStringLiteral("de_DE") << metres
        << QStringLiteral("curve left R=1234,5 metres CH=70,71 metres major")
        << QStringLiteral("curve left R=1234.5 metres CH=70.71 metres major");
    const CurveGiven tangents =
        Given(CurveSide::Left).radius(18.38).delta(90).tangentLength(18.48).tangent();
    const QString tangentsLine = QStringLiteral("curve left R=18.38 Δ=90°0'0\" T=18.48 tangent");
    QTest::newRow("C, tangent length")
        << QStringLiteral("C") << tangents << tangentsLine << tangentsLine;
    QTest::newRow("de_DE, tangent length")
        << QStringLiteral("de_DE") << tangents
        << QStringLiteral("curve left R=18,38 Δ=90°0'0\" T=18,48 tangent") << tangentsLine;
    const CurveGiven chainTangents =
        Given(CurveSide::Right).radius(5).delta(60).tangentLength(2.89).named(LengthUnit::Chain);
    QTest::newRow("de_DE, tangent length in chains")
        << QStringLiteral("de_DE") << chainTangents
        << QStringLiteral("curve right R=5 chains Δ=60°0'0\" T=2,89 chains")
        << QStringLiteral("curve right R=5 chains Δ=60°0'0\" T=2.89 chains");
}

QTEST_GUILESS_MAIN(TestCurves)
