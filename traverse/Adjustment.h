#pragma once

#include <QVector>

// The numbers behind a survey's report, on plain values: each course's
// latitude and departure, the corners' coordinates from a point of beginning,
// and the adjustments that share the misclosure out among the courses. A
// course is whatever runs from one corner to the next: a line, or later the
// chord of a curve (whose radius the adjustment leaves alone).
namespace traverse {

// One course: its latitude (north, south below 0), its departure (east, west
// below 0) and the length the compass rule weighs it by (a line's length; a
// curve's arc).
struct Course {
    double latitude = 0;
    double departure = 0;
    double length = 0;
};

enum class AdjustmentRule {
    None,    // the record courses as they are
    Compass, // Bowditch: each correction in proportion to the course's length
    Transit, // each correction in proportion to the course's latitude or departure
};

// One course after the adjustment: the corrections added to its latitude and
// departure, the adjusted ones and the adjusted length between its corners.
struct AdjustedCourse {
    double latitudeCorrection = 0;
    double departureCorrection = 0;
    double latitude = 0;
    double departure = 0;
    double length = 0;
};

struct Adjustment {
    AdjustmentRule rule = AdjustmentRule::None;
    double latitudeError = 0;  // the sum of the record latitudes: how far north the walk ends
    double departureError = 0; // the sum of the record departures
    QVector<AdjustedCourse> courses;
};

// Shares the misclosure out by rule, so that the adjusted latitudes and
// departures each sum to 0 (up to rounding). With None, or where the rule has
// nothing to weigh by (no length, no latitudes), the corrections are 0.
Adjustment adjust(const QVector<Course>& courses, AdjustmentRule rule);

// A corner's coordinates.
struct Point {
    double northing = 0;
    double easting = 0;

    friend bool operator==(const Point& a, const Point& b) {
        return a.northing == b.northing && a.easting == b.easting;
    }
};

// The corners from start: point 0 is start, point i the end of course i.
QVector<Point> cornersOf(const Point& start, const QVector<Course>& courses);
QVector<Point> cornersOf(const Point& start, const Adjustment& adjustment);

// The area the corners enclose, the last joined back to the first (shoelace
// formula), in square units of the coordinates, never below 0.
double enclosedArea(const QVector<Point>& corners);

} // namespace traverse
