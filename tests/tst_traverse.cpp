#include "app/FigureTexts.h"
#include "texts/Texts.h"
#include "traverse/Bearing.h"
#include "traverse/Length.h"
#include "traverse/OutlinePlan.h"
#include "traverse/TraverseMath.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QtTest>
#include <cmath>

using namespace traverse;

namespace {

const double pi15 = 3.14159265358979;

QLocale localeNamed(const QString& name) {
    if (name == QLatin1String("de")) {
        return QLocale(QLocale::German, QLocale::Germany);
    }
    return QLocale::c();
}

QString dir(texts::Direction d) {
    return texts::direction(d);
}

const double inchesPerFoot = inchesPer(LengthUnit::Foot);

// The direction angle of a bearing typed with these letters, as the table's
// cells hold them.
double angleOf(const QString& ns, const QString& we, double degrees, double minutes,
               double seconds) {
    return Bearing::quadrant(texts::directionOf(ns), {degrees, minutes, seconds},
                             texts::directionOf(we))
        .directionAngle();
}

// The signed area of corners 0 to m + 1 by the shoelace formula, summed in the
// order the outline has always been summed in.
double shoelace(const QVector<QPointF>& corners, int m) {
    double sum = 0;
    for (int k = 0; k <= m; ++k) {
        const double ahead = corners[k + 1].y() * corners[k].x();
        const double behind = corners[k].y() * corners[k + 1].x();
        sum = (ahead + sum) - behind;
    }
    return sum / 2;
}

// One typed row of a traverse: quadrant letters, degrees, minutes, seconds, feet.
struct Line {
    texts::Direction ns;
    double deg, min, sec;
    texts::Direction we;
    double feet;
};

// What a walk over typed rows leaves: a table of lines.size() + 2 rows, so the
// corners run from 0 to lines.size() + 1, the last one never written.
struct Walked {
    Walk walk;
    bool zeroLength = false;
    int m = 0; // index of the last walked corner
};

Walked walkLines(const QVector<Line>& lines) {
    Walked w;
    const int rows = static_cast<int>(lines.size()) + 2;
    w.walk.corners = QVector<QPointF>(rows, QPointF(0, 0));
    for (int i = 1; i <= lines.size(); ++i) {
        const Line& l = lines[i - 1];
        const double angle = angleOf(dir(l.ns), dir(l.we), l.deg, l.min, l.sec);
        traverse::nextCorner(w.walk, i, angle, l.feet * inchesPerFoot, w.zeroLength);
    }
    w.m = rows - 2;
    return w;
}

QString acres(const char* number) {
    return QString::fromLatin1(number) + texts::caption(texts::Caption::Acres);
}

// Bit-exact equality, with the values in the failure message.
#define EXACT(actual, expected)                                                                    \
    QVERIFY2((actual) == (expected), qPrintable(QStringLiteral("%1 is %2, expected %3")            \
                                                    .arg(QStringLiteral(#actual))                  \
                                                    .arg(actual, 0, 'g', 17)                       \
                                                    .arg(expected, 0, 'g', 17)))

// A build whose DirLbl says O (Ost) for east.
class EastIsO : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (qstrcmp(context, "DirLbl") == 0 && qstrcmp(source, "E") == 0) {
            return QStringLiteral("O");
        }
        return QString();
    }
    bool isEmpty() const override { return false; }
};

const texts::Direction N = texts::Direction::N, S = texts::Direction::S, E = texts::Direction::E,
                       W = texts::Direction::W;

} // namespace

Q_DECLARE_METATYPE(Line)

class TestTraverse : public QObject {
    Q_OBJECT

private slots:
    void leadingNumber_data();
    void leadingNumber();
    void distanceOf_data();
    void distanceOf();
    void missingCells_data();
    void missingCells();
    void bearingAngle_data();
    void bearingAngle();
    void bearingAngleUsesFifteenDigitPi();
    void bearingLettersComeFromTheTextTable();
    void azimuth_data();
    void azimuth();
    void snap_data();
    void snap();
    void squareWalksToExactCorners();
    void walkThereAndBack();
    void zeroLength_data();
    void zeroLength();
    void zeroLengthStaysSet();
    void minimaFollowTheLowestCorner();
    void snappingAtAxisBearings();
    void area_data();
    void area();
    void areaCaption_data();
    void areaCaption();
    void outlinePlan_data();
    void outlinePlan();
    void tiesLeadToTheParcel_data();
    void tiesLeadToTheParcel();
};

