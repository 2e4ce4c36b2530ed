#include "traverse/TraverseMath.h"

#include "texts/Texts.h"
#include "traverse/EntryRules.h"

#include <cmath>

namespace traverse {
namespace {

// Pi to the 15 digits the direction angles have always been converted with.
constexpr double pi15 = 3.14159265358979;

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isIgnored(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

double snap(double r) {
    return (r > -1e-7 && r < 1e-8) ? 0.0 : r;
}

} // namespace

double leadingNumber(const QString& text) {
    QString s;
    s.reserve(text.size());
    for (const QChar c : text) {
        if (!isIgnored(c)) {
            s.append(c);
        }
    }

    // The longest prefix of the form [sign] digits [. digits] [E [sign] digits];
    // an exponent without digits is not part of the number.
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
        ++i;
    }
    qsizetype mantissaDigits = 0;
    while (i < n && isDigit(s[i])) {
        ++i;
        ++mantissaDigits;
    }
    if (i < n && s[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(s[i])) {
            ++i;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) {
        return 0.0;
    }
    qsizetype end = i;
    if (i < n && (s[i] == QLatin1Char('E') || s[i] == QLatin1Char('e'))) {
        qsizetype j = i + 1;
        if (j < n && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-'))) {
            ++j;
        }
        if (j < n && isDigit(s[j])) {
            while (j < n && isDigit(s[j])) {
                ++j;
            }
            end = j;
        }
    }

    // QString::toDouble reads the C locale whatever the user's locale is.
    bool ok = false;
    const double value = QStringView(s).left(end).toDouble(&ok);
    // A number beyond a double's range either way reads as none.
    if (!ok || !std::isfinite(value)) {
        return 0.0;
    }
    return value + 0.0;
}

double distanceOf(const QString& text, const QLocale& locale) {
    if (const std::optional<double> number = numberOf(text, locale)) {
        return *number;
    }
    return leadingNumber(text);
}

std::array<bool, 6> missingCells(const std::array<QString, 6>& cells, const QLocale& locale) {
    const auto direction = [](const QString& text) {
        return text.isEmpty() || leadingNumber(text) > 0;
    };
    std::array<bool, 6> missing{};
    missing[0] = direction(cells[0]);
    missing[1] = cells[1].isEmpty();
    missing[2] = cells[2].isEmpty();
    missing[3] = cells[3].isEmpty();
    missing[4] = direction(cells[4]);
    missing[5] = distanceOf(cells[5], locale) == 0.0;
    return missing;
}

double bearingAngle(const QString& ns, const QString& we, double degrees, double minutes,
                    double seconds) {
    const double a = (seconds / 3600 + degrees) + minutes / 60;

    const QString north = texts::direction(texts::Direction::N);
    const QString south = texts::direction(texts::Direction::S);
    const QString east = texts::direction(texts::Direction::E);
    const QString west = texts::direction(texts::Direction::W);

    double theta = a;
    if (ns == north) {
        if (we == east) {
            theta = 90 - a;
        } else if (we == west) {
            theta = 90 + a;
        }
    } else if (ns == south) {
        if (we == east) {
            theta = a + 270;
        } else if (we == west) {
            theta = 270 - a;
        }
    }

    const double radiansPerDegree = pi15 / 180;
    return theta * radiansPerDegree;
}

double snapCos(double angle) {
    return snap(std::cos(angle));
}

double snapSin(double angle) {
    return snap(std::sin(angle));
}

void nextCorner(Walk& walk, int i, double angle, double distance, bool& zeroLength) {
    Q_ASSERT(i >= 1 && i < walk.cornerX.size() && i < walk.cornerY.size());
    const double x0 = walk.cornerX[i - 1];
    const double y0 = walk.cornerY[i - 1];

    const double dx = snapCos(angle) * distance;
    const double x = dx + x0;
    if (x < walk.minX) {
        walk.minX = x;
    }
    const double dy = snapSin(angle) * distance;
    const double y = dy + y0;
    if (y < walk.minY) {
        walk.minY = y;
    }
    walk.cornerX[i] = x;
    walk.cornerY[i] = y;

    if (std::abs(y - y0) < 0.001 && std::abs(x - x0) < 0.001) {
        zeroLength = true;
    }
}

double signedArea(const QVector<double>& cornerX, const QVector<double>& cornerY, int m) {
    Q_ASSERT(m < 0 || (m + 1 < cornerX.size() && m + 1 < cornerY.size()));
    double sum = 0;
    for (int k = 0; k <= m; ++k) {
        const double ahead = cornerY[k + 1] * cornerX[k];
        const double behind = cornerY[k] * cornerX[k + 1];
        sum = (ahead + sum) - behind;
    }
    return sum / 2;
}

QString areaCaption(double area, const QLocale& locale) {
    const double acres = std::abs(area / squareInchesPerAcre);
    const QString unit = texts::caption(texts::Caption::Acres);
    if (!std::isfinite(acres)) {
        return locale.toString(acres) + unit;
    }

    // Round in decimal, from the 15 significant digits the value is good for, so
    // that a value just under a hundredth's half (2.4599999) and a computed value
    // such as 1.005 round as they read; a value half-way between two hundredths
    // goes up.
    const QString e = QString::number(acres, 'e', 14); // d.dddddddddddddde[+-]xx
    const qsizetype ePos = e.indexOf(QLatin1Char('e'));
    const QString digits = e.left(1) + e.mid(2, ePos - 2);
    const int exponent = QStringView(e).mid(ePos + 1).toInt();

    // Digits before the point, and at least three after it.
    const int before = exponent + 1;
    QString whole;
    QString fraction;
    if (before <= 0) {
        whole = QStringLiteral("0");
        fraction = QString(-before, QLatin1Char('0')) + digits;
    } else if (before >= digits.size()) {
        whole = digits + QString(before - digits.size(), QLatin1Char('0'));
    } else {
        whole = digits.left(before);
        fraction = digits.mid(before);
    }
    fraction = fraction.leftJustified(3, QLatin1Char('0'));

    // Hundredths as one decimal string, rounded half up with a carry.
    QString hundredths = whole + fraction.left(2);
    if (fraction[2] >= QLatin1Char('5')) {
        qsizetype k = hundredths.size() - 1;
        while (k >= 0 && hundredths[k] == QLatin1Char('9')) {
            hundredths[k] = QLatin1Char('0');
            --k;
        }
        if (k >= 0) {
            hundredths[k] = QChar(hundredths[k].unicode() + 1);
        } else {
            hundredths.prepend(QLatin1Char('1'));
        }
    }

    // The whole part has no leading zeros: it is "0" or begins with a digit of the
    // value (or the carry's 1).
    const QString integral = hundredths.left(hundredths.size() - 2);
    QString decimals = hundredths.right(2);
    if (decimals[1] == QLatin1Char('0')) {
        decimals.chop(1);
    }
    return integral + locale.decimalPoint() + decimals + unit;
}

} // namespace traverse
