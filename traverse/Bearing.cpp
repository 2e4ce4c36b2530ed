#include "traverse/Bearing.h"

#include <cmath>

namespace traverse {
namespace {

// Pi to the 15 digits the direction angles have always been converted with.
constexpr double pi15 = 3.14159265358979;
constexpr double degreesPerRadian = 180.0 / 3.14159265358979323846;

} // namespace

Bearing Bearing::quadrant(Letter northSouth, const AngleParts& angle, Letter westEast) {
    Bearing b;
    b.northSouth_ = northSouth;
    b.westEast_ = westEast;
    b.angle_ = angle;
    return b;
}

Bearing Bearing::azimuth(const AngleParts& angle, Kind from) {
    Bearing b;
    b.kind_ = from == Kind::SouthAzimuth ? from : Kind::Azimuth;
    b.northSouth_.reset();
    b.westEast_.reset();
    b.angle_ = angle;
    return b;
}

Bearing Bearing::ofLine(double north, double east) {
    const double length = std::hypot(north, east);
    // Rounding noise across a meridian or the east-west line picks no quadrant.
    if (std::fabs(north) <= 1e-12 * length)
        north = 0;
    if (std::fabs(east) <= 1e-12 * length)
        east = 0;
    const double fromMeridian = std::atan2(std::fabs(east), std::fabs(north)) * degreesPerRadian;
    const long long seconds = std::llround(fromMeridian * 3600.0);
    const AngleParts angle{static_cast<double>(seconds / 3600),
                           static_cast<double>((seconds / 60) % 60),
                           static_cast<double>(seconds % 60)};
    return quadrant(north < 0 ? texts::Direction::S : texts::Direction::N, angle,
                    east < 0 ? texts::Direction::W : texts::Direction::E);
}

double Bearing::directionAngle() const {
    // The decimal degrees in this order, as they have always been formed.
    const double a = (angle_.seconds / 3600 + angle_.degrees) + angle_.minutes / 60;

    double theta = a;
    if (kind_ == Kind::Azimuth) {
        theta = 90 - a;
    } else if (kind_ == Kind::SouthAzimuth) {
        theta = 270 - a;
    } else if (northSouth_ == texts::Direction::N) {
        if (westEast_ == texts::Direction::E) {
            theta = 90 - a;
        } else if (westEast_ == texts::Direction::W) {
            theta = 90 + a;
        }
    } else if (northSouth_ == texts::Direction::S) {
        if (westEast_ == texts::Direction::E) {
            theta = a + 270;
        } else if (westEast_ == texts::Direction::W) {
            theta = 270 - a;
        }
    }

    const double radiansPerDegree = pi15 / 180;
    return theta * radiansPerDegree;
}

double Bearing::azimuthDegrees() const {
    const double a = (angle_.seconds / 3600 + angle_.degrees) + angle_.minutes / 60;
    double azimuth = a;
    if (kind_ == Kind::SouthAzimuth) {
        azimuth = a + 180;
    } else if (kind_ == Kind::Quadrant) {
        const bool south = northSouth_ == texts::Direction::S;
        const bool west = westEast_ == texts::Direction::W;
        azimuth = south ? (west ? 180 + a : 180 - a) : (west ? 360 - a : a);
    }
    return std::fmod(azimuth, 360.0);
}

bool Bearing::onAxis() const {
    if (kind_ != Kind::Quadrant || angle_.minutes != 0 || angle_.seconds != 0)
        return false;
    return angle_.degrees == 0 || angle_.degrees == 90;
}

Bearing Bearing::withLettersOf(const Bearing& typed) const {
    if (!onAxis() || !typed.onAxis() || typed.angle_.degrees != angle_.degrees)
        return *this;
    // Due east or west keeps the meridian typed; due north or south its side.
    if (angle_.degrees == 90 && typed.westEast_ == westEast_)
        return quadrant(typed.northSouth_, angle_, westEast_);
    if (angle_.degrees == 0 && typed.northSouth_ == northSouth_)
        return quadrant(northSouth_, angle_, typed.westEast_);
    return *this;
}

} // namespace traverse
