#include "traverse/CallCourses.h"

#include "texts/Texts.h"
#include "traverse/TraverseMath.h"

#include <cmath>

namespace traverse {

QVector<Course> coursesOf(const Calls& calls) {
    QVector<Course> courses;
    courses.reserve(calls.size());
    for (const Call& call : calls) {
        const double angle = call.bearing.directionAngle();
        const double length = call.length.value;
        courses.push_back({snapSin(angle) * length, snapCos(angle) * length, length});
    }
    return courses;
}

Calls adjustedCalls(const Adjustment& adjustment) {
    constexpr double degreesPerRadian = 180.0 / 3.14159265358979323846;
    Calls calls;
    calls.reserve(adjustment.courses.size());
    for (const AdjustedCourse& c : adjustment.courses) {
        AngleParts angle;
        angle.degrees =
            std::atan2(std::fabs(c.departure), std::fabs(c.latitude)) * degreesPerRadian;
        calls.push_back(Call::line(
            Bearing::quadrant(c.latitude < 0 ? texts::Direction::S : texts::Direction::N, angle,
                              c.departure < 0 ? texts::Direction::W : texts::Direction::E),
            Length{c.length, tableUnit}));
    }
    return calls;
}

} // namespace traverse