void TestTraverse::leadingNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letter") << "N" << 0.0;
    QTest::newRow("letters then digits") << "N 5" << 0.0;
    QTest::newRow("blanks then letters") << "  N5" << 0.0;
    QTest::newRow("blanks then minus") << " \t-5" << -5.0;
    QTest::newRow("blanks then point") << " .5" << 0.5;
    QTest::newRow("whole") << "12" << 12.0;
    QTest::newRow("fraction") << "12.5" << 12.5;
    QTest::newRow("fraction only") << ".5" << 0.5;
    QTest::newRow("point without decimals") << "5." << 5.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("blanks everywhere") << " 1 2 . 5 " << 12.5;
    QTest::newRow("tabs and line feeds") << "\t7\n0" << 70.0;
    QTest::newRow("carriage return stops") << "\r5" << 0.0;
    QTest::newRow("minus") << "-3.5" << -3.5;
    QTest::newRow("minus and blank") << "- 5" << -5.0;
    QTest::newRow("plus") << "+4" << 4.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("two signs") << "--5" << 0.0;
    QTest::newRow("comma stops") << "12,5" << 12.0;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    QTest::newRow("unit after number") << "5ft" << 5.0;
    QTest::newRow("exponent") << "1E3" << 1000.0;
    QTest::newRow("exponent lower case") << "1e3" << 1000.0;
    QTest::newRow("exponent with plus") << "1E+3" << 1000.0;
    QTest::newRow("exponent with minus") << "1.5E-3" << 0.0015;
    QTest::newRow("normal form exponent") << "1e-05" << 1e-5;
    QTest::newRow("exponent without digits") << "7E" << 7.0;
    QTest::newRow("exponent sign without digits") << "7E+" << 7.0;
    QTest::newRow("exponent then letter") << "7Ex" << 7.0;
    QTest::newRow("exponent without mantissa") << "E5" << 0.0;
    QTest::newRow("exponent blanks") << "2 E 2" << 200.0;
    QTest::newRow("too large") << "1e400" << 0.0;
    QTest::newRow("long digits") << "000000000000000000000042" << 42.0;
}

void TestTraverse::leadingNumber() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(traverse::leadingNumber(text), expected);
}

void TestTraverse::distanceOf_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("C fraction") << "C"
                                << "12.5" << 12.5;
    QTest::newRow("C normal form exponent") << "C"
                                            << "1e-05" << 1e-5;
    QTest::newRow("C comma is no decimal") << "C"
                                           << "12,5" << 12.0;
    QTest::newRow("C empty") << "C"
                             << "" << 0.0;
    QTest::newRow("C letters") << "C"
                               << "far" << 0.0;
    QTest::newRow("de comma decimal") << "de"
                                      << "12,5" << 12.5;
    QTest::newRow("de below one") << "de"
                                  << "0,5" << 0.5;
    QTest::newRow("de normal form exponent") << "de"
                                             << "1E-05" << 1e-5;
    QTest::newRow("de group") << "de"
                              << "1.000" << 1000.0;
    QTest::newRow("de unreadable falls back") << "de"
                                              << "12.5" << 12.5;
    QTest::newRow("de empty") << "de"
                              << "" << 0.0;
}

void TestTraverse::distanceOf() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(traverse::distanceOf(text, localeNamed(locale)), expected);
}

void TestTraverse::missingCells_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("missing"); // one 0 or 1 per column 1 to 6

    const auto row = [](const char* a, const char* b, const char* c, const char* d, const char* e,
                        const char* f) {
        return QStringList{QString::fromUtf8(a), QString::fromUtf8(b), QString::fromUtf8(c),
                           QString::fromUtf8(d), QString::fromUtf8(e), QString::fromUtf8(f)};
    };
    QTest::newRow("complete") << "C" << row("N", "12", "30", "15", "E", "100") << "000000";
    QTest::newRow("empty minutes and seconds")
        << "C" << row("N", "12", "", "", "E", "100") << "001100";
    QTest::newRow("blank") << "C" << row("", "", "", "", "", "") << "111111";
    QTest::newRow("empty distance") << "C" << row("N", "12", "30", "15", "E", "") << "000001";
    QTest::newRow("distance 0") << "C" << row("N", "12", "0", "0", "E", "0") << "000001";
    QTest::newRow("distance letters") << "C" << row("N", "12", "0", "0", "E", "far") << "000001";
    QTest::newRow("degrees 0 present") << "C" << row("S", "0", "0", "0", "W", "1") << "000000";
    QTest::newRow("number in N/S") << "C" << row("5", "12", "0", "0", "E", "100") << "100000";
    QTest::newRow("number in W/E") << "C" << row("N", "12", "0", "0", "5", "100") << "000010";
    QTest::newRow("zero in a direction cell")
        << "C" << row("0", "12", "0", "0", "0", "100") << "000000";
    QTest::newRow("other letters pass") << "C" << row("X", "12", "0", "0", "q", "100") << "000000";
    QTest::newRow("only degrees") << "C" << row("", "12", "", "", "", "") << "101111";
    QTest::newRow("only a distance") << "C" << row("", "", "", "", "", "100") << "111110";
    QTest::newRow("only a letter") << "C" << row("", "", "", "", "W", "") << "111101";
    QTest::newRow("numbers in both letters") << "C" << row("5", "", "", "", "7", "") << "111111";
    QTest::newRow("C comma distance below one")
        << "C" << row("N", "12", "0", "0", "E", "0,5") << "000001";
    QTest::newRow("de comma distance below one")
        << "de" << row("N", "12", "0", "0", "E", "0,5") << "000000";
    QTest::newRow("de distance 0") << "de" << row("N", "12", "0", "0", "E", "0") << "000001";
}

