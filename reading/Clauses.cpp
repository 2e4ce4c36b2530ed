#include "reading/Clauses.h"

#include "reading/CallGrammar.h"
#include "reading/DeedNumbers.h"
#include "reading/Tokens.h"
#include "reading/Words.h"

namespace reading {
using namespace traverse;
using texts::Msg;
using Kind = LineReading::Kind;
namespace {

// Whether a line opens a new part rather than going on with the last one, as
// a line copied out of a PDF goes on with the call it breaks.
bool opensClause(const QString& line) {
    const Tokens t = lex(line);
    const auto punct = [&](int k, QChar c) {
        return k < t.size() && t[k].is(Token::Type::Punct) && t[k].text == c;
    };
    const auto number = [&](int k) { return k < t.size() && t[k].is(Token::Type::Number); };
    int i = listMarkerEnd(t);
    // A numbered course opens a part of its own: "2. Thence ...", "3. 57°00' 76.85 feet".
    if (i > 0 && i < t.size())
        return true;
    if (i >= t.size() || !t[i].is(Token::Type::Word))
        return false;
    if (isIn(WordList::ClauseOpeners, t[i].text))
        return true;
    if (t[i].text == QLatin1String("due"))
        return i + 1 < t.size();
    if (!isIn(WordList::NorthSouthWords, t[i].text))
        return false;
    // "N 45", "S. 56", "N-45": a bearing's letter before its degrees.
    int k = punct(i + 1, QLatin1Char('.')) ? i + 2 : i + 1;
    if (k < t.size() && t[k].is(Token::Type::Dash))
        ++k;
    return number(k);
}

// The first word after at, in lower case.
QString firstWordAfter(const QString& run, int at) {
    while (at < run.size() && !run.at(at).isLetter())
        ++at;
    int end = at;
    while (end < run.size() && run.at(end).isLetter())
        ++end;
    return run.mid(at, end - at).toLower();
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
    return isIn(WordList::BeforeArea, run.mid(from, k - from).toLower());
}

// Whether the words after a comma at p are a course of their own under the
// same "thence" as the call before the comma: "thence south 11.05 chains,
// east 3.16 chains, south 2.57 chains". The call before must hold its
// distance, and the words after begin with a direction and its distance.
bool courseAfterComma(const QString& run, int start, int p, bool thence) {
    // Most commas are followed by no direction: those are passed over first.
    int word = p + 1;
    while (word < run.size() && run.at(word).isSpace())
        ++word;
    if (word >= run.size() || !run.at(word).isLetter())
        return false;
    int end = word;
    while (end < run.size() && run.at(end).isLetter())
        ++end;
    if (!spelledCardinal(run.mid(word, end - word).toLower()))
        return false;
    const Tokens before =
        tokenizeNumbers(run.mid(start, p - start), NumberForm::Text, QLocale::c());
    const bool course = thence || wordsAt(before, 0, {WordList::CourseOpeners}) ||
                        (!before.isEmpty() && before[0].is(Token::Type::Word) &&
                         isIn(WordList::Thence, before[0].text));
    if (!course)
        return false;
    const Parser earlier(before);
    if (earlier.distanceAfter(0) < 0)
        return false;
    constexpr int window = 160; // enough for a course's direction and distance in words
    const Tokens after = tokenizeNumbers(run.mid(p + 1, window), NumberForm::Text, QLocale::c());
    if (after.size() < 2 || !after[0].is(Token::Type::Word) || !spelledCardinal(after[0].text))
        return false;
    // "..., east to the corner": a course of its own all the same, to be
    // refused for its missing distance, never passed over as a remark.
    if (after[1].is(Token::Type::Word) && isIn(WordList::Toward, after[1].text))
        return true;
    const Parser parser(after);
    int at = -1;
    return parser.findStart(&at) == Parser::Start::Due && at == 0 && parser.distanceAfter(0) == 1;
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
        // "thence" alone, or "thence:" before a list of courses, opens the next part.
        QString words = c.text.trimmed();
        while (!words.isEmpty() &&
               (words.endsWith(QLatin1Char(':')) || words.endsWith(QLatin1Char(',')) ||
                words.endsWith(QLatin1Char('-'))))
            words.chop(1);
        if (words.isEmpty() || isIn(WordList::Thence, words.toLower())) {
            *thence = *thence || nextThence;
            // Kept, to be accounted for as words, and read as nothing.
            if (!words.isEmpty()) {
                c.connective = true;
                clauses->push_back(c);
            }
            return;
        }
        c.thence = *thence;
        *thence = nextThence;
        clauses->push_back(c);
    };
    int p = 0;
    while (p < n) {
        const QChar ch = run.at(p);
        // A colon between two courses, as abstracts write them: "TO FENCE
        // COR: N 88 39'45"W ALONG FENCE"; not "as follows: Beginning".
        const auto closed = [&] {
            const QString before = run.mid(start, p - start);
            return before.count(QLatin1Char('(')) <= before.count(QLatin1Char(')'));
        };
        const bool colonCourse = ch == QLatin1Char(':') && p > start && closed() &&
                                 opensClause(run.mid(p + 1).trimmed()) &&
                                 !isIn(WordList::ClauseOpeners, firstWordAfter(run, p + 1));
        if (ch == QLatin1Char(';') || colonCourse) {
            endClause(start, p, false);
            start = ++p;
            continue;
        }
        if (ch == QLatin1Char(',') && courseAfterComma(run, start, p, *thence)) {
            endClause(start, p, true);
            start = ++p;
            continue;
        }
        if (ch.isLetter() && (p == 0 || !run.at(p - 1).isLetterOrNumber())) {
            int e = p;
            while (e < n && run.at(e).isLetter())
                ++e;
            const QString word = run.mid(p, e - p).toLower();
            // "hence" opens a course only where a direction follows it, as
            // "hence south sixty-five west"; elsewhere it is a word of prose.
            const QString next = firstWordAfter(run, e);
            const bool course = word == QLatin1String("thence") ||
                                (isIn(WordList::Thence, word) &&
                                 (spelledCardinal(next) || isIn(WordList::NorthSouthWords, next) ||
                                  isIn(WordList::DirectionWords, next)));
            if (course) {
                // The word stays with its call, to be quoted with it.
                endClause(start, p, true);
                start = p;
            } else if (word == QLatin1String("containing") && p > start && areaFollows(run, p)) {
                endClause(start, p, false);
                start = p;
            } else if (isIn(WordList::Also, word) && p > start &&
                       (isIn(WordList::CommencementWords, firstWordAfter(run, e)) ||
                        isIn(WordList::BeginWords, firstWordAfter(run, e)))) {
                // "..., containing 18 acres, and also commencing 8.33 chains
                // south of ...": another piece of land begins here.
                int from = p;
                while (from > start && run.at(from - 1).isSpace())
                    --from;
                if (from - 3 >= start &&
                    run.mid(from - 3, 3).compare(QLatin1String("and"), Qt::CaseInsensitive) == 0 &&
                    (from - 3 == 0 || !run.at(from - 4).isLetter()))
                    from -= 3;
                endClause(start, from, false);
                start = from;
            }
            p = e;
            continue;
        }
        // A point before a blank, or before a dash that heads the next
        // sentence ("Psm-1001.—Beginning at ...").
        const auto dash = [](QChar c) { return c == QChar(0x2014) || c == QChar(0x2013); };
        if (ch == QLatin1Char('.') && p + 1 < n &&
            (run.at(p + 1).isSpace() || dash(run.at(p + 1)))) {
            int next = p + 1;
            while (next < n && (run.at(next).isSpace() || dash(run.at(next))))
                ++next;
            int w = p;
            while (w > 0 && run.at(w - 1).isLetter())
                --w;
            // A sentence ends before a capital, unless the point ends an
            // abbreviation; before a word that opens a clause ("Beginning",
            // "Thence") it ends all the same.
            int e = next;
            while (e < n && run.at(e).isLetter())
                ++e;
            const bool opener = isIn(WordList::ClauseOpeners, run.mid(next, e - next).toLower());
            if (next < n && run.at(next).isUpper() &&
                (!isAbbreviation(run.mid(w, p - w)) || opener)) {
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
    return isIn(WordList::MidPhraseEnds, text.mid(from, to - from).toLower());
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
    return numberWord(word) || fractionWord(word) || isIn(WordList::HyphenatedWords, word);
}

} // namespace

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
            // A blank line ends a paragraph, but not in the middle of a
            // phrase: "to point of" "" "beginning;".
            if (!endsMidPhrase(run))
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

Span spanOf(const Piece& piece, const QString& text) {
    Span span = piece.span();
    // The signs that end it, where blanks stand before them: "thirty-six ;".
    for (qsizetype k = span.end(); k < text.size(); ++k) {
        if (text.at(k) == QLatin1Char(';') || text.at(k) == QLatin1Char(','))
            span.length = k + 1 - span.start;
        else if (!text.at(k).isSpace() || text.at(k) == QLatin1Char('\n'))
            break;
    }
    return span;
}

QString withLineEnds(const QString& text) {
    QString unified = text;
    for (qsizetype k = 0; k < unified.size(); ++k)
        if (unified.at(k) == QLatin1Char('\r'))
            unified[k] = k + 1 < unified.size() && unified.at(k + 1) == QLatin1Char('\n')
                             ? QLatin1Char(' ')
                             : QLatin1Char('\n');
    return unified;
}
} // namespace reading
