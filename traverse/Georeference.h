#pragma once

#include "traverse/Adjustment.h"

#include <QString>
#include <optional>

// Where a traverse lies on the earth, as a call list keeps it: a coordinate
// system named by its code or its name in PROJ's database, the point the walk
// starts from in it (the point of beginning, or the point of commencement of
// the ties), or that point's longitude and latitude, the rotation that turns
// the deed's bearings to grid north, and the factor that takes ground
// distances to grid. Plain values: the transformations are the projection's,
// the call list's lines the reader's.
namespace traverse {

// A longitude and latitude in degrees, east and north above 0, on WGS 84.
struct LonLat {
    double longitude = 0;
    double latitude = 0;

    friend bool operator==(const LonLat& a, const LonLat& b) {
        return a.longitude == b.longitude && a.latitude == b.latitude;
    }
};

// No ground lies higher, in feet or metres: an elevation beyond it is a slip.
constexpr double maxElevation = 30000;

struct Georeference {
    // Which point the coordinates are of.
    enum class Anchor { Beginning, Commencement };

    QString crs; // "EPSG:2229" or a name PROJ's database knows; empty: none
    Anchor anchor = Anchor::Beginning;
    // The point given in longitude and latitude; else the point of beginning
    // kept beside it (northing, easting) is in the system's unit.
    std::optional<LonLat> lonLat;
    // Degrees added to every bearing, clockwise, to turn the deed's basis of
    // bearings to grid north.
    double rotation = 0;
    // Ground to grid: a factor entered, or the system's own at the point.
    std::optional<double> combinedFactor;
    bool factorAtPoint = false;
    // The ground's height above the ellipsoid at the point, in the system's
    // unit: the factor at the point is the projection's scale factor times
    // the elevation factor this height gives. An entered factor is combined already.
    double elevation = 0;

    bool isEmpty() const {
        return crs.isEmpty() && !lonLat && anchor == Anchor::Beginning && rotation == 0 &&
               !combinedFactor && !factorAtPoint && elevation == 0;
    }

    friend bool operator==(const Georeference& a, const Georeference& b) {
        return a.crs == b.crs && a.anchor == b.anchor && a.lonLat == b.lonLat &&
               a.rotation == b.rotation && a.combinedFactor == b.combinedFactor &&
               a.factorAtPoint == b.factorAtPoint && a.elevation == b.elevation;
    }
};

} // namespace traverse
