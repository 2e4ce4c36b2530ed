#include "traverse/EntryRules.h"

#include "traverse/Length.h"

#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

namespace traverse {
namespace {

Verdict refuse(texts::Msg message, const QString& text) {
    Verdict v;
    v.refusal = message;
    v.text = text;
    return v;
}

// The number of an entry as the cell will show and keep it: converted, written in
// the normal form and read back. The tests look at this number, not at the digits
// typed beyond the fifteenth, so that a cell never shows or keeps a value its
// column refuses ("59.99999999999999" minutes would otherwise be kept as 60).
struct Shown {
    QString text;
    double value = 0;
};

std::optional<Shown> shownNumber(const QString& text, const QLocale& locale) {
    const std::optional<double> typed = numberOf(text, locale);
    if (!typed) {
        return std::nullopt;
    }
    Shown shown;
    shown.text = normalForm(*typed, locale);
    // Only a value next to the largest double fails to read back once rounded up
    // to 15 digits; every column refuses it by its range anyway.
    shown.value = numberOf(shown.text, locale).value_or(*typed);
    return shown;
}

Verdict accept(const Shown& shown, bool keepValue) {
    Verdict v;
    v.text = shown.text;
    if (keepValue) {
        v.value = shown.value;
    }
    return v;
}

bool isLetter(const QString& text, texts::Direction first, texts::Direction second) {
    return text == texts::direction(first) || text == texts::direction(second);
}

} // namespace

std::optional<QVector<GivenLength::Part>> namedParts(const QString& text, const QLocale& locale,
                                                     bool* unknownUnit) {
    if (unknownUnit)
        *unknownUnit = false;
    static const QRegularExpression runTogether(
        QStringLiteral("(\\d)(?![eE][+-]?\\d)([^\\d\\s.,])"));
    static const QRegularExpression between(QStringLiteral("\\s+"));
    // "12ft", "3ch": a number run into its unit.
    const QString spaced = QString(text).replace(runTogether, QStringLiteral("\\1 \\2"));
    QStringList words;
    for (QString word : spaced.split(between, Qt::SkipEmptyParts)) {
        word = word.toLower();
        // "3 chains, 25 links": a comma after a part, not a decimal comma.
        while (word.endsWith(QLatin1Char(',')) || word.endsWith(QLatin1Char(';')))
            word.chop(1);
        if (word.isEmpty())
            continue;
        if (word.endsWith(QLatin1Char('.')) && !word.at(0).isDigit())
            word.chop(1); // "chs.", "ft."
        if (word != QLatin1String("and"))
            words << word;
    }
    if (words.size() < 2)
        return std::nullopt;
    QVector<GivenLength::Part> parts;
    for (int i = 0; i < words.size(); ++i) {
        const std::optional<double> number = numberOf(words[i], locale);
        if (!number || i + 1 >= words.size())
            return std::nullopt;
        QString unitWord = words[++i];
        std::optional<LengthUnit> unit;
        if (unitWord == QLatin1String("us") && i + 1 < words.size() &&
            lengthUnitNamed(words[i + 1]) == LengthUnit::Foot) {
            unit = LengthUnit::UsSurveyFoot;
            ++i;
        } else {
            unit = lengthUnitNamed(unitWord);
        }
        if (!unit) {
            // A word, not a sign or an exponent: a unit this does not read.
            if (unknownUnit)
                *unknownUnit = std::all_of(unitWord.begin(), unitWord.end(),
                                           [](QChar c) { return c.isLetter(); });
            return std::nullopt;
        }
        if (!(*number >= 0))
            return std::nullopt;
        parts.push_back({*number, *unit});
    }
    return parts;
}

std::optional<NamedDistance> namedDistance(const QString& text, const QLocale& locale,
                                           const CallForm& form, bool* unknownUnit) {
    const std::optional<QVector<GivenLength::Part>> parts = namedParts(text, locale, unknownUnit);
    if (!parts)
        return std::nullopt;
    NamedDistance result;
    GivenLength given;
    given.named = *parts;
    result.length = given.in(form);
    QStringList cell;
    // Every vara has the same mark, whichever kind the traverse's is.
    for (const GivenLength::Part& part : *parts)
        cell << normalForm(part.number, locale) + QLatin1Char(' ') + unitSymbol(part.unit);
    result.text = cell.join(QLatin1Char(' '));
    return result;
}

namespace {

// Whether a locale writes its digits as ASCII and reads them without a
// condition of its number options, and its decimal separator: asking a system
// locale is a query of the system each time, so the answer is kept for the
// last locale asked about (comparing locales compares their data, not asking).
struct PlainDigits {
    bool ascii = false;
    QChar point;
    // As the locale writes numbers: in ASCII digits, with these signs.
    bool writesAscii = false;
    QString decimalPoint;
    QString minus;
};

const PlainDigits& plainDigitsOf(const QLocale& locale) {
    // The last two: a caller may take turns between its own locale and C's.
    thread_local std::optional<std::pair<QLocale, PlainDigits>> kept[2];
    thread_local int older = 0;
    for (const auto& entry : kept)
        if (entry && entry->first == locale)
            return entry->second;
    const QString point = locale.decimalPoint();
    PlainDigits plain;
    plain.writesAscii = locale.zeroDigit() == QLatin1String("0");
    plain.ascii = plain.writesAscii && point.size() == 1 &&
                  (locale.numberOptions() &
                   (QLocale::RejectGroupSeparator | QLocale::RejectLeadingZeroInExponent |
                    QLocale::RejectTrailingZeroesAfterDot)) == 0;
    plain.point = point.isEmpty() ? QChar() : point.front();
    plain.decimalPoint = point;
    plain.minus = locale.negativeSign();
    std::optional<std::pair<QLocale, PlainDigits>>& made = kept[older];
    older = 1 - older;
    made.emplace(locale, plain);
    return made->second;
}

// The value of text when it is plain ASCII digits, or digits, the locale's
// decimal separator and digits, as most entries are; none for anything else
// (signs, groups, exponents, blanks, long texts), which QLocale reads. Every
// locale whose digits are ASCII reads such a text as this does: the correctly
// rounded value.
std::optional<double> plainNumber(const QString& text, const QLocale& locale) {
    constexpr qsizetype longest = 17;
    const qsizetype n = text.size();
    if (n == 0 || n > longest)
        return std::nullopt;
    char digits[longest];
    qsizetype point = -1;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            digits[i] = static_cast<char>(c);
        } else if (point < 0 && i > 0 && i + 1 < n) {
            point = i;
            digits[i] = '.';
        } else {
            return std::nullopt;
        }
    }
    const PlainDigits& plain = plainDigitsOf(locale);
    if (!plain.ascii || (point >= 0 && text[point] != plain.point))
        return std::nullopt;
    double value = 0;
    const std::from_chars_result read = std::from_chars(digits, digits + n, value);
    if (read.ec != std::errc() || read.ptr != digits + n)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> numberOf(const QString& text, const QLocale& locale) {
    if (const std::optional<double> plain = plainNumber(text, locale))
        return plain;
    // QLocale does the reading: blanks around the number, the locale's signs,
    // group separators where the locale puts them (group sizes are checked, so
    // "12,5" is no number in a period locale), the locale's decimal separator and
    // an exponent. It also reads "inf" and "nan"; a value out of a double's range
    // either way is refused by it. Only finite numbers are numbers here.
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    // "-0" is the number 0; keep no sign that the normal form would not show.
    return value + 0.0;
}

QString normalForm(double value, const QLocale& locale) {
    value += 0.0;
    // Most numbers a cell holds are short and written without an exponent:
    // then their shortest text that reads back as the same double is the
    // 'g' form to 15 digits (the double lies closer to it than half a step of
    // the 15th digit), found without the long division that rounding to 15
    // digits may need. The locale's own sign and decimal mark replace "-"
    // and "."; a locale of other digits takes the general way.
    const double size = std::fabs(value);
    const PlainDigits& signs = plainDigitsOf(locale);
    if ((value == 0 || (size >= 1e-4 && size < 1e15)) && signs.writesAscii) {
        char digits[48];
        const auto [end, error] =
            std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
        int significant = 0;
        for (const char* c = digits; c != end; ++c)
            if ((*c >= '1' && *c <= '9') || (*c == '0' && significant > 0))
                ++significant;
        if (error == std::errc() && significant <= 15) {
            QString text;
            text.reserve(static_cast<qsizetype>(end - digits) + 2);
            for (const char* c = digits; c != end; ++c) {
                if (*c == '-')
                    text += signs.minus;
                else if (*c == '.')
                    text += signs.decimalPoint;
                else
                    text += QLatin1Char(*c);
            }
            return text;
        }
    }
    QLocale plain = locale;
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    plain.setNumberOptions(plain.numberOptions() & ~QLocale::IncludeTrailingZeroesAfterDot);
    // 'g' with 15 digits: exponent form below 1e-4 and from 1e15 on, as the locale
    // writes it ("1e-05", "1E-05"); NumberOf reads that form back.
    return plain.toString(value, 'g', 15);
}

Verdict checkEntry(Column column, const QString& text, const AngleParts& stored,
                   const QLocale& locale, const CallForm& form) {
    if (text.isEmpty()) {
        Verdict v;
        if (isAnglePart(column)) {
            v.value = 0.0;
        }
        return v;
    }

    if (form.azimuths() && isDirection(column))
        return refuse(texts::Msg::AzimuthLetter, text);
    switch (column) {
    case Column::NorthSouth:
        if (!isLetter(text, texts::Direction::N, texts::Direction::S)) {
            return refuse(texts::Msg::DirectionNS, text);
        }
        break;
    case Column::WestEast:
        if (!isLetter(text, texts::Direction::E, texts::Direction::W)) {
            return refuse(texts::Msg::DirectionWE, text);
        }
        break;
    case Column::Degrees: {
        const std::optional<Shown> d = shownNumber(text, locale);
        if (!d) {
            return refuse(texts::Msg::NotANumber, text);
        }
        if (form.azimuths()) {
            if (!(d->value >= 0 && d->value < 360))
                return refuse(texts::Msg::AzimuthRange, text);
            return accept(*d, true);
        }
        bool ninety = false;
        if (d->value == 90.0) {
            if (stored.minutes > 0 || stored.seconds > 0) {
                return refuse(texts::Msg::NinetyDegrees, text);
            }
            ninety = true;
        }
        if (!(d->value >= 0 && d->value <= 90)) {
            return refuse(texts::Msg::DegreesRange, text);
        }
        Verdict v = accept(*d, true);
        v.skipMinSec = ninety;
        return v;
    }
    case Column::Minutes:
    case Column::Seconds: {
        const std::optional<Shown> v = shownNumber(text, locale);
        if (!v) {
            return refuse(texts::Msg::NotANumber, text);
        }
        if (v->value > 0 && stored.degrees == 90.0 && !form.azimuths()) {
            return refuse(texts::Msg::NinetyDegrees, text);
        }
        if (!(v->value >= 0 && v->value < 60)) {
            return refuse(column == Column::Minutes ? texts::Msg::MinutesRange
                                                    : texts::Msg::SecondsRange,
                          text);
        }
        return accept(*v, true);
    }
    case Column::Distance: {
        const std::optional<Shown> d = shownNumber(text, locale);
        if (!d) {
            bool unknownUnit = false;
            const std::optional<NamedDistance> named =
                namedDistance(text, locale, form, &unknownUnit);
            if (!named)
                return refuse(unknownUnit ? texts::Msg::UnitNotRead : texts::Msg::NotANumber, text);
            const double inches = named->length.inches();
            if (!(inches > 0 && inches < longestLineInches))
                return refuse(texts::Msg::DistanceRange, text);
            Verdict v;
            v.text = named->text;
            return v;
        }
        if (!(d->value > 0 && d->value < distanceLimit(form.unitInches()))) {
            return refuse(texts::Msg::DistanceRange, text);
        }
        return accept(*d, false);
    }
    case Column::Line:
        break;
    }

    Verdict v;
    v.text = text;
    return v;
}

} // namespace traverse
