// How well typed calls close: the misclosure, its bearing, the precision and
// the read-out the window shows, as tables of traverses.
#include "app/FigureTexts.h"
#include "texts/Texts.h"
#include "traverse/OutlinePlan.h"

#include <QtTest>
#include <cmath>

using namespace traverse;

namespace {

using D = texts::Direction;

Call call(D ns, double deg, double min, double sec, D we, double feet) {
    return Call::line(Bearing::quadrant(ns, {deg, min, sec}, we), Length{feet, LengthUnit::Foot});
}

// A half circle of the radius given, turning right, its chord bearing south:
// back down the line a call north of that length walked up.
Call halfCircle(double radius) {
    CurveGiven given;
    given.side = CurveSide::Right;
    given.radius = Length{radius, LengthUnit::Foot};
    given.delta = AngleParts{180, 0, 0};
    given.chordBearing = Bearing::quadrant(D::S, {0, 0, 0}, D::E);
    return Call::arc(given);
}

// The closure the walk of the outline gives.
Closure closureOf(const Calls& calls) {
    return planOutline(calls, true).closure;
}

// A square of 100-foot sides walked clockwise from its south-west corner, its
// last two sides typed with the lengths given.
Calls square(double third, double fourth) {
    return {call(D::N, 0, 0, 0, D::E, 100), call(D::N, 90, 0, 0, D::E, 100),
            call(D::S, 0, 0, 0, D::E, third), call(D::S, 90, 0, 0, D::W, fourth)};
}

// Numbers in German form: a comma for the point, a period between thousands.
QLocale localeNamed(const QString& name) {
    return name == QLatin1String("de") ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c();
}

} // namespace

class TestClosure : public QObject {
    Q_OBJECT

private slots:
    void closure_data();
    void closure();
    void readOut_data();
    void readOut();
    void bearing_data();
    void bearing();
    void squareFeet_data();
    void squareFeet();
};

