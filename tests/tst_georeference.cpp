// Where a traverse lies on the earth, as the call list keeps it: every part
// written reads back the same, a list without the lines has none, and a line
// whose value could not be meant (a factor of 0, a longitude of 200) is left
// out rather than taken.
#include "reading/GeoreferenceText.h"

#include <QtTest>

using traverse::Georeference;
using traverse::LonLat;

// QFETCH and addColumn carry a Georeference inside a QVariant, and this declaration lets them do
// so.
Q_DECLARE_METATYPE(traverse::Georeference)

class GeoreferenceTest : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void unreadLines_data();
    void unreadLines();
    void lonLatOption_data();
    void lonLatOption();
};

// One g is built up from row to row, so a row keeps what the rows before it set unless it is
// reset. The counts depend on that order, and moving a row changes what the later ones hold.
void GeoreferenceTest::roundTrip_data() {
    QTest::addColumn<Georeference>("georeference");
    QTest::addColumn<int>("lines");
    Georeference g;
    QTest::newRow("none") << g << 0;
    g.crs = QStringLiteral("EPSG:2229");
    QTest::newRow("a code") << g << 1;
    g.crs = QStringLiteral("NAD83 / California zone 5 (ftUS)");
    g.rotation = -0.123456789012345;
    QTest::newRow("a name and a rotation") << g << 2;
    g.combinedFactor = 0.99995412;
    g.anchor = Georeference::Anchor::Commencement;
    QTest::newRow("a factor, at commencement") << g << 4;
    // The number goes before the flag is set, so the row holds one form of the factor. Name,
    // rotation, anchor, factor at the point, and longitude with latitude make the five lines.
    g.combinedFactor.reset();
    g.factorAtPoint = true;
    g.lonLat = LonLat{-118.2036366333986, 34.07571831874409};
    QTest::newRow("the factor at the point, a longitude and latitude") << g << 5;
    g.elevation = 1523.75;
    QTest::newRow("the factor at the point at an elevation") << g << 6;
}

void GeoreferenceTest::roundTrip() {
    QFETCH(Georeference, georeference);
    QFETCH(int, lines);
    const QStringList written = reading::georeferenceLines(georeference);
    QCOMPARE(written.size(), lines);
    for (const QString& line : written)
        QVERIFY2(reading::isGeoreferenceLine(line), qPrintable(line));
    // The lines stand between a heading and a call, as in a real list, so the reader has to pick
    // them out. For the row with none, the join is empty and leaves a blank line.
    const QString list = QStringLiteral("# Lotwright call list\n") +
                         written.join(QLatin1Char('\n')) + QStringLiteral("\nN 45 30 15 E 200\n");
    QCOMPARE(reading::georeferenceIn(list), georeference);
}

void GeoreferenceTest::unreadLines_data() {
    QTest::addColumn<QString>("line");
    QTest::newRow("a factor of 0") << QStringLiteral("# combined factor: 0");
    QTest::newRow("a factor far from 1") << QStringLiteral("# combined factor: 3.5");
    QTest::newRow("a factor that is no number") << QStringLiteral("# combined factor: near 1");
    QTest::newRow("a rotation beyond a circle")
        << QStringLiteral("# rotation to grid: 400 degrees");
    QTest::newRow("a rotation without its unit") << QStringLiteral("# rotation to grid: 1.5");
    QTest::newRow("a longitude beyond 180")
        << QStringLiteral("# point of beginning: longitude 200 latitude 34");
    QTest::newRow("a latitude beyond 90")
        << QStringLiteral("# point of beginning: longitude -118 latitude 91");
    QTest::newRow("an elevation above all ground") << QStringLiteral("# elevation: 90000");
    QTest::newRow("an elevation that is no number") << QStringLiteral("# elevation: high");
    // NaN compares false with both bounds, so a check that only asks whether a value is too large
    // or too small would let it through.
    QTest::newRow("not finite") << QStringLiteral(
        "# point of beginning: longitude nan latitude 34");
}

// The list holds no other georeference line, so an empty result shows that this one was left out.
void GeoreferenceTest::unreadLines() {
    QFETCH(QString, line);
    QVERIFY(reading::georeferenceIn(QStringLiteral("# Lotwright call list\n") + line +
                                    QStringLiteral("\n"))
                .isEmpty());
}

void GeoreferenceTest::lonLatOption_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("read");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("latitude");
    QTest::newRow("west and north") << QStringLiteral("-118.2,34.07") << true << -118.2 << 34.07;
    QTest::newRow("blanks") << QStringLiteral(" 151.2 , -33.9 ") << true << 151.2 << -33.9;
    QTest::newRow("one number") << QStringLiteral("-118.2") << false << 0.0 << 0.0;
    // The swap shows only because -118.2 cannot be a latitude; 34.07 alone would pass as a
    // longitude.
    QTest::newRow("latitude first, out of range")
        << QStringLiteral("34.07,-118.2") << false << 0.0 << 0.0;
    // The commas split this into four parts, where a longitude and latitude are two.
    QTest::newRow("a decimal comma") << QStringLiteral("-118,2,34,07") << false << 0.0 << 0.0;
}

void GeoreferenceTest::lonLatOption() {
    QFETCH(QString, text);
    QFETCH(bool, read);
    QFETCH(double, longitude);
    QFETCH(double, latitude);
    const std::optional<LonLat> at = reading::readLonLat(text);
    QCOMPARE(at.has_value(), read);
    // A refused text has no coordinates to compare, so the zeros in those rows are fillers that
    // are not looked at.
    if (at) {
        QCOMPARE(at->longitude, longitude);
        QCOMPARE(at->latitude, latitude);
    }
}

QTEST_GUILESS_MAIN(GeoreferenceTest)
#include "tst_georeference.moc"
