#include "reading/CallReader.h"

#include "reading/CallGrammar.h"
#include "reading/Clauses.h"
#include "reading/Columns.h"
#include "reading/CurveText.h"
#include "reading/Tokens.h"
#include "reading/Words.h"

#include <algorithm>

namespace reading {
using namespace traverse;
using texts::Msg;
namespace {

using Kind = LineReading::Kind;

// What one part of a description is.
struct ClauseReading {
    enum class Role {
        Blank,
        Words,        // words without a number: a heading, a place
        Preamble,     // the point of beginning, the tract, a heading that names it
        Commencement, // the point of commencement
        Doubtful,     // numbers that are no call: refused once the text holds a call
        Area,         // the stated area
        OffsetTies,   // "96.8 rods North and 155 rods West from the Southeast corner"
        Call,
        Broken,
    };
    Role role = Role::Blank;
    LineReading line; // Call, Broken
    std::optional<StatedArea> area;
    bool reachesBeginning = false;
    bool opensParcel = false; // Preamble: a point of beginning or a tract of its own
    // Call: the point of beginning's place from a monument ("Beginning at a
    // point ..., being N. 60° 07' W., 101.17 m. from B.L.L.M. 1"): a tie.
    bool beginningTie = false;
    // OffsetTies: the point of beginning placed by offsets from a monument,
    // each a tie in the order written.
    QVector<LineReading> offsets;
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
    while (i < t.size() && ((t[i].is(Token::Type::Word) && isIn(WordList::AreaFiller, t[i].text)) ||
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
    if (isIn(WordList::AcreWords, word(u))) {
        area.unit = StatedArea::Unit::Acres;
    } else if (isIn(WordList::HectareWords, word(u))) {
        area.unit = StatedArea::Unit::Hectares;
    } else if (word(u) == QLatin1String("m") && u + 1 < t.size() &&
               t[u + 1].is(Token::Type::Punct) && t[u + 1].text == QStringLiteral("²")) {
        area.unit = StatedArea::Unit::SquareMetres;
    } else if (isIn(WordList::SquareWords, word(u))) {
        int f = point(u + 1) ? u + 2 : u + 1;
        const std::optional<LengthUnit> side = lengthUnitNamed(word(f));
        if (side == LengthUnit::Foot)
            area.unit = StatedArea::Unit::SquareFeet;
        else if (side == LengthUnit::Metre)
            area.unit = StatedArea::Unit::SquareMetres;
        else
            return brokenClause(Msg::AreaUnread, phrase);
    } else if (isIn(WordList::SquareFootWords, word(u)) ||
               (word(u) == QLatin1String("s") && point(u + 1) &&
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

// Whether words name a direction: a cardinal word or letter, "easterly".
bool namesDirection(const Tokens& t) {
    for (int i = 0; i < t.size(); ++i) {
        const Token& k = t[i];
        if (!k.is(Token::Type::Word) ||
            !(northSouth(k.text) || westEast(k.text) || isIn(WordList::DirectionWords, k.text)))
            continue;
        // "the northwest corner", "said east line": a place's words.
        if (i > 0 && t[i - 1].is(Token::Type::Word) &&
            isIn(WordList::BeforeAdjective, t[i - 1].text))
            continue;
        if (i + 1 < t.size() && t[i + 1].is(Token::Type::Word) &&
            isIn(WordList::AfterAdjective, t[i + 1].text))
            continue;
        return true;
    }
    return false;
}

// Why a course without a bearing and distance that can be read cannot be
// drawn: it follows a natural line, runs to a line, or gives a direction
// alone; none where it says nothing of the kind.
std::optional<Msg> noCourse(const Tokens& t, const Parser& parser) {
    bool natural = false;
    bool toLine = false;
    bool same = false;
    for (int k = 0; k < t.size(); ++k) {
        if (!t[k].is(Token::Type::Word))
            continue;
        natural = natural || isIn(WordList::NaturalLineWords, t[k].text);
        // "down the same", "up said creek"
        same = same || (isIn(WordList::UpDown, t[k].text) && k + 1 < t.size() &&
                        t[k + 1].is(Token::Type::Word) && isIn(WordList::SameSaid, t[k + 1].text));
        toLine = toLine || isIn(WordList::LineWords, t[k].text);
    }
    const bool distance = parser.distanceAfter(0) >= 0;
    if (natural || same)
        return Msg::CallAlongNaturalLine;
    if (distance)
        return std::nullopt;
    if (!namesDirection(t))
        return std::nullopt;
    return toLine ? Msg::CallToLineNoDistance : Msg::CallNoDistanceGiven;
}

// The point of beginning placed by a call from a monument: the call, read
// as a tie from the monument ("... being S. 37 deg. 05W., 4084.31 m. from
// BLLM No. 38"); blank where the clause places it by no such call.
ClauseReading beginningTie(const QString& text, const Tokens& t, const Parser& parser,
                           const QLocale& locale) {
    ClauseReading c;
    int at = 0;
    const Parser::Start start = parser.findStart(&at);
    if (start != Parser::Start::Bearing && start != Parser::Start::Azimuth)
        return c;
    const Outcome outcome =
        start == Parser::Start::Azimuth ? parser.azimuth(at) : parser.bearing(at);
    if (!outcome.reading || parser.curveBefore(parser.distanceAt()) >= 0)
        return c;
    bool from = false;
    for (int k = parser.distanceAt() + 1; k < t.size() && !from; ++k)
        from = wordsAt(t, k, {WordList::From});
    if (!from)
        return c;
    c.line = checked(*outcome.reading, locale);
    if (c.line.kind != LineReading::Kind::Call)
        return brokenClause(c.line.reason, text.simplified());
    c.role = Role::Call;
    c.beginningTie = true;
    return c;
}

// The point of beginning placed by offsets from a monument: "7.218 feet due
// South and 275.90 feet due West of the center of Section 32", "N 107.3 FT &
// W 66 FT FR SW COR", "5 chains west of the northeast corner". Each offset
// is a tie due its way, in the order written; blank where the clause gives
// no offsets that end at "of" or "from" a place.
ClauseReading offsetTies(const Tokens& t, const QLocale& locale) {
    ClauseReading c;
    const auto word = [&](int k, WordList list) {
        return k >= 0 && k < t.size() && t[k].is(Token::Type::Word) && isIn(list, t[k].text);
    };
    const auto cardinal = [&](int k) -> std::optional<QString> {
        if (k < 0 || k >= t.size() || !t[k].is(Token::Type::Word))
            return std::nullopt;
        if (northSouth(t[k].text) || westEast(t[k].text))
            return t[k].text;
        return std::nullopt;
    };
    const auto unitAt = [&](int k) {
        return k < t.size() && t[k].is(Token::Type::Word) && distanceUnit(t[k].text).tableUnit;
    };
    for (int k = 0; k < t.size(); ++k) {
        QVector<LineReading> offsets;
        int i = k;
        while (i < t.size()) {
            while (word(i, WordList::And) ||
                   (i < t.size() && t[i].is(Token::Type::Punct) &&
                    (t[i].text == QLatin1String("&") || t[i].text == QLatin1String(","))))
                ++i;
            Reading r;
            std::optional<QString> way;
            int number = -1;
            int after = i;
            if (i < t.size() && t[i].is(Token::Type::Number) && unitAt(i + 1)) {
                number = i;
                after = i + 2;
                if (after < t.size() && t[after].is(Token::Type::Punct) &&
                    t[after].text == QLatin1String("."))
                    ++after;
                if (word(after, WordList::Filler)) // "due"
                    ++after;
                way = cardinal(after);
                ++after;
            } else if (cardinal(i) && i + 2 < t.size() && t[i + 1].is(Token::Type::Number) &&
                       unitAt(i + 2)) {
                way = cardinal(i);
                number = i + 1;
                after = i + 3;
            }
            if (!way || number < 0)
                break;
            r.distance = {t[number].text, false};
            r.unit = distanceUnit(t[number + 1].text).unit;
            if (const std::optional<texts::Direction> ns = northSouth(*way)) {
                r.northSouth = *ns;
                r.angle[0].digits = QStringLiteral("0");
            } else {
                r.angle[0].digits = QStringLiteral("90");
                r.westEast = *westEast(*way);
            }
            offsets << checked(r, locale);
            i = after;
            if (i < t.size() && t[i].is(Token::Type::Punct) && t[i].text == QLatin1String("."))
                ++i;
        }
        if (offsets.isEmpty() || !(word(i, WordList::Of) || word(i, WordList::OffsetFrom)))
            continue;
        for (const LineReading& offset : offsets)
            if (offset.kind != LineReading::Kind::Call)
                return brokenClause(offset.reason);
        c.role = Role::OffsetTies;
        c.offsets = offsets;
        return c;
    }
    return c;
}

// Reads one part of a description: the words between two "thence", or one line.
ClauseReading readClause(const QString& text, bool thence, const QLocale& locale, NumberForm form,
                         bool azimuths = false) {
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
    const Parser parser(t, azimuths);
    bool numbers = false;
    for (const Token& k : t)
        if (k.is(Token::Type::Number) || k.is(Token::Type::BadNumber))
            numbers = true;
    const int opening = openingWord(t);
    const QString first = opening >= 0 ? t[opening].text : QString();
    const bool nextIsLand = opening >= 0 && opening + 1 < t.size() &&
                            t[opening + 1].is(Token::Type::Word) &&
                            isIn(WordList::LandWords, t[opening + 1].text);
    if (!thence) {
        if (isIn(WordList::CommencementWords, first)) {
            // "COM N 1148.71 FT & W 765.5 FT FR S 1/4 COR": the offsets are ties.
            ClauseReading offsets = offsetTies(t, locale);
            if (offsets.role != Role::Blank)
                return offsets;
            c.role = Role::Commencement;
            return c;
        }
        if (isIn(WordList::PreambleOpeners, first) ||
            (isIn(WordList::Articles, first) && nextIsLand)) {
            // "All that tract ..., described as follows: Commencing at ...":
            // the point of commencement after the land's own words.
            for (int k = opening + 1; k < t.size(); ++k)
                if (t[k].is(Token::Type::Word) && isIn(WordList::CommencementWords, t[k].text)) {
                    ClauseReading offsets = offsetTies(t, locale);
                    if (offsets.role != Role::Blank)
                        return offsets;
                    c.role = Role::Commencement;
                    return c;
                }
            // "Beginning at a point marked 1 on plan, being N. 60° 07' W.,
            // 101.17 m. from B.L.L.M. 1": the call from the monument to it.
            if (isIn(WordList::BeginWords, first)) {
                ClauseReading tie = beginningTie(text, t, parser, locale);
                if (tie.role != Role::Blank)
                    return tie;
                // "Beginning at a point 5 chains west of the northeast corner".
                ClauseReading offsets = offsetTies(t, locale);
                if (offsets.role != Role::Blank)
                    return offsets;
            }
            c.role = Role::Preamble;
            // "All that tract", "That certain lot": not "All points are marked ...".
            const auto land = [&](int k) {
                return k < t.size() && t[k].is(Token::Type::Word) &&
                       isIn(WordList::LandWords, t[k].text);
            };
            const bool landOpened =
                isIn(WordList::LandOpeners, first) &&
                (land(opening + 1) || (wordsAt(t, opening + 1, {WordList::Certain}) &&
                                       (land(opening + 2) || land(opening + 3))));
            c.opensParcel = isIn(WordList::ParcelOpeners, first) || nextIsLand || landOpened;
            // "Tract 2: Beginning at ...", but not "... to the point of beginning".
            for (int k = opening + 1; k < t.size(); ++k)
                if (t[k].is(Token::Type::Word) && isIn(WordList::BeginWords, t[k].text) &&
                    !(t[k - 1].is(Token::Type::Word) &&
                      isIn(WordList::BeforeBeginning, t[k - 1].text)))
                    c.opensParcel = true;
            return c;
        }
        // "Containing 4.033 acres"; "Area 0.057 ac.", as county abstracts end.
        if (isIn(WordList::AreaOpeners, first))
            return statedArea(text, t, opening);
        if (isIn(WordList::ExceptionOpeners, first))
            return brokenClause(Msg::ExceptionNotRead, phraseOf(text, t, opening, opening + 1));
        if (isIn(WordList::AppurtenanceOpeners, first)) {
            c.role = Role::Preamble;
            return c;
        }
    }
    int at = 0;
    const Parser::Start start = parser.findStart(&at);
    if (start == Parser::Start::None) {
        const int curve = parser.curveBefore(static_cast<int>(t.size()));
        // "running by azimuths measured clockwise from true South": the
        // text's word on its directions, no call.
        if (curve >= 0 && (thence || numbers) && !(azimuths && isAzimuthWord(t[curve].text)))
            return isAzimuthWord(t[curve].text) ? brokenClause(Msg::AzimuthsNotRead)
                                                : curveClause(text, locale, form);
        if (parser.looksLikeCall())
            return brokenClause(Msg::DirectionNS);
        // "thence along said right of way the following four (4) courses":
        // the words that open a list of courses, no course of their own.
        for (int k = 0; k + 1 < t.size(); ++k)
            if (wordsAt(t, k, {WordList::Following}) &&
                (wordsAt(t, k + 1, {WordList::CoursesWords}) ||
                 wordsAt(t, k + 2, {WordList::CoursesWords}) ||
                 (k + 2 < t.size() && t[k + 1].is(Token::Type::Number) &&
                  wordsAt(t, k + 2, {WordList::CoursesWords})))) {
                c.role = Role::Words;
                return c;
            }
        if (thence || (opening >= 0 && isIn(WordList::CourseOpeners, first)))
            if (const std::optional<Msg> why = noCourse(t, parser))
                return brokenClause(*why);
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
            if (t[k].is(Token::Type::Word) && isIn(WordList::ContainsWords, t[k].text))
                return statedArea(text, t, k);
        // Numbers that may be a distance beside a direction ("5 chains west
        // of the corner") are doubtful; section numbers, dates and the like
        // are prose.
        c.role = numbers && parser.distanceAfter(0) >= 0 && namesDirection(t) ? Role::Doubtful
                                                                              : Role::Words;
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

// Whether a clause names the true point of beginning, as against the one the
// description began at: "to the true point of beginning", "the true P.O.B.".
bool namesTrueBeginning(const QString& text) {
    const Tokens t = lex(text);
    for (int k = 0; k < t.size(); ++k) {
        if (!wordsAt(t, k, {WordList::True}))
            continue;
        if (wordsAt(t, k + 1, {WordList::PointWords, WordList::Of, WordList::BeginningNoun}) ||
            wordsAt(t, k + 1, {WordList::BeginningAbbreviation}))
            return true;
        // "P.O.B.", "P. O. B."
        QString letters;
        for (int n = k + 1; n < t.size() && letters.size() < 3; ++n) {
            if (t[n].is(Token::Type::Word) && t[n].text.size() == 1)
                letters += t[n].text;
            else if (!(t[n].is(Token::Type::Punct) && t[n].text == QLatin1String(".")))
                break;
        }
        if (letters == QLatin1String("pob"))
            return true;
    }
    return false;
}

// The words of a call that lead to the curve after it, from "the beginning
// of a curve" or "the point of curvature of a tangent curve" to the end of
// the call, short of a monument's bearing from there; empty where it names
// no curve.
QString curveLeadOf(const QString& text) {
    const Tokens t = lex(text);
    for (int k = 0; k < t.size(); ++k) {
        int i = 0;
        if (!wordsAt(t, k, {WordList::CurveLeadWords, WordList::Of}, &i))
            continue;
        wordsAt(t, i, {WordList::Articles}, &i);
        wordsAt(t, i, {WordList::Curvature, WordList::CurvatureOf, WordList::Articles}, &i);
        // "non-tangent", "nontangent", "tangent", "tangential", "circular".
        if (wordsAt(t, i, {WordList::Non}) && i + 1 < t.size() && t[i + 1].is(Token::Type::Dash))
            i += 2;
        else
            wordsAt(t, i, {WordList::Non}, &i);
        wordsAt(t, i, {WordList::CurveKinds}, &i);
        if (!wordsAt(t, i, {WordList::CurveNoun}))
            continue;
        // Short of a monument's bearing from there: "from which", "whence".
        qsizetype end = text.size();
        for (int n = i + 1; n < t.size(); ++n)
            if (wordsAt(t, n, {WordList::From, WordList::Which}) ||
                wordsAt(t, n, {WordList::Whence})) {
                end = t[n].from;
                break;
            }
        return text.mid(t[k].from, end - t[k].from);
    }
    return QString();
}

// The decimal mark a number's text shows it is written with: '.' for
// "120.50", "0.255", "1,148.90"; ',' for "250,5", "1.148,90"; none where it
// could be either ("1.148", "1,148") or has no decimals.
QChar decimalMarkOf(const QString& raw) {
    const qsizetype point = raw.lastIndexOf(QLatin1Char('.'));
    const qsizetype comma = raw.lastIndexOf(QLatin1Char(','));
    if (point >= 0 && comma >= 0)
        return point > comma ? QLatin1Char('.') : QLatin1Char(',');
    const qsizetype at = std::max(point, comma);
    if (at < 0)
        return QChar();
    const QChar mark = raw.at(at);
    if (raw.count(mark) > 1)
        return mark == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.'); // groups
    const qsizetype after = raw.size() - at - 1;
    const QString before = raw.left(at);
    // Three digits after one mark may be a group, unless nothing or a zero
    // stands before it, which no group follows.
    if (after != 3 || before.isEmpty() || before == QLatin1String("0"))
        return mark;
    return QChar();
}

// The form the whole text's numbers are read in: where its numbers show a
// decimal point, with a point; where they show a decimal comma, as the
// locale's own where that is the comma's; else as a pasted text is read. The
// first clause whose numbers show the other mark, where both are shown.
struct TextNumbers {
    NumberForm form = NumberForm::Text;
    int mixedAt = -1;
};
TextNumbers textNumbers(const QVector<Piece>& clauses, const QLocale& locale) {
    TextNumbers numbers;
    QChar mark;
    for (int i = 0; i < clauses.size() && numbers.mixedAt < 0; ++i)
        for (const Token& t : lex(clauses[i].text)) {
            if (!t.is(Token::Type::Number) && !t.is(Token::Type::BadNumber))
                continue;
            const QChar shown = decimalMarkOf(t.raw);
            if (shown.isNull())
                continue;
            if (mark.isNull())
                mark = shown;
            else if (shown != mark) {
                numbers.mixedAt = i;
                break;
            }
        }
    if (mark == QLatin1Char('.'))
        numbers.form = NumberForm::Point;
    else if (mark == QLatin1Char(',') && locale.decimalPoint() == QLatin1String(","))
        numbers.form = NumberForm::Locale;
    return numbers;
}

// Signs between clauses that no clause took (a ";" before the first, two
// in a row) go with the clause after them, or the last: every part of the
// text that is not blank is in a clause.
void coverGaps(Clauses* clauses, const QString& text) {
    qsizetype covered = 0;
    const auto firstSign = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to; ++k)
            if (!text.at(k).isSpace())
                return k;
        return to;
    };
    Clause* last = nullptr;
    for (Clause& c : *clauses) {
        if (c.kind == Clause::Kind::RecordCall)
            continue;
        const qsizetype sign = firstSign(covered, c.span.start);
        if (sign < c.span.start) {
            c.span.length += c.span.start - sign;
            c.span.start = sign;
        }
        covered = c.span.end();
        last = &c;
    }
    const qsizetype sign = firstSign(covered, text.size());
    if (sign == text.size())
        return;
    qsizetype end = text.size();
    while (end > sign && text.at(end - 1).isSpace())
        --end;
    if (last) {
        last->span.length = end - last->span.start;
    } else {
        Clause words;
        words.span = {sign, end - sign};
        clauses->push_back(words);
    }
}

// What a text says of its directions: "running by azimuths measured
// clockwise from true South", "azimuths are from north".
struct DeclaredDirections {
    bool azimuths = false;
    bool fromSouth = false;
};
DeclaredDirections declaredDirections(const QString& text) {
    DeclaredDirections declared;
    const Tokens t = lex(text);
    for (int k = 0; k < t.size(); ++k) {
        if (!t[k].is(Token::Type::Word) || !isAzimuthWord(t[k].text))
            continue;
        // "azimuth(s) ... from [true] south" within the next few words.
        for (int n = k + 1; n < t.size() && n <= k + 8; ++n) {
            if (!wordsAt(t, n, {WordList::From}))
                continue;
            int m = wordsAt(t, n + 1, {WordList::True}) ? n + 2 : n + 1;
            if (m < t.size() && t[m].is(Token::Type::Word) &&
                (t[m].text == QLatin1String("south") || t[m].text == QLatin1String("north"))) {
                declared.azimuths = true;
                declared.fromSouth = declared.fromSouth || t[m].text == QLatin1String("south");
            }
            break;
        }
    }
    return declared;
}

// Reads a whole description: every row it can read and every clause, the
// refused ones with their reasons. The problem is the one an all-or-nothing
// reading refuses the text for.
CallReading readWhole(const QString& text, const QLocale& locale) {
    CallReading reading;
    QVector<Piece> clauses = clausesOf(text);
    const TextNumbers numbers = textNumbers(clauses, locale);
    const DeclaredDirections declared = declaredDirections(text);
    reading.azimuthsFromSouth = declared.fromSouth;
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
        if (clause.connective) {
            account(i, Clause::Kind::Prose);
            continue;
        }
        if (i == numbers.mixedAt) {
            // Its decimals are not the text's: no number of it is read either way.
            refuse(i, refusal(Msg::DecimalMarksMixed));
            continue;
        }
        // A list's number before the clause ("1.", "(1)", "Course 3:") is a
        // clause of its own; the rest is read without it.
        QString words = clause.text;
        const Tokens lexed = lex(clause.text);
        if (const int marker = listMarkerEnd(lexed); marker > 0 && marker < lexed.size()) {
            Clause c;
            c.kind = Clause::Kind::ListMarker;
            c.span = clause.span(0, lexed[marker - 1].to);
            reading.clauses.push_back(c);
            words.replace(0, lexed[marker - 1].to, QString(lexed[marker - 1].to, QLatin1Char(' ')));
        }
        clauses[i].text = words;
        ClauseReading r = readClause(words, clause.thence, locale, numbers.form, declared.azimuths);
        // A curve read with what the call before it, which led to it, said of it.
        const bool curve = (r.role == Role::Call && r.line.row.kind == Call::Kind::Arc) ||
                           (r.role == Role::Broken && (r.line.reason == Msg::CurveNoSide ||
                                                       r.line.reason == Msg::CurveNoSize));
        if (curve && !curveLead.isEmpty()) {
            r.line = readCurveParts(curveLead, clause.text, locale, numbers.form);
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
        case Role::OffsetTies: {
            if (reading.rows.size() > static_cast<qsizetype>(reading.ties)) {
                refuse(i, refusal(Msg::TwoParcels), true);
                i = static_cast<int>(clauses.size());
                break;
            }
            // The offsets end at the point of beginning: they are ties, and
            // the boundary begins there.
            for (const LineReading& offset : r.offsets) {
                account(i, Clause::Kind::Tie, static_cast<int>(reading.rows.size()));
                reading.rows.push_back(offset.row);
                if (!reading.unit)
                    reading.unit = offset.unit;
            }
            // One clause for all the offsets, naming the first row.
            reading.clauses.resize(reading.clauses.size() - r.offsets.size() + 1);
            endTies();
            opened = true;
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
            if (r.beginningTie && !tiesEnded) {
                // The monument's call ends at the point of beginning: it and
                // any before it are ties, and the boundary begins there.
                endTies();
                opened = true;
            }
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
    reading.problem = decided;
    coverGaps(&reading.clauses, text);
    return reading;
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
        const bool boundary = reading.rows.size() > static_cast<qsizetype>(reading.ties);
        if (reading.problem || !boundary) {
            // All or nothing: no calls from a text that cannot be read whole,
            // and nothing from one without a boundary, nor anything to say
            // about a text that holds no calls. Its clauses name no rows.
            reading.rows.clear();
            reading.ties = 0;
            reading.recordCalls = 0;
            if (reading.problem) {
                reading.unit.reset();
                reading.azimuths = false;
            }
            reading.statedArea.reset();
            for (Clause& c : reading.clauses)
                c.row = -1;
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
        const Tokens words = lex(trimmed);
        const bool tie =
            wordsAt(words, 0, {WordList::Tie}) && words.size() > 1 && words[1].from > words[0].to;
        LineReading r = readCallLine(tie ? trimmed.mid(words[1].from) : line, locale);
        if (r.kind == Kind::Blank)
            continue;
        if (r.kind == Kind::Call) {
            r.row.tie = tie;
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

CallReading readDescription(const QString& text, const QLocale& locale) {
    CallReading reading = readWhole(withLineEnds(text), locale);
    reading.problem.reset();
    return reading;
}
} // namespace reading
