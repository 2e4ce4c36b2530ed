// Quick entry's and the call list's curve line: "C R 250 L 100 RT",
// "curve left R=20.00 Δ=90°00'00\" CB N 45 W", each datum after its key word.
#include "reading/CurveData.h"
#include "reading/CurveText.h"
#include "reading/Words.h"

namespace reading {
using namespace traverse;
using texts::Msg;
using namespace curve;
using Kind = LineReading::Kind;
namespace {

// Quick entry's data: each after its key word, up to the next key word.
struct Entry {
    const Tokens& t;
    const QLocale& locale;
    int at = 1;
    std::optional<Msg> refusal;
    std::optional<LengthUnit> wordUnit;

    // Whether the word at k is a key word rather than a mark written on the
    // number before it ("90d30m").
    bool keyAt(int k) const {
        if (!word(t, k, WordList::CurveKeys))
            return false;
        return !(numeral(t, k - 1) && t[k - 1].to == t[k].from &&
                 angleUnit(t[k].text) != Unit::None);
    }
    bool filler(int k) const { return sign(t, k, "=,:") || sign(t, k, "()"); }
    // The tokens of the datum from at, up to the next key word.
    int datumEnd() const {
        int k = at;
        while (k < t.size() && !keyAt(k))
            ++k;
        return k;
    }
    void skipFiller() {
        while (at < t.size() && filler(at))
            ++at;
    }

    std::optional<Length> length(bool* named) {
        skipFiller();
        const int end = datumEnd();
        if (at >= end) {
            refusal = Msg::CallNoDistance;
            return std::nullopt;
        }
        if (!numeral(t, at)) {
            // A word where the number belongs is no number; more than one, no datum.
            refusal = end == at + 1 ? Msg::NotANumber : Msg::CurveUnreadable;
            return std::nullopt;
        }
        const int number = at;
        int after = at + 1;
        std::optional<LengthUnit> unit = unitAfter(t, number, &after);
        // A key word after the number starts the next datum, whatever unit it may name.
        if (unit && keyAt(after - 1))
            unit.reset();
        int next = number + 2;
        while (next < t.size() && filler(next))
            ++next;
        if (!unit && word(t, number + 1, WordList::ChainKey) && !numeral(t, next)) {
            // "ch" after a number and before no number of a chord is chains.
            unit = LengthUnit::Chain;
            after = number + 2;
        }
        if (!unit)
            after = number + 1;
        at = after;
        while (at < t.size() && filler(at) && !keyAt(at))
            ++at;
        if (at < datumEnd()) {
            refusal = Msg::CurveUnreadable;
            return std::nullopt;
        }
        return curveLength(t[number], unit, locale, &refusal, &wordUnit, named);
    }

    std::optional<AngleParts> angle() {
        skipFiller();
        int end = at;
        const QVector<const Token*> numbers = angleNumbers(t, at, &end);
        at = end;
        if (at < datumEnd() && !numbers.isEmpty()) {
            refusal = Msg::CurveUnreadable;
            return std::nullopt;
        }
        return deltaOf(numbers, locale, &refusal);
    }

    std::optional<Bearing> bearing() {
        skipFiller();
        const int end = datumEnd();
        if (at >= end) {
            refusal = Msg::CallNoDegrees;
            return std::nullopt;
        }
        int after = at;
        std::optional<Bearing> b = bearingFrom(t, at, locale, &refusal, &after, end);
        if (!b || after < end) {
            refusal = refusal.value_or(Msg::CurveUnreadable);
            return std::nullopt;
        }
        at = after;
        return b;
    }
};

} // namespace

std::optional<LineReading> readCurveLine(const QString& line, const QLocale& locale,
                                         NumberForm form) {
    // Quick entry's numbers are figures: no number in words is taken. The
    // first two tokens tell whether the line is a curve at all; most are not.
    const Tokens first = lexFirst(line, 2, form, locale);
    if (first.isEmpty() || !word(first, 0, WordList::CurveOpeners) ||
        (first.size() > 1 && first[1].from == first[0].to && !first[1].is(Token::Type::Punct)))
        return std::nullopt;
    const Tokens t = lex(line, form, locale);
    Entry e{t, locale, 1, std::nullopt, std::nullopt};
    LineReading result;
    result.kind = Kind::Broken;
    CurveGiven& curve = result.row.curve;
    bool sided = false;
    while (e.at < t.size() && !e.refusal) {
        if (e.filler(e.at)) {
            ++e.at;
            continue;
        }
        if (!t[e.at].is(Token::Type::Word) || !e.keyAt(e.at)) {
            e.refusal = Msg::CurveUnreadable;
            break;
        }
        const QString key = t[e.at++].text;
        const auto is = [&](WordList list) { return isIn(list, key); };
        if (is(WordList::LeftKeys)) {
            curve.side = CurveSide::Left;
            sided = true;
        } else if (is(WordList::RightKeys)) {
            curve.side = CurveSide::Right;
            sided = true;
        } else if (is(WordList::RadiusKeys)) {
            curve.radius = e.length(&curve.radiusNamed);
        } else if (is(WordList::ArcKeys)) {
            curve.arc = e.length(&curve.arcNamed);
        } else if (is(WordList::ChordKeys)) {
            curve.chord = e.length(&curve.chordNamed);
        } else if (is(WordList::DeltaKeys)) {
            curve.delta = e.angle();
        } else if (is(WordList::TangentLengthKeys)) {
            curve.tangentLength = e.length(&curve.tangentLengthNamed);
        } else if (is(WordList::ChordBearingKeys)) {
            curve.chordBearing = e.bearing();
        } else if (is(WordList::RadialKeys)) {
            curve.radialBearing = e.bearing();
        } else if (is(WordList::TangentWord)) {
            curve.tangent = true;
        } else if (is(WordList::Major)) {
            curve.major = true;
        } else {
            e.refusal = Msg::CurveUnreadable;
        }
    }
    if (e.refusal) {
        result.reason = *e.refusal;
        return result;
    }
    return curveReading(curve, sided, e.wordUnit);
}

} // namespace reading
