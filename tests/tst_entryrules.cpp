#include "texts/Texts.h"
#include "traverse/EntryRules.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QtTest>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

using namespace traverse;
using texts::Msg;

namespace {

// "C" is the period locale the tests run in; "de" has a comma as decimal
// separator and a period as group separator.
QLocale localeNamed(const QString& name) {
    if (name == QLatin1String("de")) {
        return QLocale(QLocale::German, QLocale::Germany);
    }
    return QLocale::c();
}

constexpr double none = std::numeric_limits<double>::quiet_NaN();

// The message column of a row: the message that refuses the entry, or none.
const std::optional<Msg> accepted;
int code(std::optional<Msg> message) {
    return message ? static_cast<int>(*message) : -1;
}

// The same digits written for the comma locale.
QString commaForm(QString text) {
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Letters of a build whose DirLbl says O (Ost) for east.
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

} // namespace

class TestEntryRules : public QObject {
    Q_OBJECT

private slots:
    void numberOf_data();
    void numberOf();
    void numberOfReadsAsTheLocale_data();
    void numberOfReadsAsTheLocale();
    void normalForm_data();
    void normalForm();
    void normalFormAsTheLocaleWritesIt_data();
    void normalFormAsTheLocaleWritesIt();
    void normalFormReadsBack_data();
    void normalFormReadsBack();
    void checkEntry_data();
    void checkEntry();
    void directionLettersComeFromTheTextTable();
};

void TestEntryRules::numberOf_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected"); // NaN: not a number

    QTest::newRow("C plain") << "C"
                             << "12.5" << 12.5;
    QTest::newRow("C leading zero") << "C"
                                    << "045" << 45.0;
    QTest::newRow("C blanks around") << "C"
                                     << "  12.5\t" << 12.5;
    QTest::newRow("C plus sign") << "C"
                                 << "+5" << 5.0;
    QTest::newRow("C minus sign") << "C"
                                  << "-5" << -5.0;
    QTest::newRow("C minus zero") << "C"
                                  << "-0" << 0.0;
    QTest::newRow("C exponent") << "C"
                                << "1e3" << 1000.0;
    QTest::newRow("C exponent upper case") << "C"
                                           << "1.5E-14" << 1.5e-14;
    QTest::newRow("C fraction only") << "C"
                                     << ".5" << 0.5;
    QTest::newRow("C group separator") << "C"
                                       << "1,000" << 1000.0;
    QTest::newRow("C two groups") << "C"
                                  << "1,000,000.5" << 1000000.5;
    QTest::newRow("C comma as decimal") << "C"
                                        << "12,5" << none;
    QTest::newRow("C misplaced group") << "C"
                                       << "1,0000" << none;
    QTest::newRow("C blank inside") << "C"
                                    << "1 000" << none;
    QTest::newRow("C empty") << "C"
                             << "" << none;
    QTest::newRow("C blanks only") << "C"
                                   << "   " << none;
    QTest::newRow("C letters") << "C"
                               << "abc" << none;
    QTest::newRow("C trailing letters") << "C"
                                        << "12a" << none;
    QTest::newRow("C two points") << "C"
                                  << "1.5.2" << none;
    QTest::newRow("C hex") << "C"
                           << "0x10" << none;
    QTest::newRow("C inf") << "C"
                           << "inf" << none;
    QTest::newRow("C minus inf") << "C"
                                 << "-inf" << none;
    QTest::newRow("C nan") << "C"
                           << "nan" << none;
    QTest::newRow("C overflow") << "C"
                                << "1e400" << none;
    QTest::newRow("C underflow") << "C"
                                 << "1e-400" << none;
    QTest::newRow("de comma") << "de"
                              << "12,5" << 12.5;
    QTest::newRow("de blanks around") << "de"
                                      << " 12,5 " << 12.5;
    QTest::newRow("de group separator") << "de"
                                        << "1.000" << 1000.0;
    QTest::newRow("de groups and decimals") << "de"
                                            << "1.000.000,5" << 1000000.5;
    QTest::newRow("de exponent") << "de"
                                 << "1,5e-05" << 1.5e-5;
    QTest::newRow("de period as decimal") << "de"
                                          << "12.5" << none;
    QTest::newRow("de misplaced group") << "de"
                                        << "12.50" << none;
    QTest::newRow("de inf") << "de"
                            << "inf" << none;
    QTest::newRow("de nan") << "de"
                            << "nan" << none;
    QTest::newRow("de overflow") << "de"
                                 << "1e400" << none;
}

