#include "reading/ClauseReader.h"

#include "reading/CallGrammar.h"
#include "reading/Columns.h"
#include "reading/CurveText.h"
#include "reading/Tokens.h"
#include "reading/Words.h"

namespace reading {
using namespace traverse;
using texts::Msg;
namespace {

using Kind = LineReading::Kind;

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
ClauseReading curveClause(const QString& text, const Parser& parser, int count,
                          const QLocale& locale, NumberForm form) {
    ClauseReading c;
    c.line = readCurvePhrase(text, locale, form);
    c.role = c.line.kind == Kind::Call ? Role::Call : Role::Broken;
    c.reachesBeginning = parser.endsAtBeginning(0, count);
    return c;
}

// The way a word says a line runs, in degrees from north, and whether it
// says so exactly ("west") or roughly ("southerly", "northeasterly").
std::optional<std::pair<int, bool>> wayOf(const QString& word) {
    static const std::pair<const char*, int> ways[] = {
        {"north", 0},   {"northeast", 45},  {"east", 90},  {"southeast", 135},
        {"south", 180}, {"southwest", 225}, {"west", 270}, {"northwest", 315},
    };
    for (const auto& [name, degrees] : ways) {
        const QLatin1String w(name);
        if (word == w)
            return std::pair<int, bool>(degrees, degrees % 90 == 0);
        for (const char* suffix : {"erly", "ward", "wards", "wardly"})
            if (word == w + QLatin1String(suffix))
                return std::pair<int, bool>(degrees, false);
    }
    return std::nullopt;
}

// Whether words name a direction: a cardinal word or letter, "easterly".
bool namesDirection(const Tokens& t) {
    for (int i = 0; i < t.size(); ++i) {
        const Token& k = t[i];
        if (!k.is(Token::Type::Word) ||
            !(northSouth(k.text) || westEast(k.text) || isIn(WordList::DirectionWords, k.text)))
            continue;
        // "the northwest corner", "said east line": a place's words; not "on
        // the north by Owen Street", the side an abuttal faces.
        if (i > 0 && t[i - 1].is(Token::Type::Word) &&
            isIn(WordList::BeforeAdjective, t[i - 1].text) && !wordsAt(t, i + 1, {WordList::By}))
            continue;
        // "old P. L. S./B. L. concrete monuments": a letter among initials
        // that are no directions; not "N. E.", which is one.
        const auto initial = [&](int at) {
            return at >= 0 && at < t.size() && t[at].is(Token::Type::Word) &&
                   t[at].text.size() == 1 && !northSouth(t[at].text) && !westEast(t[at].text);
        };
        const auto stop = [&](int at) {
            return at >= 0 && at < t.size() && t[at].is(Token::Type::Punct) &&
                   (t[at].text == QLatin1String(".") || t[at].text == QLatin1String("/"));
        };
        // "P. L, S.": a comma OCR'd for the point between initials.
        const auto comma = [&](int at) {
            return at >= 0 && at < t.size() && t[at].is(Token::Type::Punct) &&
                   t[at].text == QLatin1String(",");
        };
        if (k.text.size() == 1 &&
            ((stop(i - 1) && initial(i - 2)) || (stop(i + 1) && initial(i + 2)) ||
             (comma(i - 1) && stop(i + 1) && initial(i - 2))))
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
// W 66 FT FR SW COR", "5 chains west of the northeast corner", "S 50'04"W
// 139.64 FT FR NE COR". Each offset is a tie its way, in the order written;
// blank where the clause gives no offsets that end at "of" or "from" a place.
struct Offsets {
    QVector<LineReading> legs;
    int end = -1; // the "of" or "from" after them
};

// The offsets that start at i, up to the "of" or "from" after them.
std::optional<Offsets> offsetsAt(const Tokens& t, int i, const QLocale& locale) {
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
    // A bearing's letter before its angle: "N89°31'59"E", "S 50'04"W".
    const auto bearingStarts = [&](int k) {
        return k < t.size() && t[k].is(Token::Type::Word) && northSouth(t[k].text) &&
               k + 1 < t.size() &&
               (t[k + 1].is(Token::Type::Number) ||
                (t[k + 1].is(Token::Type::Punct) && k + 2 < t.size() &&
                 t[k + 2].is(Token::Type::Number)));
    };
    const Parser parser(t);
    Offsets found;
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
            // "1532.08 feet N89°31'59"E and 28.43 feet South of ...": an
            // offset along a bearing.
            int end = after;
            const Outcome bearing =
                bearingStarts(after) ? parser.bearingAt(after, &end) : Outcome{};
            if (bearing.reading) {
                Reading along = *bearing.reading;
                along.distance = {t[number].text, false};
                along.unit = distanceUnit(t[number + 1].text).unit;
                found.legs << checked(along, locale);
                i = end;
                continue;
            }
            way = cardinal(after);
            ++after;
        } else if (int end = i; bearingStarts(i) && parser.bearingAt(i, &end).reading) {
            // "S 50'04"W 139.64 FT", "N 88 55'54"W ALONG MONUMENT LINE 29.94
            // FT": a bearing, words of the line it runs along, its distance.
            const Outcome bearing = parser.bearingAt(i, &end);
            int n = end;
            constexpr int words = 6;
            while (n < t.size() && n < end + words &&
                   (t[n].is(Token::Type::Word) || t[n].is(Token::Type::Punct)) && !unitAt(n) &&
                   !word(n, WordList::OffsetFrom))
                ++n;
            if (!(n + 1 < t.size() && t[n].is(Token::Type::Number) && unitAt(n + 1)))
                break;
            Reading along = *bearing.reading;
            along.distance = {t[n].text, false};
            along.unit = distanceUnit(t[n + 1].text).unit;
            found.legs << checked(along, locale);
            i = n + 2;
            if (i < t.size() && t[i].is(Token::Type::Punct) && t[i].text == QLatin1String("."))
                ++i;
            continue;
        } else if (cardinal(i)) {
            // "N 107.3 FT", "South a distance of 122.5 feet".
            int n = i + 1;
            while (n < t.size() && n <= i + 4 && word(n, WordList::Filler))
                ++n;
            if (n + 1 < t.size() && t[n].is(Token::Type::Number) && unitAt(n + 1)) {
                way = cardinal(i);
                number = n;
                after = n + 2;
            }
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
        found.legs << checked(r, locale);
        i = after;
        if (i < t.size() && t[i].is(Token::Type::Punct) && t[i].text == QLatin1String("."))
            ++i;
    }
    if (found.legs.isEmpty() || !(word(i, WordList::Of) || word(i, WordList::OffsetFrom)))
        return std::nullopt;
    found.end = i;
    return found;
}

ClauseReading offsetTies(const Tokens& t, const QLocale& locale) {
    ClauseReading c;
    const auto unitAt = [&](int k) {
        return k < t.size() && t[k].is(Token::Type::Word) && distanceUnit(t[k].text).tableUnit;
    };
    for (int k = 0; k < t.size(); ++k) {
        // Offsets start clear of a bearing: the "W" of "S 50'04"W 139.64 FT"
        // is no offset of its own.
        if (k > 0 && (t[k - 1].is(Token::Type::Number) || t[k - 1].is(Token::Type::BadNumber) ||
                      t[k - 1].is(Token::Type::Mark) || t[k - 1].is(Token::Type::Dash)))
            continue;
        std::optional<Offsets> offsets = offsetsAt(t, k, locale);
        if (!offsets)
            continue;
        // A distance before the offsets read is one of them the reader could
        // not read: the clause is refused, never read without it.
        for (int before = 0; before + 1 < k; ++before)
            if (t[before].is(Token::Type::Number) && unitAt(before + 1))
                return brokenClause(Msg::CallUnread);
        // "..., S 50'04"W 139.64 FT FR NE COR BLK 14, WHICH BLK COR IS N 88
        // 55'54"W 29.94 FT & S 1 04'06"W 27.25 FT FR SUR MONU": the place the
        // offsets are from is itself placed from a monument, whose offsets
        // are walked first.
        QVector<LineReading> legs = offsets->legs;
        int from = offsets->end;
        while (true) {
            int which = -1;
            for (int n = from + 1; n < t.size() && which < 0; ++n) {
                if (t[n].is(Token::Type::Number) && unitAt(n + 1))
                    break;
                if (t[n].is(Token::Type::Word) && isIn(WordList::Which, t[n].text))
                    which = n;
            }
            if (which < 0)
                break;
            std::optional<Offsets> placed;
            for (int n = which + 1; n < t.size() && n <= which + 6 && !placed; ++n) {
                if (t[n].is(Token::Type::Number))
                    break;
                if (t[n].is(Token::Type::Word) && isIn(WordList::BeingIs, t[n].text))
                    placed = offsetsAt(t, n + 1, locale);
            }
            if (!placed)
                break;
            legs = placed->legs + legs;
            from = placed->end;
        }
        for (const LineReading& offset : legs)
            if (offset.kind != LineReading::Kind::Call)
                return brokenClause(offset.reason);
        c.role = Role::OffsetTies;
        c.offsets = legs;
        return c;
    }
    return c;
}

// "from this corner the azimuth ... and distance to Pipe "Cyril" ... is
// 312°17', 107.78 feet": the call from the point of beginning to a monument,
// which placed the point the other way about. The clause opens with "from"
// and the point, names where it runs "to", and gives the call after "is".
bool reverseTie(const Tokens& t, int opening, int start) {
    if (!wordsAt(t, opening, {WordList::From}) || !(wordsAt(t, opening + 1, {WordList::SameSaid}) ||
                                                    wordsAt(t, opening + 1, {WordList::This})))
        return false;
    bool toward = false;
    for (int k = opening + 2; k < start; ++k)
        toward = toward || wordsAt(t, k, {WordList::Toward});
    int before = start - 1;
    while (before > opening && t[before].is(Token::Type::Punct))
        --before;
    return toward && wordsAt(t, before, {WordList::BeingIs});
}

// The reading turned about: the same line walked the other way.
Reading reversed(Reading r) {
    if (!r.azimuth) {
        r.northSouth =
            r.northSouth == texts::Direction::N ? texts::Direction::S : texts::Direction::N;
        r.westEast = r.westEast == texts::Direction::E ? texts::Direction::W : texts::Direction::E;
        return r;
    }
    // Half a circle added to the degrees as written, their decimals kept.
    QString& degrees = r.angle[0].digits;
    const qsizetype point = degrees.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? degrees : degrees.left(point);
    if (!isInteger(whole) || whole.size() > 4)
        return r; // the entry rules refuse it as written
    degrees =
        QString::number((whole.toInt() + 180) % 360) + (point < 0 ? QString() : degrees.mid(point));
    return r;
}

} // namespace

// Reads one part of a description: the words between two "thence", or one line.
ClauseReading readClause(const QString& text, bool thence, const QLocale& locale, NumberForm form,
                         bool azimuths) {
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
    int opening = openingWord(t);
    // "and also commencing ...": the words that join another piece of land on.
    {
        int k = opening;
        if (k >= 0 && wordsAt(t, k, {WordList::And}))
            ++k;
        if (k >= 0 && wordsAt(t, k, {WordList::Also}) &&
            (wordsAt(t, k + 1, {WordList::CommencementWords}) ||
             wordsAt(t, k + 1, {WordList::BeginWords})))
            opening = k + 1;
    }
    const QString first = opening >= 0 ? t[opening].text : QString();
    const bool nextIsLand = opening >= 0 && opening + 1 < t.size() &&
                            t[opening + 1].is(Token::Type::Word) &&
                            isIn(WordList::LandWords, t[opening + 1].text);
    // "... to the point of beginning LESS AND EXCEPT any lands ...", "EXCEPTION
    // #1 (Jorgensen Tract) Beginning at ...": wherever it stands, an exception
    // describes other land, whose calls read on would be drawn as the parcel's.
    for (int k = 0; k < t.size(); ++k)
        if (t[k].is(Token::Type::Word) && isIn(WordList::ExceptionWords, t[k].text))
            return brokenClause(
                Msg::ExceptionNotRead,
                phraseOf(text, t, k, std::min(k + 1, static_cast<int>(t.size()) - 1)));
    // "bounded ... on the North-east by Native land, 1,000 links, bearing
    // 315° by compass": the side's length, then its whole-circle bearing.
    if (!isAzimuthWord(first))
        if (const std::optional<Outcome> side = parser.distanceThenBearing()) {
            if (!side->reading)
                return brokenClause(side->reason, phraseOf(text, t, side->from, side->to));
            c.line = checked(*side->reading, locale);
            c.role = c.line.kind == Kind::Call ? Role::Call : Role::Broken;
            c.reachesBeginning = side->reachesBeginning;
            return c;
        }
    // "Declination, 2° 00′ E.": the compass's declination at the survey, an
    // angle with no distance that is no course.
    if (!thence && isIn(WordList::NoteOpeners, first) && parser.distanceAfter(0) < 0) {
        c.role = Role::Words;
        return c;
    }
    if (!thence) {
        // "The center 20 feet of Lot 19, ... as follows, to wit: BEGINNING at
        // a point 15 feet West of ...": a heading before the colon that holds
        // no direction with a number, and the point of beginning after it.
        for (int k = 0; k + 1 < t.size(); ++k) {
            if (!(t[k].is(Token::Type::Punct) && t[k].text == QLatin1String(":") &&
                  t[k + 1].is(Token::Type::Word) && isIn(WordList::BeginWords, t[k + 1].text)))
                continue;
            // A direction before a number ("North 50 feet") or after a
            // distance ("20 feet north of") is a call or a tie, never a heading.
            const auto direction = [&](int h) {
                return h < k && t[h].is(Token::Type::Word) &&
                       (northSouth(t[h].text) || westEast(t[h].text) ||
                        isIn(WordList::DirectionWords, t[h].text));
            };
            bool directed = false;
            for (int h = 0; h < k && !directed; ++h) {
                int n = h + 1;
                while (n < k && t[n].is(Token::Type::Punct))
                    ++n;
                const bool number = t[h].is(Token::Type::Number) || t[h].is(Token::Type::BadNumber);
                directed =
                    (direction(h) && n < k &&
                     (t[n].is(Token::Type::Number) || t[n].is(Token::Type::BadNumber))) ||
                    (number && h + 2 < k && t[h + 1].is(Token::Type::Word) &&
                     distanceUnit(t[h + 1].text).tableUnit && direction(h + 2)) ||
                    (t[h].is(Token::Type::Word) && isIn(WordList::CommencementWords, t[h].text));
            }
            if (directed || k == 0)
                break;
            const qsizetype from = t[k + 1].from;
            ClauseReading rest = readClause(text.mid(from), false, locale, form, azimuths);
            for (auto& record : rest.records) {
                record.first += static_cast<int>(from);
                record.second += static_cast<int>(from);
            }
            rest.records = c.records + rest.records;
            return rest;
        }
        if (isIn(WordList::CommencementWords, first)) {
            // "COM N 1148.71 FT & W 765.5 FT FR S 1/4 COR": the offsets are ties.
            ClauseReading offsets = offsetTies(t, locale);
            offsets.commencing = true;
            if (offsets.role != Role::Blank)
                return offsets;
            c.role = Role::Commencement;
            return c;
        }
        // "The tract as described contains an area of 806 square feet".
        if (isIn(WordList::Articles, first) && nextIsLand)
            for (int k = opening + 2; k < t.size(); ++k)
                if (wordsAt(t, k, {WordList::ContainsVerb}))
                    return statedArea(text, t, k);
        if (isIn(WordList::PreambleOpeners, first) ||
            (isIn(WordList::Articles, first) && nextIsLand)) {
            // "All that tract ..., described as follows: Commencing at ...":
            // the point of commencement after the land's own words.
            for (int k = opening + 1; k < t.size(); ++k)
                if (t[k].is(Token::Type::Word) && isIn(WordList::CommencementWords, t[k].text)) {
                    ClauseReading offsets = offsetTies(t, locale);
                    offsets.commencing = true;
                    if (offsets.role != Role::Blank)
                        return offsets;
                    c.role = Role::Commencement;
                    return c;
                }
            // "Beginning at a point marked 1 on plan, being N. 60° 07' W.,
            // 101.17 m. from B.L.L.M. 1": the call from the monument to it.
            // Also after the land's own words: "A tract of land ..., described
            // as follows: Beginning at a point 5 chains west of ...".
            bool begins = isIn(WordList::BeginWords, first);
            for (int k = opening + 1; k < t.size() && !begins; ++k)
                begins = t[k].is(Token::Type::Word) && isIn(WordList::BeginWords, t[k].text) &&
                         !(t[k - 1].is(Token::Type::Word) &&
                           isIn(WordList::BeforeBeginning, t[k - 1].text));
            if (begins) {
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
            return isAzimuthWord(t[curve].text)
                       ? brokenClause(Msg::AzimuthsNotRead)
                       : curveClause(text, parser, static_cast<int>(t.size()), locale, form);
        // "thence Southeaterly to the left 78 degrees 00 minutes", "taking an
        // angle of 44 degrees 42 minutes to the right": an angle turned from
        // the line before, which gives this one no bearing of its own.
        for (int k = 0; k < t.size(); ++k) {
            if (!wordsAt(t, k, {WordList::LeftRight}))
                continue;
            constexpr int near = 6;
            for (int n = std::max(0, k - near);
                 n < std::min(static_cast<int>(t.size()) - 1, k + near); ++n)
                if (t[n].is(Token::Type::Number) &&
                    ((t[n + 1].is(Token::Type::Mark) && t[n + 1].mark == Unit::Degrees) ||
                     (t[n + 1].is(Token::Type::Word) &&
                      isIn(WordList::DegreeWords, t[n + 1].text))))
                    return brokenClause(Msg::CallTurnedAngle,
                                        phraseOf(text, t, std::min(k, n), std::max(k, n + 1)));
        }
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
            if (const std::optional<Msg> why = noCourse(t, parser)) {
                ClauseReading refused = brokenClause(*why);
                // "thence southerly to the point of beginning": a closing line
                // whose way the walk before it may bear out.
                if (*why == Msg::CallNoDistanceGiven &&
                    parser.endsAtBeginning(0, static_cast<int>(t.size())))
                    for (int k = 0; k < t.size() && !refused.closingWay; ++k)
                        if (t[k].is(Token::Type::Word) &&
                            !(k > 0 && t[k - 1].is(Token::Type::Word) &&
                              isIn(WordList::BeforeAdjective, t[k - 1].text)))
                            refused.closingWay = wayOf(t[k].text);
                return refused;
            }
        if (thence)
            return brokenClause(Msg::CallNoBearing);
        if (opening == 0 && opensPlace(first)) {
            c.role = Role::Words; // "to the point of beginning"
            c.reachesBeginning = parser.endsAtBeginning(0, static_cast<int>(t.size()));
            if (const int call = parser.bearingIn(0, static_cast<int>(t.size())); call >= 0)
                return brokenClause(Msg::CallUnread,
                                    phraseOf(text, t, call, static_cast<int>(t.size()) - 1));
            // "towards the south by Section 7, 60·6 links": a side's length
            // without its bearing.
            if (parser.distanceAfter(0) >= 0 && namesDirection(t))
                c.role = Role::Doubtful;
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
            return curveClause(text, parser, static_cast<int>(t.size()), locale, form);
        return brokenClause(lead->reason, phraseOf(text, t, lead->from, lead->to));
    }
    const Outcome outcome = start == Parser::Start::Due       ? parser.due(at)
                            : start == Parser::Start::Azimuth ? parser.azimuth(at)
                                                              : parser.bearing(at);
    if (outcome.reading && outcome.chordGroup >= 0) {
        const LineReading chord = checked(*outcome.reading, locale);
        if (chord.kind != Kind::Call) {
            c.role = Role::Broken;
            c.line = chord;
            return c;
        }
        const Token& group = t[outcome.chordGroup];
        c.line = readChordCurve(text.mid(group.from + 1, group.to - group.from - 2), chord, locale,
                                form);
        c.role = c.line.kind == Kind::Call ? Role::Call : Role::Broken;
        c.reachesBeginning = outcome.reachesBeginning;
        c.chordCurve = true;
        return c;
    }
    // A curve's words before the distance, or where the call cannot be read
    // as a line, before its start: after it they lead to the next call.
    const int curve = parser.curveBefore(outcome.reading ? parser.distanceAt() : at,
                                         start == Parser::Start::Azimuth);
    if (curve >= 0)
        return isAzimuthWord(t[curve].text)
                   ? brokenClause(Msg::AzimuthsNotRead)
                   : curveClause(text, parser, static_cast<int>(t.size()), locale, form);
    if (!outcome.reading)
        return brokenClause(outcome.reason, phraseOf(text, t, outcome.from, outcome.to));
    const bool reverse = reverseTie(t, opening, at);
    c.line = checked(reverse ? reversed(*outcome.reading) : *outcome.reading, locale);
    c.role = c.line.kind == Kind::Call ? Role::Call : Role::Broken;
    c.reachesBeginning = outcome.reachesBeginning;
    c.beginningTie = reverse;
    c.reverseTie = reverse;
    c.endPoint = outcome.endPoint;
    c.pointOnly = outcome.pointOnly;
    if (outcome.pointOnly)
        c.pointPhrase = phraseOf(text, t, outcome.pointAt, outcome.pointAt);
    return c;
}

} // namespace reading
