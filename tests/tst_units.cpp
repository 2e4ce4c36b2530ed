// The traverse's units and directions: every unit's size as one table, the
// entry rules in each unit's and each direction form's terms, published
// parcels walked in their own units against the areas stated for them, and
// the azimuth and bearing forms of one traverse giving the same corners.
#include "app/FigureTexts.h"
#include "reading/CallList.h"
#include "reading/CallReader.h"
#include "texts/Texts.h"
#include "traverse/CallRow.h"
#include "traverse/EntryRules.h"
#include "traverse/OutlinePlan.h"
#include "traverse/StatedArea.h"

#include <QtTest>
#include <cmath>

using namespace traverse;
using namespace reading;

namespace {

using D = texts::Direction;
using Kind = Bearing::Kind;

// The call in a traverse of form, as a row of the table holds it: letters (or
// none for an azimuth), degrees, minutes, seconds and the distance.
Call rowCall(const CallForm& form, const QString& ns, double deg, double min, double sec,
             const QString& we, const QString& distance) {
    CallRow row;
    row.cell(Column::NorthSouth) = ns;
    row.cell(Column::WestEast) = we;
    row.cell(Column::Distance) = distance;
    row.parts = {deg, min, sec};
    return row.call(QLocale::c(), form);
}

CallForm formIn(LengthUnit unit, Kind directions = Kind::Quadrant) {
    CallForm form;
    form.unit = unit;
    form.directions = directions;
    return form;
}

} // namespace

Q_DECLARE_METATYPE(traverse::LengthUnit)
Q_DECLARE_METATYPE(traverse::AngleParts)

class TestUnits : public QObject {
    Q_OBJECT

private slots:
    void unitSizes_data();
    void unitSizes();
    void twoFeetOnTenMiles();
    void distanceRange_data();
    void distanceRange();
    void azimuthRules_data();
    void azimuthRules();
    void publishedParcels_data();
    void publishedParcels();
    void azimuthsAndBearingsAgree_data();
    void azimuthsAndBearingsAgree();
    void usersVara();
    void figuresInTheUnit();
    void curvesInTheUnit_data();
    void statedMetricArea_data();
    void statedMetricArea();
    void statedAreaPrecision_data();
    void statedAreaPrecision();
    void curvesInTheUnit();
    void namedDistances_data();
    void namedDistances();
    void callListKeepsForm_data();
    void callListKeepsForm();
    void callListNamesWhatItCannotRead();
    void azimuthsCopyBack_data();
    void azimuthsCopyBack();
};

void TestUnits::unitSizes_data() {
    QTest::addColumn<LengthUnit>("unit");
    QTest::addColumn<double>("metres"); // the unit's definition
    QTest::addColumn<QString>("word");  // a word a deed names it by
    QTest::addColumn<QString>("symbol");
    // Each unit by its definition in metres; the inch is 0.0254 m exactly.
    QTest::newRow("foot") << LengthUnit::Foot << 0.3048 << "feet"
                          << "ft";
    QTest::newRow("US survey foot") << LengthUnit::UsSurveyFoot << 1200.0 / 3937.0 << "usft"
                                    << "US ft";
    QTest::newRow("chain") << LengthUnit::Chain << 66 * 0.3048 << "chains"
                           << "ch";
    QTest::newRow("link") << LengthUnit::Link << 0.66 * 0.3048 << "lks"
                          << "lk";
    QTest::newRow("rod") << LengthUnit::Rod << 16.5 * 0.3048 << "rods"
                         << "rd";
    QTest::newRow("pole") << LengthUnit::Rod << 16.5 * 0.3048 << "poles"
                          << "rd";
    QTest::newRow("perch") << LengthUnit::Rod << 16.5 * 0.3048 << "perches"
                           << "rd";
    QTest::newRow("yard") << LengthUnit::Yard << 0.9144 << "yds"
                          << "yd";
    QTest::newRow("Texas vara") << LengthUnit::TexasVara << (100.0 / 3.0) * 0.0254 << "vrs"
                                << "vrs";
    QTest::newRow("California vara") << LengthUnit::CaliforniaVara << 33 * 0.0254 << ""
                                     << "vrs";
    QTest::newRow("metre") << LengthUnit::Metre << 1.0 << "metres"
                           << "m";
}

