/*
 * Writes calls out as one line of text each, and fits rows that were read from a description to
 * the unit of a traverse. A row takes one of three shapes in callText: a curve's parts, an azimuth
 * with its marks, or a bearing between its letters. Cells are kept in the user's locale, so they
 * pass through cellForText on the way out and the text carries numbers with a point. rowsInUnit
 * stays on the locale's side: it changes a copy of the rows and writes its numbers in the locale's
 * form.
 */
#include "reading/CallText.h"

#include "reading/CallReader.h"
#include "reading/CurveText.h"
#include "traverse/AngleFormat.h"
#include "traverse/EntryRules.h"
#include "traverse/Length.h"

namespace reading {
using namespace traverse;
using texts::Msg;
namespace {

// "90°0'0"" as the text writes it, "N 45°30'0" E"; parts in the locale's normal form.
AngleFormat angleFormat(const QLocale& locale) {
    return AngleFormat()
        .inLocale(locale)
        .padded(AngleFormat::Padding::None)
        .inForm(AngleFormat::Form::Quadrant);
}

// A length as its number, and its unit's name where it names one.
QString lengthText(const Length& l, bool named, const QLocale& locale) {
    const QString number = normalForm(l.value, locale);
    return named ? number + QLatin1Char(' ') + unitKey(l.unit) : number;
}

} // namespace

// Only the parts the curve holds are written, in a fixed order: a left curve with radius 100 and
// arc 50, neither naming a unit, gives "curve left R=100 L=50".
QString curveText(const CurveGiven& curve, const QLocale& locale) {
    QStringList parts{QStringLiteral("curve"), curve.side == CurveSide::Left
                                                   ? QStringLiteral("left")
                                                   : QStringLiteral("right")};
    if (curve.radius)
        parts << QStringLiteral("R=") + lengthText(*curve.radius, curve.radiusNamed, locale);
    if (curve.delta)
        parts << QStringLiteral("Δ=") + angleFormat(locale).angle(*curve.delta);
    if (curve.arc)
        parts << QStringLiteral("L=") + lengthText(*curve.arc, curve.arcNamed, locale);
    if (curve.chord)
        parts << QStringLiteral("CH=") + lengthText(*curve.chord, curve.chordNamed, locale);
    if (curve.tangentLength)
        parts << QStringLiteral("T=") +
                     lengthText(*curve.tangentLength, curve.tangentLengthNamed, locale);
    if (curve.chordBearing)
        parts << QStringLiteral("CB ") + angleFormat(locale).bearing(*curve.chordBearing);
    if (curve.radialBearing)
        parts << QStringLiteral("RB ") + angleFormat(locale).bearing(*curve.radialBearing);
    // A bare word without a value, distinct from the tangent's length, which is written as "T=".
    if (curve.tangent)
        parts << QStringLiteral("tangent");
    if (curve.major)
        parts << QStringLiteral("major");
    return parts.join(QLatin1Char(' '));
}

QString cellForText(const QString& cell, const QLocale& locale) {
    if (cell.isEmpty())
        return cell;
    if (const std::optional<double> value = numberOf(cell, locale))
        return normalForm(*value, QLocale::c());
    // A distance that names its units: each number with a point ("10,5 ch" is 10.5 ch).
    QStringList words = cell.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Words that are no numbers, such as unit names, stay as they are; runs of blanks between
    // words shrink to one.
    for (QString& word : words)
        if (const std::optional<double> value = numberOf(word, locale))
            word = normalForm(*value, QLocale::c());
    return words.join(QLatin1Char(' '));
}

QString callText(const CallRow& row, const QLocale& locale) {
    // A curve is held as values, not as cell text, so it is written in the C locale directly and
    // needs no conversion from locale.
    if (row.kind == Call::Kind::Arc)
        return curveText(row.curve, QLocale::c());
    const QString degrees = cellForText(row.cell(Column::Degrees), locale);
    const QString minutes = cellForText(row.cell(Column::Minutes), locale);
    const QString seconds = cellForText(row.cell(Column::Seconds), locale);
    // Without either letter the degrees can only be an azimuth. The marks tell the parts apart, so
    // an empty one is simply dropped: 135, no minutes, 15 gives 135°15".
    if (row.cell(Column::NorthSouth).isEmpty() && row.cell(Column::WestEast).isEmpty() &&
        !degrees.isEmpty()) {
        // An azimuth: its parts with their marks, as the reader takes them back.
        QString angle = degrees + QChar(0x00B0);
        if (!minutes.isEmpty())
            angle += minutes + QLatin1Char('\'');
        if (!seconds.isEmpty())
            angle += seconds + QLatin1Char('"');
        return QStringLiteral("Az ") + angle + QLatin1Char(' ') +
               cellForText(row.cell(Column::Distance), locale);
    }
    QStringList parts{row.cell(Column::NorthSouth)};
    // Without marks the seconds would slip into the minutes' place: 45, empty, 15 would come out
    // as "N 45 15 E", which says 15 minutes.
    if (minutes.isEmpty() && !seconds.isEmpty()) {
        parts << degrees + QChar(0x00B0) << seconds + QLatin1Char('"');
    } else {
        parts << degrees;
        if (!minutes.isEmpty())
            parts << minutes;
        if (!seconds.isEmpty())
            parts << seconds;
    }
    parts << row.cell(Column::WestEast) << cellForText(row.cell(Column::Distance), locale);
    return parts.join(QLatin1Char(' '));
}

CallRows rowsInUnit(const CallRows& rows, const CallForm& form, const QLocale& locale) {
    CallRows inUnit = rows;
    for (CallRow& row : inUnit) {
        if (row.kind == Call::Kind::Arc) {
            // A curve's length in the traverse's unit is a number, as a line's is.
            CurveGiven& c = row.curve;
            // Only ever clears the flag, and converts nothing: a length in another unit keeps its
            // value and its name, and an absent length keeps its flag. Each length is decided by
            // itself, so one curve may end up with both kinds.
            const auto inForm = [&](const std::optional<Length>& length, bool& named) {
                named = named && !(length && length->unit == form.unit);
            };
            inForm(c.radius, c.radiusNamed);
            inForm(c.arc, c.arcNamed);
            inForm(c.chord, c.chordNamed);
            inForm(c.tangentLength, c.tangentLengthNamed);
            continue;
        }
        // One number in the traverse's unit, named: a number as the traverse holds it.
        const GivenLength& distance = row.distance;
        // A distance that names no unit has nothing to drop, and one of several parts can't be put
        // as a single named number; both keep their cell.
        if (distance.named.size() != 1)
            continue;
        const Length length = distance.in(form);
        if (length.unit != form.unit)
            continue;
        const QString number = normalForm(length.value, locale);
        // The name is dropped only if the number beside it already is the length in the form's
        // unit. Numbers are compared as they would be written, so a difference too small to show
        // in the normal form doesn't count.
        if (normalForm(distance.named.front().number, locale) != number ||
            unitSymbol(distance.named.front().unit) != unitSymbol(form.unit))
            continue;
        // The cell must be set first, since readCell is given only the column and reads with the
        // same locale the number was written in.
        row.cell(Column::Distance) = number;
        row.readCell(Column::Distance, locale);
    }
    return inUnit;
}
} // namespace reading