void TestTraverse::missingCells() {
    QFETCH(QString, locale);
    QFETCH(QStringList, cells);
    QFETCH(QString, missing);

    std::array<QString, 6> a;
    std::copy(cells.begin(), cells.end(), a.begin());
    const std::array<bool, 6> m = traverse::missingCells(a, localeNamed(locale));
    QString got;
    for (bool b : m) {
        got += b ? QLatin1Char('1') : QLatin1Char('0');
    }
    QCOMPARE(got, missing);
    // A blank row is one whose every cell is missing.
    QCOMPARE(traverse::allCellsMissing(a, localeNamed(locale)), missing == QLatin1String("111111"));
}

void TestTraverse::bearingAngle_data() {
    QTest::addColumn<QString>("ns");
    QTest::addColumn<QString>("we");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<double>("minutes");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("theta"); // direction angle in degrees

    QTest::newRow("N 45 E") << dir(N) << dir(E) << 45.0 << 0.0 << 0.0 << 45.0;
    QTest::newRow("N 30 W") << dir(N) << dir(W) << 30.0 << 0.0 << 0.0 << 120.0;
    QTest::newRow("S 30 E") << dir(S) << dir(E) << 30.0 << 0.0 << 0.0 << 300.0;
    QTest::newRow("S 45 W") << dir(S) << dir(W) << 45.0 << 0.0 << 0.0 << 225.0;
    QTest::newRow("due north from E") << dir(N) << dir(E) << 0.0 << 0.0 << 0.0 << 90.0;
    QTest::newRow("due north from W") << dir(N) << dir(W) << 0.0 << 0.0 << 0.0 << 90.0;
    QTest::newRow("due south from E") << dir(S) << dir(E) << 0.0 << 0.0 << 0.0 << 270.0;
    QTest::newRow("due south from W") << dir(S) << dir(W) << 0.0 << 0.0 << 0.0 << 270.0;
    QTest::newRow("due east from N") << dir(N) << dir(E) << 90.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("due east from S") << dir(S) << dir(E) << 90.0 << 0.0 << 0.0 << 360.0;
    QTest::newRow("due west from N") << dir(N) << dir(W) << 90.0 << 0.0 << 0.0 << 180.0;
    QTest::newRow("due west from S") << dir(S) << dir(W) << 90.0 << 0.0 << 0.0 << 180.0;
    QTest::newRow("N 30 30 36 E") << dir(N) << dir(E) << 30.0 << 30.0 << 36.0 << 59.49;
    QTest::newRow("S 10 15 0 W") << dir(S) << dir(W) << 10.0 << 15.0 << 0.0 << 259.75;
    QTest::newRow("N with other letter") << dir(N) << "X" << 12.0 << 30.0 << 0.0 << 12.5;
    QTest::newRow("S with empty W/E") << dir(S) << "" << 12.0 << 0.0 << 36.0 << 12.01;
    QTest::newRow("other N/S") << "X" << dir(E) << 12.0 << 0.0 << 0.0 << 12.0;
    QTest::newRow("lower-case letters") << "n"
                                        << "e" << 12.0 << 0.0 << 0.0 << 12.0;
}

