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
    const bool nextIsLand = opening >= 0 && opening + 1 < t.size() &&
                            t[opening + 1].is(Token::Type::Word) &&
                            isIn(WordList::LandWords, t[opening + 1].text);
    if (!thence) {
        if (isIn(WordList::CommencementWords, first)) {
            c.role = Role::Commencement;
            return c;
        }
        if (isIn(WordList::PreambleOpeners, first) ||
            (isIn(WordList::Articles, first) && nextIsLand)) {
            // "All that tract ..., described as follows: Commencing at ...":
            // the point of commencement after the land's own words.
            for (int k = opening + 1; k < t.size(); ++k)
                if (t[k].is(Token::Type::Word) && isIn(WordList::CommencementWords, t[k].text)) {
                    c.role = Role::Commencement;
                    return c;
                }
            c.role = Role::Preamble;
            c.opensParcel = isIn(WordList::ParcelOpeners, first) || nextIsLand;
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
            if (t[k].is(Token::Type::Word) && isIn(WordList::ContainsWords, t[k].text))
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
