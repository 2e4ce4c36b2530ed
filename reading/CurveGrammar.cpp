#include "reading/CallGrammar.h"
#include "reading/CurveData.h"
#include "reading/CurveText.h"
#include "reading/Tokens.h"
#include "reading/Words.h"

#include "traverse/EntryRules.h"

#include <cmath>

// The one grammar of a curve, over the tokens every reader shares: the data
// of quick entry and the call list ("curve left R=20 Δ=90°"), and a curve as
// a deed writes it ("along a curve to the right having a radius of 25.00
// feet ... and a chord which bears S 45°47'20" E, a distance of 35.36 feet").
namespace reading {
using namespace traverse;
using texts::Msg;
using Kind = LineReading::Kind;
namespace curve {

bool word(const Tokens& t, int k, WordList list) {
    return k >= 0 && k < t.size() && t[k].is(Token::Type::Word) && isIn(list, t[k].text);
}
bool sign(const Tokens& t, int k, const char* signs) {
    return k >= 0 && k < t.size() && t[k].is(Token::Type::Punct) && t[k].text.size() == 1 &&
           QLatin1String(signs).contains(t[k].text.at(0));
}
bool numeral(const Tokens& t, int k) {
    return k >= 0 && k < t.size() &&
           (t[k].is(Token::Type::Number) || t[k].is(Token::Type::BadNumber));
}

// The unit a word names, as a deed or the call list writes it: "ft", "metres",
// "ch", "texas-varas".
std::optional<LengthUnit> unitWord(const QString& w) {
    if (const std::optional<LengthUnit> unit = lengthUnitNamed(w))
        return unit;
    return lengthUnitKeyed(w);
}

// The unit written after the number at k, and where it ends: a word, a
// dashed word ("20-foot"), a foot's mark, a point after an abbreviation.
std::optional<LengthUnit> unitAfter(const Tokens& t, int k, int* end) {
    int u = k + 1;
    if (u < t.size() && t[u].is(Token::Type::Mark) && t[u].mark == Unit::Minutes) {
        *end = u + 1;
        return LengthUnit::Foot;
    }
    if (u < t.size() && t[u].is(Token::Type::Dash))
        ++u;
    if (u >= t.size() || !t[u].is(Token::Type::Word))
        return std::nullopt;
    // Texas varas written with a dash between their words, as the call list keys them.
    if (u + 2 < t.size() && t[u + 1].is(Token::Type::Dash) && t[u + 2].is(Token::Type::Word))
        if (const std::optional<LengthUnit> keyed =
                lengthUnitKeyed(t[u].text + QLatin1Char('-') + t[u + 2].text)) {
            *end = u + 3;
            return keyed;
        }
    const std::optional<LengthUnit> unit = unitWord(t[u].text);
    if (unit)
        *end = sign(t, u + 1, ".") ? u + 2 : u + 1;
    return unit;
}

// A curve's length from its number and the unit its word names (none: the
// traverse's), checked as a typed distance: none, and the refusal set, where
// it cannot be one. The first unit named is kept in wordUnit; named says
// whether the length names a unit other than feet, which a line's number
// leaves unsaid.
std::optional<Length> curveLength(const Token& number, std::optional<LengthUnit> unit,
                                  const QLocale& locale, std::optional<Msg>* refusal,
                                  std::optional<LengthUnit>* wordUnit, bool* named) {
    if (number.is(Token::Type::BadNumber)) {
        *refusal = number.refusal;
        return std::nullopt;
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(number.text, &ok);
    if (!ok || !std::isfinite(value)) {
        *refusal = Msg::NotANumber;
        return std::nullopt;
    }
    const Verdict v = checkEntry(Column::Distance, normalForm(value, locale), {}, locale);
    if (v.refused()) {
        *refusal = v.refusal;
        return std::nullopt;
    }
    if (unit && !*wordUnit)
        *wordUnit = unit;
    *named = unit && *unit != LengthUnit::Foot;
    return Length{value, *named ? *unit : tableUnit};
}

// An angle's parts from the numbers given (degrees, minutes, seconds),
// checked as a curve's central angle is.
std::optional<AngleParts> deltaOf(const QVector<const Token*>& numbers, const QLocale& locale,
                                  std::optional<Msg>* refusal) {
    if (numbers.isEmpty() || numbers.size() > 3) {
        *refusal = numbers.isEmpty() ? Msg::CallNoDegrees : Msg::CallTooManyParts;
        return std::nullopt;
    }
    double parts[3] = {0, 0, 0};
    for (int k = 0; k < numbers.size(); ++k) {
        if (numbers[k]->is(Token::Type::BadNumber)) {
            *refusal = numbers[k]->refusal;
            return std::nullopt;
        }
        parts[k] = QLocale::c().toDouble(numbers[k]->text);
    }
    for (int k = 1; k < 3; ++k) {
        const Verdict v = checkEntry(k == 1 ? Column::Minutes : Column::Seconds,
                                     normalForm(parts[k], locale), {}, locale);
        if (v.refused()) {
            *refusal = v.refusal;
            return std::nullopt;
        }
    }
    const double total = parts[0] + parts[1] / 60 + parts[2] / 3600;
    if (!(total > 0 && total < 360)) {
        *refusal = Msg::CurveDeltaRange;
        return std::nullopt;
    }
    return AngleParts{parts[0], parts[1], parts[2]};
}

// The numbers of an angle from k on, with their marks, dashes and words
// ("90°00'00"", "90-00-00", "90 degrees 30 minutes"); end is after them.
QVector<const Token*> angleNumbers(const Tokens& t, int k, int* end) {
    QVector<const Token*> numbers;
    while (k < t.size()) {
        if (numeral(t, k)) {
            numbers << &t[k++];
        } else if (t[k].is(Token::Type::Mark) || t[k].is(Token::Type::Dash) || sign(t, k, "*") ||
                   (t[k].is(Token::Type::Word) && angleUnit(t[k].text) != Unit::None &&
                    numeral(t, k - 1))) {
            ++k;
            if (k < t.size() && sign(t, k, ".") && t[k - 1].is(Token::Type::Word))
                ++k; // "deg."
        } else {
            break;
        }
    }
    *end = k;
    return numbers;
}

// A bearing read by the grammar of a line call, from the first N or S at or
// after from to its E or W.
std::optional<Bearing> bearingFrom(const Tokens& t, int from, const QLocale& locale,
                                   std::optional<Msg>* refusal, int* end, int before) {
    const int last = before < 0 ? static_cast<int>(t.size()) : before;
    int ns = from;
    while (ns < last && !(t[ns].is(Token::Type::Word) && northSouth(t[ns].text)))
        ++ns;
    if (ns >= last)
        return std::nullopt;
    const Parser parser(t);
    int after = ns;
    const Outcome read = parser.bearingAt(ns, &after);
    if (!read.reading) {
        *refusal = read.reason;
        return std::nullopt;
    }
    const LineReading line = checked(*read.reading, locale, false);
    if (line.kind != Kind::Call) {
        *refusal = line.reason;
        return std::nullopt;
    }
    if (end)
        *end = after;
    return line.row.call().bearing;
}

// The reading of a curve whose data are all read: refused where the side is
// missing or nothing fixes the arc's size.
LineReading curveReading(const CurveGiven& curve, bool sided, std::optional<LengthUnit> unit) {
    LineReading result;
    result.unit = unit;
    result.kind = Kind::Broken;
    result.row.curve = curve;
    if (!sided) {
        result.reason = Msg::CurveNoSide;
        return result;
    }
    // What fixes the arc's size must be there; where the arc starts is the
    // walk's business, since a tangent curve runs on from the line before it.
    const SolvedCurve solved = solveCurve(curve, 0.0);
    if (solved.problem == CurveProblem::NoSize) {
        result.reason = Msg::CurveNoSize;
        return result;
    }
    if (solved.problem == CurveProblem::ChordTooLong) {
        result.reason = Msg::CurveChordTooLong;
        return result;
    }
    if (solved.problem == CurveProblem::BadDelta) {
        result.reason = Msg::CurveDeltaRange;
        return result;
    }
    result.row.kind = Call::Kind::Arc;
    result.kind = Kind::Call;
    return result;
}

} // namespace curve
using namespace curve;
namespace {

// Where the curve is hollow and which way it is walked, as compass points
// in degrees clockwise from north: "northeasterly", "north-east", "westward".
std::optional<int> compassAt(const Tokens& t, int k, int* end) {
    if (k >= t.size() || !t[k].is(Token::Type::Word))
        return std::nullopt;
    QString w = t[k].text;
    int last = k;
    if ((w == QLatin1String("north") || w == QLatin1String("south")) && k + 2 < t.size() &&
        t[k + 1].is(Token::Type::Dash) && t[k + 2].is(Token::Type::Word)) {
        w += t[k + 2].text;
        last = k + 2;
    }
    for (const char* suffix : {"wardly", "wards", "ward", "erly", "ern"})
        if (w.endsWith(QLatin1String(suffix))) {
            w.chop(static_cast<qsizetype>(qstrlen(suffix)));
            break;
        }
    const bool north = w.startsWith(QLatin1String("north"));
    const bool south = w.startsWith(QLatin1String("south"));
    const QString rest = north || south ? w.mid(5) : w;
    if (!rest.isEmpty() && rest != QLatin1String("east") && rest != QLatin1String("west"))
        return std::nullopt;
    if (!north && !south && rest.isEmpty())
        return std::nullopt;
    *end = last + 1;
    const bool east = rest == QLatin1String("east");
    const bool west = rest == QLatin1String("west");
    if (north)
        return east ? 45 : west ? 315 : 0;
    if (south)
        return east ? 135 : west ? 225 : 180;
    return east ? 90 : 270;
}

// What one part of a description gives of a curve, before what it gives is
// held against what fixes an arc.
struct PhraseData {
    CurveGiven curve;
    bool sided = false;
    std::optional<int> concave;
    std::optional<int> travel;
    std::optional<LengthUnit> wordUnit; // the first unit a length's word names
    std::optional<Msg> refusal;         // a datum that cannot be read
};

// The side a curve turns to from where it is hollow and which way it is
// walked: right where its centre lies clockwise from the way it goes. None
// where the two are one line, which says no side.
void sideFromConcavity(PhraseData& data) {
    if (data.sided || !data.concave || !data.travel)
        return;
    const int turn = ((*data.concave - *data.travel) % 360 + 360) % 360;
    if (turn == 0 || turn == 180)
        return;
    data.curve.side = turn < 180 ? CurveSide::Right : CurveSide::Left;
    data.sided = true;
}

// A curve's phrase in a deed, its data found by the words that name them.
class Phrase {
public:
    Phrase(const QString& text, const QLocale& locale, NumberForm form)
        : t_(tokenizeNumbers(text, form, locale)), used_(t_.size(), false), locale_(locale) {}

