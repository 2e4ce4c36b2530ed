#include "traverse/CallReader.h"

#include "traverse/CurveText.h"
#include "traverse/Length.h"

#include <cmath>

namespace traverse {
namespace {

using Kind = LineReading::Kind;

// What a mark or a word after a number makes of it: a part of an angle, a
// distance in the table's unit, or one in another unit.
enum class Unit { None, Degrees, Minutes, Seconds, TableUnit, OtherLength };

struct Token {
    enum class Type { Word, Number, Mark, Dash, Punct };
    Type type = Type::Punct;
    QString text; // a word in lower case, a number's digits with a point
    Unit mark = Unit::None;

    bool is(Type t) const { return type == t; }
};
using Tokens = QVector<Token>;

bool isDegreeMark(QChar c) {
    return c == QChar(0x00B0) || c == QChar(0x00BA) || c == QChar(0x02DA);
}
bool isMinuteMark(QChar c) {
    return c == QLatin1Char('\'') || c == QChar(0x2032) || c == QChar(0x2019) ||
           c == QChar(0x2018) || c == QChar(0x00B4);
}
bool isSecondMark(QChar c) {
    return c == QLatin1Char('"') || c == QChar(0x2033) || c == QChar(0x201D) || c == QChar(0x201C);
}
bool isDash(QChar c) {
    return c == QLatin1Char('-') || c == QChar(0x2013) || c == QChar(0x2014) || c == QChar(0x2212);
}
bool digitAt(const QString& s, int i) {
    return i >= 0 && i < s.size() && s.at(i).isDigit();
}
QChar charAt(const QString& s, int i) {
    return i >= 0 && i < s.size() ? s.at(i) : QChar();
}

// Splits a line into words, numbers, marks, dashes and other signs. A number
// keeps its point; a comma between groups of three digits is dropped, as is the
// second apostrophe of '' for seconds.
Tokens tokenize(const QString& line) {
    Tokens tokens;
    const int n = static_cast<int>(line.size());
    int i = 0;
    while (i < n) {
        const QChar c = line.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        if (c.isDigit() || (c == QLatin1Char('.') && digitAt(line, i + 1))) {
            t.type = Token::Type::Number;
            bool point = false;
            while (i < n) {
                const QChar d = line.at(i);
                if (d.isDigit()) {
                    t.text += d;
                    ++i;
                } else if (d == QLatin1Char('.') && !point && digitAt(line, i + 1)) {
                    t.text += d;
                    point = true;
                    ++i;
                } else if (d == QLatin1Char(',') && !point && digitAt(line, i + 1) &&
                           digitAt(line, i + 2) && digitAt(line, i + 3) && !digitAt(line, i + 4)) {
                    ++i; // 1,200.00: a group separator
                } else if ((d == QLatin1Char('e') || d == QLatin1Char('E')) &&
                           (digitAt(line, i + 1) || ((charAt(line, i + 1) == QLatin1Char('+') ||
                                                      charAt(line, i + 1) == QLatin1Char('-')) &&
                                                     digitAt(line, i + 2)))) {
                    // An exponent, as the normal form writes very small numbers.
                    t.text += QLatin1Char('e');
                    t.text += line.at(i + 1);
                    i += 2;
                    while (digitAt(line, i))
                        t.text += line.at(i++);
                    break;
                } else {
                    break;
                }
            }
        } else if (isDegreeMark(c)) {
            t.type = Token::Type::Mark;
            t.mark = Unit::Degrees;
            ++i;
        } else if (isMinuteMark(c)) {
            t.type = Token::Type::Mark;
            t.mark = Unit::Minutes;
            ++i;
            if (i < n && isMinuteMark(line.at(i))) {
                t.mark = Unit::Seconds;
                ++i;
            }
        } else if (isSecondMark(c)) {
            t.type = Token::Type::Mark;
            t.mark = Unit::Seconds;
            ++i;
        } else if (c.isLetter()) {
            t.type = Token::Type::Word;
            while (i < n && line.at(i).isLetter() && !isDegreeMark(line.at(i)))
                t.text += line.at(i++).toLower();
        } else if (isDash(c)) {
            t.type = Token::Type::Dash;
            ++i;
        } else {
            t.type = Token::Type::Punct;
            t.text = c;
            ++i;
        }
        tokens.push_back(t);
    }
    return tokens;
}

bool oneOf(const QString& word, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (word == QLatin1String(w))
            return true;
    return false;
}

std::optional<texts::Direction> northSouth(const QString& word) {
    if (oneOf(word, {"n", "north"}))
        return texts::Direction::N;
    if (oneOf(word, {"s", "south"}))
        return texts::Direction::S;
    return std::nullopt;
}

std::optional<texts::Direction> westEast(const QString& word) {
    if (oneOf(word, {"e", "east"}))
        return texts::Direction::E;
    if (oneOf(word, {"w", "west"}))
        return texts::Direction::W;
    return std::nullopt;
}

bool spelledCardinal(const QString& word) {
    return oneOf(word, {"north", "south", "east", "west"});
}

// The unit a word after a number gives it, for an angle or a distance.
Unit unitOf(const QString& word, bool distance) {
    if (!distance) {
        if (oneOf(word, {"d", "deg", "degs", "degree", "degrees"}))
            return Unit::Degrees;
        if (oneOf(word, {"m", "min", "mins", "minute", "minutes"}))
            return Unit::Minutes;
        if (oneOf(word, {"s", "sec", "secs", "second", "seconds"}))
            return Unit::Seconds;
        return Unit::None;
    }
    if (const std::optional<LengthUnit> unit = lengthUnitNamed(word))
        return *unit == tableUnit ? Unit::TableUnit : Unit::OtherLength;
    if (oneOf(word, {"m",     "meter", "meters", "metre", "metres", "km",    "chain",   "chains",
                     "ch",    "rod",   "rods",   "pole",  "poles",  "perch", "perches", "link",
                     "links", "lk",    "yard",   "yards", "yd",     "yds",   "vara",    "varas"}))
        return Unit::OtherLength;
    return Unit::None;
}

// The words that open a line which is about a call but is none: the point of
// beginning, the area, exceptions.
bool opensNoCall(const QString& word) {
    return oneOf(word, {"beginning", "begin", "commencing", "commence", "containing", "being",
                        "excepting", "except", "subject", "together"});
}

struct Part {
    QString digits; // empty: not given
    bool negative = false;
};

// A call being read: texts of the numbers with a point, letters by name.
struct Reading {
    texts::Direction northSouth = texts::Direction::N;
    std::array<Part, 3> angle;
    texts::Direction westEast = texts::Direction::E;
    Part distance;
};

struct Outcome {
    std::optional<Reading> reading;
    texts::Msg reason = texts::Msg::CallMissing;
};

Outcome broken(texts::Msg reason) {
    Outcome o;
    o.reason = reason;
    return o;
}

class Parser {
public:
    explicit Parser(const Tokens& tokens) : t_(tokens) {}

