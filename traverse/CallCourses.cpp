#include "traverse/CallCourses.h"

#include "texts/Texts.h"
#include "traverse/TraverseMath.h"

#include <cmath>

namespace traverse {

QVector<Course> coursesOf(const Calls& calls) {
    QVector<Course> courses;
    courses.reserve(calls.size());
    for (const Call& call : calls) {
        const double angle =
            bearingAngle(call.northSouth, call.westEast, call.degrees, call.minutes, call.seconds);
        courses.push_back(
            {snapSin(angle) * call.distance, snapCos(angle) * call.distance, call.distance});
    }
    return courses;
}

Calls adjustedCalls(const Adjustment& adjustment) {
    constexpr double degreesPerRadian = 180.0 / 3.14159265358979323846;
    Calls calls;
    calls.reserve(adjustment.courses.size());
    for (const AdjustedCourse& c : adjustment.courses) {
        Call call;
        call.northSouth =
            texts::direction(c.latitude < 0 ? texts::Direction::S : texts::Direction::N);
        call.westEast =
            texts::direction(c.departure < 0 ? texts::Direction::W : texts::Direction::E);
        call.degrees = std::atan2(std::fabs(c.departure), std::fabs(c.latitude)) * degreesPerRadian;
        call.distance = c.length;
        calls.push_back(call);
    }
    return calls;
}

} // namespace traverse