    PhraseData read(bool withArc) {
        side();
        concaveAndTravel();
        radius();
        if (!data_.refusal)
            delta();
        if (!data_.refusal)
            chord();
        if (!data_.refusal)
            tangentLength();
        if (!data_.refusal && withArc)
            arc();
        if (!data_.refusal)
            centre();
        if (data_.refusal)
            return data_;
        bool tangentWord = false;
        bool nonTangent = false;
        for (int k = 0; k < t_.size(); ++k) {
            tangentWord = tangentWord || (!used_[k] && word(t_, k, WordList::TangentWord));
            nonTangent = nonTangent || word(t_, k, WordList::NonTangent) ||
                         (word(t_, k, WordList::Non) && t_[k + 1].is(Token::Type::Dash) &&
                          word(t_, k + 2, WordList::TangentWord));
            if (word(t_, k, WordList::Non) && word(t_, k + 1, WordList::TangentWord))
                nonTangent = true;
        }
        data_.curve.tangent = tangentWord && !nonTangent;
        for (int k = 0; k + 1 < t_.size(); ++k)
            if (word(t_, k, WordList::Major) && word(t_, k + 1, WordList::ArcWord))
                data_.curve.major = true;
        sideFromConcavity(data_);
        return data_;
    }

private:
    bool w(int k, WordList list) const { return word(t_, k, list); }
    // After a datum's name: "of", "is", "=", ":".
    int linking(int k) const {
        while (k < t_.size() && (w(k, WordList::Linking) || sign(t_, k, "=:")))
            ++k;
        return k;
    }
    void use(int from, int to) {
        for (int k = from; k < to && k < used_.size(); ++k)
            used_[k] = true;
    }
    std::optional<Length> lengthAt(int k, bool* named, int* end = nullptr) {
        int after = k + 1;
        const std::optional<LengthUnit> unit = unitAfter(t_, k, &after);
        if (end)
            *end = unit ? after : k + 1;
        return curveLength(t_[k], unit, locale_, &data_.refusal, &data_.wordUnit, named);
    }

