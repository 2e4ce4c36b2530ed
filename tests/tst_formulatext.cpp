#include "traverse/FormulaText.h"

#include <QLocale>
#include <QtTest>
#include <clocale>
#include <cmath>
#include <cstdio>

using traverse::formulaNumber;

namespace {

// printf's %.15G in the C locale: the form the number texts follow.
QString printfG15(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    return QString::fromLatin1(buffer);
}

// Values over the whole range the corners can take and beyond, with the
// neighbourhoods of the exponent thresholds.
QVector<double> spreadValues() {
    QVector<double> values;
    quint64 state = 0x9E3779B97F4A7C15ULL;
    for (int i = 0; i < 400; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const double unit = static_cast<double>(state >> 11) / 9007199254740992.0; // [0, 1)
        const int exponent = (i % 44) - 22;
        const double sign = (i % 3 == 0) ? -1.0 : 1.0;
        values.append(sign * (1 + unit) * std::pow(10.0, exponent));
    }
    for (double v : {1e-4, 9.99999999999999e-5, 1e-5, 1e15, 999999999999999.0, 999999999999999.4,
                     999999999999999.6, 1e16, 12e6, 1.2e-7, 5e-324, 1.7976931348623157e308}) {
        values.append(v);
        values.append(-v);
    }
    return values;
}

// Whether the value lies exactly half-way between two 15-digit numbers, where
// printf rounds to even and the number text rounds away from zero; either reads
// back as the value to 15 significant digits.
bool halfWayAtFifteenDigits(double value) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%.60E", std::abs(value));
    const QByteArray digits = QByteArray(buffer).left(62).remove(1, 1); // d.ddd -> dddd
    return digits.mid(15, 1) == "5" && digits.mid(16).count('0') == digits.size() - 16;
}

} // namespace

class TestFormulaText : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void exactTexts_data();
    void exactTexts();
    void roundTrip_data();
    void roundTrip();
    void notTheUserLocale();
    void notTheCLibraryLocale();
    void trueText();
    void cleanup();
};

void TestFormulaText::initTestCase() {
    std::setlocale(LC_NUMERIC, "C");
}

void TestFormulaText::cleanup() {
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_NUMERIC, "C");
}

void TestFormulaText::exactTexts_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("whole") << 120.0 << "120";
    QTest::newRow("corner of a square") << 1200.0 << "1200";
    QTest::newRow("below one") << 0.5 << "0.5";
    QTest::newRow("negative") << -3.25 << "-3.25";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("minus zero") << -0.0 << "0";
    QTest::newRow("rounded to 15 digits") << 1.2345678901234567 << "1.23456789012346";
    QTest::newRow("sum with a binary tail") << 0.1 + 0.2 << "0.3";
    QTest::newRow("no grouping") << 1234567.125 << "1234567.125";
    QTest::newRow("45 degrees of 10 feet") << 120 * std::cos(std::atan(1.0)) << "84.8528137423857";
    QTest::newRow("tiny") << 1.5e-14 << "1.5E-14";
    QTest::newRow("tiny negative") << -1.5e-14 << "-1.5E-14";
    QTest::newRow("smallest plain") << 1e-4 << "0.0001";
    QTest::newRow("largest exponent of two digits") << 1e-5 << "1E-05";
    QTest::newRow("three exponent digits") << 2.5e-100 << "2.5E-100";
    QTest::newRow("largest plain") << 999999999999999.0 << "999999999999999";
    QTest::newRow("large") << 1e15 << "1E+15";
    QTest::newRow("large with mantissa") << 1.25e16 << "1.25E+16";
}

void TestFormulaText::exactTexts() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(formulaNumber(value), text);
}

void TestFormulaText::roundTrip_data() {
    QTest::addColumn<double>("value");
    for (double v : spreadValues()) {
        QTest::addRow("%.17g", v) << v;
    }
}

// Every text reads back, in the host's period notation, as the same number to 15
// significant digits, and is the text printf's %.15G makes.
void TestFormulaText::roundTrip() {
    QFETCH(double, value);
    const QString text = formulaNumber(value);
    bool ok = false;
    const double back = text.toDouble(&ok);
    QVERIFY2(ok || std::abs(value) > 1.797693134862315e308, qPrintable(text));
    if (ok) {
        QCOMPARE(QString::number(back, 'e', 14), QString::number(value, 'e', 14));
    }
    if (text != printfG15(value)) {
        QVERIFY2(halfWayAtFifteenDigits(value),
                 qPrintable(text + QLatin1String(" vs ") + printfG15(value)));
    }
}

// A user locale with a decimal comma changes nothing: the host reads periods.
void TestFormulaText::notTheUserLocale() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(formulaNumber(0.5), QStringLiteral("0.5"));
    QCOMPARE(formulaNumber(-1234567.125), QStringLiteral("-1234567.125"));
    QCOMPARE(formulaNumber(1.5e-14), QStringLiteral("1.5E-14"));
}

void TestFormulaText::notTheCLibraryLocale() {
    const char* commaLocale = nullptr;
    for (const char* name :
         {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"}) {
        if (std::setlocale(LC_NUMERIC, name)) {
            commaLocale = name;
            break;
        }
    }
    if (!commaLocale) {
        QSKIP("no C library locale with a decimal comma is installed");
    }
    QCOMPARE(formulaNumber(0.5), QStringLiteral("0.5"));
    QCOMPARE(formulaNumber(84.25), QStringLiteral("84.25"));
}

void TestFormulaText::trueText() {
    QCOMPARE(traverse::formulaTrue(), QStringLiteral("True"));
}

QTEST_GUILESS_MAIN(TestFormulaText)
#include "tst_formulatext.moc"
