#include "reading/Tokens.h"

namespace reading {
using namespace traverse;
using texts::Msg;
namespace {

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
// is a run of digits with points or commas between them, read as form says;
// the second apostrophe of '' for seconds is dropped. At most most tokens,
// the first ones of the line; every one where most is negative.
Tokens splitTokens(const QString& line, NumberForm form, const QLocale& locale, int most = -1) {
    Tokens tokens;
    const int n = static_cast<int>(line.size());
    int i = 0;
    while (i < n && (most < 0 || tokens.size() < most)) {
        const QChar c = line.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        t.from = i;
        // A point after a letter ends its abbreviation: "N.1°07'" is N 1°07',
        // never N 0.1°.
        const bool afterLetter = i > 0 && line.at(i - 1).isLetter();
        if (c.isDigit() || (c == QLatin1Char('.') && digitAt(line, i + 1) && !afterLetter)) {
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
                } else if (d == QChar(0x00B7) && digitAt(line, i + 1) && !raw.contains('.')) {
                    // "60·6 links": the raised decimal point of British type.
                    raw += QLatin1Char('.');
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
            // A sign OCR left on a digit ("$9", "3511£", "~O0"): the digits
            // may be others than those read.
            const auto stray = [](QChar s) { return QStringLiteral("$£€¥~¤§^\\|?*").contains(s); };
            if (read.refusal) {
                t.type = Token::Type::BadNumber;
                t.refusal = *read.refusal;
            } else if ((t.from > 0 && stray(line.at(t.from - 1))) || (i < n && stray(line.at(i)))) {
                t.type = Token::Type::BadNumber;
                t.refusal = Msg::NumberSmudged;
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
            t.text = meantWord(t.text);
            // "THENCES88°03'18"W": the word run into the bearing's letter.
            if (digitAt(line, i) && t.text.size() == 7 &&
                t.text.startsWith(QLatin1String("thence")) && northSouth(t.text.right(1))) {
                t.text.chop(1);
                --i;
            }
        } else if (isDash(c) || (c == QChar(0x00B7) && i > 0 && line.at(i - 1).isLetter() &&
                                 i + 1 < n && line.at(i + 1).isLetter())) {
            // A raised point between two words is a hyphen that OCR read so: "one·hundredths".
            t.type = Token::Type::Dash;
            ++i;
        } else {
            t.type = Token::Type::Punct;
            t.text = c;
            ++i;
        }
        t.to = i;
        t.raw = line.mid(t.from, t.to - t.from);
        tokens.push_back(t);
    }
    return tokens;
}

// A fraction's word, also with its "one" run into it: "fifty-seven
// onehundredths", the hyphen of "one-hundredths" lost.
std::optional<int> fractionOf(const QString& word) {
    if (const std::optional<int> d = fractionWord(word))
        return d;
    if (!word.startsWith(QLatin1String("one")))
        return std::nullopt;
    const std::optional<int> d = fractionWord(word.mid(3));
    return d && *d >= 10 ? d : std::nullopt;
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
                                                       ? fractionOf(in[k].text)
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

// A decimal point that OCR wrote a space after, in a distance: "22. 5 feet"
// is 22.5 feet, where the digits before the point are whole and those after
// it go straight on to the distance's unit, so that it reads no other way.
Tokens withSpacedDecimals(const Tokens& in) {
    Tokens out;
    for (int i = 0; i < in.size(); ++i) {
        const bool spaced = i + 3 < in.size() && in[i].is(Token::Type::Number) &&
                            isInteger(in[i].text) && in[i + 1].is(Token::Type::Punct) &&
                            in[i + 1].text == QLatin1String(".") && in[i + 1].from == in[i].to &&
                            in[i + 2].is(Token::Type::Number) && isInteger(in[i + 2].text) &&
                            in[i + 2].from == in[i + 1].to + 1 && in[i + 3].is(Token::Type::Word) &&
                            distanceUnit(in[i + 3].text).tableUnit;
        if (!spaced) {
            out.push_back(in[i]);
            continue;
        }
        Token t = in[i];
        t.text = in[i].text + QLatin1Char('.') + in[i + 2].text;
        t.to = in[i + 2].to;
        t.raw = in[i].raw + in[i + 1].raw + QLatin1Char(' ') + in[i + 2].raw;
        out.push_back(t);
        i += 2;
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

} // namespace

bool isInteger(const QString& digits) {
    if (digits.isEmpty())
        return false;
    for (const QChar c : digits)
        if (!c.isDigit())
            return false;
    return true;
}

// Parentheses that say nothing the call needs are dropped: record calls (the
// measured call is the one taken), marks such as "(M)" or "(found)", and a
// number again in figures ("two hundred (200.00) feet"). Any other group is
// kept as one token that refuses to be part of a call.
namespace {

// Whether the tokens so far hold a distance with its unit: a call measured
// before what follows it.
bool measuredBefore(const Tokens& out) {
    for (int k = 0; k + 1 < out.size(); ++k)
        if (out[k].is(Token::Type::Number) && out[k + 1].is(Token::Type::Word) &&
            distanceUnit(out[k + 1].text).tableUnit)
            return true;
    return false;
}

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
        bool lengthWord = false;
        for (int k = i + 1; k < close; ++k) {
            const Token& t = in[k];
            if (t.is(Token::Type::Number) || t.is(Token::Type::BadNumber)) {
                ++numbers;
                if (firstNumber < 0)
                    firstNumber = k;
            } else if (t.is(Token::Type::Word)) {
                if (northSouth(t.text) || westEast(t.text))
                    directions = true;
                else if (isIn(WordList::RecordWords, t.text))
                    record = true; // "(100.00' record)"
                else if (!distanceUnit(t.text).tableUnit && !isIn(WordList::MeasuredWords, t.text))
                    otherWords = true;
                lengthWord = lengthWord || distanceUnit(t.text).tableUnit;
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
        } else if (directions && numbers >= 2 && lengthWord && measuredBefore(out)) {
            // A second call beside the measured one: "168.00 feet along a wire
            // fence (South 01°06'55" West 168.33 feet along an existing wire
            // fence)". The measured call is the one taken.
            drop = true;
            records->push_back({open.from, in[close].to});
        } else if (numbers == 0 && (!directions || !otherWords)) {
            // A direction again in letters: "west (W)", "northeast (NE)".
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

} // namespace

int listMarkerEnd(const Tokens& t) {
    const auto punct = [&](int k, const char* signs) {
        return k < t.size() && t[k].is(Token::Type::Punct) && t[k].text.size() == 1 &&
               QLatin1String(signs).contains(t[k].text.at(0));
    };
    const auto integer = [&](int k) {
        return k < t.size() && t[k].is(Token::Type::Number) && isInteger(t[k].text);
    };
    if (integer(0) && punct(1, ".)"))
        return 2;
    if (punct(0, "(") && integer(1) && punct(2, ")"))
        return 3;
    if (!t.isEmpty() && t[0].is(Token::Type::Word) && isIn(WordList::CourseWords, t[0].text) &&
        integer(1))
        return punct(2, ":.") ? 3 : 2;
    return 0;
}

Tokens tokenizeNumbers(const QString& line, NumberForm form, const QLocale& locale) {
    return withFractions(withWordNumbers(withSpacedDecimals(splitTokens(line, form, locale))));
}

Tokens lex(const QString& line, NumberForm form, const QLocale& locale) {
    // (one token a number, a word, a mark or a sign)
    return splitTokens(line, form, locale);
}

Tokens lexFirst(const QString& line, int count, NumberForm form, const QLocale& locale) {
    return splitTokens(line, form, locale, count);
}

bool wordsAt(const Tokens& tokens, int at, std::initializer_list<WordList> lists, int* after) {
    for (const WordList list : lists) {
        if (at < 0 || at >= tokens.size() || !tokens[at].is(Token::Type::Word) ||
            !isIn(list, tokens[at].text))
            return false;
        ++at;
    }
    if (after)
        *after = at;
    return true;
}

Tokens tokenize(const QString& line, NumberForm form, const QLocale& locale, Records* records) {
    return withoutGroups(
        withFractions(withWordNumbers(withSpacedDecimals(splitTokens(line, form, locale)))),
        records);
}
} // namespace reading