void TestTraverse::bearingAngle() {
    QFETCH(QString, ns);
    QFETCH(QString, we);
    QFETCH(double, degrees);
    QFETCH(double, minutes);
    QFETCH(double, seconds);
    QFETCH(double, theta);

    const double radians = angleOf(ns, we, degrees, minutes, seconds);
    // Radians with the 15-digit pi, to the rounding of the decimal degrees.
    QVERIFY2(std::abs(radians / (pi15 / 180) - theta) < 1e-12,
             qPrintable(QString::number(radians / (pi15 / 180), 'g', 17)));
    if (minutes == 0 && seconds == 0) {
        // Whole degrees: exactly theta times the factor formed first.
        EXACT(radians, theta * (pi15 / 180));
    }
}

// The factor is 3.14159265358979 / 180, not the full double pi.
void TestTraverse::bearingAngleUsesFifteenDigitPi() {
    const double west = angleOf(dir(N), dir(W), 90, 0, 0);
    QVERIFY(west != std::acos(-1.0));
    QVERIFY(std::abs(west - pi15) < 1e-15);
    // The decimal degrees are (S / 3600 + D) + M / 60 in that order; for 1 13 7.9
    // the orders D + M / 60 + S / 3600 and D + (M / 60 + S / 3600) differ from it
    // in the last bit of the angle.
    const double a = (7.9 / 3600 + 1.0) + 13.0 / 60;
    QVERIFY(a * (pi15 / 180) != (1.0 + 13.0 / 60 + 7.9 / 3600) * (pi15 / 180));
    QVERIFY(a * (pi15 / 180) != (1.0 + (13.0 / 60 + 7.9 / 3600)) * (pi15 / 180));
    EXACT(angleOf(QString(), QString(), 1.0, 13.0, 7.9), a * (pi15 / 180));
}

void TestTraverse::bearingLettersComeFromTheTextTable() {
    EastIsO translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    const double o = angleOf(dir(N), QStringLiteral("O"), 30, 0, 0);
    const double e = angleOf(dir(N), QStringLiteral("E"), 30, 0, 0);
    QCoreApplication::removeTranslator(&translator);
    EXACT(o, 60 * (pi15 / 180));
    EXACT(e, 30 * (pi15 / 180)); // no longer an east letter
}

void TestTraverse::azimuth_data() {
    QTest::addColumn<double>("degrees");
    QTest::addColumn<double>("minutes");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("ns"); // the same line as a quadrant bearing
    QTest::addColumn<QString>("we");
    QTest::addColumn<double>("fromMeridian");

    QTest::newRow("north") << 0.0 << 0.0 << 0.0 << dir(N) << dir(E) << 0.0;
    QTest::newRow("north-east") << 45.0 << 30.0 << 0.0 << dir(N) << dir(E) << 45.5;
    QTest::newRow("east") << 90.0 << 0.0 << 0.0 << dir(N) << dir(E) << 90.0;
    QTest::newRow("south-east") << 120.0 << 15.0 << 36.0 << dir(S) << dir(E) << 59.74;
    QTest::newRow("south-west") << 200.0 << 0.0 << 0.0 << dir(S) << dir(W) << 20.0;
    QTest::newRow("north-west") << 359.0 << 0.0 << 0.0 << dir(N) << dir(W) << 1.0;
}

// An azimuth, clockwise from north, walks where its quadrant bearing walks.
void TestTraverse::azimuth() {
    QFETCH(double, degrees);
    QFETCH(double, minutes);
    QFETCH(double, seconds);
    QFETCH(QString, ns);
    QFETCH(QString, we);
    QFETCH(double, fromMeridian);

    const double a = Bearing::azimuth({degrees, minutes, seconds}).directionAngle();
    const double q = angleOf(ns, we, fromMeridian, 0, 0);
    QVERIFY2(std::abs(std::cos(a) - std::cos(q)) < 1e-12 &&
                 std::abs(std::sin(a) - std::sin(q)) < 1e-12,
             qPrintable(QStringLiteral("%1 against %2").arg(a).arg(q)));
}

void TestTraverse::snap_data() {
    QTest::addColumn<double>("r"); // the unsnapped cosine or sine
    QTest::addColumn<bool>("snapped");

    QTest::newRow("-2e-7") << -2e-7 << false;
    QTest::newRow("-1.1e-7") << -1.1e-7 << false;
    QTest::newRow("-9e-8") << -9e-8 << true;
    QTest::newRow("-4.8e-9") << -4.8e-9 << true;
    QTest::newRow("-1.6e-15") << -1.6e-15 << true;
    QTest::newRow("1.6e-15") << 1.6e-15 << true;
    QTest::newRow("9e-9") << 9e-9 << true;
    QTest::newRow("1.1e-8") << 1.1e-8 << false;
    QTest::newRow("4.8e-8") << 4.8e-8 << false;
    QTest::newRow("0.5") << 0.5 << false;
}