    // "curve to the left", "curve toward the right", "left curve", "right-hand curve".
    void side() {
        int curve = -1;
        for (int k = 0; k < t_.size() && !data_.sided; ++k) {
            if (w(k, WordList::CurveNoun) && curve < 0)
                curve = k;
            if (curve >= 0 && k > curve && w(k, WordList::Toward)) {
                int s = w(k + 1, WordList::The) ? k + 2 : k + 1;
                if (w(s, WordList::SideWords))
                    setSide(t_[s].text);
            }
            // "an arc concave to the left": hollow toward its side.
            if (w(k, WordList::Concave) && w(k + 1, WordList::Toward)) {
                const int s = w(k + 2, WordList::The) ? k + 3 : k + 2;
                if (w(s, WordList::LeftRight))
                    setSide(t_[s].text);
            }
            if (w(k, WordList::LeftRight)) {
                int c = k + 1;
                if (c < t_.size() && t_[c].is(Token::Type::Dash))
                    ++c;
                if (w(c, WordList::Hand))
                    ++c;
                if (w(c, WordList::CurveNoun))
                    setSide(t_[k].text);
            }
        }
    }
    void setSide(const QString& side) {
        data_.curve.side = side.startsWith(QLatin1Char('l')) ? CurveSide::Left : CurveSide::Right;
        data_.sided = true;
    }

