#include "traverse/geo/CoordinateSystem.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <map>
#include <proj.h>

namespace traverse {

// The context and the objects made in it, destroyed in the reverse order.
struct CoordinateSystem::Proj {
    PJ_CONTEXT* context = nullptr;
    PJ* crs = nullptr;
    PJ* fromLonLat = nullptr; // WGS 84 longitude, latitude to easting, northing
    PJ* toGeodetic = nullptr; // easting, northing to the system's own longitude, latitude
    PJ* projection = nullptr; // the projection alone, for its factors
    // To other systems, by their definitions, made when first asked for.
    std::map<QString, PJ*> towards;

    Proj() : context(proj_context_create()) {
        // A script that asks for an unknown name is told so, not PROJ's log.
        proj_log_level(context, PJ_LOG_NONE);
    }
    ~Proj() {
        for (auto& [definition, pj] : towards)
            if (pj)
                proj_destroy(pj);
        for (PJ* pj : {projection, toGeodetic, fromLonLat, crs})
            if (pj)
                proj_destroy(pj);
        proj_context_destroy(context);
    }
    Proj(const Proj&) = delete;
    Proj& operator=(const Proj&) = delete;

    // Makes the transformations once the system is known.
    bool complete() {
        PJ* wgs84 = proj_create(context, "EPSG:4326");
        PJ* raw =
            wgs84 ? proj_create_crs_to_crs_from_pj(context, wgs84, crs, nullptr, nullptr) : nullptr;
        if (raw) {
            // Longitude first and easting first, whatever the systems' axis order.
            fromLonLat = proj_normalize_for_visualization(context, raw);
            proj_destroy(raw);
        }
        PJ* geodetic = proj_crs_get_geodetic_crs(context, crs);
        if (geodetic) {
            PJ* back = proj_create_crs_to_crs_from_pj(context, crs, geodetic, nullptr, nullptr);
            if (back) {
                toGeodetic = proj_normalize_for_visualization(context, back);
                proj_destroy(back);
            }
            proj_destroy(geodetic);
        }
        if (wgs84)
            proj_destroy(wgs84);
        // The factors of the projection as its PROJ string gives it: those of
        // the system itself come out in its unit, not as a ratio.
        if (const char* definition = proj_as_proj_string(context, crs, PJ_PROJ_5, nullptr)) {
            QByteArray operation(definition);
            operation.replace(" +type=crs", "");
            projection = proj_create(context, operation.constData());
        }
        return fromLonLat && toGeodetic;
    }
};

namespace {

bool isProjected(PJ* pj) {
    return proj_get_type(pj) == PJ_TYPE_PROJECTED_CRS;
}

bool finite(const PJ_COORD& c) {
    return std::isfinite(c.xy.x) && std::isfinite(c.xy.y) && c.xy.x != HUGE_VAL &&
           c.xy.y != HUGE_VAL;
}

} // namespace

CoordinateSystem::CoordinateSystem(std::unique_ptr<Proj> proj) : proj_(std::move(proj)) {}
CoordinateSystem::~CoordinateSystem() = default;
CoordinateSystem::CoordinateSystem(CoordinateSystem&&) noexcept = default;
CoordinateSystem& CoordinateSystem::operator=(CoordinateSystem&&) noexcept = default;

CoordinateSystem::Found CoordinateSystem::find(const QString& codeOrName) {
    Found found;
    const QString wanted = codeOrName.simplified();
    auto proj = std::make_unique<Proj>();
    // "EPSG:2229", "ESRI:102645": an authority and its code.
    static const QRegularExpression codeForm(QStringLiteral("^[A-Za-z]+:[0-9A-Za-z_]+$"));
    const QByteArray bytes = wanted.toUtf8();
    if (codeForm.match(wanted).hasMatch()) {
        proj->crs = proj_create(proj->context, bytes.constData());
    } else if (!wanted.isEmpty()) {
        // The name as written; else the systems whose names hold it, which
        // must be one to be taken.
        const PJ_TYPE types[] = {PJ_TYPE_PROJECTED_CRS};
        for (const int approximate : {0, 1}) {
            PJ_OBJ_LIST* list = proj_create_from_name(proj->context, nullptr, bytes.constData(),
                                                      types, 1, approximate, 8, nullptr);
            const int count = list ? proj_list_get_count(list) : 0;
            QStringList names;
            for (int i = 0; i < count; ++i) {
                PJ* pj = proj_list_get(proj->context, list, i);
                const QString name = QString::fromUtf8(proj_get_name(pj));
                if (!proj->crs && (count == 1 || name.compare(wanted, Qt::CaseInsensitive) == 0)) {
                    proj->crs = pj;
                    continue;
                }
                names << name;
                proj_destroy(pj);
            }
            if (list)
                proj_list_destroy(list);
            if (proj->crs)
                break;
            if (count > 1) {
                found.problem = Found::Problem::Ambiguous;
                found.names = names.mid(0, 5).join(QStringLiteral("; "));
                return found;
            }
        }
    }
    if (!proj->crs) {
        found.problem = Found::Problem::Unknown;
        return found;
    }
    if (!isProjected(proj->crs)) {
        found.problem = Found::Problem::NotProjected;
        return found;
    }
    if (!proj->complete()) {
        found.problem = Found::Problem::Unknown;
        return found;
    }
    found.system = CoordinateSystem(std::move(proj));
    return found;
}

CoordinateSystem CoordinateSystem::localAt(const LonLat& at, double unitMetres) {
    auto proj = std::make_unique<Proj>();
    const QString definition =
        QStringLiteral("+proj=tmerc +lat_0=%1 +lon_0=%2 +k=1 +x_0=0 +y_0=0 +datum=WGS84 "
                       "+to_meter=%3 +no_defs +type=crs")
            .arg(QString::number(at.latitude, 'g', 17), QString::number(at.longitude, 'g', 17),
                 QString::number(unitMetres, 'g', 17));
    proj->crs = proj_create(proj->context, definition.toUtf8().constData());
    if (proj->crs)
        proj->complete();
    return CoordinateSystem(std::move(proj));
}

QString CoordinateSystem::code() const {
    const char* authority = proj_get_id_auth_name(proj_->crs, 0);
    const char* code = proj_get_id_code(proj_->crs, 0);
    if (!authority || !code)
        return {};
    return QStringLiteral("%1:%2").arg(QString::fromUtf8(authority), QString::fromUtf8(code));
}

QString CoordinateSystem::name() const {
    return QString::fromUtf8(proj_get_name(proj_->crs));
}

QString CoordinateSystem::definition() const {
    const QString id = code();
    if (!id.isEmpty())
        return id;
    return QString::fromUtf8(proj_as_wkt(proj_->context, proj_->crs, PJ_WKT2_2019, nullptr));
}

double CoordinateSystem::unitMetres() const {
    PJ* cs = proj_crs_get_coordinate_system(proj_->context, proj_->crs);
    double factor = 1;
    if (cs) {
        proj_cs_get_axis_info(proj_->context, cs, 0, nullptr, nullptr, nullptr, &factor, nullptr,
                              nullptr, nullptr);
        proj_destroy(cs);
    }
    return factor;
}

std::optional<Point> CoordinateSystem::toGrid(const LonLat& at) const {
    if (!proj_->fromLonLat)
        return std::nullopt;
    const PJ_COORD c =
        proj_trans(proj_->fromLonLat, PJ_FWD, proj_coord(at.longitude, at.latitude, 0, 0));
    if (!finite(c))
        return std::nullopt;
    return Point{c.xy.y, c.xy.x};
}

std::optional<LonLat> CoordinateSystem::toLonLat(const Point& grid) const {
    if (!proj_->fromLonLat)
        return std::nullopt;
    const PJ_COORD c =
        proj_trans(proj_->fromLonLat, PJ_INV, proj_coord(grid.easting, grid.northing, 0, 0));
    if (!finite(c))
        return std::nullopt;
    return LonLat{c.lp.lam, c.lp.phi};
}

std::optional<double> CoordinateSystem::scaleFactorAt(const Point& grid) const {
    if (!proj_->toGeodetic || !proj_->projection)
        return std::nullopt;
    const PJ_COORD g =
        proj_trans(proj_->toGeodetic, PJ_FWD, proj_coord(grid.easting, grid.northing, 0, 0));
    if (!finite(g))
        return std::nullopt;
    const PJ_FACTORS f = proj_factors(proj_->projection,
                                      proj_coord(proj_torad(g.lp.lam), proj_torad(g.lp.phi), 0, 0));
    if (!(f.meridional_scale > 0) || !std::isfinite(f.meridional_scale))
        return std::nullopt;
    return f.meridional_scale;
}

std::optional<double> CoordinateSystem::elevationFactorAt(const Point& grid, double height) const {
    if (!proj_->toGeodetic || !proj_->crs)
        return std::nullopt;
    const PJ_COORD g =
        proj_trans(proj_->toGeodetic, PJ_FWD, proj_coord(grid.easting, grid.northing, 0, 0));
    if (!finite(g))
        return std::nullopt;
    PJ* ellipsoid = proj_get_ellipsoid(proj_->context, proj_->crs);
    double a = 0;
    double b = 0;
    int computed = 0;
    double inverseFlattening = 0;
    const bool read = ellipsoid && proj_ellipsoid_get_parameters(proj_->context, ellipsoid, &a, &b,
                                                                 &computed, &inverseFlattening);
    if (ellipsoid)
        proj_destroy(ellipsoid);
    if (!read || !(a > 0) || !(b > 0))
        return std::nullopt;
    const double e2 = 1 - (b * b) / (a * a);
    const double s = std::sin(proj_torad(g.lp.phi));
    const double w = 1 - e2 * s * s;
    const double meridian = a * (1 - e2) / std::pow(w, 1.5);
    const double primeVertical = a / std::sqrt(w);
    const double radius = std::sqrt(meridian * primeVertical);
    const double metres = height * unitMetres();
    if (!std::isfinite(metres) || !(radius + metres > 0))
        return std::nullopt;
    return radius / (radius + metres);
}

std::optional<Point> CoordinateSystem::toSystem(const Point& grid,
                                                const CoordinateSystem& other) const {
    // From one system to the other directly, as PROJ chooses between them
    // (a datum shift between them its own), not through WGS 84.
    const QString definition = other.definition();
    auto found = proj_->towards.find(definition);
    if (found == proj_->towards.end()) {
        PJ* target = proj_create(proj_->context, definition.toUtf8().constData());
        PJ* op = target ? proj_create_crs_to_crs_from_pj(proj_->context, proj_->crs, target,
                                                         nullptr, nullptr)
                        : nullptr;
        PJ* normalized = op ? proj_normalize_for_visualization(proj_->context, op) : nullptr;
        for (PJ* pj : {op, target})
            if (pj)
                proj_destroy(pj);
        found = proj_->towards.emplace(definition, normalized).first;
    }
    if (!found->second)
        return std::nullopt;
    const PJ_COORD c =
        proj_trans(found->second, PJ_FWD, proj_coord(grid.easting, grid.northing, 0, 0));
    if (!finite(c))
        return std::nullopt;
    return Point{c.xy.y, c.xy.x};
}

} // namespace traverse
