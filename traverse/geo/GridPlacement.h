#pragma once

#include "traverse/CallForm.h"
#include "traverse/Georeference.h"
#include "traverse/OutlinePlan.h"
#include "traverse/geo/PlacedOutline.h"

#include <QPointF>
#include <memory>
#include <optional>

// Puts a walk on the grid: the deed's distances on the ground, scaled to grid
// by the combined factor and turned to grid north by the basis of bearings,
// from where the point of beginning (or of commencement) lies. The walk's
// corners are in inches of drawing from the point of beginning; the grid's in
// the unit of its system, or without a system in the traverse's unit from the
// report's point of beginning. The transformation is PROJ's affine one, and
// the factor at the point the system's projection gives there.
namespace traverse {

class CoordinateSystem;

class GridPlacement {
public:
    enum class Problem {
        None,
        OutsideSystem, // the longitude and latitude are outside the system's projection
        NoFactor,      // the projection gives no scale at the point
        NoPoint,       // a longitude and latitude without a system to place them in
    };
    struct Made;

    // system may be null: then the grid is the report's coordinates in the
    // traverse's unit, and a longitude and latitude cannot be placed.
    // start is the point given as northing, easting where the georeference
    // gives no longitude and latitude.
    // walkedAnchor is the point of the walk that the georeference's point is
    // of, in place of the one its anchor names (the point of beginning, or
    // where the ties begin): for tracts placed from one point.
    static Made make(const Georeference& georeference, const Point& start, const CallForm& form,
                     const OutlinePlan& plan, const CoordinateSystem* system,
                     const std::optional<QPointF>& walkedAnchor = std::nullopt);
    // The point of the walk the ties start from, the point of beginning
    // without ties.
    static QPointF commencementOf(const OutlinePlan& plan);

    // Where the walk puts the outline on the grid.
    PlacedOutline place(const OutlinePlan& plan) const;
    // A point of the walk, in inches from the point of beginning, on the grid.
    Point toGrid(const QPointF& walked) const;

    double factor() const { return factor_; } // ground to grid
    double rotation() const { return rotation_; }
    Point anchor() const { return anchor_; } // the point given, on the grid

    ~GridPlacement();
    GridPlacement(GridPlacement&&) noexcept;
    GridPlacement& operator=(GridPlacement&&) noexcept;

private:
    struct Affine;
    GridPlacement();
    std::unique_ptr<Affine> affine_;
    double factor_ = 1;
    double scale_ = 1; // grid units an inch of the walk
    double rotation_ = 0;
    Point anchor_;
};

struct GridPlacement::Made {
    std::optional<GridPlacement> placement;
    Problem problem = Problem::None;
};

} // namespace traverse