    void concaveAndTravel() {
        // "thence southerly a distance of 229.21 feet along the westerly line
        // of said Tract A being a tangential curve concave to the east": the
        // way the course opens with is the way it is walked.
        {
            int k = 0;
            while (k < t_.size() && (t_[k].is(Token::Type::Punct) || w(k, WordList::Thence)))
                ++k;
            int end = k;
            if (const std::optional<int> degrees = compassAt(t_, k, &end);
                degrees && !w(end, WordList::Concave))
                data_.travel = degrees;
        }
        for (int k = 0; k < t_.size(); ++k) {
            int end = k;
            if (!data_.concave && w(k, WordList::Concave)) {
                int c = k + 1;
                if (w(c, WordList::Toward))
                    c = w(c + 1, WordList::The) ? c + 2 : c + 1;
                if (const std::optional<int> degrees = compassAt(t_, c, &end))
                    data_.concave = degrees;
                continue;
            }
            // The first way named is where the walk along it starts:
            // "northerly and northeasterly along said curve".
            const std::optional<int> degrees = data_.travel ? std::nullopt : compassAt(t_, k, &end);
            if (!degrees || w(k - 1, WordList::Concave) || w(k - 1, WordList::The))
                continue;
            int c = end;
            int more = c;
            while (true) {
                while (sign(t_, c, ",") || w(c, WordList::And))
                    ++c;
                if (!compassAt(t_, c, &more))
                    break;
                c = more;
            }
            if (!w(c, WordList::Along))
                continue;
            ++c;
            if (w(c, WordList::The) && w(c + 1, WordList::ArcWord) && w(c + 2, WordList::Of))
                c += 3;
            if (w(c, WordList::Said))
                ++c;
            if (w(c, WordList::CurveNoun))
                data_.travel = degrees;
        }
    }

    // "radius of 25.00 feet", "R = 25", "a 25.00 foot radius".
    void radius() {
        for (int k = 0; k < t_.size(); ++k) {
            if (w(k, WordList::RadiusWord) && !w(k + 1, WordList::PointWords)) {
                const int n = linking(k + 1);
                if (numeral(t_, n)) {
                    data_.curve.radius = lengthAt(n, &data_.curve.radiusNamed);
                    return;
                }
            }
        }
        for (int k = 0; k < t_.size(); ++k) {
            int end = k + 1;
            if (numeral(t_, k) && unitAfter(t_, k, &end) && w(end, WordList::RadiusWord)) {
                data_.curve.radius = lengthAt(k, &data_.curve.radiusNamed);
                return;
            }
        }
    }

    // "central angle of 90°00'00"", "delta = 12-30-00", "delta angle 45 degrees".
    void delta() {
        for (int k = 0; k < t_.size(); ++k) {
            int n = -1;
            if (w(k, WordList::Central) && w(k + 1, WordList::Angle))
                n = k + 2;
            else if (w(k, WordList::DeltaWord))
                n = w(k + 1, WordList::Angle) ? k + 2 : k + 1;
            else if (w(k, WordList::Angle))
                n = k + 1;
            if (n < 0)
                continue;
            n = linking(n);
            if (!numeral(t_, n))
                continue;
            int end = n;
            const QVector<const Token*> numbers = angleNumbers(t_, n, &end);
            data_.curve.delta = deltaOf(numbers, locale_, &data_.refusal);
            use(k, end);
            return;
        }
    }