void TestClosure::closure_data() {
    QTest::addColumn<Calls>("calls");
    QTest::addColumn<double>("north");      // feet, where the walk ends
    QTest::addColumn<double>("east");       // feet
    QTest::addColumn<double>("misclosure"); // feet
    QTest::addColumn<double>("total");      // feet
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("onOneLine");
    QTest::addColumn<qint64>("precision"); // -1: none
    QTest::addColumn<QString>("text");

    QTest::newRow("a closed square") << square(100, 100) << 0.0 << 0.0 << 0.0 << 400.0 << true
                                     << false << qint64(-1) << QStringLiteral("closes");

    // A five-line loop of a course in surveying computations at Purdue
    // (engineering.purdue.edu/~asm215, "Traverse calculations"): it rounds the
    // latitudes and departures to hundredths, sums them to -0.71 and +0.53,
    // and so states 0.89 ft and 1/2771. The unrounded walk ends 0.70 ft south
    // and 0.53 ft east of the start: 0.883 ft and 1:2,791.
    QTest::newRow("Purdue five-line loop, published 0.89 ft 1/2771")
        << Calls{call(D::N, 26, 10, 0, D::E, 285.10), call(D::S, 75, 25, 0, D::E, 610.45),
                 call(D::S, 15, 30, 0, D::W, 720.48), call(D::N, 1, 42, 0, D::W, 203.00),
                 call(D::N, 53, 6, 0, D::W, 647.02)}
        << -0.70427 << 0.53315 << 0.88332 << 2466.05 << false << false << qint64(2791)
        << QStringLiteral("0.88 ft  N 37\u00b007'36\" W   1:2,791");

    // The four-line bearing traverse of J. Mahun's open-access "Traverse
    // Computations", chapter I: latitudes and departures to thousandths sum to
    // +0.083 and +0.075 ft, which give 0.112 ft and 1:12,046. Unrounded:
    // 0.111 ft and 1:12,115.
    QTest::newRow("Mahun four-line loop, published errors +0.083 +0.075")
        << Calls{call(D::S, 68, 5, 35, D::W, 472.68), call(D::N, 19, 46, 0, D::W, 216.13),
                 call(D::N, 45, 55, 20, D::E, 276.52), call(D::S, 54, 59, 15, D::E, 382.24)}
        << 0.08271 << 0.07437 << 0.11123 << 1347.57 << false << false << qint64(12115)
        << QStringLiteral("0.11 ft  S 41\u00b057'32\" W   1:12,115");

    // A four-course textbook exercise (courses AB to DA, N 22°36'40" W 314.02
    // ...), whose worked answer gives 4.5e-2 ft and 1:2.25e4.
    QTest::newRow("four-course exercise, published 0.045 ft 1:22,500")
        << Calls{call(D::N, 22, 36, 40, D::W, 314.02), call(D::S, 60, 39, 24, D::W, 264.49),
                 call(D::S, 38, 46, 10, D::E, 213.50), call(D::N, 88, 22, 58, D::E, 217.69)}
        << -0.04441 << 0.00617 << 0.04484 << 1009.70 << false << false << qint64(22517)
        << QStringLiteral("0.04 ft  N 7\u00b054'44\" W   1:22,517");

    QTest::newRow("a single call")
        << Calls{call(D::N, 45, 0, 0, D::E, 100)} << 70.71068 << 70.71068 << 100.0 << 100.0 << false
        << true << qint64(-1) << QStringLiteral("100.00 ft  S 45\u00b000'00\" W   \u2014");
    QTest::newRow("a pair that doubles back")
        << Calls{call(D::N, 30, 0, 0, D::E, 100), call(D::S, 30, 0, 0, D::W, 100)} << 0.0 << 0.0
        << 0.0 << 200.0 << true << true << qint64(-1) << QStringLiteral("0.00 ft   \u2014");
    QTest::newRow("a pair that doubles back short")
        << Calls{call(D::N, 0, 0, 0, D::E, 100), call(D::S, 0, 0, 0, D::E, 99.5)} << 0.5 << 0.0
        << 0.5 << 199.5 << false << true << qint64(-1)
        << QStringLiteral("0.50 ft  S 0\u00b000'00\" E   \u2014");

    // A line and a half circle back to its start: the chords lie on one line,
    // the arc does not, and the perimeter runs along the arc.
    QTest::newRow("a line and a half circle back to the start")
        << Calls{call(D::N, 0, 0, 0, D::E, 100), halfCircle(50)} << 0.0 << 0.0 << 0.0
        << 100 + 50 * M_PI << true << false << qint64(-1) << QStringLiteral("closes");
    QTest::newRow("a line and a half circle short of the start")
        << Calls{call(D::N, 0, 0, 0, D::E, 100.5), halfCircle(50)} << 0.5 << 0.0 << 0.5
        << 100.5 + 50 * M_PI << false << false << qint64(515)
        << QStringLiteral("0.50 ft  S 0\u00b000'00\" E   1:515");

    // The longest lines an entry admits, and lines of a foot: the ratio of a
    // whole number stays whole through the rounding of the walk.
    QTest::newRow("very long") << Calls{call(D::N, 0, 0, 0, D::E, 999999.99),
                                        call(D::N, 90, 0, 0, D::E, 999999.99),
                                        call(D::S, 0, 0, 0, D::E, 999999.99),
                                        call(D::S, 90, 0, 0, D::W, 999999.00)}
                               << 0.0 << 0.99 << 0.99 << 3999998.97 << false << false
                               << qint64(4040403)
                               << QStringLiteral("0.99 ft  N 90\u00b000'00\" W   1:4,040,403");
    QTest::newRow("very short") << Calls{call(D::N, 0, 0, 0, D::E, 1),
                                         call(D::N, 90, 0, 0, D::E, 1),
                                         call(D::S, 0, 0, 0, D::E, 1),
                                         call(D::S, 90, 0, 0, D::W, 0.99)}
                                << 0.0 << 0.01 << 0.01 << 3.99 << false << false << qint64(399)
                                << QStringLiteral("0.01 ft  N 90\u00b000'00\" W   1:399");
    QTest::newRow("a tenth short of a whole ratio")
        << square(100, 99.9) << 0.0 << 0.1 << 0.1 << 399.9 << false << false << qint64(3999)
        << QStringLiteral("0.10 ft  N 90\u00b000'00\" W   1:3,999");
    QTest::newRow("just closes") << square(100, 100.0049) << 0.0 << -0.0049 << 0.0049 << 400.0049
                                 << true << false << qint64(-1) << QStringLiteral("closes");
    QTest::newRow("just does not close")
        << square(100, 100.0051) << 0.0 << -0.0051 << 0.0051 << 400.0051 << false << false
        << qint64(78432) << QStringLiteral("0.01 ft  N 90\u00b000'00\" E   1:78,432");

    // The misclosure in each quadrant: the letters of the line back to the start.
    const auto quadrant = [](const char* name, double third, double fourth, double north,
                             double east, const char* bearing, qint64 n) {
        QTest::newRow(name)
            << square(third, fourth) << north << east << 0.5 << 200 + third + fourth << false
            << false << n
            << QStringLiteral("0.50 ft  %1   1:%2").arg(QString::fromUtf8(bearing)).arg(n);
    };
    quadrant("ends north-east, closes to the south-west", 99.7, 99.6, 0.3, 0.4, "S 53°07'48\" W",
             798);
    quadrant("ends south-west, closes to the north-east", 100.3, 100.4, -0.3, -0.4,
             "N 53°07'48\" E", 801);
    quadrant("ends north-west, closes to the south-east", 99.7, 100.4, 0.3, -0.4, "S 53°07'48\" E",
             800);
    quadrant("ends south-east, closes to the north-west", 100.3, 99.6, -0.3, 0.4, "N 53°07'48\" W",
             799);
}

