/*
 * Turns the numbers of a description into strings of digits with a point, working on the text
 * itself where it can, so that the digits come out as written. A raw run of digits passes from
 * readNumber through pointForm, or through the locale's own reading, to taken, which holds it to
 * fifteen significant digits. withFraction puts its long division under the same limit. Numbers in
 * words go another way: numberOfWords adds up what numberWord gives for each word, by rules about
 * which kind of word may follow which. The functions keep no state between calls, so they can be
 * called in any order.
 */
#include "reading/DeedNumbers.h"

#include "traverse/EntryRules.h"

#include <QRegularExpression>
#include <cmath>

namespace reading {
using namespace traverse;
namespace {

// More significant digits than a double's normal form keeps are not held as written.
constexpr int heldDigits = 15;

// Counts significant digits on the text. Leading zeros do not count, nor do trailing ones after a
// point: "0.001200" becomes "0.0012", then "00012", which holds two.
bool fitsTheTable(const QString& digits) {
    if (digits.contains(QLatin1Char('e')))
        return true; // the normal form's own way of writing small numbers
    QString significant = digits;
    if (significant.contains(QLatin1Char('.'))) {
        // The loop runs only when there is a point and stops at it, so the zeros of a whole part
        // still count: "100.00" keeps three digits.
        while (significant.endsWith(QLatin1Char('0')))
            significant.chop(1);
        significant.remove(QLatin1Char('.'));
    }
    int first = 0;
    while (first < significant.size() && significant.at(first) == QLatin1Char('0'))
        ++first;
    return significant.size() - first <= heldDigits;
}

// A run of the digits 0 to 9 from at: where it ends, and how many it holds.
qsizetype digitsFrom(const QString& raw, qsizetype at, int* count = nullptr) {
    const qsizetype from = at;
    // Compares with '0' and '9' because QChar's own digit test would also accept the digits of
    // other scripts.
    while (at < raw.size() && raw.at(at) >= QLatin1Char('0') && raw.at(at) <= QLatin1Char('9'))
        ++at;
    if (count)
        *count = static_cast<int>(at - from);
    return at;
}

// The point form, or none: 1148.90, 1,148.90, .5, 1e-05. Read by hand, a
// number at a time as every token of a call is: digits grouped by commas in
// threes or not grouped, a point and digits, an exponent.
std::optional<QString> pointForm(const QString& raw) {
    // As the pattern's end does, a last line end is no part of the number.
    const qsizetype size = raw.endsWith(QLatin1Char('\n')) ? raw.size() - 1 : raw.size();
    int count = 0;
    qsizetype at = digitsFrom(raw, 0, &count);
    QString digits = raw.left(at);
    if (at < size && raw.at(at) == QLatin1Char(',')) {
        // One to three digits may stand before the first comma and exactly three after each one,
        // so "1,148" passes while "1148,900", "1,14" and ",500" do not.
        if (count < 1 || count > 3)
            return std::nullopt;
        while (at < size && raw.at(at) == QLatin1Char(',')) {
            const qsizetype end = digitsFrom(raw, at + 1, &count);
            if (count != 3)
                return std::nullopt;
            digits += raw.mid(at + 1, end - at - 1);
            at = end;
        }
    }
    QString fraction;
    if (at < size && raw.at(at) == QLatin1Char('.')) {
        const qsizetype end = digitsFrom(raw, at + 1);
        // A point needs a digit after it: "5." is no number here, though ".5" is.
        if (end == at + 1)
            return std::nullopt;
        fraction = raw.mid(at + 1, end - at - 1);
        at = end;
    }
    QString exponent;
    if (at < size && (raw.at(at) == QLatin1Char('e') || raw.at(at) == QLatin1Char('E'))) {
        qsizetype from = at + 1;
        if (from < size && (raw.at(from) == QLatin1Char('+') || raw.at(from) == QLatin1Char('-')))
            ++from;
        const qsizetype end = digitsFrom(raw, from);
        if (end == from)
            return std::nullopt;
        // at still stands on the "e", so this copy takes in the sign: "1E-05" gives "-05", and the
        // result is written "1e-05".
        exponent = raw.mid(at + 1, end - at - 1);
        at = end;
    }
    // The whole text must be used up, so a sign in front, a blank or a second point makes it no
    // number. An exponent alone is none either.
    if (at != size || (digits.isEmpty() && fraction.isEmpty()))
        return std::nullopt;
    // ".5" becomes "0.5", so that the result begins with a digit.
    if (digits.isEmpty())
        digits = QStringLiteral("0");
    if (!fraction.isEmpty())
        digits += QLatin1Char('.') + fraction;
    if (!exponent.isEmpty())
        digits += QLatin1Char('e') + exponent;
    return digits;
}

double valueOf(const QString& digits) {
    return QLocale::c().toDouble(digits);
}

NumberRead refused(texts::Msg why) {
    NumberRead r;
    r.refusal = why;
    return r;
}

NumberRead taken(const QString& digits) {
    if (!fitsTheTable(digits))
        return refused(texts::Msg::NumberNotExact);
    NumberRead r;
    r.digits = digits;
    return r;
}

} // namespace

// Locale form goes through a double, Point form keeps the digits written, and Text form tries both
// readings and refuses the number when they disagree.
NumberRead readNumber(const QString& raw, NumberForm form, const QLocale& locale) {
    if (form == NumberForm::Locale) {
        const std::optional<double> value = numberOf(raw, locale);
        if (!value)
            return refused(texts::Msg::NotANumber);
        NumberRead r;
        // Seventeen significant digits are enough to give back the same double. This branch does
        // not go through taken, so the fifteen-digit limit is not applied to it.
        r.digits = QLocale::c().toString(*value, 'g', 17);
        return r;
    }
    const std::optional<QString> point = pointForm(raw);
    if (form == NumberForm::Point) {
        if (!point)
            return refused(texts::Msg::NumberUnclear);
        return taken(*point);
    }
    const std::optional<double> local = numberOf(raw, locale);
    // Where the locale's decimal mark is a comma, "1,148" can be 1148 or 1.148, and neither is
    // chosen. The values are compared, not the texts, so two spellings of one number agree.
    if (point && local && valueOf(*point) != *local)
        return refused(texts::Msg::NumberUnclear);
    if (point)
        return taken(*point);
    if (!local)
        return refused(texts::Msg::NumberUnclear);
    // The locale's form alone: its digits as written, with a point.
    QString digits = raw;
    // The group separators must go before the decimal mark is changed. With points for groups,
    // "1.148,90" becomes "1148,90" and then "1148.90"; the other way round, the new point would be
    // removed with the groups and leave "114890".
    digits.remove(locale.groupSeparator());
    digits.replace(locale.decimalPoint(), QStringLiteral("."));
    // What the locale accepts may still not be plain digits, a leading minus for one, so the
    // result has to pass the point form as well.
    if (!pointForm(digits))
        return refused(texts::Msg::NumberUnclear);
    return taken(*pointForm(digits));
}

std::optional<QString> withFraction(const QString& whole, qint64 numerator, qint64 denominator) {
    // Only a proper fraction is taken: a numerator equal to the denominator or above it would
    // carry into the whole part, which is text here and is never added to.
    if (denominator <= 0 || numerator < 0 || numerator >= denominator)
        return std::nullopt;
    static const QRegularExpression integer(QStringLiteral("^\\d{1,15}$"));
    if (!whole.isEmpty() && !integer.match(whole).hasMatch())
        return std::nullopt;
    // Long division: the fraction has a decimal only when it ends within the
    // digits the table holds. The remainder stays below the denominator.
    constexpr qint64 largestDenominator = 1000000000;
    // The remainder is below the denominator, so this bound keeps ten times it under
    // 10,000,000,000, well within a qint64.
    if (denominator > largestDenominator)
        return std::nullopt;
    QString fraction;
    qint64 remainder = numerator;
    while (remainder != 0) {
        if (fraction.size() == heldDigits)
            return std::nullopt;
        // Each pass gives one decimal. For 3/8, 30 gives 3 and leaves 6, 60 gives 7 and leaves 4,
        // 40 gives 5 and leaves 0: "375". For 1/3 the remainder stays 1 until fifteen places are
        // full, and there is no result.
        remainder *= 10;
        fraction += QChar(static_cast<char16_t>(u'0' + remainder / denominator));
        remainder %= denominator;
    }
    const auto places = fraction.size();
    QString digits = whole.isEmpty() ? QStringLiteral("0") : whole;
    if (places > 0)
        digits += QLatin1Char('.') + fraction;
    // The whole part and the fraction share the fifteen digits: a whole of fifteen digits with 1/2
    // after it needs sixteen and is refused.
    if (!fitsTheTable(digits))
        return std::nullopt;
    return digits;
}

// Matches exactly, so the word must already be in lower case. In a joined word the rest must be
// "one" to "nine": "twentyeight" gives 20 + 8 = 28, "twentyten" nothing.
std::optional<int> numberWord(const QString& word) {
    static const char* const units[] = {"zero",    "one",     "two",       "three",    "four",
                                        "five",    "six",     "seven",     "eight",    "nine",
                                        "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                        "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static const char* const tens[] = {"twenty", "thirty",  "forty",  "fifty",
                                       "sixty",  "seventy", "eighty", "ninety"};
    for (int i = 0; i < 20; ++i)
        if (word == QLatin1String(units[i]))
            return i;
    for (int i = 0; i < 8; ++i)
        if (word == QLatin1String(tens[i]))
            return 20 + 10 * i;
    if (word == QLatin1String("fourty"))
        return 40;
    // A ten and a unit run together, as a line break in print leaves them:
    // "twentyeight".
    for (int i = 0; i < 8; ++i) {
        const QLatin1String ten(tens[i]);
        if (word.size() > ten.size() && word.startsWith(ten))
            for (int u = 1; u < 10; ++u)
                if (QStringView(word).mid(ten.size()) == QLatin1String(units[u]))
                    return 20 + 10 * i + u;
    }
    if (word == QLatin1String("hundred"))
        return 100;
    if (word == QLatin1String("thousand"))
        return 1000;
    return std::nullopt;
}

// A denominator from here need not give a decimal: "third" names 3, but withFraction has no result
// for 1/3.
std::optional<int> fractionWord(const QString& word) {
    struct Name {
        const char* singular;
        const char* plural;
        int denominator;
    };
    static const Name names[] = {{"half", "halves", 2},
                                 {"third", "thirds", 3},
                                 {"quarter", "quarters", 4},
                                 {"fourth", "fourths", 4},
                                 {"fifth", "fifths", 5},
                                 {"eighth", "eighths", 8},
                                 {"tenth", "tenths", 10},
                                 {"sixteenth", "sixteenths", 16},
                                 {"hundredth", "hundredths", 100},
                                 {"thousandth", "thousandths", 1000}};
    for (const Name& n : names)
        if (word == QLatin1String(n.singular) || word == QLatin1String(n.plural))
            return n.denominator;
    return std::nullopt;
}

// current gathers the part below a thousand, and total holds the thousands once that word is met.
// "two thousand one hundred twenty eight" makes current 2, then total 2000 with current 0, then
// current 1, 100, 120 and 128: 2128.
std::optional<qint64> numberOfWords(const QStringList& words) {
    qint64 total = 0;
    qint64 current = 0;
    // What the last word was, so that "twenty thirty" or "five six" is no number.
    enum class Last { None, Unit, Ten, Hundred, Thousand } last = Last::None;
    for (const QString& w : words) {
        const std::optional<int> v = numberWord(w);
        if (!v)
            return std::nullopt;
        if (*v == 1000) {
            // "thousand" needs a number before it, so alone it is none, and it cannot come again
            // once total is set.
            if (last == Last::None || last == Last::Thousand || total > 0)
                return std::nullopt;
            total = current * 1000;
            current = 0;
            last = Last::Thousand;
        } else if (*v == 100) {
            // Only a single unit may stand before "hundred": "twelve hundred" and "twenty one
            // hundred" are refused, as is a second "hundred" in the same group.
            if (last != Last::Unit || current % 100 >= 10 || current >= 100)
                return std::nullopt;
            current *= 100;
            last = Last::Hundred;
        } else if (*v >= 20) {
            if (last == Last::Unit || last == Last::Ten || current % 100 != 0)
                return std::nullopt;
            current += *v;
            // "twentyeight" is a ten and its unit: no unit may follow it.
            last = *v % 10 == 0 ? Last::Ten : Last::Unit;
        } else {
            // Ten to nineteen count as units too, but may not follow a ten: "twenty eight" is 28,
            // "twenty twelve" no number.
            if (last == Last::Unit || (last == Last::Ten && *v >= 10) ||
                (last != Last::Ten && current % 100 != 0))
                return std::nullopt;
            current += *v;
            last = Last::Unit;
        }
    }
    // An empty list gives none, not zero; the word "zero" does give 0.
    if (last == Last::None)
        return std::nullopt;
    return total + current;
}

} // namespace reading
