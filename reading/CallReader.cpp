#include "reading/CallReader.h"

#include "reading/CurveText.h"
#include "traverse/Length.h"

#include <QRegularExpression>
#include <cmath>

namespace reading {
using namespace traverse;
namespace {

using Kind = LineReading::Kind;
using texts::Msg;

// What a mark or a word after a number makes of it: a part of an angle.
enum class Unit { None, Degrees, Minutes, Seconds };

struct Token {
    enum class Type { Word, Number, BadNumber, Mark, Dash, Punct, Group };
    Type type = Type::Punct;
    QString text; // a word in lower case, a number's digits with a point
    Unit mark = Unit::None;
    Msg refusal = Msg::NotANumber; // BadNumber, Group: why it is not taken
    int from = 0;                  // where it is written in the line
    int to = 0;
    int groupEnd = 0; // Group: the index of its closing parenthesis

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

bool oneOf(const QString& word, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (word == QLatin1String(w))
            return true;
    return false;
}

bool isInteger(const QString& digits) {
    if (digits.isEmpty())
        return false;
    for (const QChar c : digits)
        if (!c.isDigit())
            return false;
    return true;
}

// Splits a line into words, numbers, marks, dashes and other signs. A number
// is a run of digits with points or commas between them, read as form says;
// the second apostrophe of '' for seconds is dropped.
Tokens splitTokens(const QString& line, NumberForm form, const QLocale& locale) {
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
        t.from = i;
        if (c.isDigit() || (c == QLatin1Char('.') && digitAt(line, i + 1))) {
            QString raw;
            while (i < n) {
                const QChar d = line.at(i);
                if (d.isDigit()) {
                    raw += d;
                    ++i;
                } else if ((d == QLatin1Char('.') || d == QLatin1Char(',')) &&
                           digitAt(line, i + 1)) {
                    raw += d;
                    ++i;
                } else if ((d == QLatin1Char('e') || d == QLatin1Char('E')) && !raw.isEmpty() &&
                           (digitAt(line, i + 1) || ((charAt(line, i + 1) == QLatin1Char('+') ||
                                                      charAt(line, i + 1) == QLatin1Char('-')) &&
                                                     digitAt(line, i + 2)))) {
                    // An exponent, as the normal form writes very small numbers.
                    raw += QLatin1Char('e');
                    raw += line.at(i + 1);
                    i += 2;
                    while (digitAt(line, i))
                        raw += line.at(i++);
                    break;
                } else {
                    break;
                }
            }
            const NumberRead read = readNumber(raw, form, locale);
            if (read.refusal) {
                t.type = Token::Type::BadNumber;
                t.refusal = *read.refusal;
            } else {
                t.type = Token::Type::Number;
            }
            t.text = read.digits;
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
        t.to = i;
        tokens.push_back(t);
    }
    return tokens;
}

bool isNumberWord(const Token& t) {
    return t.is(Token::Type::Word) && numberWord(t.text).has_value();
}

// Numbers written in words become numbers: "eighty-nine", "one hundred and twenty".
Tokens withWordNumbers(const Tokens& in) {
    Tokens out;
    for (int i = 0; i < in.size(); ++i) {
        if (!isNumberWord(in[i])) {
            out.push_back(in[i]);
            continue;
        }
        QStringList words{in[i].text};
        int j = i + 1;
        while (j < in.size()) {
            if (isNumberWord(in[j])) {
                words << in[j++].text;
            } else if (j + 1 < in.size() && isNumberWord(in[j + 1]) &&
                       (in[j].is(Token::Type::Dash) ||
                        (in[j].is(Token::Type::Word) && in[j].text == QLatin1String("and") &&
                         numberWord(words.last()).value_or(0) >= 100))) {
                ++j;
            } else {
                break;
            }
        }
        const std::optional<qint64> value = numberOfWords(words);
        if (!value) {
            out.push_back(in[i]);
            continue;
        }
        Token t;
        t.type = Token::Type::Number;
        t.text = QString::number(*value);
        t.from = in[i].from;
        t.to = in[j - 1].to;
        // A fraction in words after it: "and one-half", "and twenty-nine
        // one-hundredths".
        if (j + 1 < in.size() && in[j].is(Token::Type::Word) &&
            in[j].text == QLatin1String("and") && isNumberWord(in[j + 1])) {
            QStringList numerator;
            int k = j + 1;
            while (k < in.size() && (isNumberWord(in[k]) || in[k].is(Token::Type::Dash))) {
                if (isNumberWord(in[k]))
                    numerator << in[k].text;
                ++k;
            }
            const std::optional<int> denominator = k < in.size() && in[k].is(Token::Type::Word)
                                                       ? fractionWord(in[k].text)
                                                       : std::nullopt;
            if (denominator && numerator.size() > 1 && numerator.last() == QLatin1String("one") &&
                *denominator >= 10)
                numerator.removeLast(); // "one-hundredths": hundredths
            const std::optional<qint64> top = numberOfWords(numerator);
            if (denominator && top) {
                const std::optional<QString> digits = withFraction(t.text, *top, *denominator);
                if (digits) {
                    t.text = *digits;
                } else {
                    t.type = Token::Type::BadNumber;
                    t.refusal = Msg::NumberNotExact;
                }
                t.to = in[k].to;
                j = k + 1;
            }
        }
        out.push_back(t);
        i = j - 1;
    }
    return out;
}

// Fractions join the whole number before them: "45 1/2", "120 and 50/100".
Tokens withFractions(const Tokens& in) {
    Tokens out;
    for (int i = 0; i < in.size(); ++i) {
        const bool fraction = i + 2 < in.size() && in[i].is(Token::Type::Number) &&
                              in[i + 1].is(Token::Type::Punct) &&
                              in[i + 1].text == QLatin1String("/") &&
                              in[i + 2].is(Token::Type::Number) && isInteger(in[i].text) &&
                              isInteger(in[i + 2].text) &&
                              !(i + 3 < in.size() && in[i + 3].is(Token::Type::Punct) &&
                                in[i + 3].text == QLatin1String("/"));
        if (!fraction) {
            out.push_back(in[i]);
            continue;
        }
        Token t;
        t.from = in[i].from;
        t.to = in[i + 2].to;
        QString whole;
        // The whole number, with or without an "and" between.
        int wholeAt = static_cast<int>(out.size()) - 1;
        if (wholeAt >= 1 && out[wholeAt].is(Token::Type::Word) &&
            out[wholeAt].text == QLatin1String("and") && out[wholeAt - 1].is(Token::Type::Number))
            --wholeAt;
        if (wholeAt >= 0 && out[wholeAt].is(Token::Type::Number) && isInteger(out[wholeAt].text)) {
            whole = out[wholeAt].text;
            t.from = out[wholeAt].from;
            out.resize(wholeAt);
        }
        // Numbers of more digits than a fraction is written with are none.
        constexpr int longest = 9;
        const bool written = in[i].text.size() <= longest && in[i + 2].text.size() <= longest;
        const std::optional<QString> digits =
            written ? withFraction(whole, in[i].text.toLongLong(), in[i + 2].text.toLongLong())
                    : std::nullopt;
        if (digits) {
            t.type = Token::Type::Number;
            t.text = *digits;
        } else {
            t.type = Token::Type::BadNumber;
            t.refusal = written && in[i].text.toLongLong() < in[i + 2].text.toLongLong()
                            ? Msg::NumberNotExact
                            : Msg::NumberUnclear;
        }
        out.push_back(t);
        i += 2;
    }
    return out;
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

// The unit a word after a number gives an angle.
Unit angleUnit(const QString& word) {
    if (oneOf(word, {"d", "deg", "degs", "degree", "degrees"}))
        return Unit::Degrees;
    if (oneOf(word, {"m", "min", "mins", "minute", "minutes"}))
        return Unit::Minutes;
    if (oneOf(word, {"s", "sec", "secs", "second", "seconds"}))
        return Unit::Seconds;
    return Unit::None;
}

// The unit a word after a distance gives it: one of the traverse's units
// (tableUnit: a unit that is read), or the message that names a unit not
// read yet.
struct DistanceUnit {
    bool tableUnit = false;
    std::optional<Msg> refusal;
    std::optional<LengthUnit> unit;
};
DistanceUnit distanceUnit(const QString& word) {
    if (const std::optional<LengthUnit> unit = lengthUnitNamed(word))
        return {true, std::nullopt, unit};
    if (oneOf(word, {"mi", "mile", "miles"}))
        return {false, Msg::MilesNotRead, std::nullopt};
    if (oneOf(word, {"km", "kilometer", "kilometers", "kilometre", "kilometres"}))
        return {false, Msg::CallInOtherUnit, std::nullopt};
    if (oneOf(word, {"cm", "centimeter", "centimeters", "centimetre", "centimetres"}))
        return {false, Msg::CentimetresNotRead, std::nullopt};
    if (oneOf(word, {"in", "inch", "inches"}))
        return {false, Msg::InchesNotRead, std::nullopt};
    if (oneOf(word, {"mm", "millimeter", "millimeters", "millimetre", "millimetres", "hectometre"}))
        return {false, Msg::CallInOtherUnit, std::nullopt};
    return {false, std::nullopt, std::nullopt};
}

// Words that open a place or a monument: where a line runs or ends.
bool opensPlace(const QString& word) {
    return oneOf(word, {"to",    "along",    "with",      "following", "on",      "at",
                        "by",    "passing",  "parallel",  "across",    "through", "over",
                        "into",  "crossing", "leaving",   "from",      "toward",  "towards",
                        "being", "binding",  "adjoining", "thru",      "past"});
}

// Words between the parts of a call that say nothing of its own.
bool isFiller(const QString& word) {
    return oneOf(word, {"a",     "distance",      "of",         "for",     "and",    "more",
                        "or",    "less",          "run",        "running", "thence", "then",
                        "go",    "continue",      "continuing", "also",    "due",    "measured",
                        "total", "approximately", "about"});
}

bool isCurveWord(const QString& word) {
    return oneOf(word, {"curve", "curves", "arc", "radius", "chord", "delta", "tangent"});
}

bool isAzimuthWord(const QString& word) {
    return oneOf(word, {"azimuth", "azimuths", "az"});
}

// Words that open a record call or value in parentheses.
bool opensRecord(const QString& word) {
    return oneOf(word, {"record", "rec", "deed", "plat", "called", "formerly", "per", "title", "r",
                        "d", "p", "orig", "original", "old", "description"});
}

// Where each record call left out is written: from and to in the line.
using Records = QVector<std::pair<int, int>>;

// Parentheses that say nothing the call needs are dropped: record calls (the
// measured call is the one taken), marks such as "(M)" or "(found)", and a
// number again in figures ("two hundred (200.00) feet"). Any other group is
// kept as one token that refuses to be part of a call.
Tokens withoutGroups(const Tokens& in, Records* records) {
    Tokens out;
    for (int i = 0; i < in.size(); ++i) {
        const Token& open = in[i];
        if (!open.is(Token::Type::Punct) || open.text != QLatin1String("(")) {
            out.push_back(open);
            continue;
        }
        int close = i + 1;
        while (close < in.size() &&
               !(in[close].is(Token::Type::Punct) && in[close].text == QLatin1String(")")))
            ++close;
        if (close >= in.size()) {
            out.push_back(open);
            continue;
        }
        int numbers = 0;
        bool directions = false;
        int firstNumber = -1;
        bool otherWords = false;
        bool record = false;
        for (int k = i + 1; k < close; ++k) {
            const Token& t = in[k];
            if (t.is(Token::Type::Number) || t.is(Token::Type::BadNumber)) {
                ++numbers;
                if (firstNumber < 0)
                    firstNumber = k;
            } else if (t.is(Token::Type::Word)) {
                if (northSouth(t.text) || westEast(t.text))
                    directions = true;
                else if (oneOf(t.text, {"record", "rec", "deed", "plat", "called", "per"}))
                    record = true; // "(100.00' record)"
                else if (!distanceUnit(t.text).tableUnit && !oneOf(t.text, {"measured", "meas"}))
                    otherWords = true;
            } else if (t.is(Token::Type::Mark) && t.mark != Unit::Minutes) {
                directions = true; // a minute's mark after a number is feet as well
            }
        }
        const Token* first = i + 1 < close ? &in[i + 1] : nullptr;
        bool drop = false;
        Msg refusal = Msg::ParenthesesUnread;
        if (record || (first && first->is(Token::Type::Word) && opensRecord(first->text))) {
            drop = true;
            if (numbers > 0)
                records->push_back({open.from, in[close].to});
        } else if (numbers == 0 && !directions) {
            drop = true; // a mark or a remark: "(M)", "(found)"
        } else if (numbers == 1 && !directions && !otherWords) {
            // The same number again, in figures.
            int before = static_cast<int>(out.size()) - 1;
            while (before >= 0 && !out[before].is(Token::Type::Number))
                --before;
            if (before >= 0 && in[firstNumber].is(Token::Type::Number) &&
                QLocale::c().toDouble(out[before].text) ==
                    QLocale::c().toDouble(in[firstNumber].text))
                drop = true;
            else if (before >= 0)
                refusal = Msg::RestatedDiffers;
        }
        if (!drop) {
            Token group = open;
            group.type = Token::Type::Group;
            group.refusal = refusal;
            group.to = in[close].to;
            const auto at = out.size();
            out.push_back(group);
            for (int k = i + 1; k <= close; ++k)
                out.push_back(in[k]);
            out[at].groupEnd = static_cast<int>(out.size()) - 1;
        }
        i = close;
    }
    return out;
}

Tokens tokenize(const QString& line, NumberForm form, const QLocale& locale, Records* records) {
    return withoutGroups(withFractions(withWordNumbers(splitTokens(line, form, locale))), records);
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
    // The distance's unit where its words name one, and a second part in a
    // smaller unit: "3 chains 25 links", "12 rods 5 feet".
    std::optional<LengthUnit> unit;
    Part distance2;
    std::optional<LengthUnit> unit2;
    bool azimuth = false; // the angle is an azimuth: no letters
};

struct Outcome {
    std::optional<Reading> reading;
    Msg reason = Msg::CallMissing;
    int from = -1; // the tokens at fault, first and last; -1: the whole line
    int to = -1;
    bool reachesBeginning = false; // its place is the point of beginning
};

Outcome broken(Msg reason, int from = -1, int to = -1) {
    Outcome o;
    o.reason = reason;
    o.from = from;
    o.to = to < 0 ? from : to;
    return o;
}

class Parser {
public:
    explicit Parser(const Tokens& tokens) : t_(tokens) {}

    // Where a call starts: a letter N or S before a number, "due" before a
    // cardinal direction, or a spelled direction before a distance in the
    // table's unit.
    enum class Start { None, Bearing, Due, Azimuth };
    Start findStart(int* at) const {
        for (int i = 0; i < t_.size(); ++i) {
            if (!t_[i].is(Token::Type::Word))
                continue;
            const QString& w = t_[i].text;
            const int next = skipPunct(i + 1);
            // "on an azimuth of 45°30'15"", "Az 45.5".
            if (isAzimuthWord(w)) {
                int n = next;
                if (n < t_.size() && t_[n].is(Token::Type::Word) &&
                    t_[n].text == QLatin1String("of"))
                    n = skipPunct(n + 1);
                if (isNumeral(n)) {
                    *at = n;
                    return Start::Azimuth;
                }
            }
            if (w == QLatin1String("due") && next < t_.size() && t_[next].is(Token::Type::Word) &&
                (northSouth(t_[next].text) || westEast(t_[next].text))) {
                *at = next;
                return Start::Due;
            }
            if (spelledCardinal(w) && isNumber(next) && unitAfter(next)) {
                *at = i;
                return Start::Due;
            }
            // "N 33.28 FT", as county abstracts write a due call.
            if ((northSouth(w) || westEast(w)) && isNumber(next) && lengthWordAfter(next)) {
                *at = i;
                return Start::Due;
            }
            const bool numberNext = isNumeral(next) || (isDash(next) && isNumeral(next + 1));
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
            if (isNumeral(i))
                number = true;
            else if (k.is(Token::Type::Word) &&
                     (northSouth(k.text) || westEast(k.text) || angleUnit(k.text) == Unit::Degrees))
                sign = true;
            else if (k.is(Token::Type::Mark) && k.mark == Unit::Degrees)
                sign = true;
            else if (k.is(Token::Type::Dash) && isNumeral(i - 1) && isNumeral(i + 1))
                sign = true;
        }
        return number && sign;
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
            if (isDash(i) && isNumeral(i + 1) && !any) {
                negative = true;
                ++i;
            }
            if (isBad(i))
                return broken(t_[i].refusal, i);
            if (!isNumber(i))
                break;
            int slot = nextSlot;
            int after = i + 1;
            if (after < t_.size()) {
                const Token& u = t_[after];
                const Unit unit = u.is(Token::Type::Mark)   ? u.mark
                                  : u.is(Token::Type::Word) ? angleUnit(u.text)
                                                            : Unit::None;
                if (unit == Unit::Degrees || unit == Unit::Minutes || unit == Unit::Seconds) {
                    slot = static_cast<int>(unit) - static_cast<int>(Unit::Degrees);
                    ++after;
                }
            }
            if (slot > 2 && after == i + 1 && !westEastAfter(after))
                break; // a number after a whole angle: the distance, W/E left out
            if (slot > 2 || slot < nextSlot)
                return broken(Msg::CallTooManyParts, at, i);
            r.angle[static_cast<std::size_t>(slot)] = {t_[i].text, negative};
            nextSlot = slot + 1;
            any = true;
            i = after;
        }
        if (!any)
            return broken(Msg::CallNoDegrees);
        i = skipPunct(i);
        if (i >= t_.size() || !t_[i].is(Token::Type::Word) || !westEast(t_[i].text))
            return broken(Msg::DirectionWE);
        r.westEast = *westEast(t_[i].text);
        return distance(r, i + 1);
    }

    // An azimuth's angle from at: numbers with their marks as its parts, or,
    // without marks, every number but the last of the run (the distance).
    Outcome azimuth(int at) const {
        // The unit of an angle's part after the number at i: "m" is minutes
        // only where a number follows it, else the metres of the distance.
        const auto partUnit = [this](int i) {
            const int after = i + 1;
            if (after >= t_.size())
                return Unit::None;
            if (t_[after].is(Token::Type::Mark))
                return t_[after].mark;
            if (!t_[after].is(Token::Type::Word))
                return Unit::None;
            const Unit unit = angleUnit(t_[after].text);
            if (unit != Unit::None && distanceUnit(t_[after].text).tableUnit &&
                !isNumeral(skipSeparators(after + 1)))
                return Unit::None;
            return unit;
        };
        Reading r;
        r.azimuth = true;
        QVector<int> run;
        bool marked = false;
        for (int i = at; isNumeral(i); i = skipSeparators(i)) {
            if (isBad(i))
                return broken(t_[i].refusal, i);
            run << i;
            const bool hasUnit = partUnit(i) != Unit::None;
            marked = marked || hasUnit;
            i += hasUnit ? 2 : 1;
        }
        int next = at;
        int slot = 0;
        const qsizetype parts = marked ? run.size() : run.size() - 1;
        for (qsizetype k = 0; k < parts; ++k) {
            const int i = run[k];
            const int after = i + 1;
            const Unit unit = partUnit(i);
            if (marked && unit == Unit::None)
                break; // the first number without a mark is the distance
            const int at_slot = unit == Unit::None
                                    ? slot
                                    : static_cast<int>(unit) - static_cast<int>(Unit::Degrees);
            if (at_slot > 2 || at_slot < slot)
                return broken(Msg::CallTooManyParts, at, i);
            r.angle[static_cast<std::size_t>(at_slot)] = {t_[i].text, false};
            slot = at_slot + 1;
            next = unit == Unit::None ? after : after + 1;
        }
        if (slot == 0)
            return broken(Msg::CallNoDegrees);
        return distance(r, next);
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

    // The words before the call's start: "thence", a list's number, a place.
    std::optional<Outcome> leadProblem(int start) const {
        for (int i = 0; i < start; ++i) {
            const Token& k = t_[i];
            if (k.is(Token::Type::Word) && opensPlace(k.text))
                return std::nullopt; // "along the west line of said section"
            if (k.is(Token::Type::Word) && (isCurveWord(k.text) || isAzimuthWord(k.text)))
                return std::nullopt; // refused for what it is, below
            if (k.is(Token::Type::Group))
                return broken(k.refusal, i, k.groupEnd);
            // A list's number: "1.", "2)", or a line table's "L1", "Course 2".
            const bool numbering =
                (i == 0 && isNumeral(i) && i + 1 < start && t_[i + 1].is(Token::Type::Punct) &&
                 (t_[i + 1].text == QLatin1String(".") || t_[i + 1].text == QLatin1String(")"))) ||
                (i == 1 && isNumber(i) && isInteger(t_[i].text) && t_[0].is(Token::Type::Word) &&
                 oneOf(t_[0].text, {"l", "line", "course", "call"}));
            if (isNumeral(i) && !numbering)
                return broken(Msg::CallUnread, i, start - 1);
        }
        return std::nullopt;
    }

    // The first token of a curve's or an azimuth's words before the distance,
    // or -1.
    int curveBefore(int end, bool azimuthRead = false) const {
        for (int i = 0; i < end && i < t_.size(); ++i)
            if (t_[i].is(Token::Type::Word) &&
                (isCurveWord(t_[i].text) || (!azimuthRead && isAzimuthWord(t_[i].text))))
                return i;
        return -1;
    }
    int distanceAt() const { return distanceAt_; }

private:
    // The distance, with its unit, and around it places, monuments and the
    // words of the deed. Nothing with a number is passed over unread, except
    // inside a place ("to a 5/8 inch rod in the north line of Lot 5").
    Outcome distance(Reading r, int i) const {
        const int end = static_cast<int>(t_.size());
        bool have = false;
        bool reachesBeginning = false;
        while (i < end) {
            const Token& k = t_[i];
            if (k.is(Token::Type::Group))
                return broken(k.refusal, i, k.groupEnd);
            if (k.is(Token::Type::BadNumber))
                return broken(k.refusal, i);
            if (k.is(Token::Type::Mark))
                return broken(Msg::CallUnread, i);
            if (k.is(Token::Type::Number)) {
                if (have)
                    return broken(Msg::CallUnread, i, partEnd(i));
                int after = 0;
                if (const std::optional<Outcome> bad = takeDistance(i, &r, &after))
                    return *bad;
                have = true;
                i = after;
                continue;
            }
            if (k.is(Token::Type::Word) && opensPlace(k.text)) {
                // Before the distance a place runs to the next comma, unless
                // the distance is written inside it ("along the line a
                // distance of 100 feet"); after it, to the end.
                int stop = have ? end : placeEnd(i);
                for (int p = i; p < stop; ++p) {
                    if (!have && isNumeral(p) && distanceInPlace(p)) {
                        stop = p;
                        break;
                    }
                }
                // A place never holds a call of its own; after the distance
                // it may lead to a curve and give its bearings, read with
                // the curve.
                if (const int call = bearingIn(i, stop);
                    call >= 0 && !(have && curveBearings(i, stop)))
                    return broken(Msg::CallUnread, call, stop - 1);
                if (endsAtBeginning(i, stop))
                    reachesBeginning = true;
                i = stop;
                continue;
            }
            if (k.is(Token::Type::Word) && !isFiller(k.text) &&
                !(have && distanceUnit(k.text).tableUnit)) {
                // Other words: a remark, as long as no number goes with it.
                const int stop = partEnd(i);
                for (int p = i; p < stop; ++p)
                    if (isNumeral(p) || t_[p].is(Token::Type::Group))
                        return broken(Msg::CallUnread, i, stop - 1);
                i = stop;
                continue;
            }
            ++i;
        }
        if (!have)
            return broken(Msg::CallNoDistance);
        Outcome o;
        o.reading = r;
        o.reachesBeginning = reachesBeginning;
        return o;
    }

    // The number at i as the distance, and its unit.
    std::optional<Outcome> takeDistance(int i, Reading* r, int* after) const {
        r->distance = {t_[i].text, isDash(i - 1)};
        distanceAt_ = i;
        int u = i + 1;
        if (u < t_.size()) {
            const Token& unit = t_[u];
            if (unit.is(Token::Type::Mark)) {
                if (unit.mark == Unit::Minutes) {
                    ++u; // 200.00' is 200 feet
                    r->unit = LengthUnit::Foot;
                } else if (unit.mark == Unit::Seconds)
                    return broken(Msg::InchesNotRead, i, u);
                else
                    return broken(Msg::CallUnread, i, u);
            } else if (usFeetAt(u)) {
                u += 2;
                r->unit = LengthUnit::UsSurveyFoot;
            } else if (unit.is(Token::Type::Word)) {
                const DistanceUnit length = distanceUnit(unit.text);
                if (length.refusal)
                    return broken(*length.refusal, i, u);
                if (length.tableUnit) {
                    ++u;
                    r->unit = length.unit;
                    // A second part in another unit: "3 chains 25 links",
                    // "53 poles and 12 links", "12 rods 5 feet".
                    int v = u;
                    while (v < t_.size() &&
                           (t_[v].is(Token::Type::Punct) ||
                            (t_[v].is(Token::Type::Word) && t_[v].text == QLatin1String("and"))))
                        ++v;
                    if (isNumber(v) && usFeetAt(v + 1)) {
                        if (length.unit != LengthUnit::UsSurveyFoot) {
                            r->distance2 = {t_[v].text, false};
                            r->unit2 = LengthUnit::UsSurveyFoot;
                            u = v + 3;
                        }
                    } else if (isNumber(v) && v + 1 < t_.size() &&
                               t_[v + 1].is(Token::Type::Word)) {
                        const DistanceUnit second = distanceUnit(t_[v + 1].text);
                        // "100 feet 6 inches": a second part the table cannot hold.
                        if (second.refusal)
                            return broken(*second.refusal, v, v + 1);
                        if (second.unit && second.unit != length.unit) {
                            r->distance2 = {t_[v].text, false};
                            r->unit2 = second.unit;
                            u = v + 2;
                        }
                    }
                } else if (!opensPlace(unit.text) && !isFiller(unit.text)) {
                    return broken(Msg::CallUnread, i, u);
                }
            }
        }
        *after = u;
        return std::nullopt;
    }

    // Whether "US ft" (US survey feet, in two words) starts at u.
    bool usFeetAt(int u) const {
        return u + 1 < t_.size() && t_[u].is(Token::Type::Word) &&
               t_[u].text == QLatin1String("us") && t_[u + 1].is(Token::Type::Word) &&
               lengthUnitNamed(t_[u + 1].text) == LengthUnit::Foot;
    }

    // Whether the number at p inside a place is the call's distance: after
    // "distance of", or with the table's unit.
    bool distanceInPlace(int p) const {
        if (p >= 2 && t_[p - 1].is(Token::Type::Word) && t_[p - 1].text == QLatin1String("of") &&
            t_[p - 2].is(Token::Type::Word) && t_[p - 2].text == QLatin1String("distance"))
            return true;
        return p + 1 < t_.size() && t_[p + 1].is(Token::Type::Word) &&
               distanceUnit(t_[p + 1].text).tableUnit;
    }

public:
    // Where a bearing with its quadrant letters stands between from and to,
    // or -1: "N 10 E" in "to a point N 10 E 50 feet".
    // Whether the words from from to to lead to a curve ("the point of
    // curvature of a tangent curve") and every bearing in them is one of its
    // data: one that bears or is a bearing, of its chord or its radius point.
    bool curveBearings(int from, int to) const {
        const auto word = [&](int k, std::initializer_list<const char*> words) {
            return k >= from && k < to && t_[k].is(Token::Type::Word) && oneOf(t_[k].text, words);
        };
        int lead = -1;
        for (int k = from; k < to && lead < 0; ++k)
            if (word(k, {"curve"}))
                for (int back = k - 1; back >= k - 4; --back)
                    if (word(back, {"of"}))
                        lead = k;
        if (lead < 0 || bearingIn(from, lead) >= 0)
            return false;
        for (int k = lead; k < to; ++k) {
            if (bearingIn(k, to) != k)
                continue;
            bool bears = false;
            bool datum = false;
            for (int back = k - 1; back >= k - 8 && back > lead; --back) {
                bears = bears || word(back, {"bears", "bearing"});
                datum = datum || word(back, {"chord", "radius", "center", "centre"});
            }
            if (!bears || !datum)
                return false;
        }
        return true;
    }

    int bearingIn(int from, int to) const {
        for (int k = from; k + 1 < to; ++k) {
            if (!t_[k].is(Token::Type::Word) || !northSouth(t_[k].text))
                continue;
            const int n = skipPunct(k + 1);
            if (!isNumeral(n))
                continue;
            for (int e = n + 1; e < to && e <= n + 8; ++e)
                if (t_[e].is(Token::Type::Word) && westEast(t_[e].text))
                    return k;
        }
        return -1;
    }

    // Whether a place from from to to runs to the point of beginning: "to the
    // point of beginning", "to an iron pin, the true point of beginning",
    // "to the P.O.B.", and not "from the point of beginning".
    bool endsAtBeginning(int from, int to) const {
        QString opener;
        for (int k = from; k < to; ++k) {
            if (!t_[k].is(Token::Type::Word))
                continue;
            const QString& w = t_[k].text;
            if (opensPlace(w))
                opener = w;
            const bool pob = w == QLatin1String("b") && k >= 4 && t_[k - 2].is(Token::Type::Word) &&
                             t_[k - 2].text == QLatin1String("o") &&
                             t_[k - 4].is(Token::Type::Word) &&
                             t_[k - 4].text == QLatin1String("p");
            // "To the beginning of a curve" is where a curve starts, no
            // point of beginning.
            const bool ofCurve = w == QLatin1String("beginning") && k + 1 < to &&
                                 t_[k + 1].is(Token::Type::Word) &&
                                 t_[k + 1].text == QLatin1String("of") && [&] {
                                     for (int n = k + 2; n < to && n <= k + 4; ++n)
                                         if (t_[n].is(Token::Type::Word) && isCurveWord(t_[n].text))
                                             return true;
                                     return false;
                                 }();
            if ((oneOf(w, {"beginning", "pob"}) || pob) && !ofCurve &&
                oneOf(opener, {"to", "into", "at", "being"}))
                return true;
        }
        return false;
    }

private:
    // Where a place before the distance ends: at the comma before the
    // distance ("along the west line of Section 12, Township 2 North, 100
    // feet"), or at the end.
    int placeEnd(int i) const {
        for (; i < t_.size(); ++i) {
            if (!(t_[i].is(Token::Type::Punct) && t_[i].text == QLatin1String(",")))
                continue;
            int next = i + 1;
            while (next < t_.size() && t_[next].is(Token::Type::Word) && isFiller(t_[next].text))
                ++next;
            if (isNumeral(next))
                return i;
        }
        return i;
    }

    // The index of the next comma after i, or the end.
    int partEnd(int i) const {
        while (i < t_.size() && !(t_[i].is(Token::Type::Punct) && t_[i].text == QLatin1String(",")))
            ++i;
        return i;
    }

    bool westEastAfter(int i) const {
        i = skipPunct(i);
        return i < t_.size() && t_[i].is(Token::Type::Word) && westEast(t_[i].text);
    }
    bool isNumber(int i) const { return i >= 0 && i < t_.size() && t_[i].is(Token::Type::Number); }
    bool isBad(int i) const { return i >= 0 && i < t_.size() && t_[i].is(Token::Type::BadNumber); }
    bool isNumeral(int i) const { return isNumber(i) || isBad(i); }
    bool isDash(int i) const { return i >= 0 && i < t_.size() && t_[i].is(Token::Type::Dash); }
    bool unitAfter(int number) const {
        const int u = number + 1;
        if (u >= t_.size())
            return false;
        return (t_[u].is(Token::Type::Word) && distanceUnit(t_[u].text).tableUnit) ||
               (t_[u].is(Token::Type::Mark) && t_[u].mark == Unit::Minutes);
    }
    // A word after the number that can only be a length's unit, and no
    // letter of a bearing after it: "N 45 M" may be minutes as well as metres,
    // "N 45 FT E" is a bearing gone wrong.
    bool lengthWordAfter(int number) const {
        const int u = number + 1;
        if (u >= t_.size() || !t_[u].is(Token::Type::Word) || !distanceUnit(t_[u].text).tableUnit ||
            angleUnit(t_[u].text) != Unit::None)
            return false;
        const int after = skipPunct(u + 1);
        return !(after < t_.size() && t_[after].is(Token::Type::Word) &&
                 (northSouth(t_[after].text) || westEast(t_[after].text)));
    }
    int skipPunct(int i) const {
        while (i < t_.size() && t_[i].is(Token::Type::Punct))
            ++i;
        return i;
    }
    // Between the parts of an angle: commas, dashes, "and".
    int skipSeparators(int i) const {
        while (i < t_.size() &&
               (t_[i].is(Token::Type::Punct) || (t_[i].is(Token::Type::Dash) && isNumeral(i - 1)) ||
                (t_[i].is(Token::Type::Word) && t_[i].text == QLatin1String("and"))))
            ++i;
        return i;
    }

    const Tokens& t_;
    mutable int distanceAt_ = -1;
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
    result.azimuth = r.azimuth;
    CallRow& row = result.row;
    CallForm form;
    if (r.azimuth)
        form.directions = Bearing::Kind::Azimuth;
    auto take = [&](Column column, const QString& text) {
        // An azimuth has no letters: its cells stay empty.
        if (r.azimuth && isDirection(column))
            return true;
        const Verdict v = checkEntry(column, text, row.parts, locale, form);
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
            result.reason = Msg::NotANumber;
            return false;
        }
        return take(column, *text);
    };
    if (r.angle[0].digits.isEmpty()) {
        result.reason = Msg::CallNoDegrees;
        return result;
    }
    if (r.distance.digits.isEmpty()) {
        result.reason = Msg::CallNoDistance;
        return result;
    }
    result.unit = r.unit;
    // A distance that names no unit is a number, in the traverse's unit; one
    // that names its units keeps them in the cell ("100 ft", "10 ch",
    // "3 ch 25 lk"), so that it stays what it says in a traverse of any unit.
    // rowsInUnit makes it a number where its unit is the traverse's.
    const auto distance = [&] {
        if (!r.unit)
            return number(Column::Distance, r.distance);
        const std::optional<QString> first = cellNumber(r.distance, locale);
        const std::optional<QString> second =
            r.unit2 ? cellNumber(r.distance2, locale) : std::optional<QString>(QString());
        if (!first || !second) {
            result.reason = Msg::NotANumber;
            return false;
        }
        QString text = *first + QLatin1Char(' ') + unitSymbol(*r.unit);
        if (r.unit2)
            text += QLatin1Char(' ') + *second + QLatin1Char(' ') + unitSymbol(*r.unit2);
        return take(Column::Distance, text);
    };
    if (take(Column::NorthSouth, texts::direction(r.northSouth)) &&
        number(Column::Degrees, r.angle[0]) && number(Column::Minutes, r.angle[1]) &&
        number(Column::Seconds, r.angle[2]) &&
        take(Column::WestEast, texts::direction(r.westEast)) && distance())
        result.kind = Kind::Call;
    return result;
}

// One column of a spreadsheet's row: a number with, at most, its mark or unit.
std::optional<Part> columnNumber(const QString& field, bool distance, Msg* reason) {
    Records records;
    const Tokens tokens = tokenize(field, NumberForm::Point, QLocale::c(), &records);
    Part part;
    int i = 0;
    if (i < tokens.size() && tokens[i].is(Token::Type::Dash)) {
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
            if (!length.tableUnit) {
                *reason = Msg::NotANumber;
                return std::nullopt;
            }
        } else {
            const Unit unit = u.is(Token::Type::Word)   ? angleUnit(u.text)
                              : u.is(Token::Type::Mark) ? u.mark
                                                        : Unit::None;
            if (unit == Unit::None || (distance && unit != Unit::Minutes)) {
                *reason = distance && unit == Unit::Seconds ? Msg::InchesNotRead : Msg::NotANumber;
                return std::nullopt;
            }
        }
        ++i;
    }
    if (i < tokens.size()) {
        *reason = Msg::NotANumber;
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
    // A line's number before the columns.
    if (fields.size() == 7 && isInteger(fields[0]))
        fields.removeFirst();
    if (fields.size() != 6)
        return std::nullopt;
    const std::optional<texts::Direction> ns = northSouth(fields[0].toLower());
    const std::optional<texts::Direction> we = westEast(fields[4].toLower());
    if (!ns && !we)
        return std::nullopt;
    LineReading result;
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

// What one part of a description is.
struct ClauseReading {
    enum class Role {
        Blank,
        Words,        // words without a number: a heading, a place
        Preamble,     // the point of beginning, the tract, a heading that names it
        Commencement, // the point of commencement
        Doubtful,     // numbers that are no call: refused once the text holds a call
        Area,         // the stated area
        Call,
        Broken,
    };
    Role role = Role::Blank;
    LineReading line; // Call, Broken
    std::optional<StatedArea> area;
    bool reachesBeginning = false;
    bool opensParcel = false; // Preamble: a point of beginning or a tract of its own
    Records records;
};
using Role = ClauseReading::Role;

QString phraseOf(const QString& text, const Tokens& tokens, int from, int to) {
    if (from < 0 || from >= tokens.size())
        return QString();
    to = std::clamp(to, from, static_cast<int>(tokens.size()) - 1);
    return text.mid(tokens[from].from, tokens[to].to - tokens[from].from).simplified();
}

ClauseReading brokenClause(Msg reason, const QString& phrase = QString()) {
    ClauseReading c;
    c.role = Role::Broken;
    c.line.kind = Kind::Broken;
    c.line.reason = reason;
    c.line.phrase = phrase;
    return c;
}

// The first word of a part, after a list's number.
int openingWord(const Tokens& t) {
    int i = 0;
    if (i + 1 < t.size() && t[i].is(Token::Type::Number) && t[i + 1].is(Token::Type::Punct))
        i += 2;
    while (i < t.size() && (t[i].is(Token::Type::Punct) || t[i].is(Token::Type::Dash)))
        ++i;
    return i < t.size() && t[i].is(Token::Type::Word) ? i : -1;
}

// "containing 4.033 acres", "43,560 square feet, more or less", "1.234
// hectares", "12,340 m²".
ClauseReading statedArea(const QString& text, const Tokens& t, int at) {
    int i = at + 1;
    while (i < t.size() &&
           ((t[i].is(Token::Type::Word) &&
             oneOf(t[i].text, {"an", "area", "of", "approximately", "approx", "about", "a", "total",
                               "in", "all", "net", "gross"})) ||
            t[i].is(Token::Type::Punct)))
        ++i;
    if (i < t.size() && t[i].is(Token::Type::BadNumber))
        return brokenClause(t[i].refusal, phraseOf(text, t, i, i));
    const QString phrase = phraseOf(text, t, at, std::min(i + 3, static_cast<int>(t.size()) - 1));
    if (i >= t.size() || !t[i].is(Token::Type::Number) || !(QLocale::c().toDouble(t[i].text) > 0))
        return brokenClause(Msg::AreaUnread, phrase);
    StatedArea area;
    area.digits = t[i].text;
    auto word = [&](int k) {
        return k < t.size() && t[k].is(Token::Type::Word) ? t[k].text : QString();
    };
    auto point = [&](int k) {
        return k < t.size() && t[k].is(Token::Type::Punct) && t[k].text == QLatin1String(".");
    };
    int u = i + 1;
    if (oneOf(word(u), {"acres", "acre", "ac"})) {
        area.unit = StatedArea::Unit::Acres;
    } else if (oneOf(word(u), {"hectares", "hectare", "ha"})) {
        area.unit = StatedArea::Unit::Hectares;
    } else if (word(u) == QLatin1String("m") && u + 1 < t.size() &&
               t[u + 1].is(Token::Type::Punct) && t[u + 1].text == QStringLiteral("²")) {
        area.unit = StatedArea::Unit::SquareMetres;
    } else if (oneOf(word(u), {"square", "sq"})) {
        int f = point(u + 1) ? u + 2 : u + 1;
        const std::optional<LengthUnit> side = lengthUnitNamed(word(f));
        if (side == LengthUnit::Foot)
            area.unit = StatedArea::Unit::SquareFeet;
        else if (side == LengthUnit::Metre)
            area.unit = StatedArea::Unit::SquareMetres;
        else
            return brokenClause(Msg::AreaUnread, phrase);
    } else if (oneOf(word(u), {"sf", "sqft"}) || (word(u) == QLatin1String("s") && point(u + 1) &&
                                                  word(u + 2) == QLatin1String("f"))) {
        area.unit = StatedArea::Unit::SquareFeet;
    } else {
        return brokenClause(Msg::AreaUnread, phrase);
    }
    ClauseReading c;
    c.role = Role::Area;
    c.area = area;
    return c;
}

// A part of a description that is a curve: the curve's row, or why not.
ClauseReading curveClause(const QString& text, const QLocale& locale, NumberForm form) {
    ClauseReading c;
    c.line = readCurvePhrase(text, locale, form);
    c.role = c.line.kind == Kind::Call ? Role::Call : Role::Broken;
    c.reachesBeginning = text.contains(QStringLiteral("point of beginning"), Qt::CaseInsensitive);
    return c;
}

// Reads one part of a description: the words between two "thence", or one line.
ClauseReading readClause(const QString& text, bool thence, const QLocale& locale, NumberForm form) {
    ClauseReading c;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return c;
    // A curve in the form quick entry and the call list write it.
    if (std::optional<LineReading> curve = readCurveLine(trimmed, locale, form)) {
        c.role = curve->kind == Kind::Call ? Role::Call : Role::Broken;
        c.line = *curve;
        return c;
    }
    // A spreadsheet's row: tabs between the columns, or commas.
    std::optional<LineReading> columns;
    if (trimmed.contains(QLatin1Char('\t')))
        columns = readColumns(text.split(QLatin1Char('\t')), locale);
    else if (trimmed.count(QLatin1Char(',')) >= 5)
        columns = readColumns(text.split(QLatin1Char(',')), locale);
    if (columns) {
        c.role = columns->kind == Kind::Call ? Role::Call : Role::Broken;
        c.line = *columns;
        return c;
    }

    const Tokens t = tokenize(text, form, locale, &c.records);
    const Parser parser(t);
    bool numbers = false;
    for (const Token& k : t)
        if (k.is(Token::Type::Number) || k.is(Token::Type::BadNumber))
            numbers = true;
    const int opening = openingWord(t);
    const QString first = opening >= 0 ? t[opening].text : QString();
    const bool nextIsLand =
        opening >= 0 && opening + 1 < t.size() && t[opening + 1].is(Token::Type::Word) &&
        oneOf(t[opening + 1].text, {"tract", "parcel", "piece", "strip", "portion", "part", "lot"});
    if (!thence) {
        if (oneOf(first, {"commencing", "commence"})) {
            c.role = Role::Commencement;
            return c;
        }
        if (oneOf(first,
                  {"beginning",   "begin",    "being",       "lying",    "situated", "situate",
                   "all",         "tract",    "parcel",      "lot",      "legal",    "exhibit",
                   "description", "that",     "section",     "township", "range",    "county",
                   "survey",      "abstract", "subdivision", "block"}) ||
            (oneOf(first, {"a", "the"}) && nextIsLand)) {
            // "All that tract ..., described as follows: Commencing at ...":
            // the point of commencement after the land's own words.
            for (int k = opening + 1; k < t.size(); ++k)
                if (t[k].is(Token::Type::Word) && oneOf(t[k].text, {"commencing", "commence"})) {
                    c.role = Role::Commencement;
                    return c;
                }
            c.role = Role::Preamble;
            c.opensParcel = oneOf(first, {"beginning", "begin", "tract", "parcel", "lot", "legal",
                                          "exhibit", "description", "all", "that"}) ||
                            nextIsLand;
            // "Tract 2: Beginning at ...", but not "... to the point of beginning".
            for (int k = opening + 1; k < t.size(); ++k)
                if (t[k].is(Token::Type::Word) && oneOf(t[k].text, {"beginning", "begin"}) &&
                    !(t[k - 1].is(Token::Type::Word) && oneOf(t[k - 1].text, {"of", "true"})))
                    c.opensParcel = true;
            return c;
        }
        // "Containing 4.033 acres"; "Area 0.057 ac.", as county abstracts end.
        if (oneOf(first, {"containing", "area"}))
            return statedArea(text, t, opening);
        if (oneOf(first, {"excepting", "except", "excluding", "save", "less"}))
            return brokenClause(Msg::ExceptionNotRead, phraseOf(text, t, opening, opening + 1));
        if (oneOf(first, {"subject", "together", "reserving"})) {
            c.role = Role::Preamble;
            return c;
        }
    }
    int at = 0;
    const Parser::Start start = parser.findStart(&at);
    if (start == Parser::Start::None) {
        const int curve = parser.curveBefore(static_cast<int>(t.size()));
        if (curve >= 0 && (thence || numbers))
            return isAzimuthWord(t[curve].text) ? brokenClause(Msg::AzimuthsNotRead)
                                                : curveClause(text, locale, form);
        if (parser.looksLikeCall())
            return brokenClause(Msg::DirectionNS);
        if (thence)
            return brokenClause(Msg::CallNoBearing);
        if (opening == 0 && opensPlace(first)) {
            c.role = Role::Words; // "to the point of beginning"
            c.reachesBeginning = parser.endsAtBeginning(0, static_cast<int>(t.size()));
            if (const int call = parser.bearingIn(0, static_cast<int>(t.size())); call >= 0)
                return brokenClause(Msg::CallUnread,
                                    phraseOf(text, t, call, static_cast<int>(t.size()) - 1));
            return c;
        }
        // "The above described tract contains 0.11 acres."
        for (int k = 0; k < t.size(); ++k)
            if (t[k].is(Token::Type::Word) && oneOf(t[k].text, {"contains", "containing"}))
                return statedArea(text, t, k);
        c.role = numbers ? Role::Doubtful : Role::Words;
        return c;
    }
    if (const std::optional<Outcome> lead = parser.leadProblem(at)) {
        // "78.54 feet along the arc of a curve to the right ... and a chord
        // which bears N 45 E": the bearing is the chord's, the words before it
        // the curve's.
        if (const int curve = parser.curveBefore(at, start == Parser::Start::Azimuth);
            curve >= 0 && !isAzimuthWord(t[curve].text))
            return curveClause(text, locale, form);
        return brokenClause(lead->reason, phraseOf(text, t, lead->from, lead->to));
    }
    const Outcome outcome = start == Parser::Start::Due       ? parser.due(at)
                            : start == Parser::Start::Azimuth ? parser.azimuth(at)
                                                              : parser.bearing(at);
    // A curve's words before the distance, or where the call cannot be read
    // as a line, before its start: after it they lead to the next call.
    const int curve = parser.curveBefore(outcome.reading ? parser.distanceAt() : at,
                                         start == Parser::Start::Azimuth);
    if (curve >= 0)
        return isAzimuthWord(t[curve].text) ? brokenClause(Msg::AzimuthsNotRead)
                                            : curveClause(text, locale, form);
    if (!outcome.reading)
        return brokenClause(outcome.reason, phraseOf(text, t, outcome.from, outcome.to));
    c.line = checked(*outcome.reading, locale);
    c.role = c.line.kind == Kind::Call ? Role::Call : Role::Broken;
    c.reachesBeginning = outcome.reachesBeginning;
    return c;
}

// A part of a description and the lines it is written on.
struct Piece {
    QString text;
    QVector<int> lines;         // the line of each character, from 1
    QVector<qsizetype> offsets; // where each character stands in the text as given
    bool thence = false;
    // Where the part's words from from to to are written in the text as given.
    Span span(qsizetype from, qsizetype to) const {
        while (from < to && text.at(from).isSpace())
            ++from;
        while (to > from && text.at(to - 1).isSpace())
            --to;
        if (from >= to)
            return {};
        return {offsets[from], offsets[to - 1] + 1 - offsets[from]};
    }
    Span span() const { return span(0, text.size()); }
    int lineAt(qsizetype at) const {
        return lines.isEmpty() ? 0 : lines[std::clamp<qsizetype>(at, 0, lines.size() - 1)];
    }
};

// Whether a line opens a new part rather than going on with the last one, as
// a line copied out of a PDF goes on with the call it breaks.
bool opensClause(const QString& line) {
    static const QRegularExpression opening(
        QStringLiteral("^(?:\\d+[.)]\\s*|\\(\\d+\\)\\s*|(?:l|line|course|call)\\s*\\d+\\s+)?(?:(?:"
                       "thence|beginning|begin|commencing|"
                       "commence|containing|being|excepting|except|subject|together|parcel|tract|"
                       "exhibit|legal)\\b|due\\s|(?:n|s|north|south)\\.?\\s*[-\\x{2013}]?\\d)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return opening.match(line).hasMatch();
}

bool isAbbreviation(const QString& word) {
    return word.size() <= 1 ||
           oneOf(word.toLower(),
                 {"ft",     "deg", "degs", "min", "mins", "sec",  "secs", "no",  "nos", "st",
                  "sq",     "ac",  "ch",   "chs", "rd",   "rds",  "lk",   "lks", "vr",  "vrs",
                  "approx", "mr",  "mrs",  "co",  "inc",  "corp", "vol",  "pg",  "pp",  "blk",
                  "twp",    "rng", "ave",  "hwy", "dr",   "ln",   "etc"});
}

// Whether "containing" at p opens the stated area rather than going on with
// a place ("the tract containing 5 acres conveyed to ..."): after a sign, or
// after the point of beginning.
bool areaFollows(const QString& run, int p) {
    int k = p;
    while (k > 0 && run.at(k - 1).isSpace())
        --k;
    if (k == 0 || QStringLiteral(",;.:)").contains(run.at(k - 1)))
        return true;
    int from = k;
    while (from > 0 && run.at(from - 1).isLetter())
        --from;
    return oneOf(run.mid(from, k - from).toLower(), {"and", "beginning", "pob", "thereof"});
}

// Splits a run of joined lines into parts on ";", "thence", "containing" and
// the end of a sentence.
void splitRun(const QString& run, const QVector<int>& lines, const QVector<qsizetype>& offsets,
              bool* thence, QVector<Piece>* clauses) {
    const int n = static_cast<int>(run.size());
    int start = 0;
    auto endClause = [&](int from, int to, bool nextThence) {
        Piece c;
        c.text = run.mid(from, to - from);
        c.lines = lines.mid(from, to - from);
        c.offsets = offsets.mid(from, to - from);
        if (c.text.trimmed().isEmpty() ||
            c.text.trimmed().compare(QLatin1String("thence"), Qt::CaseInsensitive) == 0) {
            *thence = *thence || nextThence;
            return;
        }
        c.thence = *thence;
        *thence = nextThence;
        clauses->push_back(c);
    };
    int p = 0;
    while (p < n) {
        const QChar ch = run.at(p);
        if (ch == QLatin1Char(';')) {
            endClause(start, p, false);
            start = ++p;
            continue;
        }
        if (ch.isLetter() && (p == 0 || !run.at(p - 1).isLetterOrNumber())) {
            int e = p;
            while (e < n && run.at(e).isLetter())
                ++e;
            const QString word = run.mid(p, e - p).toLower();
            if (word == QLatin1String("thence")) {
                // The word stays with its call, to be quoted with it.
                endClause(start, p, true);
                start = p;
            } else if (word == QLatin1String("containing") && p > start && areaFollows(run, p)) {
                endClause(start, p, false);
                start = p;
            }
            p = e;
            continue;
        }
        if (ch == QLatin1Char('.') && p + 1 < n && run.at(p + 1).isSpace()) {
            int next = p + 1;
            while (next < n && run.at(next).isSpace())
                ++next;
            int w = p;
            while (w > 0 && run.at(w - 1).isLetter())
                --w;
            if (next < n && run.at(next).isUpper() && !isAbbreviation(run.mid(w, p - w))) {
                endClause(start, p + 1, false);
                start = p + 1;
            }
        }
        ++p;
    }
    endClause(start, n, false);
}

// Whether text ends in a word that a phrase goes on after: "to the point of"
// "beginning".
bool endsMidPhrase(const QString& text) {
    int to = static_cast<int>(text.size());
    while (to > 0 && !text.at(to - 1).isLetter() && text.at(to - 1).isSpace())
        --to;
    int from = to;
    while (from > 0 && text.at(from - 1).isLetter())
        --from;
    return oneOf(text.mid(from, to - from).toLower(), {"of", "the", "a", "an", "to", "said", "at",
                                                       "in", "on", "with", "along", "and", "true"});
}

// Whether run ends in the first half of a word that next begins with its
// second, hyphenated where a PDF broke the line.
bool brokenWord(const QString& run, const QString& next) {
    if (!run.endsWith(QLatin1Char('-')) || run.size() < 2 || !run.at(run.size() - 2).isLetter())
        return false;
    int from = static_cast<int>(run.size()) - 1;
    while (from > 0 && run.at(from - 1).isLetter())
        --from;
    int to = 0;
    while (to < next.size() && next.at(to).isLetter())
        ++to;
    const QString word = (run.mid(from, run.size() - 1 - from) + next.left(to)).toLower();
    return numberWord(word) || fractionWord(word) ||
           oneOf(word, {"degrees", "minutes", "seconds", "feet", "thence", "beginning",
                        "containing", "north", "south", "east", "west", "distance"});
}

// The parts of a text, its line ends each one character long.
QVector<Piece> clausesOf(const QString& text) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    QVector<Piece> clauses;
    QString run;
    QVector<int> runLines;
    QVector<qsizetype> runOffsets;
    bool thence = false;
    auto flush = [&] {
        if (!run.isEmpty())
            splitRun(run, runLines, runOffsets, &thence, &clauses);
        run.clear();
        runLines.clear();
        runOffsets.clear();
    };
    qsizetype lineStart = 0;
    for (int i = 0; i < lines.size(); lineStart += lines[i].size() + 1, ++i) {
        const QString trimmed = lines[i].trimmed();
        if (trimmed.isEmpty()) {
            flush();
            continue;
        }
        const auto offsetsFrom = [](qsizetype start, qsizetype count) {
            QVector<qsizetype> offsets(count);
            for (qsizetype k = 0; k < count; ++k)
                offsets[k] = start + k;
            return offsets;
        };
        if (trimmed.contains(QLatin1Char('\t'))) {
            flush();
            Piece c;
            c.text = lines[i];
            c.lines = QVector<int>(lines[i].size(), i + 1);
            c.offsets = offsetsFrom(lineStart, lines[i].size());
            c.thence = thence;
            thence = false;
            clauses.push_back(c);
            continue;
        }
        if (!run.isEmpty() && opensClause(trimmed) && !endsMidPhrase(run))
            flush();
        if (!run.isEmpty() && brokenWord(run, trimmed)) {
            // A word hyphenated at the line's end: "one-hun-" "dredths".
            run.chop(1);
            runLines.removeLast();
            runOffsets.removeLast();
        } else if (!run.isEmpty() &&
                   !(run.endsWith(QLatin1Char('-')) && trimmed.at(0).isLetter())) {
            run += QLatin1Char(' ');
            runLines.push_back(i + 1);
            runOffsets.push_back(runOffsets.last() + 1);
        }
        run += trimmed;
        runLines += QVector<int>(trimmed.size(), i + 1);
        runOffsets += offsetsFrom(lineStart + lines[i].indexOf(trimmed.at(0)), trimmed.size());
    }
    flush();
    return clauses;
}

LineProblem problemAt(const Piece& clause, const LineReading& reading) {
    LineProblem problem;
    problem.reason = reading.kind == Kind::Broken ? reading.reason : Msg::CallMissing;
    QString phrase = reading.phrase.isEmpty() ? clause.text.simplified() : reading.phrase;
    // The line the words at fault begin on.
    const qsizetype at = reading.phrase.isEmpty()
                             ? clause.text.indexOf(clause.text.trimmed())
                             : clause.text.simplified().indexOf(reading.phrase);
    qsizetype raw = 0;
    if (!reading.phrase.isEmpty() && at > 0) {
        // Count non-blank characters up to the phrase in the simplified text,
        // then find the same count in the clause's own text.
        const QString simple = clause.text.simplified();
        int solid = 0;
        for (qsizetype k = 0; k < at; ++k)
            if (!simple.at(k).isSpace())
                ++solid;
        while (raw < clause.text.size() && (solid > 0 || clause.text.at(raw).isSpace())) {
            if (!clause.text.at(raw).isSpace())
                --solid;
            ++raw;
        }
    } else {
        raw = std::max<qsizetype>(at, 0);
    }
    problem.line = clause.lineAt(raw);
    problem.text = phrase;
    return problem;
}

// Whether a clause names the true point of beginning, as against the one the
// description began at: "to the true point of beginning", "the true P.O.B.".
bool namesTrueBeginning(const QString& text) {
    static const QRegularExpression trueBeginning(
        QStringLiteral("\\btrue\\s+(?:point|place)\\s+of\\s+beginning\\b|\\btrue\\s+p\\.?\\s*o\\.?"
                       "\\s*b\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return trueBeginning.match(text).hasMatch();
}

// The words of a call that lead to the curve after it, from "the beginning
// of a curve" or "the point of curvature of a tangent curve" to the end of
// the call, short of a monument's bearing from there; empty where it names
// no curve.
QString curveLeadOf(const QString& text) {
    static const QRegularExpression lead(
        QStringLiteral(
            "\\b(?:beginning|point)\\s+of\\s+(?:(?:a|the)\\s+)?(?:curvature\\s+(?:of|on|in)"
            "\\s+(?:a|the)\\s+)?(?:(?:non-?\\s*)?tangent(?:ial)?\\s+|circular\\s+)?curve\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bearingFrom(QStringLiteral("\\b(?:from\\s+which|whence)\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = lead.match(text);
    if (!m.hasMatch())
        return QString();
    const QString words = text.mid(m.capturedStart());
    const QRegularExpressionMatch from = bearingFrom.match(words);
    return from.hasMatch() ? words.left(from.capturedStart()) : words;
}

// The span of the piece's words, and the signs that end it (";", ",")
// in the text as given.
Span spanOf(const Piece& piece, const QString& text) {
    Span span = piece.span();
    while (span.end() < text.size() &&
           (text.at(span.end()) == QLatin1Char(';') || text.at(span.end()) == QLatin1Char(',')))
        ++span.length;
    return span;
}

// Reads a whole description: every row it can read and every clause, the
// refused ones with their reasons. The problem is the one an all-or-nothing
// reading refuses the text for.
CallReading readWhole(const QString& text, const QLocale& locale) {
    CallReading reading;
    const QVector<Piece> clauses = clausesOf(text);
    QVector<std::pair<int, int>> doubtful; // clause and piece holding numbers that are no call
    std::optional<int> commencement;
    int commencementClause = -1;
    // Where the calls so far reach the point of beginning, and whether that
    // is the true one: calls after it make those before it ties.
    std::optional<int> reachedBeginning;
    bool reachedTrue = false;
    bool opened = false;              // a point of beginning or a tract was named before any call
    bool tiesEnded = false;           // the ties are known: the calls from here are the boundary's
    std::optional<LineProblem> first; // the first part refused as the text is read
    QVector<std::pair<int, LineProblem>> refusals; // clause, problem
    const auto refusal = [](Msg reason) {
        LineReading r;
        r.kind = Kind::Broken;
        r.reason = reason;
        return r;
    };
    // The clause is refused; where it opens a second parcel or an exception,
    // the rest of the text with it, which describes another piece of land.
    const auto refuse = [&](int i, const LineReading& why, bool toTheEnd = false) {
        const LineProblem problem = problemAt(clauses[i], why);
        Clause c;
        c.kind = Clause::Kind::Refused;
        c.span = spanOf(clauses[i], text);
        if (toTheEnd) {
            const Span last = spanOf(clauses.last(), text);
            c.span.length = last.end() - c.span.start;
        }
        c.reason = problem.reason;
        c.phrase = problem.text;
        refusals.push_back({static_cast<int>(reading.clauses.size()), problem});
        reading.clauses.push_back(c);
        if (!first)
            first = problem;
    };
    const auto account = [&](int i, Clause::Kind kind, int row = -1) {
        Clause c;
        c.kind = kind;
        c.span = spanOf(clauses[i], text);
        c.row = row;
        reading.clauses.push_back(c);
    };
    // Whether the calls read so far, which reach the point of beginning, tie
    // it to the point of commencement: after "Commencing at", before "the true
    // point of beginning", or where no point of beginning was named before
    // them. Otherwise they are the boundary, back where it began.
    auto tiesBefore = [&] { return !tiesEnded && (commencement || reachedTrue || !opened); };
    auto endTies = [&] {
        for (CallRow& row : reading.rows)
            row.tie = true;
        reading.ties = static_cast<int>(reading.rows.size());
        tiesEnded = true;
        reachedBeginning.reset();
        reachedTrue = false;
    };
    auto reach = [&](int i) {
        reachedBeginning = i;
        reachedTrue = namesTrueBeginning(clauses[i].text);
    };
    QString curveLead; // the last call's words that lead to a curve after it
    for (int i = 0; i < clauses.size(); ++i) {
        const Piece& clause = clauses[i];
        ClauseReading r = readClause(clause.text, clause.thence, locale, NumberForm::Text);
        // A curve read with what the call before it, which led to it, said of it.
        const bool curve = (r.role == Role::Call && r.line.row.kind == Call::Kind::Arc) ||
                           (r.role == Role::Broken && (r.line.reason == Msg::CurveNoSide ||
                                                       r.line.reason == Msg::CurveNoSize));
        if (curve && !curveLead.isEmpty()) {
            r.line = readCurveParts(curveLead, clause.text, locale, NumberForm::Text);
            r.role = r.line.kind == Kind::Call ? Role::Call : Role::Broken;
        }
        if (r.role != Role::Blank && r.role != Role::Words && r.role != Role::Doubtful)
            curveLead = r.role == Role::Call && r.line.row.kind == Call::Kind::Line
                            ? curveLeadOf(clause.text)
                            : QString();
        switch (r.role) {
        case Role::Blank:
            break;
        case Role::Words:
            if (r.reachesBeginning) {
                if (!reading.rows.isEmpty())
                    reach(i);
                else if (commencement)
                    tiesEnded = true; // a point of commencement that is the point of beginning
            }
            account(i, r.reachesBeginning ? Clause::Kind::Closing : Clause::Kind::Prose);
            break;
        case Role::Broken: {
            const bool another = r.line.reason == Msg::ExceptionNotRead;
            refuse(i, r.line, another);
            if (another)
                i = static_cast<int>(clauses.size());
            break;
        }
        case Role::Commencement:
            if (!reading.rows.isEmpty()) {
                refuse(i, refusal(Msg::TwoParcels), true);
                i = static_cast<int>(clauses.size());
                break;
            }
            commencement = i;
            commencementClause = static_cast<int>(reading.clauses.size());
            account(i, Clause::Kind::Heading);
            break;
        case Role::Preamble:
            // "... to an iron pin, the point of beginning. Beginning at said pin".
            if (reachedBeginning && tiesBefore() && r.opensParcel) {
                endTies();
                account(i, Clause::Kind::Heading);
                break;
            }
            // After the calls, a new point of beginning or a new tract is a
            // second parcel.
            if (reading.rows.size() > static_cast<qsizetype>(reading.ties) && r.opensParcel) {
                refuse(i, refusal(Msg::TwoParcels), true);
                i = static_cast<int>(clauses.size());
                break;
            }
            if (reading.rows.isEmpty() && r.opensParcel)
                opened = true;
            account(i, Clause::Kind::Heading);
            break;
        case Role::Doubtful:
            doubtful.push_back({static_cast<int>(reading.clauses.size()), i});
            account(i, Clause::Kind::Prose);
            break;
        case Role::Area:
            if (reading.statedArea) {
                refuse(i, refusal(Msg::AreaTwice));
                break;
            }
            reading.statedArea = r.area;
            account(i, Clause::Kind::StatedArea);
            break;
        case Role::Call: {
            if (reachedBeginning) {
                // A call after the point of beginning is reached: the calls
                // before it were ties, or the boundary goes on past its end.
                if (!tiesBefore()) {
                    refuse(i, refusal(Msg::CallsAfterBeginning));
                    break;
                }
                endTies();
            }
            // One description, one form of directions.
            if (!reading.rows.isEmpty() && reading.azimuths != r.line.azimuth) {
                refuse(i, refusal(Msg::DirectionsMixed));
                break;
            }
            reading.azimuths = r.line.azimuth;
            const int row = static_cast<int>(reading.rows.size());
            reading.rows.push_back(r.line.row);
            if (!reading.unit)
                reading.unit = r.line.unit;
            reading.recordCalls += static_cast<int>(r.records.size());
            account(i,
                    r.line.row.kind == Call::Kind::Arc ? Clause::Kind::Curve
                                                       : Clause::Kind::Boundary,
                    row);
            for (const auto& [from, to] : r.records) {
                Clause record;
                record.kind = Clause::Kind::RecordCall;
                record.span = clause.span(from, to);
                record.row = row;
                reading.clauses.push_back(record);
            }
            if (r.reachesBeginning)
                reach(i);
            break;
        }
        }
    }
    for (Clause& c : reading.clauses)
        if ((c.kind == Clause::Kind::Boundary || c.kind == Clause::Kind::Curve) &&
            reading.rows[c.row].tie)
            c.kind = Clause::Kind::Tie;
    std::optional<LineProblem> decided = first;
    if (commencement && !tiesEnded &&
        (reachedBeginning || reading.rows.size() > static_cast<qsizetype>(reading.ties))) {
        // The calls from the point of commencement are all the text has.
        const LineProblem problem = problemAt(
            clauses[*commencement],
            refusal(reachedBeginning ? Msg::TiesWithoutBoundary : Msg::TiesNeverReachBeginning));
        Clause& c = reading.clauses[commencementClause];
        c.kind = Clause::Kind::Refused;
        c.reason = problem.reason;
        c.phrase = problem.text;
        refusals.push_back({commencementClause, problem});
        if (!decided)
            decided = problem;
    }
    // Numbers that are no call are refused in a text that holds calls; in
    // one without, the whole text is words.
    if (reading.rows.size() > static_cast<qsizetype>(reading.ties)) {
        for (const auto& [at, piece] : doubtful) {
            Clause& c = reading.clauses[at];
            const LineProblem problem = problemAt(clauses[piece], refusal(Msg::CallMissing));
            c.kind = Clause::Kind::Refused;
            c.reason = problem.reason;
            c.phrase = problem.text;
            refusals.push_back({at, problem});
            if (!decided)
                decided = problem;
        }
    }
    std::sort(refusals.begin(), refusals.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& refused : refusals)
        reading.refusals.push_back(refused.second);
    if (reading.rows.size() == static_cast<qsizetype>(reading.ties) && !decided) {
        // Nothing to take: no calls, and nothing to say about a text that is none.
        reading.rows.clear();
        reading.ties = 0;
        reading.statedArea.reset();
        reading.recordCalls = 0;
        return reading;
    }
    reading.problem = decided;
    return reading;
}

// The text with its line ends made "\n", each character where it was.
QString withLineEnds(const QString& text) {
    QString unified = text;
    for (qsizetype k = 0; k < unified.size(); ++k)
        if (unified.at(k) == QLatin1Char('\r'))
            unified[k] = k + 1 < unified.size() && unified.at(k + 1) == QLatin1Char('\n')
                             ? QLatin1Char(' ')
                             : QLatin1Char('\n');
    return unified;
}

} // namespace

LineReading readCallLine(const QString& line, const QLocale& locale, NumberForm form) {
    const ClauseReading c = readClause(line, false, locale, form);
    LineReading result;
    switch (c.role) {
    case Role::Blank:
        break;
    case Role::Call:
    case Role::Broken:
        result = c.line;
        break;
    default:
        result.kind = Kind::NoCall;
        break;
    }
    return result;
}

CallReading readCalls(const QString& text, const QLocale& locale, Leniency leniency) {
    const QString unified = withLineEnds(text);
    if (leniency == Leniency::Description) {
        CallReading reading = readWhole(unified, locale);
        if (reading.problem) {
            // All or nothing: no calls from a text that cannot be read whole.
            reading.rows.clear();
            reading.ties = 0;
            reading.statedArea.reset();
            reading.recordCalls = 0;
            reading.unit.reset();
            reading.azimuths = false;
        }
        return reading;
    }
    CallReading reading;
    const QStringList lines = unified.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('#')))
            continue;
        // A call list marks a tie call by the word before it: "tie N 0 15 E 1148.9".
        static const QRegularExpression tieMark(QStringLiteral("^tie\\s+"),
                                                QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch tie = tieMark.match(trimmed);
        LineReading r =
            readCallLine(tie.hasMatch() ? trimmed.mid(tie.capturedLength()) : line, locale);
        if (r.kind == Kind::Blank)
            continue;
        if (r.kind == Kind::Call) {
            r.row.tie = tie.hasMatch();
            reading.ties += r.row.tie ? 1 : 0;
            reading.rows.push_back(r.row);
            continue;
        }
        reading.rows.clear();
        reading.ties = 0;
        reading.problem =
            LineProblem{i + 1, trimmed, r.kind == Kind::Broken ? r.reason : Msg::CallMissing};
        return reading;
    }
    return reading;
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

CallReading readDescription(const QString& text, const QLocale& locale) {
    CallReading reading = readWhole(withLineEnds(text), locale);
    reading.problem.reset();
    return reading;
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

QString columnsText(const CallRow& row, const QLocale& locale) {
    // A curve has no columns of a line: it goes as its line of text.
    if (row.kind == Call::Kind::Arc)
        return curveText(row.curve, QLocale::c());
    QStringList columns;
    for (int c = 1; c < columnCount; ++c) {
        const auto column = static_cast<Column>(c);
        columns << (isDirection(column) ? row.cell(column) : cellForText(row.cell(column), locale));
    }
    return columns.join(QLatin1Char('\t'));
}

} // namespace reading
