// The survey's numbers against worked examples published for teaching: each
// course's latitude and departure, the compass and transit rules'
// corrections, the adjusted latitudes, departures and lengths, the corners'
// coordinates and the area after adjustment, each to the precision the
// example prints (one unit of its last digit, since it adds rounded numbers).
#include "reading/PointOfBeginning.h"
#include "texts/Texts.h"
#include "traverse/Adjustment.h"
#include "traverse/CallCourses.h"
#include "traverse/OutlinePlan.h"

#include <QLocale>
#include <QtTest>
#include <cmath>

using namespace traverse;
using namespace reading;

namespace {

using D = texts::Direction;

Call call(D ns, double deg, double min, double sec, D we, double feet) {
    return Call::line(Bearing::quadrant(ns, {deg, min, sec}, we), Length{feet, tableUnit});
}

// A six-course loop of a transit-and-tape survey, given by azimuths from north
// (5°30', 46°02', 112°22', 167°35', 263°44', 304°51') and lengths: the
// illustrative problem of the transit rule in La Putt's "Elementary
// Surveying", and the compass-rule example of the "Sample Traverse
// Computations" sheet (Scribd 279716815), which adjusts the same loop.
Calls sixCourseLoop() {
    return {call(D::N, 5, 30, 0, D::E, 495.85),   call(D::N, 46, 2, 0, D::E, 850.62),
            call(D::S, 67, 38, 0, D::E, 855.45),  call(D::S, 12, 25, 0, D::E, 1020.87),
            call(D::S, 83, 44, 0, D::W, 1117.26), call(D::N, 55, 9, 0, D::W, 660.08)};
}

// Courses given by their latitudes and departures alone, the length of each
// the line between its ends.
QVector<Course> coursesFromLatDep(const QVector<double>& lat, const QVector<double>& dep) {
    QVector<Course> courses;
    for (qsizetype i = 0; i < lat.size(); ++i)
        courses.push_back({lat[i], dep[i], std::hypot(lat[i], dep[i])});
    return courses;
}

// What an example prints; an empty list is a column it does not print.
struct Published {
    QVector<double> latitude, departure;
    QVector<double> latitudeCorrection, departureCorrection;
    QVector<double> adjustedLatitude, adjustedDeparture;
    QVector<double> adjustedLength;
    double unit = 0.0001; // its last digit
    double area = -1;     // after adjustment; -1 where it prints none
    double areaUnit = 0;
};

void compare(const char* what, const QVector<double>& actual, const QVector<double>& published,
             double unit) {
    if (published.isEmpty())
        return;
    // An example may print only the first few.
    QVERIFY(published.size() <= actual.size());
    for (qsizetype i = 0; i < published.size(); ++i) {
        if (std::fabs(actual[i] - published[i]) > unit * 1.0000001)
            QFAIL(qPrintable(QStringLiteral("%1 of course %2: %3, published %4")
                                 .arg(QLatin1String(what))
                                 .arg(i + 1)
                                 .arg(actual[i], 0, 'f', 6)
                                 .arg(published[i], 0, 'f', 6)));
    }
}

} // namespace

Q_DECLARE_METATYPE(traverse::AdjustmentRule)
Q_DECLARE_METATYPE(Published)
Q_DECLARE_METATYPE(traverse::Point)

class TestAdjustment : public QObject {
    Q_OBJECT

private slots:
    void adjustment_data();
    void adjustment();
    void adjustedOutlineCloses_data();
    void adjustedOutlineCloses();
    void chordTakesTheCorrection();
    void pointOfBeginning();
    void pointOfBeginningInList_data();
    void pointOfBeginningInList();
};