void TestTraverse::snap() {
    QFETCH(double, r);
    QFETCH(bool, snapped);

    const double c = traverse::snapCos(std::acos(r));
    const double s = traverse::snapSin(std::asin(r));
    if (snapped) {
        EXACT(c, 0.0);
        EXACT(s, 0.0);
    } else {
        QVERIFY(std::abs(c - r) < 1e-15 && c != 0);
        QVERIFY(std::abs(s - r) < 1e-15 && s != 0);
    }
}

void TestTraverse::squareWalksToExactCorners() {
    const Walked w = walkLines(
        {{N, 0, 0, 0, E, 100}, {N, 90, 0, 0, E, 100}, {S, 0, 0, 0, E, 100}, {S, 90, 0, 0, W, 100}});
    const double x[] = {0, 0, 1200, 1200, 0, 0};
    const double y[] = {0, 1200, 1200, 0, 0, 0};
    QCOMPARE(w.walk.corners.size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXACT(w.walk.corners[i].x(), x[i]);
        EXACT(w.walk.corners[i].y(), y[i]);
    }
    EXACT(w.walk.minX, 0.0);
    EXACT(w.walk.minY, 0.0);
    QVERIFY(!w.zeroLength);
}

void TestTraverse::walkThereAndBack() {
    const Walked w = walkLines({{N, 45, 0, 0, E, 10}, {S, 45, 0, 0, W, 10}});
    const double x1 = w.walk.corners[1].x(), y1 = w.walk.corners[1].y();
    QVERIFY(std::abs(x1 - 120 / std::sqrt(2.0)) < 1e-12);
    QVERIFY(std::abs(x1 - y1) < 2e-13);
    QVERIFY(std::abs(w.walk.corners[2].x()) < 3e-13);
    QVERIFY(std::abs(w.walk.corners[2].y()) < 3e-13);
    QVERIFY(!w.zeroLength);
}

void TestTraverse::zeroLength_data() {
    QTest::addColumn<double>("inches");
    QTest::addColumn<double>("angle");
    QTest::addColumn<bool>("zeroLength");

    const double east = angleOf(dir(N), dir(E), 90, 0, 0);
    const double northEast = angleOf(dir(N), dir(E), 45, 0, 0);
    QTest::newRow("1e-5 feet") << 1e-5 * inchesPerFoot << northEast << true;
    QTest::newRow("0.0009 inch east") << 0.0009 << east << true;
    QTest::newRow("0.001 inch east") << 0.001 << east << false;
    QTest::newRow("0.0014 inch north-east") << 0.0014 << northEast << true;
    QTest::newRow("0.0015 inch north-east") << 0.0015 << northEast << false;
    QTest::newRow("one foot") << inchesPerFoot << northEast << false;
}

void TestTraverse::zeroLength() {
    QFETCH(double, inches);
    QFETCH(double, angle);
    QFETCH(bool, zeroLength);

    Walk walk;
    walk.corners = {QPointF(0, 0), QPointF(0, 0), QPointF(0, 0)};
    bool flag = false;
    traverse::nextCorner(walk, 1, angle, inches, flag);
    QCOMPARE(flag, zeroLength);
}

// Nothing in the walk sets the flag back.
void TestTraverse::zeroLengthStaysSet() {
    const Walked w =
        walkLines({{N, 10, 0, 0, E, 100}, {N, 10, 0, 0, E, 1e-5}, {S, 10, 0, 0, W, 100}});
    QVERIFY(w.zeroLength);
}

void TestTraverse::minimaFollowTheLowestCorner() {
    const Walked w = walkLines({{S, 45, 0, 0, W, 10}, {N, 0, 0, 0, E, 20}, {S, 90, 0, 0, W, 5}});
    // Corner 1 at (-84.85, -84.85), corner 2 at (-84.85, 155.15), corner 3 60 inches west.
    QVERIFY(std::abs(w.walk.minX - (-120 / std::sqrt(2.0) - 60)) < 1e-12);
    EXACT(w.walk.minX, w.walk.corners[3].x());
    EXACT(w.walk.minY, w.walk.corners[1].y());
    QVERIFY(w.walk.minY < -84);
}

