/*
 * Turns a tab-style row of six fields into a checked line call, and a table row back into such
 * text. Reading settles first whether the fields have the table's layout at all, then reads each
 * number cell on its own, and last passes the assembled call to the shared check. A row that is
 * not laid out this way gives no result, which leaves the caller free to read it otherwise; a row
 * that is, but has a bad cell, gives a broken reading with its reason.
 */
#include "reading/Columns.h"

#include "reading/CallGrammar.h"
#include "reading/CallText.h"
#include "reading/CurveText.h"
#include "traverse/EntryRules.h"

namespace reading {
using namespace traverse;
using texts::Msg;
using Kind = LineReading::Kind;
namespace {

// One column of a spreadsheet's row: a number with, at most, its mark or unit.
std::optional<Part> columnNumber(const QString& field, bool distance, Msg* reason) {
    Records records;
    const Tokens tokens = tokenize(field, NumberForm::Point, QLocale::c(), &records);
    Part part;
    int i = 0;
    if (i < tokens.size() && tokens[i].is(Token::Type::Dash)) {
        // The sign is kept apart from the digits: "-45" gives negative and "45".
        part.negative = true;
        ++i;
    }
    if (i < tokens.size() && tokens[i].is(Token::Type::BadNumber)) {
        *reason = tokens[i].refusal;
        return std::nullopt;
    }
    if (i >= tokens.size() || !tokens[i].is(Token::Type::Number)) {
        *reason = Msg::NotANumber;
        return std::nullopt;
    }
    part.digits = tokens[i++].text;
    if (i < tokens.size()) {
        const Token& u = tokens[i];
        if (distance && u.is(Token::Type::Word)) {
            const DistanceUnit length = distanceUnit(u.text);
            if (length.refusal) {
                *reason = *length.refusal;
                return std::nullopt;
            }
            // A word may be a known length and still be refused here, since the column takes only
            // units the table has.
            if (!length.tableUnit) {
                *reason = Msg::NotANumber;
                return std::nullopt;
            }
        } else {
            const Unit unit = u.is(Token::Type::Word)   ? angleUnit(u.text)
                              : u.is(Token::Type::Mark) ? u.mark
                                                        : Unit::None;
            // A distance may carry only the single stroke, which the lexer gives as minutes: 50'
            // passes, while 50" is refused as inches.
            if (unit == Unit::None || (distance && unit != Unit::Minutes)) {
                *reason = distance && unit == Unit::Seconds ? Msg::InchesNotRead : Msg::NotANumber;
                return std::nullopt;
            }
        }
        ++i;
    }
    // One number and one mark fill a cell, so 45° 30' in a single column is refused.
    if (i < tokens.size()) {
        *reason = Msg::NotANumber;
        return std::nullopt;
    }
    return part;
}

} // namespace

// The six columns of a spreadsheet's row, or none when the fields are not
// laid out as the table's columns.
std::optional<LineReading> readColumns(const QStringList& raw, const QLocale& locale) {
    QStringList fields;
    for (const QString& f : raw)
        fields << f.trimmed();
    while (fields.size() > 6 && fields.last().isEmpty())
        fields.removeLast();
    // A line's number before the columns.
    if (fields.size() == 7 && isInteger(fields[0]))
        fields.removeFirst();
    if (fields.size() != 6)
        return std::nullopt;
    const std::optional<texts::Direction> ns = northSouth(fields[0].toLower());
    const std::optional<texts::Direction> we = westEast(fields[4].toLower());
    // One direction is enough to take the row for columns; the missing one is then reported below.
    if (!ns && !we)
        return std::nullopt;
    LineReading result;
    // Set before the cells are read, so that each early return below carries the reason
    // columnNumber wrote.
    result.kind = Kind::Broken;
    if (!ns) {
        result.reason = Msg::DirectionNS;
        return result;
    }
    if (!we) {
        result.reason = Msg::DirectionWE;
        return result;
    }
    Reading r;
    r.northSouth = *ns;
    r.westEast = *we;
    // Fields 1 to 3 hold the angle, between the directions in 0 and 4. An empty one leaves its
    // part as it was.
    for (int c = 0; c < 3; ++c) {
        const QString& field = fields[c + 1];
        if (field.isEmpty())
            continue;
        const std::optional<Part> part = columnNumber(field, false, &result.reason);
        if (!part)
            return result;
        r.angle[static_cast<std::size_t>(c)] = *part;
    }
    if (!fields[5].isEmpty()) {
        const std::optional<Part> part = columnNumber(fields[5], true, &result.reason);
        if (!part)
            return result;
        r.distance = *part;
    }
    return checked(r, locale);
}

QString columnsText(const CallRow& row, const QLocale& locale) {
    // A curve has no columns of a line: it goes as its line of text.
    if (row.kind == Call::Kind::Arc)
        return curveText(row.curve, QLocale::c());
    QStringList columns;
    // Starts at 1, so column 0 is left out of the text.
    for (int c = 1; c < columnCount; ++c) {
        const auto column = static_cast<Column>(c);
        columns << (isDirection(column) ? row.cell(column) : cellForText(row.cell(column), locale));
    }
    return columns.join(QLatin1Char('\t'));
}
} // namespace reading