void TestUnits::unitSizes() {
    QFETCH(LengthUnit, unit);
    QFETCH(double, metres);
    QFETCH(QString, word);
    QFETCH(QString, symbol);
    // The size to the last bit but one of a double.
    const double inches = metres / 0.0254;
    QVERIFY2(std::fabs(inchesPer(unit) - inches) <= 2e-16 * inches,
             qPrintable(QString::number(inchesPer(unit), 'g', 17)));
    if (!word.isEmpty())
        QCOMPARE(lengthUnitNamed(word), std::optional<LengthUnit>(unit));
    QCOMPARE(unitSymbol(unit), symbol);
    QCOMPARE(lengthUnitKeyed(unitKey(unit)), std::optional<LengthUnit>(unit));
    // A length in its own unit is the number as it is; in another it converts.
    const Length length{12.5, unit};
    QCOMPARE(length.in(unit), 12.5);
    QCOMPARE(length.in(LengthUnit::Metre), 12.5 * inchesPer(unit) / inchesPer(LengthUnit::Metre));
}

void TestUnits::twoFeetOnTenMiles() {
    // Ten miles of US survey feet are 2 ppm longer than in international feet:
    // about a tenth of a foot.
    const Length surveyFeet{52800, LengthUnit::UsSurveyFoot};
    QCOMPARE(QString::number(surveyFeet.in(LengthUnit::Foot), 'f', 4),
             QStringLiteral("52800.1056"));
    const double ppm = (surveyFeet.in(LengthUnit::Foot)-52800) / 52800 * 1e6;
    QVERIFY(std::fabs(ppm - 2.0) < 1e-5);
    // The same line as a call walks to corners 0.1056 ft apart.
    const CallForm feet = formIn(LengthUnit::Foot);
    const CallForm survey = formIn(LengthUnit::UsSurveyFoot);
    const OutlinePlan a = planOutline({rowCall(feet, "N", 0, 0, 0, "E", "52800")}, false);
    const OutlinePlan b = planOutline({rowCall(survey, "N", 0, 0, 0, "E", "52800")}, false);
    QCOMPARE(QString::number((b.corners[1].y() - a.corners[1].y()) / 12, 'f', 4),
             QStringLiteral("0.1056"));
}

void TestUnits::distanceRange_data() {
    QTest::addColumn<LengthUnit>("unit");
    QTest::addColumn<QString>("longest"); // accepted
    QTest::addColumn<QString>("tooLong"); // refused
    QTest::addColumn<QString>("refusal");
    // The same longest line as in feet, a million feet, in every unit.
    QTest::newRow("feet") << LengthUnit::Foot << "999999.99"
                          << "1000000"
                          << "Distance must be greater than 0 and less than 1,000,000.";
    QTest::newRow("chains") << LengthUnit::Chain << "15151.51"
                            << "15151.52"
                            << "Distance must be greater than 0 and less than 15,151.52 ch.";
    QTest::newRow("metres") << LengthUnit::Metre << "304799.99"
                            << "304800"
                            << "Distance must be greater than 0 and less than 304,800 m.";
    QTest::newRow("rods") << LengthUnit::Rod << "60606.06"
                          << "60606.07"
                          << "Distance must be greater than 0 and less than 60,606.06 rd.";
    QTest::newRow("Texas varas") << LengthUnit::TexasVara << "359999.99"
                                 << "360000"
                                 << "Distance must be greater than 0 and less than 360,000 vrs.";
}

void TestUnits::distanceRange() {
    QFETCH(LengthUnit, unit);
    QFETCH(QString, longest);
    QFETCH(QString, tooLong);
    QFETCH(QString, refusal);
    const CallForm form = formIn(unit);
    const QLocale c = QLocale::c();
    QVERIFY(!checkEntry(Column::Distance, longest, {}, c, form).refused());
    const Verdict refused = checkEntry(Column::Distance, tooLong, {}, c, form);
    QCOMPARE(refused.refusal, std::optional<texts::Msg>(texts::Msg::DistanceRange));
    QCOMPARE(app::refusalText(*refused.refusal, form, c), refusal);
}

