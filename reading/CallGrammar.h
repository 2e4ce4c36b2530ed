#pragma once

#include "reading/CallReader.h"
#include "reading/Tokens.h"

#include <array>
#include <optional>

// The one grammar of a line call, over tokens: a quadrant bearing, an
// azimuth or a due direction, then the distance and its unit, with places,
// monuments and the deed's words around it.
namespace reading {

struct Part {
    QString digits; // empty: not given
    bool negative = false;
};

// A call being read: texts of the numbers with a point, letters by name.
struct Reading {
    texts::Direction northSouth = texts::Direction::N;
    std::array<Part, 3> angle;
    texts::Direction westEast = texts::Direction::E;
    Part distance;
    // The distance's unit where its words name one, and a second part in a
    // smaller unit: "3 chains 25 links", "12 rods 5 feet".
    std::optional<traverse::LengthUnit> unit;
    Part distance2;
    std::optional<traverse::LengthUnit> unit2;
    bool azimuth = false; // the angle is an azimuth: no letters
    bool marked = false;  // its angle's parts carry marks or words ("45°30'", "45 deg.")
};

struct Outcome {
    std::optional<Reading> reading;
    texts::Msg reason = texts::Msg::CallMissing;
    int from = -1; // the tokens at fault, first and last; -1: the whole line
    int to = -1;
    bool reachesBeginning = false; // its place is the point of beginning
    // The numbered point the call ends at: "to point 3", or, in a list that
    // leaves the words out, a number after a distance without a unit
    // ("S. 36 01' E. 89.24 3;"), which only the point before it can confirm.
    std::optional<int> endPoint;
    bool pointOnly = false; // endPoint is such a bare number
    int pointAt = -1;       // its token
    // "267.9 feet (the chord of an arc concave to the left ...)": the group
    // after the distance that makes the line a curve's chord; -1: none.
    int chordGroup = -1;
};

Outcome broken(texts::Msg reason, int from = -1, int to = -1);

class Parser {
public:
    // azimuths: the text says its calls are azimuths, so that an angle alone
    // ("287°00' 91.00 feet") is one.
    explicit Parser(const Tokens& tokens, bool azimuths = false)
        : t_(tokens), azimuths_(azimuths) {}

    // Where a call starts: a letter N or S before a number, "due" before a
    // cardinal direction, or a spelled direction before a distance in the
    // table's unit.
    enum class Start { None, Bearing, Due, Azimuth };
    Start findStart(int* at) const;

    // Whether a line without a start still looks like a call: a number with a
    // direction letter, a degree mark or the dashes of a bearing.
    bool looksLikeCall() const;
    // Whether the cardinal word at i is a course's direction, not a place's word.
    bool courseWord(int i) const;
    // The first number from from on that is a distance with its unit, or -1.
    int distanceAfter(int from) const;

    Outcome bearing(int at) const;
    // The bearing alone from at, its letters and its angle; end is after it.
    Outcome bearingAt(int at, int* end) const;

    // An azimuth's angle from at: numbers with their marks as its parts, or,
    // without marks, every number but the last of the run (the distance).
    Outcome azimuth(int at) const;

    Outcome due(int at) const;

    // "on the North-east by Native land, 1,000 links, bearing 315° by
    // compass": a distance, then its whole-circle bearing. Where the tokens
    // hold that form, its reading or why it is refused; none where they do
    // not.
    std::optional<Outcome> distanceThenBearing() const;

    // The words before the call's start: "thence", a list's number, a place.
    std::optional<Outcome> leadProblem(int start) const;

    // The first token of a curve's or an azimuth's words before the distance,
    // or -1.
    int curveBefore(int end, bool azimuthRead = false) const;
    int distanceAt() const { return distanceAt_; }

private:
    // The distance, with its unit, and around it places, monuments and the
    // words of the deed. Nothing with a number is passed over unread, except
    // inside a place ("to a 5/8 inch rod in the north line of Lot 5").
    Outcome distance(Reading r, int i) const;

    // The number at i as the distance, and its unit.
    std::optional<Outcome> takeDistance(int i, Reading* r, int* after) const;

    // Whether "US ft" (US survey feet, in two words) starts at u.
    bool usFeetAt(int u) const;

    // Whether the number at p inside a place is the call's distance: after
    // "distance of", or with the table's unit.
    bool distanceInPlace(int p) const;

public:
    // Where a bearing with its quadrant letters stands between from and to,
    // or -1: "N 10 E" in "to a point N 10 E 50 feet".
    // Whether the words from from to to lead to a curve ("the point of
    // curvature of a tangent curve") and every bearing in them is one of its
    // data: one that bears or is a bearing, of its chord or its radius point.
    bool curveBearings(int from, int to) const;

    int bearingIn(int from, int to) const;

    // Whether a place from from to to runs to the point of beginning: "to the
    // point of beginning", "to an iron pin, the true point of beginning",
    // "to the P.O.B.", and not "from the point of beginning".
    bool endsAtBeginning(int from, int to) const;

private:
    // Where a place before the distance ends: at the comma before the
    // distance ("along the west line of Section 12, Township 2 North, 100
    // feet"), or at the end.
    int placeEnd(int i) const;

    // The index of the next comma after i, or the end.
    int partEnd(int i) const;
    // Whether the number at i places the line beside another, not its length:
    // "15 feet West of and parallel to the East line".
    bool lineOffsetAt(int number) const;

    bool westEastAfter(int i) const;
    bool isNumber(int i) const { return i >= 0 && i < t_.size() && t_[i].is(Token::Type::Number); }
    bool isBad(int i) const { return i >= 0 && i < t_.size() && t_[i].is(Token::Type::BadNumber); }
    bool isNumeral(int i) const { return isNumber(i) || isBad(i); }
    bool isDash(int i) const { return i >= 0 && i < t_.size() && t_[i].is(Token::Type::Dash); }
    bool unitAfter(int number) const;
    // A word after the number that can only be a length's unit, and no
    // letter of a bearing after it: "N 45 M" may be minutes as well as metres,
    // "N 45 FT E" is a bearing gone wrong.
    bool lengthWordAfter(int number) const;
    int skipPunct(int i) const;
    // Between the parts of an angle: commas, dashes, "and".
    int skipSeparators(int i) const;

    const Tokens& t_;
    bool azimuths_ = false;
    mutable int distanceAt_ = -1;
};

// The cells of a reading, through the rules of a typed entry in the order the
// cursor visits them; without a distance where it is a bearing alone.
LineReading checked(const Reading& r, const QLocale& locale, bool withDistance = true);

} // namespace reading
