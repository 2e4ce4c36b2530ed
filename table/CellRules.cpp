#include "table/CellRules.h"

#include "texts/Texts.h"

#include <cmath>

namespace cellrules {
namespace {

// The largest distance the table admits, exclusive, in feet.
constexpr double distanceLimit = 1000000.0;

Verdict reject(int message, const QString& text) {
    Verdict v;
    v.rejected = true;
    v.message = message;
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
    const std::optional<double> typed = NumberOf(text, locale);
    if (!typed) {
        return std::nullopt;
    }
    Shown shown;
    shown.text = NormalForm(*typed, locale);
    // Only a value next to the largest double fails to read back once rounded up
    // to 15 digits; every column refuses it by its range anyway.
    shown.value = NumberOf(shown.text, locale).value_or(*typed);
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

bool isDirection(const QString& text, texts::Dir first, texts::Dir second) {
    return text == texts::Text(texts::DirLbl, first) || text == texts::Text(texts::DirLbl, second);
}

} // namespace

std::optional<double> NumberOf(const QString& text, const QLocale& locale) {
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

QString NormalForm(double value, const QLocale& locale) {
    QLocale plain = locale;
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    plain.setNumberOptions(plain.numberOptions() & ~QLocale::IncludeTrailingZeroesAfterDot);
    // 'g' with 15 digits: exponent form below 1e-4 and from 1e15 on, as the locale
    // writes it ("1e-05", "1E-05"); NumberOf reads that form back.
    return plain.toString(value + 0.0, 'g', 15);
}

Verdict CheckEntry(int column, const QString& text, double storedDegrees, double storedMinutes,
                   double storedSeconds, const QLocale& locale) {
    if (text.isEmpty()) {
        Verdict v;
        if (column == ColDegrees || column == ColMinutes || column == ColSeconds) {
            v.value = 0.0;
        }
        return v;
    }

    switch (column) {
    case ColNS:
        if (!isDirection(text, texts::DirN, texts::DirS)) {
            return reject(texts::MsgDirectionNS, text);
        }
        break;
    case ColWE:
        if (!isDirection(text, texts::DirE, texts::DirW)) {
            return reject(texts::MsgDirectionWE, text);
        }
        break;
    case ColDegrees: {
        const std::optional<Shown> d = shownNumber(text, locale);
        if (!d) {
            return reject(texts::MsgNotANumber, text);
        }
        bool ninety = false;
        if (d->value == 90.0) {
            if (storedMinutes > 0 || storedSeconds > 0) {
                return reject(texts::MsgNinetyDegrees, text);
            }
            ninety = true;
        }
        if (!(d->value >= 0 && d->value <= 90)) {
            return reject(ColDegrees, text);
        }
        Verdict v = accept(*d, true);
        v.skipMinSec = ninety;
        return v;
    }
    case ColMinutes:
    case ColSeconds: {
        const std::optional<Shown> v = shownNumber(text, locale);
        if (!v) {
            return reject(texts::MsgNotANumber, text);
        }
        if (v->value > 0 && storedDegrees == 90.0) {
            return reject(texts::MsgNinetyDegrees, text);
        }
        if (!(v->value >= 0 && v->value < 60)) {
            // The range messages are numbered as their columns.
            return reject(column, text);
        }
        return accept(*v, true);
    }
    case ColDistance: {
        const std::optional<Shown> d = shownNumber(text, locale);
        if (!d) {
            return reject(texts::MsgNotANumber, text);
        }
        if (!(d->value > 0 && d->value < distanceLimit)) {
            return reject(ColDistance, text);
        }
        return accept(*d, false);
    }
    default:
        break;
    }

    Verdict v;
    v.text = text;
    return v;
}

} // namespace cellrules
