#include "reading/CallReader.h"

#include "reading/CallGrammar.h"
#include "reading/ClauseReader.h"
#include "reading/Clauses.h"
#include "reading/Columns.h"
#include "reading/CurveText.h"
#include "reading/Tokens.h"
#include "reading/Words.h"

#include "traverse/OutlinePlan.h"

#include <algorithm>
#include <cmath>

namespace reading {
using namespace traverse;
using texts::Msg;
namespace {

using Kind = LineReading::Kind;

// Whether a call says it runs from the point of beginning ("thence from
// said point of beginning east ..."): the calls before it reached it as ties.
bool fromBeginning(const QString& text) {
    const Tokens t = lex(text);
    for (int k = 0; k < t.size(); ++k) {
        if (!wordsAt(t, k, {WordList::From}))
            continue;
        int n = k + 1;
        wordsAt(t, n, {WordList::SameSaid}, &n);
        if (wordsAt(t, n, {WordList::PointWords, WordList::Of, WordList::BeginningNoun}))
            return true;
    }
    return false;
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

// Whether a call ends at the true point of beginning, however it names the
// place there: "... in an iron pin which is on the Westerly right-of-way of
// the railroad, the true point of beginning"; not "from the true point of
// beginning".
bool endsAtTrueBeginning(const QString& text) {
    if (!namesTrueBeginning(text))
        return false;
    const Tokens t = lex(text);
    for (int k = 0; k < t.size(); ++k)
        if (wordsAt(t, k, {WordList::True})) {
            int before = k - 1;
            while (before >= 0 && t[before].is(Token::Type::Word) &&
                   isIn(WordList::SameSaid, t[before].text))
                --before;
            if (before >= 0 && wordsAt(t, before, {WordList::From}))
                return false;
        }
    return true;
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

// Whether the boundary read so far, walked from the point of beginning,
// ends where the line back to it runs the way given: within a degree of a
// way named exactly ("west"), within 45 of one named roughly ("southerly").
bool closesThatWay(const CallReading& reading, int ties, std::pair<int, bool> way,
                   const QLocale& locale) {
    if (reading.rows.size() <= static_cast<qsizetype>(ties))
        return false;
    CallForm form;
    form.unit = reading.unit.value_or(LengthUnit::Foot);
    if (reading.azimuths)
        form.directions =
            reading.azimuthsFromSouth ? Bearing::Kind::SouthAzimuth : Bearing::Kind::Azimuth;
    Calls calls;
    for (const CallRow& row : rowsInUnit(reading.rows, form, locale))
        calls << row.call(locale, form);
    for (int k = 0; k < calls.size(); ++k)
        calls[k].tie = k < ties;
    const Closure closure = planOutline(calls, false, Length{1, form.unit}).closure;
    if (closure.closes)
        return false; // nothing left for the line to close
    const double back =
        std::atan2(-closure.eastError, -closure.northError) * 180 / 3.14159265358979323846;
    const double off = std::fabs(std::fmod(back - way.first + 540.0, 360.0) - 180.0);
    return off <= (way.second ? 1.0 : 45.0);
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
    int commencedOffsets = 0; // the rows of offsets that place the point of commencement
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
    QString curveLead;  // the last call's words that lead to a curve after it
    int lastPoint = -1; // the numbered point the last call ended at; -1: none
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
        if (curve && !curveLead.isEmpty() && r.chordCurve) {
            // Words before that lead to it and a chord as the line's call:
            // which of the two gives which datum is not read yet.
            r.line = refusal(Msg::CurveUnreadable);
            r.role = Role::Broken;
        } else if (curve && !curveLead.isEmpty()) {
            r.line = readCurveParts(curveLead, clause.text, locale, numbers.form);
            r.role = r.line.kind == Kind::Call ? Role::Call : Role::Broken;
        }
        // Also the point of commencement's words: "COMMENCING at a rod ...,
        // said point also being the beginning of a non-tangent curve to the
        // left, having a radius of 475.00 feet, ...".
        if (r.role != Role::Blank && r.role != Role::Words && r.role != Role::Doubtful)
            curveLead = (r.role == Role::Call && r.line.row.kind == Call::Kind::Line) ||
                                r.role == Role::Commencement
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
            // "thence southerly to the point of beginning": the closing line,
            // where the walk so far leaves the point of beginning that way.
            const bool tiesKnown = tiesEnded || !commencement || commencedOffsets > 0;
            const int ties = tiesEnded ? reading.ties : commencedOffsets;
            if (r.closingWay && refusals.isEmpty() && tiesKnown &&
                closesThatWay(reading, ties, *r.closingWay, locale)) {
                reach(i);
                account(i, Clause::Kind::Closing);
                break;
            }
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
            if (r.commencing) {
                // Ties to the point of commencement: the calls after them are
                // ties as well where they reach a point of beginning and go
                // on; else the offsets' end is the point of beginning.
                for (const LineReading& offset : r.offsets) {
                    account(i, Clause::Kind::Boundary, static_cast<int>(reading.rows.size()));
                    reading.rows.push_back(offset.row);
                    if (!reading.unit)
                        reading.unit = offset.unit;
                }
                reading.clauses.resize(reading.clauses.size() - r.offsets.size() + 1);
                commencedOffsets = static_cast<int>(r.offsets.size());
                commencement = i;
                commencementClause = static_cast<int>(reading.clauses.size()) - 1;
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
            // "S. 36 01' E. 89.24 3;" after "... 125.68 m. to point 2;": the
            // bare number is the next point's only where it follows on.
            if (r.pointOnly) {
                if (lastPoint < 0 || r.endPoint.value_or(-1) != lastPoint + 1) {
                    LineReading why = refusal(Msg::CallUnread);
                    why.phrase = r.pointPhrase;
                    refuse(i, why);
                    lastPoint = -1;
                    break;
                }
            }
            lastPoint = r.endPoint.value_or(-1);
            if (reachedBeginning) {
                // A call after the point of beginning is reached: the calls
                // before it were ties, or the boundary goes on past its end.
                if (!tiesBefore() && !fromBeginning(clause.text)) {
                    refuse(i, refusal(Msg::CallsAfterBeginning));
                    break;
                }
                endTies();
            }
            // A monument placed from the point of beginning places it only
            // before the boundary is under way.
            if (r.reverseTie &&
                (tiesEnded || reading.rows.size() > static_cast<qsizetype>(reading.ties))) {
                refuse(i, refusal(Msg::CallUnread));
                break;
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
            if (r.reachesBeginning || endsAtTrueBeginning(clause.text))
                reach(i);
            break;
        }
        }
    }
    if (commencedOffsets > 0 && !tiesEnded) {
        // No call after the offsets reached a point of beginning and went
        // on: the offsets end at it ("COM N 723.7 FT & E 2647.6 FT FR W 1/4
        // COR.; N 1598.54 FT; ... TO BEG.").
        for (int k = 0; k < commencedOffsets; ++k)
            reading.rows[k].tie = true;
        reading.ties = commencedOffsets;
        tiesEnded = true;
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
    // A distance beside a direction that is no call ("on the South-east by
    // lot 14, 294 links") is refused by name, in any text: it says a line
    // the reader cannot draw.
    {
        for (const auto& [at, piece] : doubtful) {
            Clause& c = reading.clauses[at];
            const LineProblem problem = problemAt(clauses[piece], refusal(Msg::CallNoBearing));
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
        // A number after the distance is a point's only where the calls
        // before it say so; a line alone has none.
        if (c.pointOnly) {
            result.kind = Kind::Broken;
            result.reason = Msg::CallUnread;
            result.phrase = c.pointPhrase;
        }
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
    reading.rows.reserve(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('#')))
            continue;
        // A call list marks a tie call by the word before it: "tie N 0 15 E 1148.9".
        const Tokens words = lexFirst(trimmed, 2);
        const bool tie =
            wordsAt(words, 0, {WordList::Tie}) && words.size() > 1 && words[1].from > words[0].to;
        LineReading r = readCallLine(tie ? trimmed.mid(words[1].from) : line, locale);
        if (r.kind == Kind::Blank)
            continue;
        if (r.kind == Kind::Call) {
            r.row.tie = tie;
            reading.ties += r.row.tie ? 1 : 0;
            reading.rows.push_back(std::move(r.row));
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