void TestUnits::azimuthRules_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<AngleParts>("stored");
    QTest::addColumn<int>("refusal"); // -1: accepted
    const int az = static_cast<int>(Kind::Azimuth);
    const int south = static_cast<int>(Kind::SouthAzimuth);
    const int quadrant = static_cast<int>(Kind::Quadrant);
    const auto col = [](Column c) { return static_cast<int>(c); };
    const auto msg = [](texts::Msg m) { return static_cast<int>(m); };
    QTest::newRow("azimuth 359.5") << az << col(Column::Degrees) << "359.5" << AngleParts{} << -1;
    QTest::newRow("azimuth 0") << az << col(Column::Degrees) << "0" << AngleParts{} << -1;
    QTest::newRow("azimuth 360") << az << col(Column::Degrees) << "360" << AngleParts{}
                                 << msg(texts::Msg::AzimuthRange);
    QTest::newRow("south azimuth 400")
        << south << col(Column::Degrees) << "400" << AngleParts{} << msg(texts::Msg::AzimuthRange);
    QTest::newRow("azimuth -1") << az << col(Column::Degrees) << "-1" << AngleParts{}
                                << msg(texts::Msg::AzimuthRange);
    // 90 degrees is an azimuth like any other: minutes may follow it.
    QTest::newRow("azimuth 90 30'")
        << az << col(Column::Minutes) << "30" << AngleParts{90, 0, 0} << -1;
    QTest::newRow("azimuth minutes 60")
        << az << col(Column::Minutes) << "60" << AngleParts{} << msg(texts::Msg::MinutesRange);
    QTest::newRow("azimuth letter")
        << az << col(Column::NorthSouth) << "N" << AngleParts{} << msg(texts::Msg::AzimuthLetter);
    QTest::newRow("bearing 91") << quadrant << col(Column::Degrees) << "91" << AngleParts{}
                                << msg(texts::Msg::DegreesRange);
    QTest::newRow("bearing 90 30'") << quadrant << col(Column::Minutes) << "30"
                                    << AngleParts{90, 0, 0} << msg(texts::Msg::NinetyDegrees);
    // A bearing's decimal degrees and decimal minutes: N 45.5° E, S 12°11.02' E.
    QTest::newRow("bearing 45.5") << quadrant << col(Column::Degrees) << "45.5" << AngleParts{}
                                  << -1;
    QTest::newRow("bearing 11.02'")
        << quadrant << col(Column::Minutes) << "11.02" << AngleParts{12, 0, 0} << -1;
}

void TestUnits::azimuthRules() {
    QFETCH(int, kind);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(AngleParts, stored);
    QFETCH(int, refusal);
    const CallForm form = formIn(LengthUnit::Foot, static_cast<Kind>(kind));
    const Verdict v = checkEntry(static_cast<Column>(column), text, stored, QLocale::c(), form);
    if (refusal < 0)
        QVERIFY(!v.refused());
    else
        QCOMPARE(v.refusal, std::optional<texts::Msg>(static_cast<texts::Msg>(refusal)));
}

void TestUnits::publishedParcels_data() {
    QTest::addColumn<LengthUnit>("unit");
    QTest::addColumn<QStringList>("calls"); // "N 0 0 0 E 80": letters, angle, distance
    QTest::addColumn<QString>("area");      // as the read-out gives it
    QTest::addColumn<QString>("unitArea");
    // A section of the US public land surveys is 80 chains square and 640
    // acres (the Manual of Instructions for the Survey of the Public Lands).
    QTest::newRow("section in chains")
        << LengthUnit::Chain
        << QStringList{"N 0 0 0 E 80", "N 90 0 0 E 80", "S 0 0 0 E 80", "S 90 0 0 W 80"}
        << "640.0 acres"
        << "27,878,400 sq ft";
    // The statute acre is 40 rods long by 4 rods broad, 160 square rods.
    QTest::newRow("acre in rods") << LengthUnit::Rod
                                  << QStringList{"N 0 0 0 E 40", "N 90 0 0 E 4", "S 0 0 0 E 40",
                                                 "S 90 0 0 W 4"}
                                  << "1.0 acres"
                                  << "43,560 sq ft";
    // A Texas labor is 1,000 varas square, 177.136 acres (Texas General Land
    // Office); here laid out on a bearing, as a grant rarely runs cardinal.
    QTest::newRow("labor in Texas varas") << LengthUnit::TexasVara
                                          << QStringList{"N 19 40 0 W 1000", "N 70 20 0 E 1000",
                                                         "S 19 40 0 E 1000", "S 70 20 0 W 1000"}
                                          << "177.14 acres"
                                          << "7,716,049 sq ft";
    // A hectare is a square of 100 metres (the SI brochure).
    QTest::newRow("hectare in metres")
        << LengthUnit::Metre
        << QStringList{"N 0 0 0 E 100", "N 90 0 0 E 100", "S 0 0 0 E 100", "S 90 0 0 W 100"}
        << "1.0 ha"
        << "10,000 m²";
    // Tract B of a Nova Scotia grant at St. Margaret's Bay, "containing
    // three hundred acres" (Nova Scotia Archives, Mi'kmaq holdings, Halifax
    // County): five courses in chains and links, the sixth back to the start.
    QTest::newRow("Nova Scotia grant in chains")
        << LengthUnit::Chain
        << QStringList{"N 80 0 0 E 52.5", "N 10 0 0 W 40", "S 80 0 0 W 75", "S 10 0 0 E 38",
                       "N 84 0 0 E 25"}
        << "297.22 acres"
        << "12,946,816 sq ft";
}