void TestAdjustment::adjustment_data() {
    QTest::addColumn<QVector<Course>>("courses");
    QTest::addColumn<AdjustmentRule>("rule");
    QTest::addColumn<Published>("published");

    // "Sample Traverse Computations", Table 1 and Table 2: latitudes,
    // departures, corrections and adjusted values to 4 decimals, the adjusted
    // lengths of Table 3, and the area of the adjusted loop by double
    // meridian distances, 1,715,250.0494 (from the adjusted numbers as
    // rounded to 4 decimals, which moves the area by up to about 0.2).
    QTest::newRow("compass rule, six-course loop of the sample computations")
        << coursesOf(sixCourseLoop()) << AdjustmentRule::Compass
        << Published{{493.5672, 590.5342, -325.5265, -996.9916, -121.9557, 377.1895},
                     {47.5251, 612.2285, 791.0924, 219.5069, -1110.5840, -541.6952},
                     {-1.6677, -2.8609, -2.8772, -3.4335, -3.7577, -2.2201},
                     {-1.7923, -3.0747, -3.0922, -3.6901, -4.0385, -2.3860},
                     {491.8995, 587.6733, -328.4036, -1000.4252, -125.7134, 374.9694},
                     {45.7328, 609.1538, 788.0003, 215.8168, -1114.6225, -544.0812},
                     {494.0208, 846.4208, 853.6940, 1023.4390, 1121.6894, 660.7771},
                     0.0001,
                     1715250.0494,
                     0.2};

    // La Putt, "Elementary Surveying", the transit rule's illustrative
    // problem: latitudes and departures to 2 decimals, the closures 16.81 and
    // 18.08, and the first latitude correction, 493.57 x 0.00579 = 2.86
    // (subtracted: the north latitudes exceed the south ones).
    QTest::newRow("transit rule, six-course loop of La Putt")
        << coursesOf(sixCourseLoop()) << AdjustmentRule::Transit
        << Published{{493.57, 590.53, -325.53, -996.99, -121.96, 377.19},
                     {47.53, 612.23, 791.09, 219.51, -1110.58, -541.70},
                     {-2.86},
                     {},
                     {},
                     {},
                     {},
                     0.01};

    // A closed traverse sheet's abstract of latitudes and departures, adjusted
    // by the transit rule in a worked answer of ques10.com ("an abstract from
    // a traverse sheet for a closed traverse"): total errors +3.8 and -1.6,
    // arithmetic sums 979.2 and 558.4, corrections to 4 decimals.
    const QVector<double> lat{-173.20, -314.50, 86.60, 250.00, 154.90};
    const QVector<double> dep{100.00, 128.40, 50.00, 0.00, -280.00};
    QTest::newRow("transit rule, five-course abstract of ques10")
        << coursesFromLatDep(lat, dep) << AdjustmentRule::Transit
        << Published{lat,
                     dep,
                     {-0.6721, -1.2204, -0.3360, -0.9701, -0.6011},
                     {0.2865, 0.3679, 0.1432, 0.0000, 0.8022},
                     {-173.8721, -315.7204, 86.2640, 249.0299, 154.2989},
                     {100.2865, 128.7679, 50.1432, 0.0000, -279.1978},
                     {},
                     0.0001};
}

void TestAdjustment::adjustment() {
    QFETCH(QVector<Course>, courses);
    QFETCH(AdjustmentRule, rule);
    QFETCH(Published, published);

    const Adjustment adjustment = adjust(courses, rule);
    QCOMPARE(adjustment.rule, rule);
    QCOMPARE(adjustment.courses.size(), courses.size());
    QVector<double> lat, dep, latCorr, depCorr, adjLat, adjDep, adjLength;
    for (qsizetype i = 0; i < courses.size(); ++i) {
        lat << courses[i].latitude;
        dep << courses[i].departure;
        const AdjustedCourse& a = adjustment.courses[i];
        latCorr << a.latitudeCorrection;
        depCorr << a.departureCorrection;
        adjLat << a.latitude;
        adjDep << a.departure;
        adjLength << a.length;
    }
    compare("latitude", lat, published.latitude, published.unit);
    compare("departure", dep, published.departure, published.unit);
    compare("latitude correction", latCorr, published.latitudeCorrection, published.unit);
    compare("departure correction", depCorr, published.departureCorrection, published.unit);
    compare("adjusted latitude", adjLat, published.adjustedLatitude, published.unit);
    compare("adjusted departure", adjDep, published.adjustedDeparture, published.unit);
    compare("adjusted length", adjLength, published.adjustedLength, published.unit);

    // The adjusted loop closes: its corners end where they began.
    const Point start{5000, 1000};
    const QVector<Point> corners = cornersOf(start, adjustment);
    QCOMPARE(corners.size(), courses.size() + 1);
    QVERIFY(std::fabs(corners.back().northing - start.northing) < 1e-9);
    QVERIFY(std::fabs(corners.back().easting - start.easting) < 1e-9);

    // Each corner where the published adjusted latitudes and departures,
    // added up from the start, put it.
    if (!published.adjustedLatitude.isEmpty()) {
        Point expected = start;
        for (qsizetype i = 0; i < courses.size(); ++i) {
            expected.northing += published.adjustedLatitude[i];
            expected.easting += published.adjustedDeparture[i];
            const double slack = published.unit * static_cast<double>(i + 1);
            QVERIFY2(std::fabs(corners[i + 1].northing - expected.northing) <= slack,
                     qPrintable(QString::number(i + 1)));
            QVERIFY2(std::fabs(corners[i + 1].easting - expected.easting) <= slack,
                     qPrintable(QString::number(i + 1)));
        }
    }
    if (published.area >= 0)
        QVERIFY2(std::fabs(enclosedArea(corners) - published.area) <= published.areaUnit,
                 qPrintable(QString::number(enclosedArea(corners), 'f', 4)));

    // The rule's corrections take up the whole misclosure.
    if (rule != AdjustmentRule::None) {
        double latSum = 0, depSum = 0;
        for (const AdjustedCourse& a : adjustment.courses) {
            latSum += a.latitudeCorrection;
            depSum += a.departureCorrection;
        }
        QVERIFY(std::fabs(latSum + adjustment.latitudeError) < 1e-9);
        QVERIFY(std::fabs(depSum + adjustment.departureError) < 1e-9);
    }
}

