#pragma once

#include <QString>
#include <QVector>

namespace traverse {

// One boundary line as the table holds it: its quadrant letters, the accepted
// degrees, minutes and seconds, and its distance in feet.
struct Call {
    QString northSouth;
    double degrees = 0;
    double minutes = 0;
    double seconds = 0;
    QString westEast;
    double distance = 0;

    friend bool operator==(const Call& a, const Call& b) {
        return a.northSouth == b.northSouth && a.degrees == b.degrees && a.minutes == b.minutes &&
               a.seconds == b.seconds && a.westEast == b.westEast && a.distance == b.distance;
    }
};

using Calls = QVector<Call>;

} // namespace traverse