void TestTraverse::snappingAtAxisBearings() {
    // N 0 0 0.001 W: the cosine, about -4.8e-9, lies in the window.
    const Walked west = walkLines({{N, 0, 0, 0.001, W, 100}});
    EXACT(west.walk.corners[1].x(), 0.0);
    EXACT(west.walk.corners[1].y(), 1200.0);
    // N 0 0 0.01 E: the cosine, about 4.8e-8, does not.
    const Walked east = walkLines({{N, 0, 0, 0.01, E, 100}});
    QVERIFY(east.walk.corners[1].x() > 5e-5 && east.walk.corners[1].x() < 6e-5);
}

Calls callsOf(const QVector<Line>& lines) {
    Calls calls;
    for (const Line& l : lines)
        calls.push_back(Call::line(Bearing::quadrant(l.ns, {l.deg, l.min, l.sec}, l.we),
                                   Length{l.feet, LengthUnit::Foot}));
    return calls;
}

void TestTraverse::area_data() {
    QTest::addColumn<QVector<Line>>("lines");
    QTest::addColumn<double>("area");
    QTest::addColumn<QString>("caption");

    QTest::newRow("square clockwise") << QVector<Line>{{N, 0, 0, 0, E, 100},
                                                       {N, 90, 0, 0, E, 100},
                                                       {S, 0, 0, 0, E, 100},
                                                       {S, 90, 0, 0, W, 100}}
                                      << -1200.0 * 1200.0 << acres("0.23");
    QTest::newRow("square counterclockwise") << QVector<Line>{{N, 90, 0, 0, W, 100},
                                                              {S, 0, 0, 0, W, 100},
                                                              {S, 90, 0, 0, E, 100},
                                                              {N, 0, 0, 0, E, 100}}
                                             << 1200.0 * 1200.0 << acres("0.23");
    QTest::newRow("one acre") << QVector<Line>{{N, 0, 0, 0, E, 66},
                                               {N, 90, 0, 0, E, 660},
                                               {S, 0, 0, 0, E, 66},
                                               {S, 90, 0, 0, W, 660}}
                              << -6272640.0 << acres("1.0");
    QTest::newRow("one walked row") << QVector<Line>{{N, 30, 0, 0, E, 100}} << 0.0 << acres("0.0");
    QTest::newRow("open square closed by a straight line")
        << QVector<Line>{{N, 0, 0, 0, E, 100}, {N, 90, 0, 0, E, 100}, {S, 0, 0, 0, E, 100}}
        << -1200.0 * 1200.0 << acres("0.23");
    QTest::newRow("open triangle") << QVector<Line>{{N, 0, 0, 0, E, 100}, {N, 90, 0, 0, E, 100}}
                                   << -1200.0 * 1200.0 / 2 << acres("0.11");
    QTest::newRow("back and forth on one line")
        << QVector<Line>{{N, 90, 0, 0, E, 100}, {N, 90, 0, 0, W, 100}} << 0.0 << acres("0.0");
}

void TestTraverse::area() {
    QFETCH(QVector<Line>, lines);
    QFETCH(double, area);
    QFETCH(QString, caption);

    const double a = traverse::planOutline(callsOf(lines), false).signedArea;
    EXACT(a, area);
    const Walked w = walkLines(lines);
    EXACT(shoelace(w.walk.corners, w.m), area);
    QCOMPARE(app::areaCaption(a, QLocale::c()), caption);
}

void TestTraverse::areaCaption_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("acreage");
    QTest::addColumn<QString>("caption");

    QTest::newRow("10.5") << "C" << 10.5 << acres("10.5");
    QTest::newRow("12") << "C" << 12.0 << acres("12.0");
    QTest::newRow("just under 2.46") << "C" << 2.4599999 << acres("2.46");
    QTest::newRow("2.454") << "C" << 2.454 << acres("2.45");
    QTest::newRow("2.456") << "C" << 2.456 << acres("2.46");
    QTest::newRow("one decimal kept") << "C" << 3.1 << acres("3.1");
    QTest::newRow("second decimal zero dropped") << "C" << 3.104 << acres("3.1");
    QTest::newRow("zero") << "C" << 0.0 << acres("0.0");
    QTest::newRow("tiny") << "C" << 0.004 << acres("0.0");
    QTest::newRow("half a hundredth goes up") << "C" << 0.005 << acres("0.01");
    QTest::newRow("computed half goes up") << "C" << 1.005 << acres("1.01");
    QTest::newRow("exact binary half goes up") << "C" << 0.125 << acres("0.13");
    QTest::newRow("carry into the whole") << "C" << 0.996 << acres("1.0");
    QTest::newRow("carry into a new digit") << "C" << 99.999 << acres("100.0");
    QTest::newRow("thousand") << "C" << 1000.0 << acres("1000.0");
    QTest::newRow("thousands with decimals") << "C" << 1234.5 << acres("1234.5");
    QTest::newRow("million") << "C" << 1234567.25 << acres("1234567.25");
    QTest::newRow("huge") << "C" << 1.5e17 << acres("150000000000000000.0");
    QTest::newRow("negative area") << "C" << -10.5 << acres("10.5");
    QTest::newRow("de 10.5") << "de" << 10.5 << acres("10,5");
    QTest::newRow("de 12") << "de" << 12.0 << acres("12,0");
    QTest::newRow("de thousands") << "de" << 1234.5 << acres("1234,5");
    QTest::newRow("de under one") << "de" << 0.2295684 << acres("0,23");
}

