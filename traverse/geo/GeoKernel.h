#pragma once

#include "traverse/Adjustment.h"
#include "traverse/Georeference.h"
#include "traverse/geo/TractOverlaps.h"

#include <QString>
#include <memory>
#include <optional>

// What PROJ and GEOS do for traverse/geo, in a module of its own (the "geo"
// module) that is loaded the first time a coordinate system, a placement on
// the grid or the meeting of tracts is asked for. The classes of the folder
// are its front: they keep their values and ask the kernel only for PROJ's
// and GEOS's work. Plain values cross between the two.
namespace traverse {

class GeoKernel {
public:
    // One coordinate system and its transformations, each object for one thread.
    class System {
    public:
        virtual ~System() = default;
        virtual QString code() const = 0;
        virtual QString name() const = 0;
        virtual QString wkt() const = 0;
        virtual double unitMetres() const = 0;
        virtual std::optional<Point> toGrid(const LonLat& at) const = 0;
        virtual std::optional<LonLat> toLonLat(const Point& grid) const = 0;
        virtual std::optional<double> scaleFactorAt(const Point& grid) const = 0;
        // The ellipsoid's mean radius of curvature at the point's latitude, in metres.
        virtual std::optional<double> meanRadiusAt(const Point& grid) const = 0;
        // Into the system of that definition, its transformation kept for the next.
        virtual std::optional<Point> toSystem(const Point& grid, const QString& definition) = 0;
    };
    // A PROJ affine transformation: x, y of the walk to easting, northing.
    class Affine {
    public:
        virtual ~Affine() = default;
        virtual Point apply(double x, double y) const = 0;
    };
    enum class Problem { None, Unknown, Ambiguous, NotProjected };
    struct Found {
        std::unique_ptr<System> system;
        Problem problem = Problem::None;
        QString names;
    };

    virtual ~GeoKernel() = default;
    virtual Found find(const QString& codeOrName) = 0;
    // Always a system; one whose transformations give nothing where PROJ
    // would not make it.
    virtual std::unique_ptr<System> localAt(const LonLat& at, double unitMetres) = 0;
    virtual std::unique_ptr<Affine> affine(const QString& definition) = 0;
    virtual TractMeeting measureTracts(const QVector<TractOutline>& outlines, double gapWidth,
                                       double smallest) = 0;

    // The module's kernel, loaded the first time it is asked for; null where
    // the module cannot be loaded.
    static GeoKernel* get();
};

} // namespace traverse

// The module's one entry: its kernel, which lives as long as the program.
extern "C" {
using LotwrightGeoKernel = traverse::GeoKernel* (*)();
}