void TestEntryRules::numberOf() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(double, expected);

    const std::optional<double> n = traverse::numberOf(text, localeNamed(locale));
    if (std::isnan(expected)) {
        QVERIFY2(!n, qPrintable(QStringLiteral("read as %1").arg(n.value_or(0.0))));
    } else {
        QVERIFY(n);
        QCOMPARE(*n, expected);
        QCOMPARE(std::signbit(*n), std::signbit(expected));
    }
}

void TestEntryRules::numberOfReadsAsTheLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");

    // Each text in each locale, where most entries are plain digits and the
    // locale's decimal separator, the rest its signs, groups and refusals.
    const QStringList texts{
        QStringLiteral("100"),
        QStringLiteral("0"),
        QStringLiteral("007"),
        QStringLiteral("12.5"),
        QStringLiteral("12,5"),
        QStringLiteral("0.1"),
        QStringLiteral("0,1"),
        QStringLiteral("5."),
        QStringLiteral("5,"),
        QStringLiteral(".5"),
        QStringLiteral(",5"),
        QStringLiteral("1.000"),
        QStringLiteral("1,000"),
        QStringLiteral("1.000,5"),
        QStringLiteral("1,000.5"),
        QStringLiteral("1 000"),
        QStringLiteral("1\u202f000"),
        QStringLiteral("1\u00a0000"),
        QStringLiteral("1.2.3"),
        QStringLiteral("1..2"),
        QStringLiteral("12a"),
        QStringLiteral("-5"),
        QStringLiteral("+5"),
        QStringLiteral("\u22125"),
        QStringLiteral("-0"),
        QStringLiteral(" 12"),
        QStringLiteral("1e3"),
        QStringLiteral("0.30000000000000004"),
        QStringLiteral("1234567890123456"),
        QStringLiteral("12345678901234567"),
        QStringLiteral("123456789012345678901"),
        QStringLiteral("9007199254740993"),
        QStringLiteral("2.675"),
        QStringLiteral("1.7976931348623157e308"),
        QStringLiteral("\u0661\u0662"),
        QStringLiteral("\u0661\u066b\u0665"),
        QStringLiteral("1.5"),
    };
    for (const char* name : {"C", "en_US", "de_DE", "fr_FR", "sv_SE", "de_CH", "ar_EG"})
        for (const QString& text : texts)
            QTest::addRow("%s %s", name, qPrintable(text)) << QString::fromLatin1(name) << text;
}

void TestEntryRules::numberOfReadsAsTheLocale() {
    QFETCH(QString, locale);
    QFETCH(QString, text);

    // What QLocale reads, finite numbers only and without the sign of -0.
    const QLocale l(locale);
    bool ok = false;
    const double read = l.toDouble(text, &ok);
    const std::optional<double> n = traverse::numberOf(text, l);
    if (!ok || !std::isfinite(read)) {
        QVERIFY2(!n, qPrintable(QStringLiteral("read as %1").arg(n.value_or(0.0))));
    } else {
        QVERIFY2(n, "not read");
        QCOMPARE(*n, read + 0.0);
        QVERIFY(!std::signbit(*n) || read < 0);
    }
}

void TestEntryRules::normalForm_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("whole") << "C" << 45.0 << "45";
    QTest::newRow("trailing zero dropped") << "C" << 12.5 << "12.5";
    QTest::newRow("below one") << "C" << 0.5 << "0.5";
    QTest::newRow("negative") << "C" << -1.0 << "-1";
    QTest::newRow("minus zero") << "C" << -0.0 << "0";
    QTest::newRow("no grouping") << "C" << 1234567.125 << "1234567.125";
    QTest::newRow("fifteen digits") << "C" << 123456789012345.0 << "123456789012345";
    QTest::newRow("rounded to fifteen") << "C" << 0.1 + 0.2 << "0.3";
    QTest::newRow("sixteen nines") << "C" << 59.99999999999999 << "60";
    QTest::newRow("large in exponent form") << "C" << 1e15 << "1e+15";
    QTest::newRow("small in exponent form") << "C" << 1.5e-5 << "1.5e-05";
    QTest::newRow("smallest without exponent") << "C" << 0.0001 << "0.0001";
    QTest::newRow("de decimal comma") << "de" << 12.5 << "12,5";
    QTest::newRow("de no grouping") << "de" << 1234567.125 << "1234567,125";
    QTest::newRow("de whole") << "de" << 45.0 << "45";
    QTest::newRow("de exponent form") << "de" << 1.5e-5 << "1,5E-05";
}