    // The chord: its bearing, and its length after it or named on its own.
    void chord() {
        int k = 0;
        while (k < t_.size() && !(w(k, WordList::ChordWord) && !used_[k]))
            ++k;
        if (k >= t_.size())
            return;
        const int start = w(k - 1, WordList::Long) ? k - 1 : k;
        int end = k + 1;
        if (w(end, WordList::WhichThat))
            ++end;
        if (w(end, WordList::BearsWords))
            ++end;
        // "chord distance of 35.36 feet", "chord length = 35.36".
        int named = -1;
        for (int c = 0; c < t_.size(); ++c)
            if (w(c, WordList::ChordWord) && w(c + 1, WordList::DistanceLength)) {
                const int n = linking(c + 2);
                if (numeral(t_, n)) {
                    int after = n + 1;
                    data_.curve.chord = lengthAt(n, &data_.curve.chordNamed, &after);
                    use(c, after);
                    named = n;
                }
                break;
            }
        std::optional<Msg> why;
        int after = end;
        if (std::optional<Bearing> b = bearingFrom(t_, end, locale_, &why, &after)) {
            data_.curve.chordBearing = b;
            end = after;
            // ", a distance of 35.36 feet", "= 35.36", ", 35.36".
            int n = end;
            while (sign(t_, n, ",.") || sign(t_, n, "="))
                ++n;
            if (w(n, WordList::For))
                ++n;
            if (w(n, WordList::A))
                ++n;
            if (w(n, WordList::DistanceLength) && w(n + 1, WordList::Of))
                n += 2;
            if (numeral(t_, n) && named < 0) {
                data_.curve.chord = lengthAt(n, &data_.curve.chordNamed, &end);
            }
        } else if (why) {
            data_.refusal = why;
            return;
        }
        use(start, end);
    }

    // "a tangent length of 65.72 feet", "Tangent= 18.38 feet": how long the
    // curve's tangents are, no word of its running on from the line before it.
    void tangentLength() {
        for (int k = 0; k < t_.size(); ++k) {
            if (used_[k] || !w(k, WordList::TangentWord))
                continue;
            int n = w(k + 1, WordList::DistanceLength) ? k + 2 : k + 1;
            n = linking(n);
            if (!numeral(t_, n))
                continue;
            int end = n + 1;
            data_.curve.tangentLength = lengthAt(n, &data_.curve.tangentLengthNamed, &end);
            use(k, end);
            return;
        }
    }

    // "an arc length of 31.73 feet", "a distance of 31.73 feet", "31.73 feet along the arc".
    void arc() {
        for (int k = 0; k < t_.size(); ++k) {
            if (used_[k])
                continue;
            int n = -1;
            if (w(k, WordList::ArcWord) && w(k + 1, WordList::DistanceLength))
                n = k + 2;
            else if (w(k, WordList::LengthWord)) {
                n = k + 1;
                if (w(n, WordList::Of) &&
                    (w(n + 1, WordList::CurveOrArc) ||
                     (w(n + 1, WordList::The) && w(n + 2, WordList::CurveOrArc))))
                    n = w(n + 1, WordList::The) ? n + 3 : n + 2;
            } else if (w(k, WordList::DistanceWord))
                n = k + 1;
            if (n < 0)
                continue;
            n = linking(n);
            if (numeral(t_, n) && !used_[n]) {
                data_.curve.arc = lengthAt(n, &data_.curve.arcNamed);
                return;
            }
        }
        for (int k = 0; k < t_.size(); ++k) {
            if (!numeral(t_, k) || used_[k])
                continue;
            int end = k + 1;
            unitAfter(t_, k, &end);
            if (w(end, WordList::Along)) {
                // "31.73 feet along the arc", "32.63 feet along a 100' radius curve".
                int c = end + 1;
                while (w(c, WordList::Said) || w(c, WordList::A))
                    ++c;
                int radius = c + 1;
                if (numeral(t_, c) && unitAfter(t_, c, &radius) && w(radius, WordList::RadiusWord))
                    c = radius + 1;
                if (w(c, WordList::CurveOrArc)) {
                    data_.curve.arc = lengthAt(k, &data_.curve.arcNamed);
                    return;
                }
            }
        }
    }