void TestTraverse::areaCaption() {
    QFETCH(QString, locale);
    QFETCH(double, acreage);
    QFETCH(QString, caption);
    QCOMPARE(app::areaCaption(acreage * squareInchesPerAcre, localeNamed(locale)), caption);
}

void TestTraverse::outlinePlan_data() {
    QTest::addColumn<QVector<Line>>("lines");
    QTest::addColumn<bool>("close");
    QTest::addColumn<int>("lastSegment");
    QTest::addColumn<bool>("closingDrawn");
    QTest::addColumn<bool>("clockwise");

    const QVector<Line> openSquare{
        {N, 0, 0, 0, E, 100}, {N, 90, 0, 0, E, 100}, {S, 0, 0, 0, E, 100}};
    QTest::newRow("open, closed by the program") << openSquare << true << 3 << true << true;
    QTest::newRow("open, left open") << openSquare << false << 2 << false << true;
    QVector<Line> square = openSquare;
    square << Line{S, 90, 0, 0, W, 100};
    QTest::newRow("closes by itself") << square << true << 3 << false << true;
    QTest::newRow("counterclockwise")
        << QVector<Line>{{N, 90, 0, 0, W, 100}, {S, 0, 0, 0, W, 100}, {S, 90, 0, 0, E, 100}} << true
        << 3 << true << false;
    QTest::newRow("a call of no length draws no closing line")
        << QVector<Line>{{N, 0, 0, 0, E, 100}, {N, 90, 0, 0, E, 0.00001}, {N, 90, 0, 0, E, 100}}
        << true << 2 << false << true;
    QTest::newRow("one call, closed")
        << QVector<Line>{{N, 30, 0, 0, E, 100}} << true << 1 << true << true;
    QTest::newRow("one call, open")
        << QVector<Line>{{N, 30, 0, 0, E, 100}} << false << 0 << false << true;
    QTest::newRow("no calls") << QVector<Line>{} << true << -1 << false << true;
}

// The plan draws what the walk gives: its corners, bit for bit, and one segment
// per call, plus the closing one where it is wanted and needed.
void TestTraverse::outlinePlan() {
    QFETCH(QVector<Line>, lines);
    QFETCH(bool, close);
    QFETCH(int, lastSegment);
    QFETCH(bool, closingDrawn);
    QFETCH(bool, clockwise);

    const OutlinePlan plan = traverse::planOutline(callsOf(lines), close);
    QCOMPARE(plan.lastSegment, lastSegment);
    QCOMPARE(plan.isEmpty(), lines.isEmpty());
    QCOMPARE(plan.closingDrawn, closingDrawn);
    QCOMPARE(plan.clockwise(), clockwise);

    const Walked w = walkLines(lines);
    QCOMPARE(plan.corners.size(), w.walk.corners.size());
    for (int i = 0; i < plan.corners.size(); ++i) {
        EXACT(plan.corners[i].x(), w.walk.corners[i].x());
        EXACT(plan.corners[i].y(), w.walk.corners[i].y());
    }
    EXACT(plan.minX, w.walk.minX);
    EXACT(plan.minY, w.walk.minY);
    // Segment i runs from corner i to corner i + 1; only the one after the
    // last call goes back to the start, drawn or not.
    if (!lines.isEmpty()) {
        QCOMPARE(plan.segments.size(), lines.size() + 1);
        for (int i = 0; i < plan.segments.size(); ++i) {
            EXACT(plan.segments[i].from.x(), plan.corners[i].x());
            EXACT(plan.segments[i].from.y(), plan.corners[i].y());
            EXACT(plan.segments[i].to.x(), plan.corners[i + 1].x());
            EXACT(plan.segments[i].to.y(), plan.corners[i + 1].y());
            QCOMPARE(plan.segments[i].closing, i == lines.size());
        }
    }
    if (!lines.isEmpty()) {
        EXACT(plan.signedArea, shoelace(w.walk.corners, w.m));
    }
}

