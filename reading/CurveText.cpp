#include "reading/CurveText.h"

#include "traverse/EntryRules.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace reading {
using namespace traverse;
namespace {

using Kind = LineReading::Kind;

bool isWord(const QString& token, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (token.compare(QLatin1String(w), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool isDeltaWord(const QString& token) {
    return token == QStringLiteral("Δ") || token == QStringLiteral("δ") ||
           isWord(token, {"d", "delta"});
}

// A word that starts the next datum, ending the one before.
bool isKeyword(const QString& token) {
    return isDeltaWord(token) ||
           isWord(token, {"left", "right", "lt", "rt", "r", "radius", "l", "arc", "length", "ch",
                          "chord", "t", "cb", "rb", "radial", "tangent", "major"});
}

// The unit a word names, as a deed or the call list writes it: "ft", "metres",
// "ch", "texas-varas"; a foot for the mark '.
std::optional<LengthUnit> unitWord(QString word) {
    word = word.toLower();
    if (word.endsWith(QLatin1Char('.')))
        word.chop(1);
    if (word == QLatin1String("'"))
        return LengthUnit::Foot;
    if (const std::optional<LengthUnit> unit = lengthUnitNamed(word))
        return unit;
    return lengthUnitKeyed(word);
}

// A number read as form says, marks of feet left off; none for a token that
// is no number, and why in *why.
std::optional<double> numberIn(QString token, NumberForm form, const QLocale& locale,
                               texts::Msg* why = nullptr) {
    token.remove(QRegularExpression(QStringLiteral("(ft|feet|')$"),
                                    QRegularExpression::CaseInsensitiveOption));
    const NumberRead read = readNumber(token, form, locale);
    bool ok = false;
    const double value = read.refusal ? 0.0 : QLocale::c().toDouble(read.digits, &ok);
    if (!ok || !std::isfinite(value)) {
        // Digits that read two ways are unclear; a word is no number at all.
        if (why)
            *why = token.contains(QRegularExpression(QStringLiteral("[0-9]")))
                       ? read.refusal.value_or(texts::Msg::NotANumber)
                       : texts::Msg::NotANumber;
        return std::nullopt;
    }
    return value;
}

// A curve's length from its number and the unit its word names (none: the
// traverse's), checked as a typed distance: none, and the refusal set, where
// it cannot be one. The first unit named is kept in wordUnit; named says
// whether the length names a unit other than feet, which a line's number
// leaves unsaid.
std::optional<Length> curveLength(const QString& number, std::optional<LengthUnit> unit,
                                  const QLocale& locale, NumberForm form,
                                  std::optional<texts::Msg>* refusal,
                                  std::optional<LengthUnit>* wordUnit, bool* named) {
    texts::Msg why = texts::Msg::NotANumber;
    const std::optional<double> value = numberIn(number, form, locale, &why);
    if (!value) {
        *refusal = why;
        return std::nullopt;
    }
    const Verdict v = checkEntry(Column::Distance, normalForm(*value, locale), {}, locale);
    if (v.refused()) {
        *refusal = v.refusal;
        return std::nullopt;
    }
    if (unit && !*wordUnit)
        *wordUnit = unit;
    *named = unit && *unit != LengthUnit::Foot;
    return Length{*value, *named ? *unit : tableUnit};
}

struct Reader {
    QStringList tokens;
    int at = 0;
    NumberForm form = NumberForm::Point;
    std::optional<texts::Msg> refusal;
    std::optional<LengthUnit> wordUnit; // the first unit a length's word names

    bool done() const { return at >= tokens.size(); }

    // The tokens up to the next keyword.
    QStringList datum() {
        QStringList taken;
        while (!done() && !isKeyword(tokens[at]))
            taken << tokens[at++];
        return taken;
    }

    // A length and whether it names its unit ("R=20 m", "R=5 ch"); a number
    // alone is in the traverse's unit.
    std::optional<Length> length(const QLocale& locale, bool* named) {
        QStringList taken = datum();
        std::optional<LengthUnit> unit;
        if (taken.size() == 2)
            unit = unitWord(taken[1]);
        else if (taken.size() == 1 && !done() && isWord(tokens[at], {"ch"}) &&
                 (at + 1 >= tokens.size() || !numberIn(tokens[at + 1], form, locale)))
            // "ch" after a number and before no number of a chord is chains.
            unit = unitWord(tokens[at++]);
        else if (taken.size() == 1 && taken[0].endsWith(QLatin1Char('\'')))
            unit = LengthUnit::Foot;
        if (unit)
            taken.resize(1);
        if (taken.size() != 1) {
            refusal = taken.isEmpty() ? texts::Msg::CallNoDistance : texts::Msg::CurveUnreadable;
            return std::nullopt;
        }
        return curveLength(taken[0], unit, locale, form, &refusal, &wordUnit, named);
    }

    std::optional<AngleParts> angle(const QLocale& locale) {
        QStringList numbers;
        for (const QString& t : datum())
            numbers << t.split(QRegularExpression(QStringLiteral("[°'\"\\-dms]")),
                               Qt::SkipEmptyParts);
        if (numbers.isEmpty() || numbers.size() > 3) {
            refusal = numbers.isEmpty() ? texts::Msg::CallNoDegrees : texts::Msg::CallTooManyParts;
            return std::nullopt;
        }
        double parts[3] = {0, 0, 0};
        for (int k = 0; k < numbers.size(); ++k) {
            texts::Msg why = texts::Msg::NotANumber;
            const std::optional<double> value = numberIn(numbers[k], form, locale, &why);
            if (!value) {
                refusal = why;
                return std::nullopt;
            }
            parts[k] = *value;
        }
        for (int k = 1; k < 3; ++k) {
            const Verdict v = checkEntry(k == 1 ? Column::Minutes : Column::Seconds,
                                         normalForm(parts[k], locale), {}, locale);
            if (v.refused()) {
                refusal = v.refusal;
                return std::nullopt;
            }
        }
        const AngleParts delta{parts[0], parts[1], parts[2]};
        const double total = parts[0] + parts[1] / 60 + parts[2] / 3600;
        if (!(total > 0 && total < 360)) {
            refusal = texts::Msg::CurveDeltaRange;
            return std::nullopt;
        }
        return delta;
    }

    // A bearing read as the bearing of a line call is, by the same rules.
    std::optional<Bearing> bearing(const QLocale& locale) {
        const QStringList taken = datum();
        if (taken.isEmpty()) {
            refusal = texts::Msg::CallNoDegrees;
            return std::nullopt;
        }
        const LineReading line =
            readCallLine(taken.join(QLatin1Char(' ')) + QStringLiteral(" 1"), locale, form);
        if (line.kind != Kind::Call || line.row.kind != Call::Kind::Line) {
            refusal = line.kind == Kind::Broken ? line.reason : texts::Msg::CurveUnreadable;
            return std::nullopt;
        }
        return line.row.call(locale).bearing;
    }
};

// "90°00'00"" as the text writes it; parts in the locale's normal form.
QString anglePartsText(const AngleParts& a, const QLocale& locale) {
    return QStringLiteral("%1°%2'%3\"")
        .arg(normalForm(a.degrees, locale), normalForm(a.minutes, locale),
             normalForm(a.seconds, locale));
}

QString bearingText(const Bearing& b, const QLocale& locale) {
    return texts::direction(b.northSouth().value_or(texts::Direction::N)) + QLatin1Char(' ') +
           anglePartsText(b.angle(), locale) + QLatin1Char(' ') +
           texts::direction(b.westEast().value_or(texts::Direction::E));
}

// A length as its number, and its unit's name where it names one.
QString lengthText(const Length& l, bool named, const QLocale& locale) {
    const QString number = normalForm(l.value, locale);
    return named ? number + QLatin1Char(' ') + unitKey(l.unit) : number;
}

// The reading of a curve whose data are all read: refused where the side is
// missing or nothing fixes the arc's size.
LineReading curveReading(const CurveGiven& curve, bool sided, std::optional<LengthUnit> unit) {
    LineReading result;
    result.unit = unit;
    result.kind = Kind::Broken;
    result.row.curve = curve;
    if (!sided) {
        result.reason = texts::Msg::CurveNoSide;
        return result;
    }
    // What fixes the arc's size must be there; where the arc starts is the
    // walk's business, since a tangent curve runs on from the line before it.
    const SolvedCurve solved = solveCurve(curve, 0.0);
    if (solved.problem == CurveProblem::NoSize) {
        result.reason = texts::Msg::CurveNoSize;
        return result;
    }
    if (solved.problem == CurveProblem::ChordTooLong) {
        result.reason = texts::Msg::CurveChordTooLong;
        return result;
    }
    if (solved.problem == CurveProblem::BadDelta) {
        result.reason = texts::Msg::CurveDeltaRange;
        return result;
    }
    result.row.kind = Call::Kind::Arc;
    result.kind = Kind::Call;
    return result;
}

// A number as a deed writes it: its points and commas only between digits,
// read as the description's numbers are.
const QString number = QStringLiteral("([0-9]+(?:[.,][0-9]+)*|\\.[0-9]+)");
// A comma of a number in the run of an angle's parts.
const QString angleComma = QStringLiteral("(?<=[0-9]),(?=[0-9])");
// A word after a number that may name its unit.
const QString unitAfter = QStringLiteral("\\s*(?:-\\s*)?([a-z]+\\.?|')?");

QRegularExpression pattern(const QString& text) {
    return QRegularExpression(text, QRegularExpression::CaseInsensitiveOption);
}

} // namespace

namespace {

// What one part of a description gives of a curve, before what it gives is
// held against what fixes an arc.
struct PhraseData {
    CurveGiven curve;
    bool sided = false;
    // Where the curve is hollow and which way it is walked, as compass points
    // in degrees clockwise from north: "concave northeasterly", "northwesterly
    // along said curve". Together they say its side.
    std::optional<int> concave;
    std::optional<int> travel;
    std::optional<LengthUnit> wordUnit; // the first unit a length's word names
    std::optional<texts::Msg> refusal;  // a datum that cannot be read
};

// A compass point's words ("north", "northeasterly", "north-east", "westward")
// as degrees clockwise from north.
const QString compassWords = QStringLiteral(
    "((?:north|south)(?:-?(?:east|west))?|east|west)(?:erly|ern|ward|wardly|wards)?");

int compassDegrees(const QString& words) {
    const QString w = words.toLower().remove(QLatin1Char('-'));
    const bool north = w.startsWith(QLatin1String("north"));
    const bool south = w.startsWith(QLatin1String("south"));
    const QString rest = north || south ? w.mid(5) : w;
    const bool east = rest.startsWith(QLatin1String("east"));
    const bool west = rest.startsWith(QLatin1String("west"));
    if (north)
        return east ? 45 : west ? 315 : 0;
    if (south)
        return east ? 135 : west ? 225 : 180;
    return east ? 90 : 270;
}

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

PhraseData readPhrase(const QString& phrase, const QLocale& locale, NumberForm form, bool withArc) {
    const QString text = phrase.simplified();
    PhraseData data;
    const auto refuse = [&](texts::Msg reason) {
        data.refusal = reason;
        return data;
    };
    CurveGiven& curve = data.curve;
    bool& sided = data.sided;
    const QRegularExpressionMatch side =
        pattern(QStringLiteral(
                    "\\bcurve\\b[^;]*?\\b(?:to|toward|towards)\\s+(?:the\\s+)?(left|right|l|r)\\b|"
                    "\\b(left|right)(?:-|\\s)(?:hand\\s+)?curve\\b"))
            .match(text);
    if (side.hasMatch()) {
        const QString word = (side.captured(1) + side.captured(2)).toLower();
        curve.side = word.startsWith(QLatin1Char('l')) ? CurveSide::Left : CurveSide::Right;
        sided = true;
    }
    if (const QRegularExpressionMatch concave =
            pattern(QStringLiteral("\\bconcave\\s+(?:(?:to|toward|towards)\\s+(?:the\\s+)?)?") +
                    compassWords + QStringLiteral("\\b"))
                .match(text);
        concave.hasMatch())
        data.concave = compassDegrees(concave.captured(1));
    // The first way named is where the walk along it starts: "northerly and
    // northeasterly along said curve".
    if (const QRegularExpressionMatch travel =
            pattern(QStringLiteral("\\b") + compassWords +
                    QStringLiteral("(?:\\s*,?\\s*(?:and\\s+)?(?:north|south|east|west)[a-z-]*)*"
                                   "\\s+(?:along|with|around)\\s+(?:the\\s+arc\\s+of\\s+)?"
                                   "(?:said|the|a|this|which)?\\s*curve\\b"))
                .match(text);
        travel.hasMatch())
        data.travel = compassDegrees(travel.captured(1));

    // A length after its name, checked as a typed distance, and the unit the
    // word after it names (none: the traverse's).
    std::optional<texts::Msg> refusal;
    std::optional<LengthUnit>& wordUnit = data.wordUnit;
    const auto length = [&](const QRegularExpressionMatch& m, const QString& subject,
                            bool* named) -> std::optional<Length> {
        const QString digits = m.captured(1);
        std::optional<LengthUnit> unit;
        const QRegularExpressionMatch word =
            pattern(QStringLiteral("^\\s*(?:-\\s*)?([a-z]+\\.?|')"))
                .match(subject.mid(m.capturedEnd(1)));
        if (word.hasMatch())
            unit = unitWord(word.captured(1));
        return curveLength(digits, unit, locale, form, &refusal, &wordUnit, named);
    };
    // A bearing from where a text begins to its first E or W, read as a line's.
    const auto bearingFrom = [&](qsizetype from, qsizetype* end) -> std::optional<Bearing> {
        const QRegularExpressionMatch ns =
            pattern(QStringLiteral("\\b(north|south|n|s)\\b\\.?")).match(text, from);
        if (!ns.hasMatch())
            return std::nullopt;
        const QRegularExpressionMatch ew =
            pattern(QStringLiteral("\\b(east|west|e|w)\\b\\.?")).match(text, ns.capturedEnd());
        if (!ew.hasMatch())
            return std::nullopt;
        *end = ew.capturedEnd();
        const QString written = text.mid(ns.capturedStart(), ew.capturedEnd() - ns.capturedStart());
        const LineReading line = readCallLine(written + QStringLiteral(" 1"), locale, form);
        if (line.kind != Kind::Call || line.row.kind != Call::Kind::Line) {
            refusal = line.kind == Kind::Broken ? line.reason : texts::Msg::CurveUnreadable;
            return std::nullopt;
        }
        return line.row.call(locale).bearing;
    };

    // What is left once the chord's and the delta's words are read, blanked
    // out in place.
    QString rest = text;
    const auto blank = [&](qsizetype from, qsizetype count) {
        rest.replace(from, count, QString(count, QLatin1Char(' ')));
    };
    if (const QRegularExpressionMatch radius =
            pattern(QStringLiteral("\\bradius\\s*(?:of|=|:|is)?\\s*") + number).match(text);
        radius.hasMatch())
        curve.radius = length(radius, text, &curve.radiusNamed);
    else if (const QRegularExpressionMatch unitRadius =
                 pattern(number + unitAfter + QStringLiteral("\\s*radius\\b")).match(text);
             unitRadius.hasMatch() && unitWord(unitRadius.captured(2)))
        curve.radius = length(unitRadius, text, &curve.radiusNamed);

    if (const QRegularExpressionMatch delta =
            pattern(QStringLiteral(
                        "\\b(?:central\\s+angle|delta(?:\\s+angle)?|angle)\\s*(?:of|=|:)?\\s*"
                        "([0-9](?:[0-9.\\s°'\"′″*\\-]|") +
                    angleComma +
                    QStringLiteral(")*(?:(?:degrees?|deg|minutes?|min|seconds?|"
                                   "sec)\\.?(?:[0-9.\\s°'\"′″\\-]|") +
                    angleComma + QStringLiteral(")*)*)"))
                .match(text);
        delta.hasMatch()) {
        QVector<double> parts;
        QRegularExpressionMatchIterator numbers =
            pattern(QStringLiteral("[0-9]+(?:[.,][0-9]+)*")).globalMatch(delta.captured(1));
        while (numbers.hasNext()) {
            texts::Msg why = texts::Msg::NotANumber;
            const std::optional<double> part =
                numberIn(numbers.next().captured(0), form, locale, &why);
            if (!part)
                return refuse(why);
            parts << *part;
        }
        if (parts.isEmpty() || parts.size() > 3)
            return refuse(texts::Msg::CallTooManyParts);
        parts.resize(3);
        for (int k = 1; k < 3; ++k) {
            const Verdict v = checkEntry(k == 1 ? Column::Minutes : Column::Seconds,
                                         normalForm(parts[k], locale), {}, locale);
            if (v.refused())
                return refuse(*v.refusal);
        }
        const double total = parts[0] + parts[1] / 60 + parts[2] / 3600;
        if (!(total > 0 && total < 360))
            return refuse(texts::Msg::CurveDeltaRange);
        curve.delta = AngleParts{parts[0], parts[1], parts[2]};
        blank(delta.capturedStart(), delta.capturedLength());
    }

    // The chord: its bearing, and its length after it or named on its own.
    const QRegularExpressionMatch chordWord =
        pattern(
            QStringLiteral("\\b(?:long\\s+)?chord\\b(?:\\s+(?:which|that))?\\s*(?:bearing|bears)?"))
            .match(text);
    if (chordWord.hasMatch()) {
        qsizetype end = chordWord.capturedEnd();
        const QRegularExpressionMatch named =
            pattern(QStringLiteral("\\bchord\\s+(?:distance|length)\\s*(?:of|=|:|is)?\\s*") +
                    number)
                .match(text);
        if (std::optional<Bearing> b = bearingFrom(chordWord.capturedEnd(), &end)) {
            curve.chordBearing = b;
            const QRegularExpressionMatch after =
                pattern(QStringLiteral(
                            "^\\s*[,.]?\\s*(?:(?:for\\s+)?(?:a\\s+)?(?:distance|length)\\s+of\\s+|"
                            "=\\s*|,\\s*)?") +
                        number)
                    .match(text.mid(end));
            if (after.hasMatch() && !named.hasMatch()) {
                curve.chord = length(after, text.mid(end), &curve.chordNamed);
                end += after.capturedEnd();
            }
        } else if (refusal) {
            return refuse(*refusal);
        }
        if (named.hasMatch())
            curve.chord = length(named, text, &curve.chordNamed);
        // What the chord's words said is not the arc's.
        blank(chordWord.capturedStart(), end - chordWord.capturedStart());
        if (named.hasMatch())
            blank(named.capturedStart(), named.capturedLength());
    }

    // "a tangent length of 65.72 feet", "Tangent= 18.38 feet": how long the
    // curve's tangents are, R tan(delta / 2), no word of its running on from
    // the line before it; checked against the arc as the other data are.
    if (const QRegularExpressionMatch tangentWords =
            pattern(QStringLiteral("\\btangent(?:\\s+(?:length|distance))?\\s*(?:of|=|:|is)?\\s*") +
                    number)
                .match(rest);
        tangentWords.hasMatch()) {
        curve.tangentLength = length(tangentWords, text, &curve.tangentLengthNamed);
        blank(tangentWords.capturedStart(), tangentWords.capturedLength());
    }

    if (!withArc) {
        // The words that lead to a curve say no length along it.
    } else if (const QRegularExpressionMatch arc =
                   pattern(QStringLiteral(
                               "\\b(?:arc\\s+(?:length|distance)|length(?:\\s+of\\s+(?:the\\s+)"
                               "?(?:arc|curve))?|"
                               "(?:a\\s+)?distance)\\s*(?:of|=|:|is)?\\s*") +
                           number)
                       .match(rest);
               arc.hasMatch())
        curve.arc = length(arc, text, &curve.arcNamed);
    else if (const QRegularExpressionMatch along =
                 pattern(number + unitAfter +
                         QStringLiteral("\\s+along\\s+(?:the\\s+)?(?:arc|curve)\\b"))
                     .match(rest);
             along.hasMatch() && (along.captured(2).isEmpty() || unitWord(along.captured(2))))
        curve.arc = length(along, text, &curve.arcNamed);

    // The centre from the curve's start: "the radius point of which bears".
    const QRegularExpressionMatch centre =
        pattern(QStringLiteral(
                    "\\b(?:radius\\s+point|cent(?:er|re)(?:\\s+point)?)\\b[^;]*?\\bbears\\b"))
            .match(text);
    if (centre.hasMatch()) {
        qsizetype end = 0;
        curve.radialBearing = bearingFrom(centre.capturedEnd(), &end);
        if (!curve.radialBearing)
            return refuse(refusal.value_or(texts::Msg::CurveUnreadable));
    } else if (pattern(QStringLiteral("\\bradial\\b")).match(text).hasMatch()) {
        // Which way a radial line is taken the deed's words do not say.
        return refuse(texts::Msg::CurveUnreadable);
    }
    if (refusal)
        return refuse(*refusal);
    curve.tangent = pattern(QStringLiteral("\\btangent\\b")).match(rest).hasMatch() &&
                    !pattern(QStringLiteral("\\bnon-?\\s*tangent\\b")).match(text).hasMatch();
    curve.major = pattern(QStringLiteral("\\bmajor\\s+arc\\b")).match(text).hasMatch();
    sideFromConcavity(data);
    return data;
}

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

// A curve's reading from what its parts give.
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

LineReading readCurvePhrase(const QString& text, const QLocale& locale, NumberForm form) {
    return phraseReading(readPhrase(text, locale, form, true));
}

LineReading readCurveParts(const QString& leading, const QString& along, const QLocale& locale,
                           NumberForm form) {
    PhraseData data = readPhrase(along, locale, form, true);
    const PhraseData before = readPhrase(leading, locale, form, false);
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
        broken.reason = texts::Msg::CurveDescribedTwice;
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

std::optional<LineReading> readCurveLine(const QString& line, const QLocale& locale,
                                         NumberForm form) {
    // "=" stands between a datum's name and its value; a comma between data,
    // unless it stands between two digits, in a number.
    QString spaced = line;
    spaced.replace(QLatin1Char('='), QLatin1Char(' '))
        .replace(QRegularExpression(QStringLiteral("(?<![0-9]),|,(?![0-9])")), QStringLiteral(" "));
    spaced.replace(QStringLiteral("Δ"), QStringLiteral(" Δ "))
        .replace(QStringLiteral("δ"), QStringLiteral(" δ "));
    Reader r;
    r.form = form;
    r.tokens = spaced.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (r.tokens.isEmpty() || !isWord(r.tokens[0], {"c", "curve"}))
        return std::nullopt;
    r.at = 1;

    LineReading result;
    result.kind = Kind::Broken;
    CurveGiven& curve = result.row.curve;
    bool sided = false;
    while (!r.done() && !r.refusal) {
        const QString word = r.tokens[r.at++];
        if (isWord(word, {"left", "lt"})) {
            curve.side = CurveSide::Left;
            sided = true;
        } else if (isWord(word, {"right", "rt"})) {
            curve.side = CurveSide::Right;
            sided = true;
        } else if (isWord(word, {"r", "radius"})) {
            curve.radius = r.length(locale, &curve.radiusNamed);
        } else if (isWord(word, {"l", "arc", "length"})) {
            curve.arc = r.length(locale, &curve.arcNamed);
        } else if (isWord(word, {"ch", "chord"})) {
            curve.chord = r.length(locale, &curve.chordNamed);
        } else if (isDeltaWord(word)) {
            curve.delta = r.angle(locale);
        } else if (isWord(word, {"t"})) {
            curve.tangentLength = r.length(locale, &curve.tangentLengthNamed);
        } else if (isWord(word, {"cb"})) {
            curve.chordBearing = r.bearing(locale);
        } else if (isWord(word, {"rb", "radial"})) {
            curve.radialBearing = r.bearing(locale);
        } else if (isWord(word, {"tangent"})) {
            curve.tangent = true;
        } else if (isWord(word, {"major"})) {
            curve.major = true;
        } else {
            r.refusal = texts::Msg::CurveUnreadable;
        }
    }
    if (r.refusal) {
        result.reason = *r.refusal;
        return result;
    }
    return curveReading(curve, sided, r.wordUnit);
}

QString curveText(const CurveGiven& curve, const QLocale& locale) {
    QStringList parts{QStringLiteral("curve"), curve.side == CurveSide::Left
                                                   ? QStringLiteral("left")
                                                   : QStringLiteral("right")};
    if (curve.radius)
        parts << QStringLiteral("R=") + lengthText(*curve.radius, curve.radiusNamed, locale);
    if (curve.delta)
        parts << QStringLiteral("Δ=") + anglePartsText(*curve.delta, locale);
    if (curve.arc)
        parts << QStringLiteral("L=") + lengthText(*curve.arc, curve.arcNamed, locale);
    if (curve.chord)
        parts << QStringLiteral("CH=") + lengthText(*curve.chord, curve.chordNamed, locale);
    if (curve.tangentLength)
        parts << QStringLiteral("T=") +
                     lengthText(*curve.tangentLength, curve.tangentLengthNamed, locale);
    if (curve.chordBearing)
        parts << QStringLiteral("CB ") + bearingText(*curve.chordBearing, locale);
    if (curve.radialBearing)
        parts << QStringLiteral("RB ") + bearingText(*curve.radialBearing, locale);
    if (curve.tangent)
        parts << QStringLiteral("tangent");
    if (curve.major)
        parts << QStringLiteral("major");
    return parts.join(QLatin1Char(' '));
}

} // namespace reading
