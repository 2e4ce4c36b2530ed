#include "traverse/Adjustment.h"

#include <cmath>

namespace traverse {

Adjustment adjust(const QVector<Course>& courses, AdjustmentRule rule) {
    Adjustment result;
    result.rule = rule;
    double totalLength = 0;
    double latitudeWeight = 0;
    double departureWeight = 0;
    for (const Course& c : courses) {
        result.latitudeError += c.latitude;
        result.departureError += c.departure;
        totalLength += std::fabs(c.length);
        latitudeWeight += std::fabs(c.latitude);
        departureWeight += std::fabs(c.departure);
    }
    result.courses.reserve(courses.size());
    for (const Course& c : courses) {
        AdjustedCourse a;
        if (rule == AdjustmentRule::Compass && totalLength > 0) {
            const double share = std::fabs(c.length) / totalLength;
            a.latitudeCorrection = -result.latitudeError * share;
            a.departureCorrection = -result.departureError * share;
        } else if (rule == AdjustmentRule::Transit) {
            if (latitudeWeight > 0)
                a.latitudeCorrection =
                    -result.latitudeError * std::fabs(c.latitude) / latitudeWeight;
            if (departureWeight > 0)
                a.departureCorrection =
                    -result.departureError * std::fabs(c.departure) / departureWeight;
        }
        a.latitude = c.latitude + a.latitudeCorrection;
        a.departure = c.departure + a.departureCorrection;
        // For a curve this is the adjusted chord.
        a.length = std::hypot(a.latitude, a.departure);
        result.courses.push_back(a);
    }
    return result;
}

QVector<Point> cornersOf(const Point& start, const QVector<Course>& courses) {
    QVector<Point> corners{start};
    corners.reserve(courses.size() + 1);
    for (const Course& c : courses)
        corners.push_back(
            {corners.back().northing + c.latitude, corners.back().easting + c.departure});
    return corners;
}

QVector<Point> cornersOf(const Point& start, const Adjustment& adjustment) {
    QVector<Point> corners{start};
    corners.reserve(adjustment.courses.size() + 1);
    for (const AdjustedCourse& c : adjustment.courses)
        corners.push_back(
            {corners.back().northing + c.latitude, corners.back().easting + c.departure});
    return corners;
}

double enclosedArea(const QVector<Point>& corners) {
    const qsizetype n = corners.size();
    if (n < 3)
        return 0;
    // About the first corner, so that large coordinates lose no digits.
    const Point& o = corners.front();
    double twice = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const Point& p = corners[i];
        const Point& q = corners[(i + 1) % n];
        twice += (p.easting - o.easting) * (q.northing - o.northing) -
                 (q.easting - o.easting) * (p.northing - o.northing);
    }
    return std::fabs(twice) / 2;
}

} // namespace traverse