void TestTraverse::tiesLeadToTheParcel_data() {
    QTest::addColumn<QVector<Line>>("ties");
    QTest::addColumn<QVector<Line>>("boundary");
    QTest::addColumn<bool>("tiesLast"); // the ties listed after the boundary's calls
    QTest::addColumn<bool>("close");

    const QVector<Line> square{{N, 89, 45, 0, E, 200},
                               {S, 0, 15, 0, E, 200},
                               {S, 89, 45, 0, W, 200},
                               {N, 0, 15, 0, W, 200}};
    const QVector<Line> open{{N, 0, 0, 0, E, 100}, {N, 90, 0, 0, E, 100}, {S, 0, 0, 0, E, 100}};
    QTest::newRow("one tie north to a square")
        << QVector<Line>{{N, 0, 15, 0, E, 1148.9}} << square << false << true;
    QTest::newRow("two ties to an outline closed by the program")
        << QVector<Line>{{S, 89, 40, 0, W, 330}, {S, 0, 20, 0, E, 40}} << open << false << true;
    QTest::newRow("two ties to an outline left open")
        << QVector<Line>{{S, 89, 40, 0, W, 330}, {S, 0, 20, 0, E, 40}} << open << false << false;
    QTest::newRow("ties listed after the boundary are walked first")
        << QVector<Line>{{N, 45, 0, 0, W, 500}} << square << true << true;
    QTest::newRow("ties and no boundary")
        << QVector<Line>{{N, 45, 0, 0, W, 500}} << QVector<Line>{} << false << true;
}

// Ties are walked first, from the point of commencement, and end at the point
// of beginning; the parcel from there is the same, bit for bit, as without
// them: its corners, segments, area and closure, and the polygon's minima.
void TestTraverse::tiesLeadToTheParcel() {
    QFETCH(QVector<Line>, ties);
    QFETCH(QVector<Line>, boundary);
    QFETCH(bool, tiesLast);
    QFETCH(bool, close);

    Calls tieCalls = callsOf(ties);
    for (Call& call : tieCalls)
        call.tie = true;
    const Calls boundaryCalls = callsOf(boundary);
    const Calls calls = tiesLast ? boundaryCalls + tieCalls : tieCalls + boundaryCalls;
    const OutlinePlan plan = traverse::planOutline(calls, close);
    const OutlinePlan parcel = traverse::planOutline(boundaryCalls, close);

    QCOMPARE(plan.corners, parcel.corners);
    QCOMPARE(plan.segments.size(), parcel.segments.size());
    for (int i = 0; i < plan.segments.size(); ++i) {
        QCOMPARE(plan.segments[i].from, parcel.segments[i].from);
        QCOMPARE(plan.segments[i].to, parcel.segments[i].to);
        QVERIFY(!plan.segments[i].tie);
    }
    QCOMPARE(plan.lastSegment, parcel.lastSegment);
    QCOMPARE(plan.segmentCount(), parcel.segmentCount());
    QCOMPARE(plan.closingDrawn, parcel.closingDrawn);
    EXACT(plan.signedArea, parcel.signedArea);
    EXACT(plan.closure.misclosure, parcel.closure.misclosure);
    EXACT(plan.closure.perimeter, parcel.closure.perimeter);
    QCOMPARE(plan.closure.precision, parcel.closure.precision);
    EXACT(plan.parcelMinX, parcel.minX);
    EXACT(plan.parcelMinY, parcel.minY);

    // The ties as walked from the point of commencement, moved to end at the
    // point of beginning, corner 0.
    const Walked w = walkLines(ties);
    const QPointF beginning = w.walk.corners[ties.size()];
    QCOMPARE(plan.ties.size(), ties.size());
    double minX = parcel.minX;
    double minY = parcel.minY;
    for (int i = 0; i < ties.size(); ++i) {
        QVERIFY(plan.ties[i].tie);
        QCOMPARE(plan.ties[i].from, w.walk.corners[i] - beginning);
        QCOMPARE(plan.ties[i].to, w.walk.corners[i + 1] - beginning);
        minX = std::min(minX, plan.ties[i].from.x());
        minY = std::min(minY, plan.ties[i].from.y());
    }
    QCOMPARE(plan.ties.last().to, QPointF(0, 0));
    // Everything drawn is above and right of the minima the group is placed by.
    EXACT(plan.minX, minX);
    EXACT(plan.minY, minY);
}

QTEST_GUILESS_MAIN(TestTraverse)
#include "tst_traverse.moc"