void TestUnits::publishedParcels() {
    QFETCH(LengthUnit, unit);
    QFETCH(QStringList, calls);
    QFETCH(QString, area);
    QFETCH(QString, unitArea);
    const CallForm form = formIn(unit);
    Calls walked;
    for (const QString& text : calls) {
        const QStringList p = text.split(QLatin1Char(' '));
        walked << rowCall(form, p[0], p[1].toDouble(), p[2].toDouble(), p[3].toDouble(), p[4],
                          p[5]);
    }
    const OutlinePlan plan = planOutline(walked, true, form.length(1));
    QCOMPARE(app::areaCaption(plan.signedArea, QLocale::c(), unit), area);
    QCOMPARE(app::unitAreaText(plan.signedArea, QLocale::c(), unit), unitArea);
}

void TestUnits::azimuthsAndBearingsAgree_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<double>>("azimuths"); // decimal degrees, one per call
    // The Texas labor's courses as bearings and as azimuths from north and
    // from south.
    QTest::newRow("from north") << static_cast<int>(Kind::Azimuth)
                                << QList<double>{340.3333333333333, 70.33333333333333,
                                                 160.33333333333334, 250.33333333333334};
    QTest::newRow("from south") << static_cast<int>(Kind::SouthAzimuth)
                                << QList<double>{160.33333333333334, 250.33333333333334,
                                                 340.3333333333333, 70.33333333333333};
}

void TestUnits::azimuthsAndBearingsAgree() {
    QFETCH(int, kind);
    QFETCH(QList<double>, azimuths);
    const CallForm bearings = formIn(LengthUnit::TexasVara);
    const CallForm az = formIn(LengthUnit::TexasVara, static_cast<Kind>(kind));
    const Calls quadrant{rowCall(bearings, "N", 19, 40, 0, "W", "1000"),
                         rowCall(bearings, "N", 70, 20, 0, "E", "1000"),
                         rowCall(bearings, "S", 19, 40, 0, "E", "1000"),
                         rowCall(bearings, "S", 70, 20, 0, "W", "1000")};
    Calls dms;
    Calls decimal;
    for (double a : azimuths) {
        // In degrees, minutes and seconds, and in decimal degrees.
        const long long seconds = std::llround(a * 3600);
        dms << rowCall(az, "", double(seconds / 3600), double((seconds / 60) % 60),
                       double(seconds % 60), "", "1000");
        decimal << rowCall(az, "", a, 0, 0, "", "1000");
    }
    const OutlinePlan expected = planOutline(quadrant, true, bearings.length(1));
    for (const Calls& calls : {dms, decimal}) {
        const OutlinePlan plan = planOutline(calls, true, az.length(1));
        QCOMPARE(plan.corners.size(), expected.corners.size());
        for (int i = 0; i < plan.corners.size(); ++i) {
            QVERIFY2(std::fabs(plan.corners[i].x() - expected.corners[i].x()) < 1e-6 &&
                         std::fabs(plan.corners[i].y() - expected.corners[i].y()) < 1e-6,
                     qPrintable(QStringLiteral("corner %1").arg(i)));
        }
        QCOMPARE(app::areaCaption(plan.signedArea, QLocale::c()), QStringLiteral("177.14 acres"));
    }
    // The bearing and the azimuth name the same direction.
    for (int i = 0; i < quadrant.size(); ++i)
        QVERIFY(std::fabs(quadrant[i].bearing.azimuthDegrees() - dms[i].bearing.azimuthDegrees()) <
                1e-9);
}