    // Where a call starts: a letter N or S before a number, "due" before a
    // cardinal direction, or a spelled direction before a distance in the
    // table's unit.
    enum class Start { None, Bearing, Due };
    Start findStart(int* at) const {
        for (int i = 0; i < t_.size(); ++i) {
            if (!t_[i].is(Token::Type::Word))
                continue;
            const QString& w = t_[i].text;
            const int next = skipPunct(i + 1);
            if (w == QLatin1String("due") && next < t_.size() && t_[next].is(Token::Type::Word) &&
                (northSouth(t_[next].text) || westEast(t_[next].text))) {
                *at = next;
                return Start::Due;
            }
            if (spelledCardinal(w) && isNumber(next) && unitAfter(next)) {
                *at = i;
                return Start::Due;
            }
            const bool numberNext = isNumber(next) || (isDash(next) && isNumber(next + 1));
            if (northSouth(w) && numberNext) {
                *at = i;
                return Start::Bearing;
            }
            // E or W where the call's N or S belongs.
            if (westEast(w) && numberNext)
                return Start::None;
        }
        return Start::None;
    }

    // Whether a line without a start still looks like a call: a number with a
    // direction letter, a degree mark or the dashes of a bearing.
    bool looksLikeCall() const {
        bool number = false;
        bool sign = false;
        for (int i = 0; i < t_.size(); ++i) {
            const Token& k = t_[i];
            if (k.is(Token::Type::Number))
                number = true;
            else if (k.is(Token::Type::Word) && (northSouth(k.text) || westEast(k.text) ||
                                                 unitOf(k.text, false) == Unit::Degrees))
                sign = true;
            else if (k.is(Token::Type::Mark) && k.mark == Unit::Degrees)
                sign = true;
            else if (k.is(Token::Type::Dash) && isNumber(i - 1) && isNumber(i + 1))
                sign = true;
        }
        return number && sign;
    }

