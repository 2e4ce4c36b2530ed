#include "app/FigureTexts.h"

#include "texts/Texts.h"
#include "traverse/AngleFormat.h"
#include "traverse/Length.h"

#include <cmath>

namespace app {
namespace {

// The locale's digit grouping, also where the locale leaves it out by default
// (the C locale): a precision of 1:27915 is read as 1:27,915.
QLocale grouping(const QLocale& locale) {
    QLocale grouped = locale;
    grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouped;
}

// A number under the format "##0.0#", rounded as it reads, followed by unit.
QString hundredthsText(double acres, const QString& unit, const QLocale& locale) {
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

QString wholeText(double value, const QLocale& locale) {
    return std::isfinite(value) ? grouping(locale).toString(std::llround(value))
                                : locale.toString(value);
}

} // namespace

QString areaCaption(double squareInches, const QLocale& locale, traverse::LengthUnit unit) {
    if (traverse::isMetric(unit)) {
        const QString ha = hundredthsText(traverse::hectares(squareInches), QString(), locale);
        return texts::caption(texts::Caption::Hectares).arg(ha);
    }
    return hundredthsText(traverse::acres(squareInches), texts::caption(texts::Caption::Acres),
                          locale);
}

QString unitAreaText(double squareInches, const QLocale& locale, traverse::LengthUnit unit) {
    if (traverse::isMetric(unit))
        return texts::caption(texts::Caption::SquareMetres)
            .arg(wholeText(traverse::squareUnits(squareInches, traverse::LengthUnit::Metre),
                           locale));
    return texts::caption(texts::Caption::SquareFeet)
        .arg(wholeText(traverse::squareUnits(squareInches, traverse::LengthUnit::Foot), locale));
}

QString areaBothText(double squareInches, const QLocale& locale) {
    using traverse::LengthUnit;
    return texts::caption(texts::Caption::AreaBoth)
        .arg(hundredthsText(traverse::acres(squareInches), QString(), locale),
             wholeText(traverse::squareUnits(squareInches, LengthUnit::Foot), locale),
             hundredthsText(traverse::hectares(squareInches), QString(), locale),
             wholeText(traverse::squareUnits(squareInches, LengthUnit::Metre), locale));
}

QString lengthText(double value, traverse::LengthUnit unit, const QLocale& locale) {
    const QString number = grouping(locale).toString(value, 'f', 2);
    // Feet keep the read-out's own caption.
    if (unit == traverse::LengthUnit::Foot)
        return texts::caption(texts::Caption::Misclosure).arg(number);
    return texts::caption(texts::Caption::MisclosureIn).arg(number, traverse::unitSymbol(unit));
}

QString unitName(traverse::LengthUnit unit) {
    return texts::caption(static_cast<texts::Caption>(static_cast<int>(texts::Caption::UnitFeet) +
                                                      static_cast<int>(unit)));
}

QString refusalText(texts::Msg message, const traverse::CallForm& form, const QLocale& locale) {
    using texts::Msg;
    // A curve's lengths have the longest line's range, named in their message.
    const bool curveLength = message == Msg::CurveRadiusRange || message == Msg::CurveArcRange ||
                             message == Msg::CurveChordRange;
    if (!curveLength && (message != Msg::DistanceRange || form.unit == traverse::LengthUnit::Foot))
        return texts::message(message);
    const double limit = traverse::distanceLimit(form.unitInches());
    const bool whole = limit == std::floor(limit);
    const QString number = grouping(locale).toString(limit, 'f', whole ? 0 : 2);
    const QString longest = form.unit == traverse::LengthUnit::Foot
                                ? number
                                : texts::caption(texts::Caption::MisclosureIn)
                                      .arg(number, traverse::unitSymbol(form.unit));
    return texts::message(curveLength ? message : Msg::DistanceRangeIn).arg(longest);
}

QString bearingText(const traverse::Bearing& bearing) {
    return traverse::AngleFormat().wholeSeconds().bearing(bearing);
}

QString closureText(const traverse::Closure& closure, const QLocale& locale,
                    traverse::LengthUnit unit) {
    using texts::Caption;
    if (closure.closes && !closure.onOneLine)
        return texts::caption(Caption::Closes);
    const QLocale grouped = grouping(locale);
    QString text = lengthText(closure.misclosure, unit, locale);
    if (!closure.closes) {
        // The line that would close the traverse: from the last corner back to the start.
        text += QStringLiteral("  ") +
                bearingText(traverse::Bearing::ofLine(-closure.northError, -closure.eastError));
    }
    text += QStringLiteral("   ");
    if (closure.precision)
        text += texts::caption(Caption::Precision).arg(grouped.toString(*closure.precision));
    else
        text += texts::caption(Caption::NoRatio);
    return text;
}

QString callName(const traverse::Calls& calls, int index) {
    int ties = 0;
    int lines = 0;
    for (int i = 0; i <= index && i < calls.size(); ++i)
        ++(calls[i].tie ? ties : lines);
    if (index >= 0 && index < calls.size() && calls[index].tie)
        return texts::caption(texts::Caption::TieLabel).arg(ties);
    return QString::number(index < calls.size() ? lines : index + 1);
}

QStringList curveNoteTexts(const traverse::OutlinePlan& plan, const traverse::Calls& calls,
                           const QLocale& locale) {
    using texts::Msg;
    using What = traverse::CurveDisagreement::What;
    QStringList notes;
    if (const traverse::OutlinePlan::CurveNote* unreadable = plan.unreadableCurve())
        notes << texts::message(Msg::CurveNoStart).arg(callName(calls, unreadable->call));
    const QLocale grouped = grouping(locale);
    const auto length = [&](double value) { return grouped.toString(value, 'f', 2); };
    // An angle in seconds of arc as degrees, minutes and whole seconds: 90°00'00".
    const auto angleText = [](double seconds) {
        return traverse::AngleFormat().wholeSeconds().angleOfSeconds(seconds);
    };
    for (const traverse::OutlinePlan::CurveNote& note : plan.curveNotes) {
        for (const traverse::CurveDisagreement& d : note.disagreements) {
            const QString line = callName(calls, note.call);
            switch (d.what) {
            case What::Arc:
                notes << texts::message(Msg::CurveArcDisagrees)
                             .arg(line)
                             .arg(length(d.given), length(d.computed));
                break;
            case What::Chord:
                notes << texts::message(Msg::CurveChordDisagrees)
                             .arg(line)
                             .arg(length(d.given), length(d.computed));
                break;
            case What::TangentLength:
                notes << texts::message(Msg::CurveTangentLengthDisagrees)
                             .arg(line)
                             .arg(length(d.given), length(d.computed));
                break;
            case What::Delta:
                notes << texts::message(Msg::CurveDeltaDisagrees)
                             .arg(line)
                             .arg(angleText(d.given), angleText(d.computed));
                break;
            case What::RadialBearing:
                notes
                    << texts::message(Msg::CurveRadialDisagrees).arg(line).arg(angleText(d.given));
                break;
            case What::Tangent:
                notes
                    << texts::message(Msg::CurveTangentDisagrees).arg(line).arg(angleText(d.given));
                break;
            }
        }
    }
    return notes;
}

} // namespace app
