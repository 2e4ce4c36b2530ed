// The one writer of angles, bearings and azimuths: each option as its callers
// need it, in the C locale and in a comma locale.
#include "traverse/AngleFormat.h"

#include <QtTest>

using namespace traverse;
using D = texts::Direction;
using Padding = AngleFormat::Padding;
using Form = AngleFormat::Form;

// QTest::addColumn and QFETCH carry a row's values by metatype, so these column types are declared
// at global scope, ahead of the tables that use them.
Q_DECLARE_METATYPE(traverse::AngleFormat)
Q_DECLARE_METATYPE(traverse::Bearing)

class TestAngleFormat : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: angle() runs once for each row that angle_data() adds, and
    // bearing() likewise.
    void angle_data();
    void angle();
    void bearing_data();
    void bearing();
};

void TestAngleFormat::angle_data() {
    QTest::addColumn<AngleFormat>("format");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<double>("minutes");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");

    const AngleFormat plain;
    // plain is const, so an option call returns a new format and every row can start from the same
    // defaults.
    const AngleFormat german = plain.inLocale(QLocale(QLocale::German));
    QTest::newRow("whole parts in two digits") << plain << 5.0 << 3.0 << 7.0 << "5°03'07\"";
    // Unlike the whole 7 above, which becomes 07, a fractional 7.5 gets no leading zero unless
    // TwoDigits is set.
    QTest::newRow("decimal seconds as typed") << plain << 5.0 << 3.0 << 7.5 << "5°03'7.5\"";
    QTest::newRow("comma locale") << german << 5.0 << 3.0 << 7.5 << "5°03'7,5\"";
    QTest::newRow("no padding") << plain.padded(Padding::None) << 90.0 << 0.0 << 0.0 << "90°0'0\"";
    QTest::newRow("two digits before decimals")
        << plain.padded(Padding::TwoDigits) << 5.0 << 3.0 << 7.5 << "5°03'07.5\"";
    // 59.6 rounds to 60 seconds, which carries into 60 minutes and then into the next degree, so
    // 60 is never written.
    QTest::newRow("rounded to the whole second, carried")
        << plain.wholeSeconds() << 12.0 << 59.0 << 59.6 << "13°00'00\"";
    QTest::newRow("decimal degrees end there")
        << plain.endingAtDecimals() << 45.5 << 0.0 << 0.0 << "45.5°";
    // The fraction in 1.02 makes minutes the last part written; TwoDigits pads its whole digits to
    // 01.
    QTest::newRow("decimal minutes end there")
        << plain.padded(Padding::TwoDigits).endingAtDecimals() << 12.0 << 1.02 << 0.0
        << "12°01.02'";
    QTest::newRow("in a deed's words") << plain.padded(Padding::None).inWords() << 45.0 << 30.0
                                       << 0.0 << "45 degrees 30 minutes 0 seconds";
    QTest::newRow("in words, rounded to the whole second")
        << plain.padded(Padding::None).inWords().wholeSeconds() << 89.0 << 59.0 << 59.5
        << "90 degrees 0 minutes 0 seconds";
    // The half degree is not turned into 30 minutes: each part is written as given.
    QTest::newRow("decimal degrees written whole without the option")
        << plain << 45.5 << 0.0 << 0.0 << "45.5°00'00\"";
}

void TestAngleFormat::angle() {
    QFETCH(AngleFormat, format);
    QFETCH(double, degrees);
    QFETCH(double, minutes);
    QFETCH(double, seconds);
    QFETCH(QString, text);
    // The whole string is compared, so padding, decimal sign and spacing all count.
    QCOMPARE(format.angle({degrees, minutes, seconds}), text);
}

void TestAngleFormat::bearing_data() {
    QTest::addColumn<AngleFormat>("format");
    QTest::addColumn<Bearing>("bearing");
    QTest::addColumn<QString>("text");

    const AngleFormat plain;
    const Bearing quadrant = Bearing::quadrant(D::S, {45, 30, 0}, D::W);
    const Bearing azimuth = Bearing::azimuth({245, 30, 15});
    // 65 degrees from south points the same way as 245 from north, yet the expected text keeps the
    // 65.
    const Bearing fromSouth = Bearing::azimuth({65, 30, 15}, Bearing::Kind::SouthAzimuth);
    // A quadrant bearing has its own letters, so the form must make no difference to it.
    for (const Form form : {Form::Letters, Form::Quadrant, Form::AzimuthAngle, Form::MarkedAzimuth})
        QTest::addRow("quadrant, form %d", static_cast<int>(form))
            << plain.inForm(form) << quadrant << "S 45°30'00\" W";
    // The spaces that would set off the letters stay, at both ends of the text.
    QTest::newRow("azimuth between no letters") << plain << azimuth << " 245°30'15\" ";
    // The angle is not reduced to its quadrant: N and E enclose the full 245 degrees.
    QTest::newRow("azimuth between north and east")
        << plain.inForm(Form::Quadrant) << azimuth << "N 245°30'15\" E";
    QTest::newRow("azimuth alone") << plain.inForm(Form::AzimuthAngle) << azimuth << "245°30'15\"";
    QTest::newRow("azimuth marked")
        << plain.inForm(Form::MarkedAzimuth) << azimuth << "Az 245°30'15\"";
    QTest::newRow("azimuth from south marked")
        << plain.inForm(Form::MarkedAzimuth) << fromSouth << "Az(S) 65°30'15\"";
}

void TestAngleFormat::bearing() {
    QFETCH(AngleFormat, format);
    QFETCH(Bearing, bearing);
    QFETCH(QString, text);
    QCOMPARE(format.bearing(bearing), text);
}

// Only strings are formatted here, so no GUI application or display is needed.
QTEST_GUILESS_MAIN(TestAngleFormat)
#include "tst_angleformat.moc"
