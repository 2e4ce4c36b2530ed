#include "reading/CallGrammar.h"

#include "traverse/EntryRules.h"
#include "traverse/Length.h"

#include <algorithm>
#include <cmath>

namespace reading {
using namespace traverse;
using texts::Msg;
using Kind = LineReading::Kind;

Outcome broken(Msg reason, int from, int to) {
    Outcome o;
    o.reason = reason;
    o.from = from;
    o.to = to < 0 ? from : to;
    return o;
}

Parser::Start Parser::findStart(int* at) const {
    for (int i = 0; i < t_.size(); ++i) {
        // In a text of azimuths, an angle with its degree's mark and no letter
        // before it: "1. 287°00' 91.00 feet".
        if (azimuths_ && isNumber(i) && i + 1 < t_.size() && t_[i + 1].is(Token::Type::Mark) &&
            t_[i + 1].mark == Unit::Degrees &&
            !(i > 0 && t_[i - 1].is(Token::Type::Word) && northSouth(t_[i - 1].text))) {
            *at = i;
            return Start::Azimuth;
        }
        if (!t_[i].is(Token::Type::Word))
            continue;
        const QString& w = t_[i].text;
        const int next = skipPunct(i + 1);
        // "on an azimuth of 45°30'15"", "Az 45.5".
        if (isAzimuthWord(w)) {
            int n = next;
            if (n < t_.size() && t_[n].is(Token::Type::Word) && t_[n].text == QLatin1String("of"))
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
        // "North 200.00' to a pin"; not "North 0’20’40” West", whose marks are
        // an angle's before its letter.
        const auto angleAhead = [&] {
            for (int k = next + 1; k < t_.size() && k <= next + 6; ++k) {
                if (t_[k].is(Token::Type::Word))
                    return westEast(t_[k].text).has_value();
            }
            return false;
        };
        if (spelledCardinal(w) && isNumber(next) && unitAfter(next) &&
            !(northSouth(w) && angleAhead())) {
            *at = i;
            return Start::Due;
        }
        // "South on ungranted land eighty chains", "thence south on the east
        // line of said section 40 rods": the course's direction, words of the
        // line it runs along, then its distance.
        if (spelledCardinal(w) && !isNumeral(next) && !isDash(next) && courseWord(i) &&
            distanceAfter(i + 1) >= 0 && curveBefore(distanceAfter(i + 1)) < 0) {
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

bool Parser::looksLikeCall() const {
    for (int i = 0; i < t_.size(); ++i) {
        // An angle: a number with a degree's mark or word.
        if (isNumeral(i) && i + 1 < t_.size() &&
            ((t_[i + 1].is(Token::Type::Mark) && t_[i + 1].mark == Unit::Degrees) ||
             (t_[i + 1].is(Token::Type::Word) && angleUnit(t_[i + 1].text) == Unit::Degrees &&
              t_[i + 1].text != QLatin1String("d"))))
            return true;
        // The letters of a bearing around the numbers of an angle: "N 45 30
        // E", "45-30-15 E"; not "S3, T15S, R3W" nor "1100 East".
        int k = i;
        int numbers = 0;
        while (k < t_.size() &&
               (isNumeral(k) || t_[k].is(Token::Type::Mark) || isDash(k) ||
                (t_[k].is(Token::Type::Punct) && t_[k].text == QLatin1String(".")))) {
            numbers += isNumeral(k) ? 1 : 0;
            ++k;
        }
        if (numbers == 0)
            continue;
        const auto letter = [&](int at) {
            return at >= 0 && at < t_.size() && t_[at].is(Token::Type::Word) &&
                   (northSouth(t_[at].text) || westEast(t_[at].text));
        };
        const bool before = i > 0 && t_[i - 1].is(Token::Type::Word) && northSouth(t_[i - 1].text);
        const bool after = k < t_.size() && t_[k].is(Token::Type::Word) && westEast(t_[k].text);
        if ((before && after) || ((letter(i - 1) || letter(k)) && numbers >= 2))
            return true;
        i = k;
    }
    return false;
}

bool Parser::courseWord(int i) const {
    // Not a word of a place: "the north line", "said east side", "north of the road".
    if (i > 0 && t_[i - 1].is(Token::Type::Word) && isIn(WordList::BeforeAdjective, t_[i - 1].text))
        return false;
    const int next = skipPunct(i + 1);
    if (next < t_.size() && t_[next].is(Token::Type::Word) &&
        isIn(WordList::AfterAdjective, t_[next].text))
        return false;
    // "on an assumed bearing of SOUTH": the words that name a bearing.
    int lead = i;
    if (wordsAt(t_, lead - 2, {WordList::BearsWords, WordList::Of})) {
        lead -= 2;
        if (wordsAt(t_, lead - 1, {WordList::Assumed}))
            --lead;
        if (wordsAt(t_, lead - 1, {WordList::A}))
            --lead;
        if (wordsAt(t_, lead - 1, {WordList::On}))
            --lead;
    }
    // Only words of a course before it: "thence", a list's number, "running".
    for (int k = 0; k < lead; ++k) {
        if (t_[k].is(Token::Type::Word) && !isFiller(t_[k].text))
            return false;
        if (isNumeral(k) && k > 1)
            return false;
    }
    return true;
}

int Parser::distanceAfter(int from) const {
    for (int k = from; k < t_.size(); ++k) {
        if (t_[k].is(Token::Type::Punct) && t_[k].text == QLatin1String(";"))
            return -1;
        if (isNumber(k) && unitAfter(k)) {
            // "55.00 feet south of the north line" is where the line runs, no distance.
            int after = k + 2;
            if (after < t_.size() && t_[after].is(Token::Type::Word) &&
                (spelledCardinal(t_[after].text) || northSouth(t_[after].text) ||
                 westEast(t_[after].text)))
                return -1;
            return k;
        }
    }
    return -1;
}

// Whether two angles' parts give the same angle: "86 49" and "86 49 00".
bool sameAngle(const std::array<Part, 3>& a, const std::array<Part, 3>& b) {
    double x = 0;
    double y = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        x += QLocale::c().toDouble(a[k].digits.isEmpty() ? QStringLiteral("0") : a[k].digits) /
             std::pow(60.0, static_cast<double>(k));
        y += QLocale::c().toDouble(b[k].digits.isEmpty() ? QStringLiteral("0") : b[k].digits) /
             std::pow(60.0, static_cast<double>(k));
    }
    return std::fabs(x - y) < 1e-9;
}

Outcome Parser::bearing(int at) const {
    int end = at;
    const Outcome angle = bearingAt(at, &end);
    if (!angle.reading)
        return angle;
    return distance(*angle.reading, end);
}

Outcome Parser::bearingAt(int at, int* end) const {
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
        const bool earlierMarked = r.marked;
        if (after < t_.size()) {
            const Token& u = t_[after];
            const Unit unit = u.is(Token::Type::Mark)   ? u.mark
                              : u.is(Token::Type::Word) ? angleUnit(u.text)
                                                        : Unit::None;
            if (unit == Unit::Degrees || unit == Unit::Minutes || unit == Unit::Seconds) {
                slot = static_cast<int>(unit) - static_cast<int>(Unit::Degrees);
                ++after;
                r.marked = true;
            }
            // "S. 00-34" W.": in degrees and minutes joined by a dash, the
            // second part is the minutes whatever mark the type gave it.
            if (unit == Unit::Seconds && nextSlot == 1 && isDash(i - 1) && !isNumeral(after) &&
                !(isDash(after) && isNumeral(after + 1)))
                slot = 1;
            // "0’20’40”", "89'18'01"": a minute's mark where the degree sign
            // belongs, as typesetting gives it; the next part's minute mark
            // says so, since two parts are never both minutes.
            if (unit == Unit::Minutes && nextSlot == 0) {
                const int next = skipSeparators(after);
                if (isNumber(next) && next + 1 < t_.size() && t_[next + 1].is(Token::Type::Mark) &&
                    t_[next + 1].mark == Unit::Minutes)
                    slot = 0;
            }
            // "N. 33 25° E.": the degree sign typeset after the minutes of an
            // angle whose degrees stand unmarked before them; the sign can
            // belong to no other part, and the letter follows.
            if (unit == Unit::Degrees && nextSlot == 1 && !earlierMarked && westEastAfter(after))
                slot = 1;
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
    // "S 50'04"W": a bearing of less than a degree, its zero degrees left
    // out and its minutes marked as such. Minutes that are no minutes
    // ("N. 41039 ' E.", a degree sign OCR'd as a digit) leave it without.
    if (r.angle[0].digits.isEmpty() && isInteger(r.angle[1].digits) &&
        r.angle[1].digits.size() <= 2 && r.angle[1].digits.toInt() < 60)
        r.angle[0].digits = QStringLiteral("0");
    i = skipPunct(i);
    // A mark on no number before the letter ("46′ “W."): a sign that says nothing.
    while (i < t_.size() && t_[i].is(Token::Type::Mark) && !isNumeral(i - 1))
        i = skipPunct(i + 1);
    if (i >= t_.size() || !t_[i].is(Token::Type::Word) || !westEast(t_[i].text))
        return broken(Msg::DirectionWE);
    r.westEast = *westEast(t_[i].text);
    *end = i + 1;
    // The bearing again in figures: "South eighty-six degrees forty-nine
    // minutes West (S. 86°49′ W)". Passed over where it is the same bearing.
    if (*end < t_.size() && t_[*end].is(Token::Type::Group) && t_[*end].groupEnd > *end) {
        const int close = t_[*end].groupEnd;
        int k = *end + 1; // the group stands for its "("
        while (k < close && !(t_[k].is(Token::Type::Word) && northSouth(t_[k].text)))
            ++k;
        int again = k;
        const Outcome restated = k < close ? bearingAt(k, &again) : Outcome{};
        if (restated.reading && again == close && restated.reading->northSouth == r.northSouth &&
            restated.reading->westEast == r.westEast && sameAngle(restated.reading->angle, r.angle))
            *end = close + 1;
    }
    Outcome o;
    o.reading = r;
    return o;
}

Outcome Parser::azimuth(int at) const {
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
        const int at_slot =
            unit == Unit::None ? slot : static_cast<int>(unit) - static_cast<int>(Unit::Degrees);
        if (at_slot > 2 || at_slot < slot)
            return broken(Msg::CallTooManyParts, at, i);
        r.angle[static_cast<std::size_t>(at_slot)] = {t_[i].text, false};
        slot = at_slot + 1;
        next = unit == Unit::None ? after : after + 1;
    }
    if (slot == 0)
        return broken(Msg::CallNoDegrees);
    r.marked = marked;
    return distance(r, next);
}

Outcome Parser::due(int at) const {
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

std::optional<Outcome> Parser::distanceThenBearing() const {
    for (int k = 2; k + 2 < t_.size(); ++k) {
        if (!wordsAt(t_, k, {WordList::BearsWords}))
            continue;
        // The distance with its unit just before: "1,000 links, bearing".
        int u = k - 1;
        while (u > 0 && t_[u].is(Token::Type::Punct))
            --u;
        const int number = u - 1;
        if (number < 0 || !isNumber(number) || !unitAfter(number) || number + 1 != u)
            continue;
        // The angle after: numbers each with its mark or word, degrees first.
        Reading r;
        r.azimuth = true;
        r.marked = true;
        int i = k + 1;
        int slot = 0;
        while (isNumeral(i) && i + 1 < t_.size()) {
            if (isBad(i))
                return broken(t_[i].refusal, i);
            const Token& m = t_[i + 1];
            const Unit unit = m.is(Token::Type::Mark)   ? m.mark
                              : m.is(Token::Type::Word) ? angleUnit(m.text)
                                                        : Unit::None;
            const int at = static_cast<int>(unit) - static_cast<int>(Unit::Degrees);
            if (unit == Unit::None || at < slot)
                break;
            r.angle[static_cast<std::size_t>(at)] = {t_[i].text, false};
            slot = at + 1;
            i = skipSeparators(i + 2);
        }
        if (r.angle[0].digits.isEmpty())
            continue;
        // A quadrant's letter after it is another form, read as such.
        if (i < t_.size() && t_[i].is(Token::Type::Word) && westEast(t_[i].text))
            continue;
        // Before the distance, the words of the side and what it abuts, with
        // no other distance or angle among them; after the angle, words alone.
        for (int b = 0; b < number; ++b)
            if ((isNumeral(b) &&
                 (unitAfter(b) || (b + 1 < t_.size() && t_[b + 1].is(Token::Type::Mark)))) ||
                (t_[b].is(Token::Type::Word) && northSouth(t_[b].text) &&
                 isNumeral(skipPunct(b + 1))))
                return broken(Msg::CallUnread, b, number - 1);
        for (int a = i; a < t_.size(); ++a)
            if (isNumeral(a) || t_[a].is(Token::Type::Group) || t_[a].is(Token::Type::Mark))
                return broken(Msg::CallUnread, a, static_cast<int>(t_.size()) - 1);
        int after = 0;
        if (const std::optional<Outcome> bad = takeDistance(number, &r, &after))
            return bad;
        Outcome o;
        o.reading = r;
        o.reachesBeginning = endsAtBeginning(i, static_cast<int>(t_.size()));
        return o;
    }
    return std::nullopt;
}

std::optional<Outcome> Parser::leadProblem(int start) const {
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
             isIn(WordList::CourseWords, t_[0].text));
        if (isNumeral(i) && !numbering)
            return broken(Msg::CallUnread, i, start - 1);
    }
    return std::nullopt;
}

int Parser::curveBefore(int end, bool azimuthRead) const {
    for (int i = 0; i < end && i < t_.size(); ++i)
        if (t_[i].is(Token::Type::Word) &&
            (isCurveWord(t_[i].text) || (!azimuthRead && isAzimuthWord(t_[i].text))))
            return i;
    return -1;
}

Outcome Parser::distance(Reading r, int i) const {
    const int end = static_cast<int>(t_.size());
    bool have = false;
    bool reachesBeginning = false;
    bool pointOnly = false;
    int pointAt = -1;
    std::optional<int> endPoint;
    int chordGroup = -1;
    while (i < end) {
        const Token& k = t_[i];
        // "(the chord of an arc ...)" after the distance.
        int words = i + 1;
        wordsAt(t_, words, {WordList::The}, &words);
        if (k.is(Token::Type::Group) && have && chordGroup < 0 &&
            wordsAt(t_, words, {WordList::ChordWord, WordList::Of}, &words)) {
            wordsAt(t_, words, {WordList::A}, &words);
            if (wordsAt(t_, words, {WordList::CurveOrArc})) {
                chordGroup = i;
                i = k.groupEnd + 1;
                continue;
            }
        }
        if (k.is(Token::Type::Group))
            return broken(k.refusal, i, k.groupEnd);
        if (k.is(Token::Type::BadNumber))
            return broken(k.refusal, i);
        if (k.is(Token::Type::Mark))
            return broken(Msg::CallUnread, i);
        if (k.is(Token::Type::Number) && lineOffsetAt(i)) {
            // Where the line runs, to the next comma; its length is still to come.
            const int stop = partEnd(i);
            if (const int call = bearingIn(i + 3, stop); call >= 0)
                return broken(Msg::CallUnread, call, stop - 1);
            i = stop;
            continue;
        }
        if (k.is(Token::Type::Number)) {
            // "89.24 3;": a point's number after a distance without a unit,
            // the last word of the call.
            if (have && !r.unit && i == distanceAt_ + 1 && isInteger(k.text) &&
                skipPunct(i + 1) >= end && !pointOnly) {
                pointOnly = true;
                pointAt = i;
                ++i;
                continue;
            }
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
            if (const int call = bearingIn(i, stop); call >= 0 && !(have && curveBearings(i, stop)))
                return broken(Msg::CallUnread, call, stop - 1);
            if (endsAtBeginning(i, stop))
                reachesBeginning = true;
            // "to point 3".
            for (int p = i; have && p + 1 < stop && !endPoint; ++p)
                if (wordsAt(t_, p, {WordList::PointWords}) && isNumber(p + 1) &&
                    isInteger(t_[p + 1].text) && t_[p + 1].text.size() <= 4)
                    endPoint = t_[p + 1].text.toInt();
            i = stop;
            continue;
        }
        if (k.is(Token::Type::Word) && !isFiller(k.text) &&
            !(have && distanceUnit(k.text).tableUnit)) {
            // Other words: a remark, as long as no number goes with it.
            const int stop = partEnd(i);
            // "94.39 the point of beginning", the "to" left out.
            int after = i;
            if (have && i == distanceAt_ + 1 &&
                wordsAt(t_, i, {WordList::Articles, WordList::PointWords, WordList::Of}, &after) &&
                wordsAt(t_, after, {WordList::BeginningNoun}))
                reachesBeginning = true;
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
    o.endPoint = endPoint;
    o.chordGroup = chordGroup;
    if (pointOnly) {
        o.endPoint = t_[pointAt].text.size() <= 4 ? t_[pointAt].text.toInt() : -1;
        o.pointOnly = true;
        o.pointAt = pointAt;
    }
    return o;
}

std::optional<Outcome> Parser::takeDistance(int i, Reading* r, int* after) const {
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
                } else if (isNumber(v) && v + 1 < t_.size() && t_[v + 1].is(Token::Type::Word)) {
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
            } else if (!opensPlace(unit.text) && !isFiller(unit.text) &&
                       !isIn(WordList::Articles, unit.text)) {
                return broken(Msg::CallUnread, i, u);
            }
        }
    }
    *after = u;
    return std::nullopt;
}

bool Parser::usFeetAt(int u) const {
    return u + 1 < t_.size() && t_[u].is(Token::Type::Word) && t_[u].text == QLatin1String("us") &&
           t_[u + 1].is(Token::Type::Word) && lengthUnitNamed(t_[u + 1].text) == LengthUnit::Foot;
}

bool Parser::distanceInPlace(int p) const {
    if (p >= 2 && t_[p - 1].is(Token::Type::Word) && t_[p - 1].text == QLatin1String("of") &&
        t_[p - 2].is(Token::Type::Word) && t_[p - 2].text == QLatin1String("distance"))
        return true;
    return p + 1 < t_.size() && t_[p + 1].is(Token::Type::Word) &&
           distanceUnit(t_[p + 1].text).tableUnit;
}

bool Parser::curveBearings(int from, int to) const {
    const auto word = [&](int k, WordList list) {
        return k >= from && k < to && t_[k].is(Token::Type::Word) && isIn(list, t_[k].text);
    };
    int lead = -1;
    for (int k = from; k < to && lead < 0; ++k)
        if (word(k, WordList::CurveNoun))
            for (int back = k - 1; back >= k - 4; --back)
                if (word(back, WordList::Of))
                    lead = k;
    if (lead < 0 || bearingIn(from, lead) >= 0)
        return false;
    for (int k = lead; k < to; ++k) {
        if (bearingIn(k, to) != k)
            continue;
        bool bears = false;
        bool datum = false;
        for (int back = k - 1; back >= k - 8 && back > lead; --back) {
            bears = bears || word(back, WordList::BearsWords);
            datum = datum || word(back, WordList::CurveDatumWords);
        }
        if (!bears || !datum)
            return false;
    }
    return true;
}

int Parser::bearingIn(int from, int to) const {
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

bool Parser::endsAtBeginning(int from, int to) const {
    QString opener;
    for (int k = from; k < to; ++k) {
        if (!t_[k].is(Token::Type::Word))
            continue;
        const QString& w = t_[k].text;
        if (opensPlace(w))
            opener = w;
        const bool pob = w == QLatin1String("b") && k >= 4 && t_[k - 2].is(Token::Type::Word) &&
                         t_[k - 2].text == QLatin1String("o") && t_[k - 4].is(Token::Type::Word) &&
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
        // "the point of beginning of the line to be described": where the
        // words of a line begin, on the way to the land's.
        const bool ofLine = w == QLatin1String("beginning") &&
                            wordsAt(t_, k + 1, {WordList::Of, WordList::The, WordList::LineWords});
        if ((isIn(WordList::BeginningWords, w) || pob) && !ofCurve && !ofLine &&
            isIn(WordList::BeginningReachers, opener))
            return true;
    }
    return false;
}

int Parser::placeEnd(int i) const {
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

int Parser::partEnd(int i) const {
    while (i < t_.size() && !(t_[i].is(Token::Type::Punct) && t_[i].text == QLatin1String(",")))
        ++i;
    return i;
}

bool Parser::lineOffsetAt(int number) const {
    const auto word = [&](int k) {
        return k < t_.size() && t_[k].is(Token::Type::Word) ? t_[k].text : QString();
    };
    const QString way = word(number + 2);
    return unitAfter(number) && t_[number + 1].is(Token::Type::Word) &&
           (northSouth(way) || westEast(way)) && isIn(WordList::Of, word(number + 3)) &&
           isIn(WordList::And, word(number + 4)) && word(number + 5) == QLatin1String("parallel");
}

bool Parser::westEastAfter(int i) const {
    i = skipPunct(i);
    return i < t_.size() && t_[i].is(Token::Type::Word) && westEast(t_[i].text);
}

bool Parser::unitAfter(int number) const {
    const int u = number + 1;
    if (u >= t_.size())
        return false;
    return (t_[u].is(Token::Type::Word) && distanceUnit(t_[u].text).tableUnit) ||
           (t_[u].is(Token::Type::Mark) && t_[u].mark == Unit::Minutes);
}

bool Parser::lengthWordAfter(int number) const {
    const int u = number + 1;
    if (u >= t_.size() || !t_[u].is(Token::Type::Word) || !distanceUnit(t_[u].text).tableUnit ||
        angleUnit(t_[u].text) != Unit::None)
        return false;
    const int after = skipPunct(u + 1);
    return !(after < t_.size() && t_[after].is(Token::Type::Word) &&
             (northSouth(t_[after].text) || westEast(t_[after].text)));
}

int Parser::skipPunct(int i) const {
    while (i < t_.size() && t_[i].is(Token::Type::Punct))
        ++i;
    return i;
}

int Parser::skipSeparators(int i) const {
    while (i < t_.size() &&
           (t_[i].is(Token::Type::Punct) || (t_[i].is(Token::Type::Dash) && isNumeral(i - 1)) ||
            (t_[i].is(Token::Type::Word) && t_[i].text == QLatin1String("and"))))
        ++i;
    return i;
}

} // namespace reading
