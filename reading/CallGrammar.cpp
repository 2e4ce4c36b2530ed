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
    // Only words of a course before it: "thence", a list's number, "running".
    for (int k = 0; k < i; ++k) {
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
    while (i < end) {
        const Token& k = t_[i];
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
            } else if (!opensPlace(unit.text) && !isFiller(unit.text)) {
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
        if ((isIn(WordList::BeginningWords, w) || pob) && !ofCurve &&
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

// A number's text with a point, as the locale's cell text; none when it is
// not a finite number.
namespace {

std::optional<QString> cellNumber(const Part& part, const QLocale& locale) {
    // The digits with a point, read as the C locale reads them (most without
    // its parser, as an entry's are).
    const std::optional<double> value = numberOf(part.digits, QLocale::c());
    if (!value)
        return std::nullopt;
    return normalForm(part.negative ? -*value : *value, locale);
}

} // namespace

// The cells of a reading, through the rules of a typed entry in the order the
// cursor visits them.
LineReading checked(const Reading& r, const QLocale& locale, bool withDistance) {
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
        row.readCell(column, locale);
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
            row.readCell(Column::Minutes, locale);
            row.readCell(Column::Seconds, locale);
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
    // "3.57°00'" is no bearing a deed writes: a marked part with decimals is
    // the angle's last. Read, it would be a course number a scan ran into the
    // angle ("3. 57°00'"), drawn as another bearing. (Unmarked parts are the
    // table's cells written out, each of which may have decimals.)
    for (std::size_t i = 0; r.marked && i + 1 < r.angle.size(); ++i)
        if (r.angle[i].digits.contains(QLatin1Char('.')) &&
            std::any_of(r.angle.begin() + static_cast<std::ptrdiff_t>(i) + 1, r.angle.end(),
                        [](const Part& p) { return !p.digits.isEmpty(); })) {
            result.reason = Msg::AngleFractionNotLast;
            return result;
        }
    if (r.distance.digits.isEmpty() && withDistance) {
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
        take(Column::WestEast, texts::direction(r.westEast)) && (!withDistance || distance()))
        result.kind = Kind::Call;
    return result;
}

} // namespace reading
