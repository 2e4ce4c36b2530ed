/*
 * Fronts the geo kernel's coordinate systems, passing each question on to the system held behind
 * proj_. That system may be null, as when the kernel could not be loaded; the accessors then
 * answer with an empty text, a unit of 1 or no value. Only the elevation factor is worked out
 * here, from a radius the kernel supplies.
 */
#include "traverse/geo/CoordinateSystem.h"

#include "traverse/geo/GeoKernel.h"

namespace traverse {

// The system as the geo module's kernel keeps it: PROJ's objects.
struct CoordinateSystem::Proj {
    std::unique_ptr<GeoKernel::System> system;
};

CoordinateSystem::CoordinateSystem(std::unique_ptr<Proj> proj) : proj_(std::move(proj)) {}
// Defined here, where Proj is complete, because unique_ptr needs the full type to delete it. A
// moved-from object has a null proj_, which the accessors dereference, so it may only be assigned
// to or destroyed.
CoordinateSystem::~CoordinateSystem() = default;
CoordinateSystem::CoordinateSystem(CoordinateSystem&&) noexcept = default;
CoordinateSystem& CoordinateSystem::operator=(CoordinateSystem&&) noexcept = default;

CoordinateSystem::Found CoordinateSystem::find(const QString& codeOrName) {
    Found found;
    GeoKernel* kernel = GeoKernel::get();
    if (!kernel) {
        // Without the kernel, every code or name is reported as unknown.
        found.problem = Found::Problem::Unknown;
        return found;
    }
    GeoKernel::Found made = kernel->find(codeOrName);
    // The cast needs both Problem enums to keep the same values in the same order.
    found.problem = static_cast<Found::Problem>(made.problem);
    found.names = made.names;
    if (made.system)
        found.system = CoordinateSystem(std::make_unique<Proj>(Proj{std::move(made.system)}));
    return found;
}

CoordinateSystem CoordinateSystem::localAt(const LonLat& at, double unitMetres) {
    GeoKernel* kernel = GeoKernel::get();
    auto proj = std::make_unique<Proj>();
    if (kernel)
        proj->system = kernel->localAt(at, unitMetres);
    return CoordinateSystem(std::move(proj));
}

QString CoordinateSystem::code() const {
    return proj_->system ? proj_->system->code() : QString();
}

QString CoordinateSystem::name() const {
    return proj_->system ? proj_->system->name() : QString();
}

QString CoordinateSystem::definition() const {
    const QString id = code();
    if (!id.isEmpty())
        return id;
    return proj_->system ? proj_->system->wkt() : QString();
}

// The fallback of 1 leaves lengths unchanged when multiplied.
double CoordinateSystem::unitMetres() const {
    return proj_->system ? proj_->system->unitMetres() : 1;
}

std::optional<Point> CoordinateSystem::toGrid(const LonLat& at) const {
    return proj_->system ? proj_->system->toGrid(at) : std::nullopt;
}

std::optional<LonLat> CoordinateSystem::toLonLat(const Point& grid) const {
    return proj_->system ? proj_->system->toLonLat(grid) : std::nullopt;
}

std::optional<double> CoordinateSystem::scaleFactorAt(const Point& grid) const {
    return proj_->system ? proj_->system->scaleFactorAt(grid) : std::nullopt;
}

// The radius is in metres, so the height is converted first. With a radius of 6371000 m, a height
// of 1000 m gives 6371000 / 6372000, about 0.999843; a negative height gives more than 1.
std::optional<double> CoordinateSystem::elevationFactorAt(const Point& grid, double height) const {
    const std::optional<double> radius =
        proj_->system ? proj_->system->meanRadiusAt(grid) : std::nullopt;
    const double metres = height * unitMetres();
    if (!radius || !std::isfinite(metres) || !(*radius + metres > 0))
        return std::nullopt;
    return *radius / (*radius + metres);
}

// The other system crosses to the kernel as its definition text, not as an object.
std::optional<Point> CoordinateSystem::toSystem(const Point& grid,
                                                const CoordinateSystem& other) const {
    return proj_->system ? proj_->system->toSystem(grid, other.definition()) : std::nullopt;
}

} // namespace traverse