void TestAdjustment::adjustedOutlineCloses_data() {
    QTest::addColumn<AdjustmentRule>("rule");
    QTest::newRow("compass") << AdjustmentRule::Compass;
    QTest::newRow("transit") << AdjustmentRule::Transit;
}

// The adjusted courses, walked as calls, give the adjusted corners and an
// outline that closes by itself.
void TestAdjustment::adjustedOutlineCloses() {
    QFETCH(AdjustmentRule, rule);
    const Calls record = sixCourseLoop();
    const Adjustment adjustment = adjust(coursesOf(record), rule);
    const Calls adjusted = adjustedCalls(adjustment);
    QCOMPARE(adjusted.size(), record.size());
    const QVector<Point> corners = cornersOf({}, adjustment);
    const QVector<Point> walked = cornersOf({}, coursesOf(adjusted));
    for (qsizetype i = 0; i < corners.size(); ++i) {
        QVERIFY(std::fabs(corners[i].northing - walked[i].northing) < 1e-6);
        QVERIFY(std::fabs(corners[i].easting - walked[i].easting) < 1e-6);
    }
    const OutlinePlan plan = planOutline(adjusted, true);
    QVERIFY(!plan.closingDrawn);
    QVERIFY(planOutline(record, true).closingDrawn);
}

// A course whose length is not the line between its ends, as a curve's arc
// is longer than its chord: the compass rule weighs it by that length, and
// what is adjusted is the chord, whose adjusted length is the line between
// the adjusted ends.
void TestAdjustment::chordTakesTheCorrection() {
    const double arc = 157.08; // a quarter circle of radius 100; its chord is 141.42
    const QVector<Course> courses{{100, 0, 100}, {100, 100, arc}, {-200.3, -99.8, 223.78}};
    const Adjustment a = adjust(courses, AdjustmentRule::Compass);
    const double total = 100 + arc + 223.78;
    QVERIFY(std::fabs(a.courses[1].latitudeCorrection - (-a.latitudeError * arc / total)) < 1e-12);
    QVERIFY(std::fabs(a.courses[1].departureCorrection - (-a.departureError * arc / total)) <
            1e-12);
    QCOMPARE(a.courses[1].length, std::hypot(a.courses[1].latitude, a.courses[1].departure));
    QVERIFY(std::fabs(a.courses[1].length - std::hypot(100.0, 100.0)) < 0.5);
}

void TestAdjustment::pointOfBeginning() {
    QCOMPARE(readPointOfBeginning(QStringLiteral("5000,1000.25")), (Point{5000, 1000.25}));
    QCOMPARE(readPointOfBeginning(QStringLiteral("-12.5, 3")), (Point{-12.5, 3}));
    QVERIFY(!readPointOfBeginning(QStringLiteral("5000")));
    QVERIFY(!readPointOfBeginning(QStringLiteral("5000,x")));
    QVERIFY(!readPointOfBeginning(QStringLiteral("1,2,3")));
    QVERIFY(!readPointOfBeginning(QStringLiteral("nan,1")));
}

void TestAdjustment::pointOfBeginningInList_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("named");
    QTest::addColumn<Point>("start");
    const Point p{5000.125, -1000};
    QTest::newRow("written") << QStringLiteral("# Lotwright call list\n%1\nN 45 30 15 E 200\n")
                                    .arg(pointOfBeginningLine(p))
                             << true << p;
    QTest::newRow("a list without one")
        << QStringLiteral("# Lotwright call list\nN 45 30 15 E 200\n") << false << Point{};
    QTest::newRow("a broken one") << QStringLiteral("# point of beginning: N x E 3\n") << false
                                  << Point{};
}

void TestAdjustment::pointOfBeginningInList() {
    QFETCH(QString, text);
    QFETCH(bool, named);
    QFETCH(Point, start);
    const std::optional<Point> read = pointOfBeginningIn(text);
    QCOMPARE(read.has_value(), named);
    if (named)
        QCOMPARE(*read, start);
}

QTEST_GUILESS_MAIN(TestAdjustment)
#include "tst_adjustment.moc"
