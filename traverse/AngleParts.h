#pragma once

namespace traverse {

// The degrees, minutes and seconds of an angle, as the numbers accepted for a
// row's Degrees, Minutes and Seconds.
struct AngleParts {
    double degrees = 0;
    double minutes = 0;
    double seconds = 0;

    friend bool operator==(const AngleParts& a, const AngleParts& b) {
        return a.degrees == b.degrees && a.minutes == b.minutes && a.seconds == b.seconds;
    }
};

} // namespace traverse