void TestUnits::usersVara() {
    // A vara of the user's length walks that length, and the closure is in it.
    CallForm form = formIn(LengthUnit::Vara);
    form.varaInches = 33.5;
    const Call call = rowCall(form, "N", 0, 0, 0, "E", "100");
    QCOMPARE(call.length.inches(), 3350.0);
    const OutlinePlan plan = planOutline({call}, false, form.length(1));
    QCOMPARE(plan.closure.misclosure, 100.0);
    QCOMPARE(app::closureText(plan.closure, QLocale::c(), form.unit),
             QStringLiteral("100.00 vrs  S 0\u00b000'00\" E   \u2014"));
}

void TestUnits::figuresInTheUnit() {
    // The closure in the traverse's unit; the area both ways in the tooltip.
    const CallForm chains = formIn(LengthUnit::Chain);
    const Calls open{rowCall(chains, "N", 0, 0, 0, "E", "10"),
                     rowCall(chains, "N", 90, 0, 0, "E", "10"),
                     rowCall(chains, "S", 0, 0, 0, "E", "9.5")};
    const OutlinePlan plan = planOutline(open, true, chains.length(1));
    QCOMPARE(app::closureText(plan.closure, QLocale::c(), LengthUnit::Chain),
             QStringLiteral("10.01 ch  S 87\u00b008'15\" W   1:2"));
    QCOMPARE(app::areaBothText(plan.signedArea, QLocale::c()),
             QStringLiteral("9.75 acres, 424,710 sq ft; 3.95 ha, 39,457 m\u00b2"));
}

void TestUnits::curvesInTheUnit_data() {
    QTest::addColumn<int>("traverseUnit");
    QTest::addColumn<QString>("line");
    QTest::addColumn<double>("radiusInches");
    QTest::addColumn<double>("arcInches");
    const double pi = 3.14159265358979323846;
    const double metre = 1 / 0.0254;
    QTest::newRow("metres, a number")
        << int(LengthUnit::Metre) << "C RT R 20 D 90" << 20 * metre << 10 * pi * metre;
    QTest::newRow("chains, radius and arc")
        << int(LengthUnit::Chain) << "C LT R 5 L 3" << 5 * 792.0 << 3 * 792.0;
    QTest::newRow("feet, a radius in metres")
        << int(LengthUnit::Foot) << "C RT R=20 m D 90" << 20 * metre << 10 * pi * metre;
    QTest::newRow("metres, a radius in chains")
        << int(LengthUnit::Metre) << "C RT R 5 ch D 90" << 5 * 792.0 << 2.5 * pi * 792.0;
    QTest::newRow("the user's vara")
        << int(LengthUnit::Vara) << "C RT R 100 L 50" << 3350.0 << 1675.0;
}

void TestUnits::curvesInTheUnit() {
    // A curve's lengths are in the traverse's unit, or in the one its words
    // name: walked so, and kept so by the call list.
    QFETCH(int, traverseUnit);
    QFETCH(QString, line);
    QFETCH(double, radiusInches);
    QFETCH(double, arcInches);
    CallForm form = formIn(static_cast<LengthUnit>(traverseUnit));
    form.varaInches = 33.5;
    const LineReading reading = readCallLine(line, QLocale::c());
    QCOMPARE(reading.kind, LineReading::Kind::Call);
    const Call call = reading.row.call(QLocale::c(), form);
    // From a line north, tangent to it.
    const Calls calls{rowCall(form, "N", 0, 0, 0, "E", "1"), call};
    const OutlinePlan plan = planOutline(calls, false, form.length(1));
    QVERIFY(!plan.unreadableCurve());
    const OutlineSegment& arc = plan.segments[1];
    QVERIFY(arc.isArc());
    QVERIFY2(std::fabs(arc.radius - radiusInches) < 1e-9 * radiusInches,
             qPrintable(QString::number(arc.radius, 'g', 17)));
    QVERIFY2(std::fabs(arc.arcLength() - arcInches) < 1e-9 * arcInches,
             qPrintable(QString::number(arc.arcLength(), 'g', 17)));
    // The perimeter is in the traverse's unit.
    QVERIFY(std::fabs(plan.closure.perimeter - (1 + arcInches / form.unitInches())) < 1e-9);
    // The call list in the traverse's unit reads back the same curve.
    const QString text =
        callListText({ListLine{reading.row, true}}, QLocale::c(), std::nullopt, form);
    const CallReading back = readCallList(text, QLocale::c());
    QVERIFY2(!back.problem, qPrintable(text));
    QCOMPARE(back.rows, CallRows{reading.row});
    QCOMPARE(callListForm(text).form, form);
}

