#include "traverse/CurveCells.h"

#include "traverse/AngleFormat.h"
#include "traverse/EntryRules.h"
#include "traverse/Length.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace traverse {
namespace {

using texts::Caption;
using texts::Msg;

Caption captionOf(Caption first, Column column) {
    return static_cast<Caption>(static_cast<int>(first) + static_cast<int>(curveDatumOf(column)));
}

bool isWord(const QString& text, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

std::optional<CurveSide> sideOf(const QString& text) {
    if (text.compare(texts::caption(Caption::CurveLeft), Qt::CaseInsensitive) == 0 ||
        isWord(text, {"l", "left", "lt"}))
        return CurveSide::Left;
    if (text.compare(texts::caption(Caption::CurveRight), Qt::CaseInsensitive) == 0 ||
        isWord(text, {"r", "right", "rt"}))
        return CurveSide::Right;
    return std::nullopt;
}

bool isCurveMark(const QString& text) {
    return text.compare(texts::caption(Caption::CurveMark), Qt::CaseInsensitive) == 0 ||
           isWord(text, {"c", "curve"});
}

// 90°00'00", or as typed in decimals: 45.5°, 12°11.02'; minutes and seconds
// with two digits before their decimals (05, 12.5); an azimuth its angle alone.
AngleFormat angleFormat(const QLocale& locale) {
    return AngleFormat()
        .inLocale(locale)
        .padded(AngleFormat::Padding::TwoDigits)
        .endingAtDecimals()
        .inForm(AngleFormat::Form::AzimuthAngle);
}

QString lengthText(const std::optional<Length>& length, bool named, const QLocale& locale) {
    if (!length)
        return QString();
    const QString number = normalForm(length->value, locale);
    return named ? number + QLatin1Char(' ') + unitSymbol(length->unit) : number;
}

// An angle as degrees, minutes and seconds, however marked: 90°00'00", 90 0 0,
// 90-00-00, 90d00m00s; the minutes and seconds by their cells' rules.
struct AngleReading {
    std::optional<Msg> refusal;
    AngleParts angle;
};
AngleReading readAngle(const QString& text, const QLocale& locale) {
    static const QRegularExpression marks(
        QStringLiteral("[\\s°'\"′″\\-]+|(?<=[0-9])[dms](?=[0-9]|$|\\s)"),
        QRegularExpression::CaseInsensitiveOption);
    const QStringList numbers = QString(text)
                                    .replace(marks, QStringLiteral(" "))
                                    .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A dash between numbers parts them; one before the first is its sign,
    // so that "-5" is refused as out of range rather than taken as 5.
    const QString trimmed = text.trimmed();
    const bool negative = trimmed.startsWith(QLatin1Char('-'));
    AngleReading reading;
    if (numbers.isEmpty() || numbers.size() > 3) {
        reading.refusal = numbers.isEmpty() ? Msg::CallNoDegrees : Msg::CallTooManyParts;
        return reading;
    }
    double parts[3] = {0, 0, 0};
    for (int k = 0; k < numbers.size(); ++k) {
        const std::optional<double> value = numberOf(numbers[k], locale);
        if (!value) {
            reading.refusal = Msg::NotANumber;
            return reading;
        }
        if (k > 0) {
            const Verdict v =
                checkEntry(k == 1 ? Column::Minutes : Column::Seconds, numbers[k], {}, locale);
            if (v.refused()) {
                reading.refusal = v.refusal;
                return reading;
            }
        }
        // As the cell will show it, in normal form.
        parts[k] = numberOf(normalForm(*value, locale), locale).value_or(*value);
    }
    if (negative)
        parts[0] = -parts[0];
    reading.angle = AngleParts{parts[0], parts[1], parts[2]};
    return reading;
}

struct LengthReading {
    std::optional<Msg> refusal;
    std::optional<Length> length;
    bool named = false;
};
// A length read as a Distance is: a number in the traverse's unit, or one
// that names its own; its range message names the datum.
LengthReading readLength(const QString& text, Msg rangeMessage, const QLocale& locale,
                         const CallForm& form) {
    LengthReading reading;
    if (text.isEmpty())
        return reading;
    const Verdict v = checkEntry(Column::Distance, text, {}, locale, form);
    if (v.refused()) {
        reading.refusal = *v.refusal == Msg::DistanceRange ? rangeMessage : *v.refusal;
        return reading;
    }
    if (const std::optional<double> number = numberOf(v.text, locale)) {
        reading.length = Length{*number, tableUnit};
        return reading;
    }
    if (const std::optional<NamedDistance> named = namedDistance(text, locale, form)) {
        // A length in the traverse's own unit is a number, as a line's is.
        reading.named = named->length.unit != form.unit;
        reading.length = reading.named ? named->length : Length{named->length.value, tableUnit};
        return reading;
    }
    reading.refusal = Msg::NotANumber;
    return reading;
}

struct BearingReading {
    std::optional<Msg> refusal;
    std::optional<Bearing> bearing;
    bool radial = false;
};
// A chord bearing as a line's is written, S 45 47 20 E or S45°47'20"E, an
// azimuth alone in a traverse of azimuths; after RB, the bearing from the
// curve's start to its centre.
BearingReading readBearing(QString text, const QLocale& locale, const CallForm& form) {
    BearingReading reading;
    text = text.trimmed();
    static const QRegularExpression prefix(QStringLiteral("^(RB|CB|Az)(?=[\\s0-9NSEW]|$)\\s*"),
                                           QRegularExpression::CaseInsensitiveOption);
    // The mark the cell shows a radial bearing with, or as the quick entry writes it.
    const QString radialMark = texts::caption(Caption::RadialMark);
    if (text.startsWith(radialMark, Qt::CaseInsensitive)) {
        reading.radial = true;
        text = text.mid(radialMark.size()).trimmed();
    } else if (const QRegularExpressionMatch m = prefix.match(text); m.hasMatch()) {
        reading.radial = m.captured(1).compare(QLatin1String("RB"), Qt::CaseInsensitive) == 0;
        text = text.mid(m.capturedEnd());
    }
    if (text.isEmpty()) {
        reading.refusal = Msg::CurveBearing;
        return reading;
    }
    const QString first = text.left(1).toUpper();
    const QString last = text.right(1).toUpper();
    const std::optional<texts::Direction> ns = texts::directionOf(first);
    if (!text.at(0).isLetter()) {
        // No letters: an azimuth, where the traverse has them.
        if (!form.azimuths()) {
            reading.refusal = Msg::CurveBearing;
            return reading;
        }
        const AngleReading angle = readAngle(text, locale);
        const double degrees =
            angle.angle.degrees + angle.angle.minutes / 60 + angle.angle.seconds / 3600;
        if (!angle.refusal && !(degrees >= 0 && degrees < 360))
            reading.refusal = Msg::AzimuthRange;
        else
            reading.refusal = angle.refusal;
        if (!reading.refusal)
            reading.bearing = Bearing::azimuth(angle.angle, form.directions);
        return reading;
    }
    if (ns != texts::Direction::N && ns != texts::Direction::S) {
        reading.refusal = Msg::DirectionNS;
        return reading;
    }
    const std::optional<texts::Direction> we = texts::directionOf(last);
    if (text.size() < 2 || (we != texts::Direction::E && we != texts::Direction::W)) {
        reading.refusal = Msg::DirectionWE;
        return reading;
    }
    const AngleReading angle = readAngle(text.mid(1, text.size() - 2), locale);
    if (angle.refusal) {
        reading.refusal = angle.refusal;
        return reading;
    }
    const AngleParts& a = angle.angle;
    if (a.degrees == 90 && (a.minutes > 0 || a.seconds > 0)) {
        reading.refusal = Msg::NinetyDegrees;
        return reading;
    }
    if (!(a.degrees >= 0 && a.degrees <= 90)) {
        reading.refusal = Msg::DegreesRange;
        return reading;
    }
    reading.bearing = Bearing::quadrant(ns, a, we);
    return reading;
}

CurveVerdict refuse(Msg message) {
    CurveVerdict v;
    v.refusal = message;
    return v;
}

} // namespace

QString curveHeading(Column column) {
    return texts::caption(captionOf(Caption::CurveSideHeading, column));
}

QString curveCellName(Column column) {
    return texts::caption(captionOf(Caption::CurveSideName, column));
}

std::optional<CallRow> curveStartedBy(const CallRow& line, const QString& text) {
    const std::optional<CurveSide> side = sideOf(text);
    if (!side && !isCurveMark(text))
        return std::nullopt;
    CallRow row;
    row.kind = Call::Kind::Arc;
    row.tie = line.tie;
    row.curveSided = side.has_value();
    row.curve.side = side.value_or(CurveSide::Right);
    return row;
}

QString curveCellText(const CallRow& row, Column column, const QLocale& locale) {
    const CurveGiven& c = row.curve;
    switch (column) {
    case Column::NorthSouth:
        if (!row.curveSided)
            return texts::caption(Caption::CurveMark);
        return texts::caption(c.side == CurveSide::Left ? Caption::CurveLeft : Caption::CurveRight);
    case Column::Degrees:
        return lengthText(c.radius, c.radiusNamed, locale);
    case Column::Minutes:
        return c.delta ? angleFormat(locale).angle(*c.delta) : QString();
    case Column::Seconds:
        return lengthText(c.arc, c.arcNamed, locale);
    case Column::WestEast:
        return lengthText(c.chord, c.chordNamed, locale);
    case Column::Distance:
        if (c.chordBearing)
            return angleFormat(locale).bearing(*c.chordBearing);
        if (c.radialBearing)
            return texts::caption(Caption::RadialMark) + QLatin1Char(' ') +
                   angleFormat(locale).bearing(*c.radialBearing);
        return QString();
    case Column::Line:
        break;
    }
    return QString();
}

CurveVerdict enterCurveCell(const CallRow& row, Column column, const QString& text,
                            const QLocale& locale, const CallForm& form) {
    CurveVerdict verdict;
    verdict.row = row;
    CurveGiven& c = verdict.row.curve;
    switch (column) {
    case Column::NorthSouth: {
        if (text.isEmpty()) {
            verdict.row.curveSided = false;
            break;
        }
        if (isCurveMark(text))
            break; // a curve already
        const std::optional<CurveSide> side = sideOf(text);
        if (!side)
            return refuse(Msg::CurveSideLetter);
        c.side = *side;
        verdict.row.curveSided = true;
        break;
    }
    case Column::Degrees:
    case Column::Seconds:
    case Column::WestEast: {
        const Msg range = column == Column::Degrees   ? Msg::CurveRadiusRange
                          : column == Column::Seconds ? Msg::CurveArcRange
                                                      : Msg::CurveChordRange;
        const LengthReading length = readLength(text, range, locale, form);
        if (length.refusal)
            return refuse(*length.refusal);
        std::optional<Length>& datum = column == Column::Degrees   ? c.radius
                                       : column == Column::Seconds ? c.arc
                                                                   : c.chord;
        bool& named = column == Column::Degrees   ? c.radiusNamed
                      : column == Column::Seconds ? c.arcNamed
                                                  : c.chordNamed;
        datum = length.length;
        named = length.named;
        break;
    }
    case Column::Minutes: {
        if (text.isEmpty()) {
            c.delta.reset();
            break;
        }
        static const QRegularExpression deltaWord(QStringLiteral("^\\s*(Δ|δ|delta)\\s*"),
                                                  QRegularExpression::CaseInsensitiveOption);
        const AngleReading angle = readAngle(QString(text).remove(deltaWord), locale);
        if (angle.refusal)
            return refuse(*angle.refusal);
        const AngleParts& a = angle.angle;
        const double total = a.degrees + a.minutes / 60 + a.seconds / 3600;
        if (!(total > 0 && total < 360))
            return refuse(Msg::CurveDeltaRange);
        c.delta = a;
        break;
    }
    case Column::Distance: {
        if (text.trimmed().isEmpty()) {
            c.chordBearing.reset();
            c.radialBearing.reset();
            break;
        }
        const BearingReading bearing = readBearing(text, locale, form);
        if (bearing.refusal)
            return refuse(*bearing.refusal);
        if (bearing.radial) {
            c.radialBearing = bearing.bearing;
            c.chordBearing.reset();
        } else {
            c.chordBearing = bearing.bearing;
        }
        break;
    }
    case Column::Line:
        return verdict;
    }
    // The data must still make a circle together.
    const SolvedCurve solved = solveCurve(c, 0.0);
    if (solved.problem == CurveProblem::ChordTooLong)
        return refuse(Msg::CurveChordTooLong);
    if (solved.problem == CurveProblem::BadDelta)
        return refuse(Msg::CurveDeltaRange);
    return verdict;
}

std::optional<Column> curveMissing(const CallRow& row) {
    if (!row.curveSided)
        return Column::NorthSouth;
    if (solveCurve(row.curve, 0.0).problem != CurveProblem::NoSize)
        return std::nullopt;
    // Without a radius the delta with the arc or chord fixes the size.
    if (!row.curve.radius && !row.curve.delta)
        return Column::Degrees;
    if (!row.curve.radius)
        return Column::Seconds;
    return Column::Minutes;
}

} // namespace traverse