void TestEntryRules::normalForm() {
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(traverse::normalForm(value, localeNamed(locale)), expected);
}

void TestEntryRules::normalFormAsTheLocaleWritesIt_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("C") << QLocale::c();
    QTest::newRow("de") << QLocale(QLocale::German, QLocale::Germany);
    // A minus of its own (U+2212), and digits of their own.
    QTest::newRow("sv") << QLocale(QLocale::Swedish, QLocale::Sweden);
    QTest::newRow("fa") << QLocale(QLocale::Persian, QLocale::Iran);
    QTest::newRow("ar") << QLocale(QLocale::Arabic, QLocale::Egypt);
}

// The normal form is the locale's 'g' form to 15 digits, for numbers of every
// size and length of digits, as typed and as computed.
void TestEntryRules::normalFormAsTheLocaleWritesIt() {
    QFETCH(QLocale, locale);
    QLocale plain = locale;
    plain.setNumberOptions((plain.numberOptions() | QLocale::OmitGroupSeparator) &
                           ~QLocale::IncludeTrailingZeroesAfterDot);
    QVector<double> values = {0.0,
                              -0.0,
                              1.0,
                              45.0,
                              0.0001,
                              0.00009999999999999999,
                              1e-4,
                              9.5e-5,
                              0.1 + 0.2,
                              59.99999999999999,
                              999999999999999.0,
                              1e15,
                              999999999999999.9,
                              123456789012345.6,
                              1.0 / 3.0,
                              1e300};
    // Typed numbers of a few decimals, and any double at all, of every size.
    std::uint64_t bits = 0x9E3779B97F4A7C15u;
    const auto next = [&bits] {
        bits ^= bits << 13;
        bits ^= bits >> 7;
        bits ^= bits << 17;
        return bits;
    };
    for (int i = 0; i < 20000; ++i) {
        const double scale = std::pow(10.0, static_cast<int>(next() % 24) - 8);
        const auto typed = static_cast<double>(next() % 100000000) / 1000.0;
        values << typed * scale << -typed;
        double any = 0;
        const std::uint64_t raw = next();
        std::memcpy(&any, &raw, sizeof any);
        if (std::isfinite(any))
            values << any;
    }
    for (const double v : values)
        QCOMPARE(traverse::normalForm(v, locale), plain.toString(v + 0.0, 'g', 15));
}

void TestEntryRules::normalFormReadsBack_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    const double values[] = {
        0.0,     1.0,       45.0,         12.5, 59.9,     89.999999999, 999999.99, 1e-5,
        1.5e-14, 1e-300,    5e-324,       1e15, 1.234e20, 1.0 / 3.0,    2.0 / 3.0, std::acos(-1.0),
        -17.25,  0.1 + 0.2, 123456.78901, 1e308};
    for (const QString& locale : {QStringLiteral("C"), QStringLiteral("de")}) {
        for (double v : values) {
            const QString name = locale + QLatin1Char(' ') + QString::number(v, 'g', 17);
            QTest::newRow(qPrintable(name)) << locale << v;
        }
    }
}

// The normal form is a text that NumberOf reads as the same number to 15
// significant digits, and normalising it again changes nothing.
void TestEntryRules::normalFormReadsBack() {
    QFETCH(QString, locale);
    QFETCH(double, value);
    const QLocale loc = localeNamed(locale);

    const QString text = traverse::normalForm(value, loc);
    const std::optional<double> back = traverse::numberOf(text, loc);
    QVERIFY2(back, qPrintable(text));
    QCOMPARE(QString::number(*back, 'e', 14), QString::number(value, 'e', 14));
    QCOMPARE(traverse::normalForm(*back, loc), text);
    QVERIFY(!text.contains(loc.groupSeparator()));
}

