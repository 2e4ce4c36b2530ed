#pragma once

#include "traverse/Adjustment.h"
#include "traverse/Georeference.h"

#include <QString>
#include <memory>
#include <optional>

// A projected coordinate system out of PROJ's database, found by its code
// ("EPSG:2229") or its name ("NAD83 / California zone 5 (ftUS)"), with the
// transformations between it and longitude and latitude on WGS 84, and the
// scale of its projection at a point. Every transformation is PROJ's. One
// object is for one thread: each holds a PROJ context of its own.
namespace traverse {

class CoordinateSystem {
public:
    // The system, or why there is none: no such code or name, a name that
    // names several, or a system that is not projected (a walk in degrees
    // means nothing).
    struct Found;
    static Found find(const QString& codeOrName);
    // A transverse Mercator of scale 1 about a point, in the unit of
    // unitMetres (metres, feet or US survey feet): where no system is named,
    // a walk from a longitude and latitude is placed on the ground there.
    static CoordinateSystem localAt(const LonLat& at, double unitMetres);

    // "EPSG:2229"; empty for a system of no authority.
    QString code() const;
    QString name() const;
    // What GDAL reads: the code where there is one, else the WKT.
    QString definition() const;
    // The size of the unit of the grid's coordinates, in metres.
    double unitMetres() const;

    // Longitude and latitude to grid, and back; none outside the projection.
    std::optional<Point> toGrid(const LonLat& at) const;
    std::optional<LonLat> toLonLat(const Point& grid) const;
    // The projection's point scale factor at a grid point.
    std::optional<double> scaleFactorAt(const Point& grid) const;
    // The elevation factor at a grid point for ground height above the
    // system's ellipsoid, in the system's unit: R / (R + height), R the
    // ellipsoid's mean radius of curvature at the point's latitude (the
    // geometric mean of its meridian and prime vertical radii), the ellipsoid
    // as PROJ gives it. None where PROJ gives no ellipsoid or the point is
    // off the system.
    std::optional<double> elevationFactorAt(const Point& grid, double height) const;
    // The same point in another system.
    std::optional<Point> toSystem(const Point& grid, const CoordinateSystem& other) const;

    ~CoordinateSystem();
    CoordinateSystem(const CoordinateSystem&) = delete;
    CoordinateSystem& operator=(const CoordinateSystem&) = delete;
    CoordinateSystem(CoordinateSystem&&) noexcept;
    CoordinateSystem& operator=(CoordinateSystem&&) noexcept;

private:
    struct Proj;
    explicit CoordinateSystem(std::unique_ptr<Proj> proj);
    std::unique_ptr<Proj> proj_;
};

struct CoordinateSystem::Found {
    std::optional<CoordinateSystem> system;
    enum class Problem { None, Unknown, Ambiguous, NotProjected } problem = Problem::None;
    QString names; // Ambiguous: the first few it names
};

} // namespace traverse