    bool opensWithoutCall() const {
        for (const Token& k : t_)
            if (k.is(Token::Type::Word))
                return opensNoCall(k.text);
        return false;
    }

    Outcome bearing(int at) const {
        Reading r;
        r.northSouth = *northSouth(t_[at].text);
        int i = at + 1;
        int nextSlot = 0;
        bool any = false;
        while (true) {
            i = skipSeparators(i);
            bool negative = false;
            if (isDash(i) && isNumber(i + 1) && !any) {
                negative = true;
                ++i;
            }
            if (!isNumber(i))
                break;
            int slot = nextSlot;
            int after = i + 1;
            if (after < t_.size()) {
                const Token& u = t_[after];
                const Unit unit = u.is(Token::Type::Mark)   ? u.mark
                                  : u.is(Token::Type::Word) ? unitOf(u.text, false)
                                                            : Unit::None;
                if (unit == Unit::Degrees || unit == Unit::Minutes || unit == Unit::Seconds) {
                    slot = static_cast<int>(unit) - static_cast<int>(Unit::Degrees);
                    ++after;
                }
            }
            if (slot > 2 && after == i + 1 && !westEastAfter(after))
                break; // a number after a whole angle: the distance, W/E left out
            if (slot > 2 || slot < nextSlot)
                return broken(texts::Msg::CallTooManyParts);
            r.angle[static_cast<std::size_t>(slot)] = {t_[i].text, negative};
            nextSlot = slot + 1;
            any = true;
            i = after;
        }
        if (!any)
            return broken(texts::Msg::CallNoDegrees);
        i = skipPunct(i);
        if (i >= t_.size() || !t_[i].is(Token::Type::Word) || !westEast(t_[i].text))
            return broken(texts::Msg::DirectionWE);
        r.westEast = *westEast(t_[i].text);
        return distance(r, i + 1);
    }

    Outcome due(int at) const {
        Reading r;
        const QString& w = t_[at].text;
        const QString zero = QStringLiteral("0");
        const QString ninety = QStringLiteral("90");
        if (const std::optional<texts::Direction> ns = northSouth(w)) {
            r.northSouth = *ns;
            r.angle[0].digits = zero;
        } else {
            r.northSouth = texts::Direction::N;
            r.angle[0].digits = ninety;
            r.westEast = *westEast(w);
        }
        return distance(r, at + 1);
    }

private:
    // The distance is the first number after the bearing; what follows it is
    // the deed's own business, unless it names a unit other than the table's.
    Outcome distance(Reading r, int i) const {
        for (; i < t_.size(); ++i) {
            if (!isNumber(i))
                continue;
            r.distance = {t_[i].text, isDash(i - 1)};
            if (i + 1 < t_.size() && t_[i + 1].is(Token::Type::Word) &&
                unitOf(t_[i + 1].text, true) == Unit::OtherLength)
                return broken(texts::Msg::CallInOtherUnit);
            Outcome o;
            o.reading = r;
            return o;
        }
        return broken(texts::Msg::CallNoDistance);
    }

    bool westEastAfter(int i) const {
        i = skipPunct(i);
        return i < t_.size() && t_[i].is(Token::Type::Word) && westEast(t_[i].text);
    }
    bool isNumber(int i) const { return i >= 0 && i < t_.size() && t_[i].is(Token::Type::Number); }
    bool isDash(int i) const { return i >= 0 && i < t_.size() && t_[i].is(Token::Type::Dash); }
    bool unitAfter(int number) const {
        const int u = number + 1;
        if (u >= t_.size())
            return false;
        return (t_[u].is(Token::Type::Word) && unitOf(t_[u].text, true) == Unit::TableUnit) ||
               (t_[u].is(Token::Type::Mark) && t_[u].mark == Unit::Minutes);
    }
    int skipPunct(int i) const {
        while (i < t_.size() && t_[i].is(Token::Type::Punct))
            ++i;
        return i;
    }
    // Between the parts of an angle: commas, dashes, "and".
    int skipSeparators(int i) const {
        while (i < t_.size() &&
               (t_[i].is(Token::Type::Punct) || (t_[i].is(Token::Type::Dash) && isNumber(i - 1)) ||
                (t_[i].is(Token::Type::Word) && t_[i].text == QLatin1String("and"))))
            ++i;
        return i;
    }