void TestEntryRules::checkEntry_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("storedDegrees");
    QTest::addColumn<double>("storedMinutes");
    QTest::addColumn<double>("storedSeconds");
    QTest::addColumn<int>("message");   // -1: accepted
    QTest::addColumn<QString>("shown"); // text to store when accepted
    QTest::addColumn<double>("value");  // NaN: nothing to keep
    QTest::addColumn<bool>("skipMinSec");

    struct Row {
        const char* name;
        Column column;
        const char* text;
        double deg, min, sec;
        std::optional<Msg> message;
        const char* shown;
        double value;
        bool skip;
        bool numeric; // run again in the comma locale with commas for periods
    };
    const Row rows[] = {
        // N/S
        {"N accepted", Column::NorthSouth, "N", 0, 0, 0, accepted, "N", none, false, false},
        {"S accepted", Column::NorthSouth, "S", 0, 0, 0, accepted, "S", none, false, false},
        {"lower-case n", Column::NorthSouth, "n", 0, 0, 0, Msg::DirectionNS, "", none, false,
         false},
        {"N and a blank", Column::NorthSouth, "N ", 0, 0, 0, Msg::DirectionNS, "", none, false,
         false},
        {"blank and N", Column::NorthSouth, " N", 0, 0, 0, Msg::DirectionNS, "", none, false,
         false},
        {"E in N/S", Column::NorthSouth, "E", 0, 0, 0, Msg::DirectionNS, "", none, false, false},
        {"number in N/S", Column::NorthSouth, "5", 0, 0, 0, Msg::DirectionNS, "", none, false,
         false},
        {"empty N/S", Column::NorthSouth, "", 0, 0, 0, accepted, "", none, false, false},
        // W/E
        {"E accepted", Column::WestEast, "E", 0, 0, 0, accepted, "E", none, false, false},
        {"W accepted", Column::WestEast, "W", 0, 0, 0, accepted, "W", none, false, false},
        {"lower-case w", Column::WestEast, "w", 0, 0, 0, Msg::DirectionWE, "", none, false, false},
        {"W and a blank", Column::WestEast, "W ", 0, 0, 0, Msg::DirectionWE, "", none, false,
         false},
        {"N in W/E", Column::WestEast, "N", 0, 0, 0, Msg::DirectionWE, "", none, false, false},
        {"empty W/E", Column::WestEast, "", 0, 0, 0, accepted, "", none, false, false},
        // Degrees
        {"degrees 45", Column::Degrees, "45", 0, 0, 0, accepted, "45", 45, false, true},
        {"degrees 045", Column::Degrees, "045", 0, 0, 0, accepted, "45", 45, false, true},
        {"degrees 0", Column::Degrees, "0", 0, 0, 0, accepted, "0", 0, false, true},
        {"degrees fraction", Column::Degrees, "12.250", 0, 0, 0, accepted, "12.25", 12.25, false,
         true},
        {"degrees 90 on a clear row", Column::Degrees, "90", 0, 0, 0, accepted, "90", 90, true,
         true},
        {"degrees 90.0 on a clear row", Column::Degrees, "90.0", 0, 0, 0, accepted, "90", 90, true,
         true},
        {"degrees 9e1 on a clear row", Column::Degrees, "9e1", 0, 0, 0, accepted, "90", 90, true,
         true},
        {"degrees 90 after 45", Column::Degrees, "90", 45, 0, 0, accepted, "90", 90, true, true},
        {"degrees 90 after minutes 15", Column::Degrees, "90", 0, 15, 0, Msg::NinetyDegrees, "",
         none, false, true},
        {"degrees 90 after seconds 0.5", Column::Degrees, "90", 0, 0, 0.5, Msg::NinetyDegrees, "",
         none, false, true},
        {"degrees 90 shown from 16 digits", Column::Degrees, "89.99999999999999", 0, 15, 0,
         Msg::NinetyDegrees, "", none, false, true},
        {"degrees 90.5", Column::Degrees, "90.5", 0, 0, 0, Msg::DegreesRange, "", none, false,
         true},
        {"degrees 90.5 after minutes 15", Column::Degrees, "90.5", 0, 15, 0, Msg::DegreesRange, "",
         none, false, true},
        {"degrees -1", Column::Degrees, "-1", 0, 0, 0, Msg::DegreesRange, "", none, false, true},
        {"degrees letters", Column::Degrees, "abc", 0, 0, 0, Msg::NotANumber, "", none, false,
         true},
        {"degrees digits and letters", Column::Degrees, "12a", 0, 0, 0, Msg::NotANumber, "", none,
         false, true},
        {"degrees blank", Column::Degrees, " ", 0, 0, 0, Msg::NotANumber, "", none, false, true},
        {"degrees inf", Column::Degrees, "inf", 0, 0, 0, Msg::NotANumber, "", none, false, true},
        {"degrees nan", Column::Degrees, "nan", 0, 0, 0, Msg::NotANumber, "", none, false, true},
        {"degrees 1e400", Column::Degrees, "1e400", 0, 0, 0, Msg::NotANumber, "", none, false,
         true},
        {"degrees empty", Column::Degrees, "", 30, 15, 10, accepted, "", 0, false, true},
        // Minutes
        {"minutes 59.9", Column::Minutes, "59.9", 0, 0, 0, accepted, "59.9", 59.9, false, true},
        {"minutes 59.5", Column::Minutes, "59.5", 0, 0, 0, accepted, "59.5", 59.5, false, true},
        {"minutes 12.50", Column::Minutes, "12.50", 0, 0, 0, accepted, "12.5", 12.5, false, true},
        {"minutes 60", Column::Minutes, "60", 0, 0, 0, Msg::MinutesRange, "", none, false, true},
        {"minutes shown as 60", Column::Minutes, "59.99999999999999", 0, 0, 0, Msg::MinutesRange,
         "", none, false, true},
        {"minutes -1", Column::Minutes, "-1", 0, 0, 0, Msg::MinutesRange, "", none, false, true},
        {"minutes -0", Column::Minutes, "-0", 0, 0, 0, accepted, "0", 0, false, true},
        {"minutes 30 after 90 degrees", Column::Minutes, "30", 90, 0, 0, Msg::NinetyDegrees, "",
         none, false, true},
        {"minutes 0 after 90 degrees", Column::Minutes, "0", 90, 0, 0, accepted, "0", 0, false,
         true},
        {"minutes 30 after 89 degrees", Column::Minutes, "30", 89, 0, 0, accepted, "30", 30, false,
         true},
        {"minutes letters after 90 degrees", Column::Minutes, "x", 90, 0, 0, Msg::NotANumber, "",
         none, false, true},
        {"minutes inf", Column::Minutes, "inf", 0, 0, 0, Msg::NotANumber, "", none, false, true},
        {"minutes empty", Column::Minutes, "", 0, 0, 0, accepted, "", 0, false, true},
        // Seconds
        {"seconds 59.9", Column::Seconds, "59.9", 0, 0, 0, accepted, "59.9", 59.9, false, true},
        {"seconds 60", Column::Seconds, "60", 0, 0, 0, Msg::SecondsRange, "", none, false, true},
        {"seconds -1", Column::Seconds, "-1", 0, 0, 0, Msg::SecondsRange, "", none, false, true},
        {"seconds 30 after 90 degrees", Column::Seconds, "30", 90, 0, 0, Msg::NinetyDegrees, "",
         none, false, true},
        {"seconds letters", Column::Seconds, "zz", 0, 0, 0, Msg::NotANumber, "", none, false, true},
        {"seconds nan", Column::Seconds, "nan", 0, 0, 0, Msg::NotANumber, "", none, false, true},
        {"seconds empty", Column::Seconds, "", 0, 0, 0, accepted, "", 0, false, true},
        // Distance: checked and normalised, never kept
        {"distance 100", Column::Distance, "100", 0, 0, 0, accepted, "100", none, false, true},
        {"distance fraction", Column::Distance, "0.01", 0, 0, 0, accepted, "0.01", none, false,
         true},
        {"distance just below the limit", Column::Distance, "999999.99", 0, 0, 0, accepted,
         "999999.99", none, false, true},
        {"distance tiny", Column::Distance, "0.00001", 0, 0, 0, accepted, "1e-05", none, false,
         false},
        {"distance 0", Column::Distance, "0", 0, 0, 0, Msg::DistanceRange, "", none, false, true},
        {"distance 1000000", Column::Distance, "1000000", 0, 0, 0, Msg::DistanceRange, "", none,
         false, true},
        {"distance -1", Column::Distance, "-1", 0, 0, 0, Msg::DistanceRange, "", none, false, true},
        {"distance letters", Column::Distance, "far", 0, 0, 0, Msg::NotANumber, "", none, false,
         true},
        {"distance 1e400", Column::Distance, "1e400", 0, 0, 0, Msg::NotANumber, "", none, false,
         true},
        {"distance inf", Column::Distance, "inf", 0, 0, 0, Msg::NotANumber, "", none, false, true},
        {"distance empty", Column::Distance, "", 0, 0, 0, accepted, "", none, false, true},
        {"distance grouped", Column::Distance, "1,000", 0, 0, 0, accepted, "1000", none, false,
         false},
        {"distance comma decimal", Column::Distance, "12,5", 0, 0, 0, Msg::NotANumber, "", none,
         false, false},
        // Columns without tests
        {"line column", Column::Line, "045 x", 0, 0, 0, accepted, "045 x", none, false, false},
    };

    for (const Row& r : rows) {
        const QString text = QString::fromUtf8(r.text);
        const QString shown = QString::fromUtf8(r.shown);
        QTest::addRow("C %s", r.name) << "C" << int(r.column) << text << r.deg << r.min << r.sec
                                      << code(r.message) << shown << r.value << r.skip;
        if (r.numeric) {
            QTest::addRow("de %s", r.name)
                << "de" << int(r.column) << commaForm(text) << r.deg << r.min << r.sec
                << code(r.message) << commaForm(shown) << r.value << r.skip;
        }
    }
    // What only the comma locale reads or refuses.
    QTest::newRow("de distance grouped") << "de" << int(Column::Distance) << "1.000,5" << 0.0 << 0.0
                                         << 0.0 << code(accepted) << "1000,5" << none << false;
    QTest::newRow("de distance 1.000.000")
        << "de" << int(Column::Distance) << "1.000.000" << 0.0 << 0.0 << 0.0
        << code(Msg::DistanceRange) << "" << none << false;
    QTest::newRow("de minutes with a period")
        << "de" << int(Column::Minutes) << "12.50" << 0.0 << 0.0 << 0.0 << code(Msg::NotANumber)
        << "" << none << false;
    QTest::newRow("de distance tiny") << "de" << int(Column::Distance) << "0,00001" << 0.0 << 0.0
                                      << 0.0 << code(accepted) << "1E-05" << none << false;
}