void TestUnits::statedMetricArea_data() {
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("hectares") << "1 hectares"
                              << "deed 1 ha, computed 1, 0.00 %";
    QTest::newRow("square metres") << "10000 square metres"
                                   << "deed 10,000 m\u00b2, computed 10,000, 0.00 %";
    QTest::newRow("twice the area") << "2.000 hectares"
                                    << "deed 2.000 ha, computed 1.000, \u221250.00 %";
}

void TestUnits::statedMetricArea() {
    // A deed's area in hectares or square metres is weighed against the one
    // enclosed as the window weighs it, and the call list keeps it.
    QFETCH(QString, listed);
    QFETCH(QString, shown);
    const std::optional<StatedArea> area = statedAreaFromList(listed);
    QVERIFY(area);
    QCOMPARE(statedAreaListText(*area), listed);
    const CallForm metres = formIn(LengthUnit::Metre);
    const Calls square{rowCall(metres, "N", 0, 0, 0, "E", "100"),
                       rowCall(metres, "N", 90, 0, 0, "E", "100"),
                       rowCall(metres, "S", 0, 0, 0, "E", "100")};
    const OutlinePlan plan = planOutline(square, true, metres.length(1));
    const double enclosed = squareUnits(plan.signedArea, LengthUnit::Foot);
    QCOMPARE(statedAreaComparison(*area, enclosed, QLocale(QLocale::English)), shown);
}

void TestUnits::statedAreaPrecision_data() {
    QTest::addColumn<QString>("listed");
    QTest::addColumn<double>("enclosed"); // square feet
    QTest::addColumn<QString>("shown");
    // The enclosed area is given as the deed gives its own: in its unit, to
    // its number of decimals, whatever the area read-out's format.
    QTest::newRow("thousandths of an acre")
        << "0.255 acres" << 11151.36 << "deed 0.255 acres, computed 0.256, +0.39 %";
    QTest::newRow("tenths of an acre")
        << "5.0 acres" << 217800.0 * 1.004 << "deed 5.0 acres, computed 5.0, +0.40 %";
    QTest::newRow("hundredths of an acre")
        << "32.17 acres" << 32.1749 * 43560 << "deed 32.17 acres, computed 32.17, +0.02 %";
    QTest::newRow("whole acres") << "5 acres" << 5.6 * 43560
                                 << "deed 5 acres, computed 6, +12.00 %";
    QTest::newRow("whole square feet")
        << "43560 square feet" << 43561.4 << "deed 43,560 square feet, computed 43,561, 0.00 %";
    QTest::newRow("square metres to a tenth")
        << "1234.5 square metres" << 1234.56 / (0.3048 * 0.3048)
        << "deed 1,234.5 m\u00b2, computed 1,234.6, 0.00 %";
}

void TestUnits::statedAreaPrecision() {
    QFETCH(QString, listed);
    QFETCH(double, enclosed);
    QFETCH(QString, shown);
    const std::optional<StatedArea> area = statedAreaFromList(listed);
    QVERIFY(area);
    QCOMPARE(statedAreaComparison(*area, enclosed, QLocale(QLocale::English)), shown);
}

