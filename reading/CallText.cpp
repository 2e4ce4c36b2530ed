#include "reading/CallText.h"

#include "reading/CallReader.h"
#include "reading/CurveText.h"
#include "traverse/EntryRules.h"
#include "traverse/Length.h"

namespace reading {
using namespace traverse;
using texts::Msg;

QString cellForText(const QString& cell, const QLocale& locale) {
    if (cell.isEmpty())
        return cell;
    if (const std::optional<double> value = numberOf(cell, locale))
        return normalForm(*value, QLocale::c());
    // A distance that names its units: each number with a point ("10,5 ch" is 10.5 ch).
    QStringList words = cell.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& word : words)
        if (const std::optional<double> value = numberOf(word, locale))
            word = normalForm(*value, QLocale::c());
    return words.join(QLatin1Char(' '));
}

QString callText(const CallRow& row, const QLocale& locale) {
    if (row.kind == Call::Kind::Arc)
        return curveText(row.curve, QLocale::c());
    const QString degrees = cellForText(row.cell(Column::Degrees), locale);
    const QString minutes = cellForText(row.cell(Column::Minutes), locale);
    const QString seconds = cellForText(row.cell(Column::Seconds), locale);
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
            const auto inForm = [&](const std::optional<Length>& length, bool& named) {
                named = named && !(length && length->unit == form.unit);
            };
            inForm(c.radius, c.radiusNamed);
            inForm(c.arc, c.arcNamed);
            inForm(c.chord, c.chordNamed);
            inForm(c.tangentLength, c.tangentLengthNamed);
            continue;
        }
        QString& cell = row.cell(Column::Distance);
        if (numberOf(cell, locale))
            continue;
        const std::optional<NamedDistance> named = namedDistance(cell, locale, form);
        if (!named || named->length.unit != form.unit)
            continue;
        const QString number = normalForm(named->length.value, locale);
        if (named->text == number + QLatin1Char(' ') + unitSymbol(form.unit))
            cell = number;
    }
    return inUnit;
}
} // namespace reading