void TestEntryRules::checkEntry() {
    QFETCH(QString, locale);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(double, storedDegrees);
    QFETCH(double, storedMinutes);
    QFETCH(double, storedSeconds);
    QFETCH(int, message);
    QFETCH(QString, shown);
    QFETCH(double, value);
    QFETCH(bool, skipMinSec);

    const Verdict v =
        traverse::checkEntry(static_cast<Column>(column), text,
                             {storedDegrees, storedMinutes, storedSeconds}, localeNamed(locale));
    QCOMPARE(code(v.refusal), message);
    QCOMPARE(v.skipMinSec, skipMinSec);
    if (v.refused()) {
        QVERIFY(!v.value);
        return;
    }
    QCOMPARE(v.text, shown);
    if (std::isnan(value)) {
        QVERIFY(!v.value);
    } else {
        QVERIFY(v.value);
        QCOMPARE(*v.value, value);
        QVERIFY(!std::signbit(*v.value));
    }
}

// A translated build changes only the text table; the direction tests follow it.
void TestEntryRules::directionLettersComeFromTheTextTable() {
    EastIsO translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    const QLocale c = QLocale::c();
    const Verdict o = traverse::checkEntry(Column::WestEast, QStringLiteral("O"), {}, c);
    const Verdict e = traverse::checkEntry(Column::WestEast, QStringLiteral("E"), {}, c);
    const Verdict w = traverse::checkEntry(Column::WestEast, QStringLiteral("W"), {}, c);
    QCoreApplication::removeTranslator(&translator);

    QVERIFY(!o.refused());
    QCOMPARE(o.text, QStringLiteral("O"));
    QCOMPARE(e.refusal, Msg::DirectionWE);
    QVERIFY(!w.refused());
}

QTEST_GUILESS_MAIN(TestEntryRules)
#include "tst_entryrules.moc"