void TestUnits::namedDistances_data() {
    QTest::addColumn<int>("traverseUnit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cell"); // empty: refused
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("inches");
    QTest::addColumn<int>("refusal");
    const int none = -1;
    const int notANumber = int(texts::Msg::NotANumber);
    QTest::newRow("12 rods 5 feet")
        << int(LengthUnit::Foot) << "12 rods 5 feet"
        << "12 rd 5 ft" << int(LengthUnit::Rod) << 12 * 198.0 + 60 << none;
    QTest::newRow("3 chains 25 links")
        << int(LengthUnit::Chain) << "3 chains 25 links"
        << "3 ch 25 lk" << int(LengthUnit::Chain) << 3 * 792.0 + 25 * 7.92 << none;
    QTest::newRow("53 poles and 12 links")
        << int(LengthUnit::Rod) << "53 poles and 12 links"
        << "53 rd 12 lk" << int(LengthUnit::Rod) << 53 * 198.0 + 12 * 7.92 << none;
    QTest::newRow("10.00 chs.") << int(LengthUnit::Foot) << "10.00 chs."
                                << "10 ch" << int(LengthUnit::Chain) << 7920.0 << none;
    QTest::newRow("run together") << int(LengthUnit::Foot) << "125.5m"
                                  << "125.5 m" << int(LengthUnit::Metre) << 125.5 / 0.0254 << none;
    // Feet named in a traverse of chains stay feet, whatever the table's unit.
    QTest::newRow("feet in chains") << int(LengthUnit::Chain) << "100 feet"
                                    << "100 ft" << int(LengthUnit::Foot) << 1200.0 << none;
    QTest::newRow("US survey feet")
        << int(LengthUnit::Foot) << "100 US ft"
        << "100 US ft" << int(LengthUnit::UsSurveyFoot) << 1200.0024000048 << none;
    // A deed's varas in a traverse of California varas are California varas.
    QTest::newRow("varas of the traverse's kind")
        << int(LengthUnit::CaliforniaVara) << "100 varas"
        << "100 vrs" << int(LengthUnit::CaliforniaVara) << 3300.0 << none;
    QTest::newRow("a unit not read") << int(LengthUnit::Foot) << "5 furlongs"
                                     << "" << 0 << 0.0 << int(texts::Msg::UnitNotRead);
    QTest::newRow("a number without its unit") << int(LengthUnit::Rod) << "12 rods 5"
                                               << "" << 0 << 0.0 << notANumber;
    QTest::newRow("too long") << int(LengthUnit::Foot) << "15152 chains"
                              << "" << 0 << 0.0 << int(texts::Msg::DistanceRange);
}

void TestUnits::namedDistances() {
    QFETCH(int, traverseUnit);
    QFETCH(QString, typed);
    QFETCH(QString, cell);
    QFETCH(int, unit);
    QFETCH(double, inches);
    QFETCH(int, refusal);
    const CallForm form = formIn(static_cast<LengthUnit>(traverseUnit));
    const Verdict v = checkEntry(Column::Distance, typed, {}, QLocale::c(), form);
    if (refusal >= 0) {
        QCOMPARE(v.refusal, std::optional<texts::Msg>(static_cast<texts::Msg>(refusal)));
        return;
    }
    QVERIFY(!v.refused());
    QCOMPARE(v.text, cell);
    // The row's call carries the distance's own unit, and walks its length.
    const Call call = rowCall(form, "N", 0, 0, 0, "E", v.text);
    QCOMPARE(int(call.length.unit), unit);
    QVERIFY2(std::fabs(call.length.inches() - inches) < 1e-9 * inches,
             qPrintable(QString::number(call.length.inches(), 'g', 17)));
    // The cell's text checks as itself.
    QCOMPARE(checkEntry(Column::Distance, v.text, {}, QLocale::c(), form).text, cell);
    // Copied and read back, in a comma locale too, the call is the same.
    const QLocale german(QLocale::German, QLocale::Germany);
    const Verdict typedHere =
        checkEntry(Column::Distance, QString(typed).replace(QLatin1Char('.'), QLatin1Char(',')), {},
                   german, form);
    if (!typedHere.refused()) {
        CallRow row;
        row.cells = {"N", "0", "", "", "E", typedHere.text};
        const LineReading back = readCallLine(callText(row, german), QLocale::c());
        QCOMPARE(back.kind, LineReading::Kind::Call);
        QCOMPARE(back.row.cell(Column::Distance), cell);
    }
}

