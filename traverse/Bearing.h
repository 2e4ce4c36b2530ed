#pragma once

#include "texts/Texts.h"
#include "traverse/AngleParts.h"

#include <optional>

namespace traverse {

// The direction of a line as a deed gives it: a quadrant bearing (N or S, an
// angle from the meridian, W or E) or an azimuth (an angle clockwise from
// north, or from south as some old records give it). The letters are the text table's; what they
// read as is its business.
class Bearing {
public:
    enum class Kind { Quadrant, Azimuth, SouthAzimuth };
    using Letter = std::optional<texts::Direction>;

    Bearing() = default;
    // A letter that is not of its pair (or none) turns nothing: the angle is
    // then taken counterclockwise from east as it stands.
    static Bearing quadrant(Letter northSouth, const AngleParts& angle, Letter westEast);
    // An azimuth clockwise from north, or with SouthAzimuth from south.
    static Bearing azimuth(const AngleParts& angle, Kind from = Kind::Azimuth);
    // The quadrant bearing of a line that runs north and east by the given
    // amounts (either may be negative), to the whole second. A line due east or
    // due west is N 90°00'00" E or W; a line due north or south has E.
    static Bearing ofLine(double north, double east);

    Kind kind() const { return kind_; }
    Letter northSouth() const { return northSouth_; }
    Letter westEast() const { return westEast_; }
    const AngleParts& angle() const { return angle_; }
    // The same direction as an azimuth from north, in degrees from 0 to under 360.
    double azimuthDegrees() const;

    // The direction angle in radians, counterclockwise from east.
    double directionAngle() const;

    // Due north, south, east or west, where a quadrant's letter is the
    // writer's choice: the direction alone cannot tell N 90 W from S 90 W.
    bool onAxis() const;
    // This quadrant bearing with the letter the direction leaves open taken
    // from typed (S 90 W stays S 90 W, not N 90 W), where typed runs the
    // same way; itself otherwise.
    Bearing withLettersOf(const Bearing& typed) const;

    friend bool operator==(const Bearing& a, const Bearing& b) {
        return a.kind_ == b.kind_ && a.northSouth_ == b.northSouth_ && a.westEast_ == b.westEast_ &&
               a.angle_ == b.angle_;
    }

private:
    Kind kind_ = Kind::Quadrant;
    Letter northSouth_ = texts::Direction::N;
    Letter westEast_ = texts::Direction::E;
    AngleParts angle_;
};

} // namespace traverse