void TestClosure::closure() {
    QFETCH(Calls, calls);
    QFETCH(double, north);
    QFETCH(double, east);
    QFETCH(double, misclosure);
    QFETCH(double, total);
    QFETCH(bool, closes);
    QFETCH(bool, onOneLine);
    QFETCH(qint64, precision);
    QFETCH(QString, text);

    const Closure c = closureOf(calls);
    // The figures to the hundred-thousandth of a foot the expected values are given in.
    const auto near = [](double actual, double expected) {
        return std::fabs(actual - expected) < 0.00001;
    };
    QVERIFY2(near(c.northError, north), qPrintable(QString::number(c.northError, 'g', 17)));
    QVERIFY2(near(c.eastError, east), qPrintable(QString::number(c.eastError, 'g', 17)));
    QVERIFY2(near(c.misclosure, misclosure), qPrintable(QString::number(c.misclosure, 'g', 17)));
    QVERIFY2(std::fabs(c.perimeter - total) < 1e-6,
             qPrintable(QString::number(c.perimeter, 'g', 17)));
    QCOMPARE(c.closes, closes);
    QCOMPARE(c.onOneLine, onOneLine);
    QCOMPARE(c.precision.value_or(-1), precision);
    QCOMPARE(app::closureText(c, QLocale::c()), text);
}

void TestClosure::readOut_data() {
    QTest::addColumn<Calls>("calls");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    const Calls purdue{call(D::N, 26, 10, 0, D::E, 285.10), call(D::S, 75, 25, 0, D::E, 610.45),
                       call(D::S, 15, 30, 0, D::W, 720.48), call(D::N, 1, 42, 0, D::W, 203.00),
                       call(D::N, 53, 6, 0, D::W, 647.02)};
    QTest::newRow("C") << purdue << "C" << QStringLiteral("0.88 ft  N 37°07'36\" W   1:2,791");
    QTest::newRow("German") << purdue << "de"
                            << QStringLiteral("0,88 ft  N 37°07'36\" W   1:2.791");
    QTest::newRow("German, a long misclosure")
        << Calls{call(D::N, 45, 0, 0, D::E, 1500)} << "de"
        << QStringLiteral("1.500,00 ft  S 45°00'00\" W   \u2014");
    QTest::newRow("nothing typed") << Calls{} << "C" << QStringLiteral("0.00 ft   \u2014");
}

// The read-out groups and points its numbers as the user's locale does.
void TestClosure::readOut() {
    QFETCH(Calls, calls);
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QCOMPARE(app::closureText(closureOf(calls), localeNamed(locale)), text);
}

void TestClosure::bearing_data() {
    QTest::addColumn<double>("north");
    QTest::addColumn<double>("east");
    QTest::addColumn<QString>("text");
    const double pi = 3.14159265358979323846;
    QTest::newRow("north-east") << 1.0 << 1.0 << QStringLiteral("N 45°00'00\" E");
    QTest::newRow("due north") << 2.0 << 0.0 << QStringLiteral("N 0°00'00\" E");
    QTest::newRow("due south") << -2.0 << 0.0 << QStringLiteral("S 0°00'00\" E");
    QTest::newRow("due east") << 0.0 << 3.0 << QStringLiteral("N 90°00'00\" E");
    QTest::newRow("due west") << 0.0 << -3.0 << QStringLiteral("N 90°00'00\" W");
    QTest::newRow("noise across the meridian") << 1.0 << -1e-15 << QStringLiteral("N 0°00'00\" E");
    // 29°59'59.6" rounds up through the seconds and the minutes.
    const double a = (29 + 59 / 60.0 + 59.6 / 3600) * pi / 180;
    QTest::newRow("seconds carry")
        << -std::cos(a) << -std::sin(a) << QStringLiteral("S 30°00'00\" W");
    const double b = (12 + 30 / 60.0 + 15.4 / 3600) * pi / 180;
    QTest::newRow("seconds round down")
        << std::cos(b) << -std::sin(b) << QStringLiteral("N 12°30'15\" W");
}

void TestClosure::bearing() {
    QFETCH(double, north);
    QFETCH(double, east);
    QFETCH(QString, text);
    QCOMPARE(app::bearingText(Bearing::ofLine(north, east)), text);
}

void TestClosure::squareFeet_data() {
    QTest::addColumn<double>("squareInches");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    // An acre: 660 by 66 feet, a deed's "containing 43,560 square feet".
    QTest::newRow("an acre") << 6272640.0 << "C" << QStringLiteral("43,560 sq ft");
    QTest::newRow("clockwise, an acre") << -6272640.0 << "C" << QStringLiteral("43,560 sq ft");
    QTest::newRow("German") << 6272640.0 << "de" << QStringLiteral("43.560 sq ft");
    QTest::newRow("to whole feet") << 144.0 * 10000.4 << "C" << QStringLiteral("10,000 sq ft");
    QTest::newRow("half a foot up") << 144.0 * 2.5 << "C" << QStringLiteral("3 sq ft");
    QTest::newRow("nothing") << 0.0 << "C" << QStringLiteral("0 sq ft");
}

void TestClosure::squareFeet() {
    QFETCH(double, squareInches);
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QCOMPARE(app::unitAreaText(squareInches, localeNamed(locale)), text);
}

QTEST_GUILESS_MAIN(TestClosure)
#include "tst_closure.moc"