void TestUnits::callListKeepsForm_data() {
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("vara");
    QTest::addColumn<QString>("heading");
    QTest::newRow("feet and bearings") << int(LengthUnit::Foot) << int(Kind::Quadrant) << 0.0
                                       << "# Lotwright call list\nN 45 30 15 E 200\n";
    QTest::newRow("chains") << int(LengthUnit::Chain) << int(Kind::Quadrant) << 0.0
                            << "# Lotwright call list, version 2\n# unit: chains\n"
                               "# directions: bearings\nN 45 30 15 E 200\n";
    QTest::newRow("metres, azimuths from south")
        << int(LengthUnit::Metre) << int(Kind::SouthAzimuth) << 0.0
        << "# Lotwright call list, version 2\n# unit: metres\n"
           "# directions: azimuths from south\nN 45 30 15 E 200\n";
    QTest::newRow("the user's vara") << int(LengthUnit::Vara) << int(Kind::Azimuth) << 33.5
                                     << "# Lotwright call list, version 2\n# unit: varas\n"
                                        "# vara in inches: 33.5\n"
                                        "# directions: azimuths from north\nN 45 30 15 E 200\n";
}

void TestUnits::callListKeepsForm() {
    QFETCH(int, unit);
    QFETCH(int, kind);
    QFETCH(double, vara);
    QFETCH(QString, heading);
    CallForm form = formIn(static_cast<LengthUnit>(unit), static_cast<Kind>(kind));
    if (vara > 0)
        form.varaInches = vara;
    CallRow row;
    row.cells = {"N", "45", "30", "15", "E", "200"};
    row.parts = {45, 30, 15};
    const QString text = callListText({ListLine{row, true}}, QLocale::c(), std::nullopt, form);
    QCOMPARE(text, heading);
    const CallListForm read = callListForm(text);
    QVERIFY(!read.problem);
    QCOMPARE(read.form, form);
    QVERIFY(isCallListHeading(text.section(QLatin1Char('\n'), 0, 0)));
    QCOMPARE(readCallList(text, QLocale::c()).rows, CallRows{row});
}

void TestUnits::callListNamesWhatItCannotRead() {
    // A list that names a unit or directions not read here is refused at that line.
    const CallListForm unit =
        callListForm("# Lotwright call list, version 2\n# unit: leagues\nN 1 E 1\n");
    QVERIFY(unit.problem);
    QCOMPARE(unit.problem->line, 2);
    QCOMPARE(unit.problem->text, QStringLiteral("# unit: leagues"));
    QCOMPARE(unit.problem->reason, texts::Msg::UnitNotRead);
    const CallListForm directions =
        callListForm("# Lotwright call list, version 2\n# directions: grid\n");
    QVERIFY(directions.problem);
    QCOMPARE(directions.problem->reason, texts::Msg::DirectionsNotRead);
    // A list of the first version is in feet and bearings.
    QCOMPARE(callListForm("# Lotwright call list\nN 1 E 1\n").form, CallForm{});
}

void TestUnits::azimuthsCopyBack_data() {
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("text");
    QTest::newRow("degrees, minutes, seconds")
        << QStringList{"", "45", "30", "15", "", "200"} << "Az 45\u00b030'15\" 200";
    QTest::newRow("decimal degrees")
        << QStringList{"", "359.5", "", "", "", "12.5 m"} << "Az 359.5\u00b0 12.5 m";
    QTest::newRow("two parts") << QStringList{"", "90", "0", "0", "", "3 ch 25 lk"}
                               << "Az 90\u00b00'0\" 3 ch 25 lk";
}

// An azimuth's row as copy and the call list write it, and read back as the
// same cells: the words are the reader's both ways.
void TestUnits::azimuthsCopyBack() {
    QFETCH(QStringList, cells);
    QFETCH(QString, text);
    CallRow row;
    for (int c = 0; c < 6; ++c)
        row.cells[static_cast<std::size_t>(c)] = cells[c];
    row.parts = {cells[1].toDouble(), cells[2].toDouble(), cells[3].toDouble()};
    QCOMPARE(callText(row, QLocale::c()), text);
    const LineReading back = readCallLine(text, QLocale::c());
    QCOMPARE(back.kind, LineReading::Kind::Call);
    QVERIFY(back.azimuth);
    QCOMPARE(back.row.cells, row.cells);
    QCOMPARE(back.row.parts, row.parts);
}

QTEST_GUILESS_MAIN(TestUnits)
#include "tst_units.moc"