    // The centre from the curve's start: "the radius point of which bears".
    void centre() {
        for (int k = 0; k < t_.size(); ++k) {
            const bool names = (w(k, WordList::RadiusWord) && w(k + 1, WordList::PointWords)) ||
                               w(k, WordList::Centre);
            if (!names)
                continue;
            int bears = k + 1;
            while (bears < t_.size() && !w(bears, WordList::Bears) && !sign(t_, bears, ";"))
                ++bears;
            if (!w(bears, WordList::Bears))
                continue;
            std::optional<Msg> why;
            data_.curve.radialBearing = bearingFrom(t_, bears + 1, locale_, &why);
            if (!data_.curve.radialBearing)
                data_.refusal = why.value_or(Msg::CurveUnreadable);
            return;
        }
        for (int k = 0; k < t_.size(); ++k)
            if (w(k, WordList::Radial)) {
                // Which way a radial line is taken the deed's words do not say.
                data_.refusal = Msg::CurveUnreadable;
                return;
            }
    }

    Tokens t_;
    QVector<bool> used_; // read as the chord's, the delta's or the tangents'
    const QLocale& locale_;
    PhraseData data_;
};

// Whether two parts give a datum each the other does not contradict: the
// one given is taken.
template <typename T>
bool joined(std::optional<T>& into, bool& intoNamed, const std::optional<T>& from, bool fromNamed) {
    if (into && from)
        return *into == *from && intoNamed == fromNamed;
    if (from) {
        into = from;
        intoNamed = fromNamed;
    }
    return true;
}

LineReading phraseReading(const PhraseData& data) {
    if (data.refusal) {
        LineReading broken;
        broken.kind = Kind::Broken;
        broken.reason = *data.refusal;
        return broken;
    }
    return curveReading(data.curve, data.sided, data.wordUnit);
}

} // namespace

LineReading readChordCurve(const QString& words, const LineReading& chord, const QLocale& locale,
                           NumberForm form) {
    PhraseData data = Phrase(words, locale, form).read(false);
    if (data.refusal)
        return phraseReading(data);
    // The words name the curve; its chord is the line's alone.
    int chords = 0;
    for (const Token& k : tokenizeNumbers(words, form, locale))
        chords += k.is(Token::Type::Word) && isIn(WordList::ChordWord, k.text) ? 1 : 0;
    if (chords > 1 || data.curve.chord || data.curve.chordBearing || data.curve.arc) {
        LineReading broken;
        broken.kind = Kind::Broken;
        broken.reason = Msg::CurveUnreadable;
        return broken;
    }
    const Call line = chord.row.call(locale);
    data.curve.chordBearing = line.bearing;
    const bool named = chord.unit && *chord.unit != LengthUnit::Foot;
    data.curve.chord = Length{line.length.in(named ? *chord.unit : LengthUnit::Foot),
                              named ? *chord.unit : tableUnit};
    data.curve.chordNamed = named;
    if (!data.wordUnit)
        data.wordUnit = chord.unit;
    return phraseReading(data);
}

LineReading readCurvePhrase(const QString& text, const QLocale& locale, NumberForm form) {
    return phraseReading(Phrase(text, locale, form).read(true));
}

LineReading readCurveParts(const QString& leading, const QString& along, const QLocale& locale,
                           NumberForm form) {
    PhraseData data = Phrase(along, locale, form).read(true);
    const PhraseData before = Phrase(leading, locale, form).read(false);
    if (before.refusal)
        data.refusal = before.refusal;
    if (data.refusal)
        return phraseReading(data);
    CurveGiven& c = data.curve;
    const CurveGiven& b = before.curve;
    bool unnamed = false;
    const bool agree =
        !(data.sided && before.sided && c.side != b.side) &&
        joined(c.radius, c.radiusNamed, b.radius, b.radiusNamed) &&
        joined(c.delta, unnamed, b.delta, false) &&
        joined(c.chord, c.chordNamed, b.chord, b.chordNamed) &&
        joined(c.chordBearing, unnamed, b.chordBearing, false) &&
        joined(c.radialBearing, unnamed, b.radialBearing, false) &&
        joined(c.tangentLength, c.tangentLengthNamed, b.tangentLength, b.tangentLengthNamed);
    if (!agree) {
        LineReading broken;
        broken.kind = Kind::Broken;
        broken.reason = Msg::CurveDescribedTwice;
        return broken;
    }
    if (!data.sided && before.sided) {
        c.side = b.side;
        data.sided = true;
    }
    // "to the beginning of a curve concave easterly ...; thence northerly
    // along said curve ...": where it is hollow and the way it goes, each
    // said in one of the parts.
    if (!data.concave)
        data.concave = before.concave;
    if (!data.travel)
        data.travel = before.travel;
    sideFromConcavity(data);
    c.tangent = c.tangent || b.tangent;
    c.major = c.major || b.major;
    if (!data.wordUnit)
        data.wordUnit = before.wordUnit;
    return phraseReading(data);
}

} // namespace reading
