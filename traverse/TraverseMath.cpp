#include "traverse/TraverseMath.h"

#include "traverse/EntryRules.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace traverse {
namespace {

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
    // A text that begins with anything but a sign, a digit or the point, as
    // every direction letter does, begins with no number.
    const auto start =
        std::find_if_not(text.begin(), text.end(), [](QChar c) { return isIgnored(c); });
    if (start == text.end() || !(isDigit(*start) || *start == QLatin1Char('+') ||
                                 *start == QLatin1Char('-') || *start == QLatin1Char('.')))
        return 0.0;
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

GivenLength givenLengthOf(const QString& text, const QLocale& locale) {
    GivenLength distance;
    if (const std::optional<double> number = numberOf(text, locale))
        distance.number = *number;
    else if (const std::optional<QVector<GivenLength::Part>> named = namedParts(text, locale))
        distance.named = *named;
    else
        distance.number = leadingNumber(text);
    return distance;
}

bool cellMissing(Column column, const QString& text, const QLocale& locale) {
    if (isDirection(column))
        return text.isEmpty() || leadingNumber(text) > 0;
    if (column == Column::Distance)
        return givenLengthOf(text, locale).isZero();
    return text.isEmpty();
}

std::array<bool, 6> missingCells(const std::array<QString, 6>& cells, const QLocale& locale) {
    std::array<bool, 6> missing{};
    for (std::size_t i = 0; i < missing.size(); ++i)
        missing[i] = cellMissing(static_cast<Column>(i + 1), cells[i], locale);
    return missing;
}

bool allCellsMissing(const std::array<QString, 6>& cells, const QLocale& locale) {
    // The Degrees cell first, which a typed row fills.
    constexpr std::size_t order[] = {1, 2, 3, 0, 4, 5};
    return std::all_of(std::begin(order), std::end(order), [&](std::size_t i) {
        return cellMissing(static_cast<Column>(i + 1), cells[i], locale);
    });
}

double snapCos(double angle) {
    return snap(std::cos(angle));
}

double snapSin(double angle) {
    return snap(std::sin(angle));
}

void nextCorner(Walk& walk, int i, double angle, double distance, bool& zeroLength) {
    Q_ASSERT(i >= 1 && i < walk.corners.size());
    const double x0 = walk.corners[i - 1].x();
    const double y0 = walk.corners[i - 1].y();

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
    walk.corners[i] = QPointF(x, y);

    if (std::abs(y - y0) < 0.001 && std::abs(x - x0) < 0.001) {
        zeroLength = true;
    }
}

} // namespace traverse