    const Tokens& t_;
};

// A number's text with a point, as the locale's cell text; none when it is
// not a finite number.
std::optional<QString> cellNumber(const Part& part, const QLocale& locale) {
    bool ok = false;
    const double value = QLocale::c().toDouble(part.digits, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return normalForm(part.negative ? -value : value, locale);
}

// The cells of a reading, through the rules of a typed entry in the order the
// cursor visits them.
LineReading checked(const Reading& r, const QLocale& locale) {
    LineReading result;
    result.kind = Kind::Broken;
    CallRow& row = result.row;
    auto take = [&](Column column, const QString& text) {
        const Verdict v = checkEntry(column, text, row.parts, locale);
        if (v.refused()) {
            result.reason = *v.refusal;
            return false;
        }
        row.cell(column) = v.text;
        const double value = v.value.value_or(0);
        if (column == Column::Degrees)
            row.parts.degrees = value;
        else if (column == Column::Minutes)
            row.parts.minutes = value;
        else if (column == Column::Seconds)
            row.parts.seconds = value;
        if (v.skipMinSec) {
            const QString zero = normalForm(0, locale);
            row.cell(Column::Minutes) = zero;
            row.cell(Column::Seconds) = zero;
        }
        return true;
    };
    auto number = [&](Column column, const Part& part) {
        if (part.digits.isEmpty())
            return true; // 90 degrees may have put 0 there already
        const std::optional<QString> text = cellNumber(part, locale);
        if (!text) {
            result.reason = texts::Msg::NotANumber;
            return false;
        }
        return take(column, *text);
    };
    if (r.angle[0].digits.isEmpty()) {
        result.reason = texts::Msg::CallNoDegrees;
        return result;
    }
    if (r.distance.digits.isEmpty()) {
        result.reason = texts::Msg::CallNoDistance;
        return result;
    }
    if (take(Column::NorthSouth, texts::direction(r.northSouth)) &&
        number(Column::Degrees, r.angle[0]) && number(Column::Minutes, r.angle[1]) &&
        number(Column::Seconds, r.angle[2]) &&
        take(Column::WestEast, texts::direction(r.westEast)) &&
        number(Column::Distance, r.distance))
        result.kind = Kind::Call;
    return result;
}

// One column of a spreadsheet's row: a number with, at most, its mark or unit.
std::optional<Part> columnNumber(const QString& field, bool distance, texts::Msg* reason) {
    const Tokens tokens = tokenize(field);
    Part part;
    int i = 0;
    if (i < tokens.size() && tokens[i].is(Token::Type::Dash)) {
        part.negative = true;
        ++i;
    }
    if (i >= tokens.size() || !tokens[i].is(Token::Type::Number)) {
        *reason = texts::Msg::NotANumber;
        return std::nullopt;
    }
    part.digits = tokens[i++].text;
    if (i < tokens.size()) {
        const Token& u = tokens[i];
        const Unit unit = u.is(Token::Type::Word)   ? unitOf(u.text, distance)
                          : u.is(Token::Type::Mark) ? u.mark
                                                    : Unit::None;
        if (unit == Unit::OtherLength) {
            *reason = texts::Msg::CallInOtherUnit;
            return std::nullopt;
        }
        if (unit == Unit::None) {
            *reason = texts::Msg::NotANumber;
            return std::nullopt;
        }
        ++i;
    }
    if (i < tokens.size()) {
        *reason = texts::Msg::NotANumber;
        return std::nullopt;
    }
    return part;
}

// The six columns of a spreadsheet's row, or none when the fields are not
// laid out as the table's columns.
std::optional<LineReading> readColumns(const QStringList& raw, const QLocale& locale) {
    QStringList fields;
    for (const QString& f : raw)
        fields << f.trimmed();
    while (fields.size() > 6 && fields.last().isEmpty())
        fields.removeLast();
    if (fields.size() != 6)
        return std::nullopt;
    const std::optional<texts::Direction> ns = northSouth(fields[0].toLower());
    const std::optional<texts::Direction> we = westEast(fields[4].toLower());
    if (!ns && !we)
        return std::nullopt;
    LineReading result;
    result.kind = Kind::Broken;
    if (!ns) {
        result.reason = texts::Msg::DirectionNS;
        return result;
    }
    if (!we) {
        result.reason = texts::Msg::DirectionWE;
        return result;
    }
    Reading r;
    r.northSouth = *ns;
    r.westEast = *we;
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

bool holdsDigit(const QString& text) {
    for (const QChar c : text)
        if (c.isDigit())
            return true;
    return false;
}

QString cellForText(const QString& cell, const QLocale& locale) {
    if (cell.isEmpty())
        return cell;
    const std::optional<double> value = numberOf(cell, locale);
    return value ? normalForm(*value, QLocale::c()) : cell;
}

} // namespace

LineReading readCallLine(const QString& line, const QLocale& locale) {
    LineReading result;
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty())
        return result;
    if (std::optional<LineReading> curve = readCurveLine(trimmed, locale))
        return *curve;
    if (!holdsDigit(trimmed)) {
        result.kind = Kind::NoCall;
        return result;
    }
    // A spreadsheet's row: tabs between the columns, or commas.
    if (trimmed.contains(QLatin1Char('\t'))) {
        if (std::optional<LineReading> columns = readColumns(line.split(QLatin1Char('\t')), locale))
            return *columns;
    } else if (trimmed.count(QLatin1Char(',')) >= 5) {
        if (std::optional<LineReading> columns = readColumns(line.split(QLatin1Char(',')), locale))
            return *columns;
    }

    const Tokens tokens = tokenize(trimmed);
    const Parser parser(tokens);
    result.kind = Kind::NoCall;
    if (parser.opensWithoutCall())
        return result;
    int at = 0;
    const Parser::Start start = parser.findStart(&at);
    if (start == Parser::Start::None) {
        if (parser.looksLikeCall()) {
            result.kind = Kind::Broken;
            result.reason = texts::Msg::DirectionNS;
        }
        return result;
    }
    const Outcome outcome = start == Parser::Start::Due ? parser.due(at) : parser.bearing(at);
    if (!outcome.reading) {
        result.kind = Kind::Broken;
        result.reason = outcome.reason;
        return result;
    }
    return checked(*outcome.reading, locale);
}

CallReading readCalls(const QString& text, const QLocale& locale, Leniency leniency) {
    CallReading reading;
    QString unified = text;
    unified.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = unified.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const QString trimmed = line.trimmed();
        if (leniency == Leniency::EveryLineACall && trimmed.startsWith(QLatin1Char('#')))
            continue;
        const LineReading r = readCallLine(line, locale);
        const bool skipped = r.kind == Kind::Blank || (r.kind == Kind::NoCall &&
                                                       leniency == Leniency::SkipLinesWithoutCalls);
        if (skipped)
            continue;
        if (r.kind == Kind::Call) {
            reading.rows.push_back(r.row);
            continue;
        }
        reading.rows.clear();
        reading.problem = LineProblem{i + 1, trimmed,
                                      r.kind == Kind::Broken ? r.reason : texts::Msg::CallMissing};
        return reading;
    }
    return reading;
}

QString callText(const CallRow& row, const QLocale& locale) {
    if (row.kind == Call::Kind::Arc)
        return curveText(row.curve);
    const QString degrees = cellForText(row.cell(Column::Degrees), locale);
    const QString minutes = cellForText(row.cell(Column::Minutes), locale);
    const QString seconds = cellForText(row.cell(Column::Seconds), locale);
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

QString columnsText(const CallRow& row, const QLocale& locale) {
    // A curve has no columns of a line: it goes as its line of text.
    if (row.kind == Call::Kind::Arc)
        return curveText(row.curve);
    QStringList columns;
    for (int c = 1; c < columnCount; ++c) {
        const auto column = static_cast<Column>(c);
        columns << (isDirection(column) ? row.cell(column) : cellForText(row.cell(column), locale));
    }
    return columns.join(QLatin1Char('\t'));
}

} // namespace traverse
