#include "traverse/geo/GridPlacement.h"

#include "traverse/geo/CoordinateSystem.h"
#include "traverse/geo/GeoKernel.h"

#include <cmath>

namespace traverse {

// PROJ's affine transformation, made by the geo module.
struct GridPlacement::Affine {
    std::unique_ptr<GeoKernel::Affine> pj;
};

GridPlacement::GridPlacement() : affine_(std::make_unique<Affine>()) {}
GridPlacement::~GridPlacement() = default;
GridPlacement::GridPlacement(GridPlacement&&) noexcept = default;
GridPlacement& GridPlacement::operator=(GridPlacement&&) noexcept = default;

namespace {

constexpr double pi = 3.14159265358979323846;

QString number(double value) {
    return QString::number(value, 'g', 17);
}

// The point of the walk that the georeference's coordinates are of.
QPointF anchorOfWalk(const Georeference& georeference, const OutlinePlan& plan) {
    return georeference.anchor == Georeference::Anchor::Commencement
               ? GridPlacement::commencementOf(plan)
               : QPointF(0, 0);
}

// An arc's middle: half its sweep on from where it starts, about its centre.
QPointF arcMiddle(const OutlineSegment& arc) {
    const QPointF centre = arc.centre();
    const double start = std::atan2(arc.from.y() - centre.y(), arc.from.x() - centre.x());
    const double angle = start + arc.sweep / 2;
    return centre + QPointF(std::cos(angle), std::sin(angle)) * arc.radius;
}

} // namespace

QPointF GridPlacement::commencementOf(const OutlinePlan& plan) {
    return plan.ties.isEmpty() ? QPointF(0, 0) : plan.ties.front().from;
}

GridPlacement::Made GridPlacement::make(const Georeference& georeference, const Point& start,
                                        const CallForm& form, const OutlinePlan& plan,
                                        const CoordinateSystem* system,
                                        const std::optional<QPointF>& walkedAnchor) {
    Made made;
    GridPlacement placement;
    if (georeference.lonLat) {
        if (!system) {
            made.problem = Problem::NoPoint;
            return made;
        }
        const std::optional<Point> grid = system->toGrid(*georeference.lonLat);
        if (!grid) {
            made.problem = Problem::OutsideSystem;
            return made;
        }
        placement.anchor_ = *grid;
    } else {
        placement.anchor_ = start;
    }
    placement.factor_ = georeference.combinedFactor.value_or(1);
    if (georeference.factorAtPoint && system) {
        const std::optional<double> factor = system->scaleFactorAt(placement.anchor_);
        if (!factor) {
            made.problem = Problem::NoFactor;
            return made;
        }
        placement.factor_ = *factor;
        // Combined with the elevation factor: ground distances at a height
        // are longer than on the ellipsoid.
        if (georeference.elevation != 0) {
            const std::optional<double> elevation =
                system->elevationFactorAt(placement.anchor_, georeference.elevation);
            if (!elevation) {
                made.problem = Problem::NoFactor;
                return made;
            }
            placement.factor_ *= *elevation;
        }
    }
    placement.rotation_ = georeference.rotation;

    // Inches of the walk to the grid's unit, the factor with it; turned
    // clockwise by the rotation, so that an azimuth grows by it.
    const double perInch = system ? 0.0254 / system->unitMetres() : 1 / form.unitInches();
    const double scale = perInch * placement.factor_;
    placement.scale_ = scale;
    const double turn = placement.rotation_ * pi / 180;
    const double s11 = scale * std::cos(turn);
    const double s12 = scale * std::sin(turn);
    const double s21 = -s12;
    const double s22 = s11;
    const QPointF from = walkedAnchor ? *walkedAnchor : anchorOfWalk(georeference, plan);
    const double xoff = placement.anchor_.easting - (s11 * from.x() + s12 * from.y());
    const double yoff = placement.anchor_.northing - (s21 * from.x() + s22 * from.y());
    const QString definition =
        QStringLiteral("+proj=affine +xoff=%1 +yoff=%2 +s11=%3 +s12=%4 +s21=%5 +s22=%6")
            .arg(number(xoff), number(yoff), number(s11), number(s12), number(s21), number(s22));
    if (GeoKernel* kernel = GeoKernel::get())
        placement.affine_->pj = kernel->affine(definition);
    made.placement = std::move(placement);
    return made;
}

Point GridPlacement::toGrid(const QPointF& walked) const {
    if (!affine_->pj)
        return Point{HUGE_VAL, HUGE_VAL};
    return affine_->pj->apply(walked.x(), walked.y());
}

PlacedOutline GridPlacement::place(const OutlinePlan& plan) const {
    PlacedOutline placed;
    const auto piece = [this](const OutlineSegment& segment) {
        PlacedPiece p;
        p.arc = segment.isArc();
        p.from = toGrid(segment.from);
        p.to = toGrid(segment.to);
        if (p.arc) {
            p.middle = toGrid(arcMiddle(segment));
            p.radius = segment.radius * scale_;
        }
        return p;
    };
    for (const OutlineSegment& tie : plan.ties)
        placed.ties << piece(tie);
    // The ring closes back to the point of beginning whether or not the
    // drawing draws its closing segment: a polygon is closed. A walk that
    // ends where it began needs no closing piece and no last corner.
    const qsizetype calls = plan.segments.size() - 1;
    const bool closesItself = calls > 0 && std::fabs(plan.corners[calls].x()) < closeTolerance &&
                              std::fabs(plan.corners[calls].y()) < closeTolerance;
    for (qsizetype i = 0; i <= calls; ++i)
        if (i < calls || !closesItself)
            placed.boundary << piece(plan.segments[i]);
    if (!placed.boundary.isEmpty())
        placed.boundary.back().to = placed.boundary.front().from;
    for (qsizetype i = 0; i <= calls && i < plan.corners.size(); ++i)
        if (i == 0 || i < calls || !closesItself)
            placed.corners << toGrid(plan.corners[i]);
    return placed;
}

} // namespace traverse
