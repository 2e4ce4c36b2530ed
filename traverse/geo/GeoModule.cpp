// The geo module: PROJ's and GEOS's work for the classes of traverse/geo,
// loaded when first asked for.
#include "traverse/geo/GeoKernel.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <geos_c.h>
#include <map>
#include <proj.h>
#include <vector>

namespace traverse {
namespace {

// The context and the objects made in it, destroyed in the reverse order.
struct Proj {
    PJ_CONTEXT* context = nullptr;
    // Must be set before complete(), which derives the three transformations below from it. It
    // stays null where PROJ could not read the definition.
    PJ* crs = nullptr;
    PJ* fromLonLat = nullptr; // WGS 84 longitude, latitude to easting, northing
    PJ* toGeodetic = nullptr; // easting, northing to the system's own longitude, latitude
    // May stay null even where complete() succeeds; scaleFactorAt() then gives nothing while the
    // other conversions still work.
    PJ* projection = nullptr; // the projection alone, for its factors
    // To other systems, by their definitions, made when first asked for.
    std::map<QString, PJ*> towards;

    Proj() : context(proj_context_create()) {
        // A script that asks for an unknown name is told so, not PROJ's log.
        proj_log_level(context, PJ_LOG_NONE);
    }
    ~Proj() {
        // An entry can be null, since toSystem() also records the definitions that failed.
        for (auto& [definition, pj] : towards)
            if (pj)
                proj_destroy(pj);
        for (PJ* pj : {projection, toGeodetic, fromLonLat, crs})
            if (pj)
                proj_destroy(pj);
        proj_context_destroy(context);
    }
    // The destructor frees raw PROJ pointers, so a copy would free them twice.
    Proj(const Proj&) = delete;
    Proj& operator=(const Proj&) = delete;

    // Makes the transformations once the system is known.
    bool complete() {
        PJ* wgs84 = proj_create(context, "EPSG:4326");
        PJ* raw =
            wgs84 ? proj_create_crs_to_crs_from_pj(context, wgs84, crs, nullptr, nullptr) : nullptr;
        // Normalizing makes a new object and leaves its source alone, so raw is destroyed whether
        // or not that succeeded.
        if (raw) {
            // Longitude first and easting first, whatever the systems' axis order.
            fromLonLat = proj_normalize_for_visualization(context, raw);
            proj_destroy(raw);
        }
        // The system's own geodetic base, not WGS 84: the latitude used for factors and radii must
        // be on the system's own ellipsoid, with no datum shift in it.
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
        // The projection is not counted here: without it a point can still be placed, just not
        // given a scale factor.
        return fromLonLat && toGeodetic;
    }
};

// Geographic and compound systems have other types, so they do not pass.
bool isProjected(PJ* pj) {
    return proj_get_type(pj) == PJ_TYPE_PROJECTED_CRS;
}

// PROJ marks a failed transformation with HUGE_VAL in the coordinates. Only the first two are
// looked at, as height and time go in as 0.
bool finite(const PJ_COORD& c) {
    return std::isfinite(c.xy.x) && std::isfinite(c.xy.y) && c.xy.x != HUGE_VAL &&
           c.xy.y != HUGE_VAL;
}

// One GEOS handle and the geometries made with it, destroyed with it.
class Geos {
public:
    Geos() : handle_(GEOS_init_r()) {}
    ~Geos() {
        for (GEOSGeometry* g : owned_)
            GEOSGeom_destroy_r(handle_, g);
        GEOS_finish_r(handle_);
    }
    Geos(const Geos&) = delete;
    Geos& operator=(const Geos&) = delete;

    GEOSContextHandle_t handle() const { return handle_; }
    // Keeps g to be destroyed with the handle; null stays null.
    GEOSGeometry* own(GEOSGeometry* g) {
        if (g)
            owned_.push_back(g);
        return g;
    }

    // A valid polygon of the ring: a ring that crosses itself (a deed that
    // does not close, drawn closed) is made valid as GEOS makes it.
    GEOSGeometry* polygon(const QVector<QPointF>& ring) {
        // The caller keeps the null in its place, so that shapes and outlines go on sharing their
        // indexes.
        if (ring.size() < 3)
            return nullptr;
        // GEOS wants a ring whose last point repeats its first. For four corners count is 5, and i
        // = 4 wraps round to ring[0].
        const auto count = static_cast<unsigned>(ring.size() + 1);
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(handle_, count, 2);
        for (unsigned i = 0; i < count; ++i) {
            const QPointF& p = ring[static_cast<qsizetype>(i % ring.size())];
            GEOSCoordSeq_setXY_r(handle_, seq, i, p.x(), p.y());
        }
        // The ring takes over the sequence, and the polygon below takes over the ring, so neither
        // is destroyed here.
        GEOSGeometry* shell = GEOSGeom_createLinearRing_r(handle_, seq);
        if (!shell)
            return nullptr;
        GEOSGeometry* raw = GEOSGeom_createPolygon_r(handle_, shell, nullptr, 0);
        if (!raw)
            return nullptr;
        // GEOSisValid_r answers 0 for an invalid polygon and 2 for an error; both go on to be
        // repaired.
        if (GEOSisValid_r(handle_, raw) == 1)
            return own(raw);
        // The repair is a new geometry and raw remains ours to destroy. The result may have
        // several parts: a ring shaped like a bow tie becomes two triangles.
        GEOSGeometry* valid = GEOSMakeValid_r(handle_, raw);
        GEOSGeom_destroy_r(handle_, raw);
        return own(valid);
    }

    // A null geometry or a failed measurement counts as 0, so callers can pass the result of a
    // GEOS operation straight in.
    double area(const GEOSGeometry* g) const {
        double a = 0;
        return g && GEOSArea_r(handle_, g, &a) == 1 ? a : 0;
    }

private:
    GEOSContextHandle_t handle_;
    std::vector<GEOSGeometry*> owned_;
};

// Finds overlaps, then gaps, then what the exceptions take from the tracts. Tracts are named by
// their positions in outlines, and areas are in the square of the outlines' unit. smallest has to
// be above 0, or pairs with no common area are listed as overlaps too.
TractMeeting measure(const QVector<TractOutline>& outlines, double gapWidth, double smallest) {
    TractMeeting meeting;
    Geos geos;
    const GEOSContextHandle_t h = geos.handle();
    std::vector<GEOSGeometry*> shapes;
    for (const TractOutline& outline : outlines)
        shapes.push_back(geos.polygon(outline.ring));
    const int count = static_cast<int>(outlines.size());
    const auto isTract = [&](int i) { return !outlines[i].exception && shapes[i]; };

    // j stays below i, so each pair is met once with the later tract first: three tracts give (1,
    // 0), (2, 0) and (2, 1).
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < i; ++j)
            if (isTract(i) && isTract(j)) {
                const double a = geos.area(geos.own(GEOSIntersection_r(h, shapes[i], shapes[j])));
                if (a >= smallest)
                    meeting.overlaps.push_back({i, j, a});
            }

    // The gaps: what closing the tracts' union over gapWidth adds to it,
    // where it touches two tracts.
    std::vector<GEOSGeometry*> tracts;
    // Clones, because the collection below takes over its members while the shapes belong to geos
    // and are needed again further down.
    for (int i = 0; i < count; ++i)
        if (isTract(i))
            tracts.push_back(GEOSGeom_clone_r(h, shapes[i]));
    if (tracts.size() > 1 && gapWidth > 0) {
        // From here the clones belong to the collection, and geos destroys them with it.
        GEOSGeometry* all = geos.own(GEOSGeom_createCollection_r(
            h, GEOS_GEOMETRYCOLLECTION, tracts.data(), static_cast<unsigned>(tracts.size())));
        GEOSGeometry* joined = geos.own(GEOSUnaryUnion_r(h, all));
        // Each side of a gap grows by half the width. With gapWidth 2, a gap 1.5 wide is filled
        // and stays filled on shrinking; one 3 wide keeps an opening of 1, which shrinks back to
        // 3.
        const double half = gapWidth / 2;
        // Mitred joins keep corners sharp both ways. Rounded ones would leave small slivers at
        // inward corners, which would then look like gaps.
        GEOSGeometry* grown = geos.own(
            GEOSBufferWithStyle_r(h, joined, half, 8, GEOSBUF_CAP_ROUND, GEOSBUF_JOIN_MITRE, 10));
        GEOSGeometry* closed = geos.own(
            GEOSBufferWithStyle_r(h, grown, -half, 8, GEOSBUF_CAP_ROUND, GEOSBUF_JOIN_MITRE, 10));
        GEOSGeometry* between = geos.own(GEOSDifference_r(h, closed, joined));
        const int parts = between ? GEOSGetNumGeometries_r(h, between) : 0;
        for (int p = 0; p < parts; ++p) {
            // The part belongs to between, so it is neither owned nor destroyed here.
            const GEOSGeometry* part = GEOSGetGeometryN_r(h, between, p);
            const double a = geos.area(part);
            if (a < smallest)
                continue;
            QVector<int> touching;
            for (int i = 0; i < count; ++i) {
                double d = 0;
                // Rounding in the two buffers can leave a part slightly off the tract it borders,
                // so a twentieth of gapWidth is allowed: 0.1 for a gapWidth of 2.
                if (isTract(i) && GEOSDistance_r(h, part, shapes[i], &d) == 1 && d < half / 10)
                    touching << i;
            }
            // A notch in a single tract touches only that one and is no gap. Where more than two
            // touch, the first two in order are named, the later first: touching 0, 2 and 3 gives
            // 2 and 0.
            if (touching.size() >= 2)
                meeting.gaps.push_back({touching[1], touching[0], a});
        }
    } else {
        // No collection was made to take the clones over, and they were not given to geos.
        for (GEOSGeometry* g : tracts)
            GEOSGeom_destroy_r(h, g);
    }

    for (int e = 0; e < count; ++e) {
        if (!outlines[e].exception || !shapes[e])
            continue;
        // Starts as taken from no tract (-1), with nothing inside and its whole area outside; this
        // stands if it meets none.
        TractMeeting::Exception taken{e, -1, 0, geos.area(shapes[e])};
        for (int i = 0; i < count; ++i) {
            if (!isTract(i))
                continue;
            const double inside = geos.area(geos.own(GEOSIntersection_r(h, shapes[e], shapes[i])));
            // Strictly greater, so of two equal shares the earlier tract is kept, and a tract that
            // merely touches is not chosen.
            if (inside > taken.inside) {
                taken.tract = i;
                taken.inside = inside;
            }
        }
        // Measured against the chosen tract alone. An exception of 100 with 70 in tract 0 and 30
        // in tract 1 gives tract 0, 70 inside and 30 outside.
        if (taken.tract >= 0)
            taken.outside =
                geos.area(geos.own(GEOSDifference_r(h, shapes[e], shapes[taken.tract])));
        meeting.exceptions.push_back(taken);
    }
    return meeting;
}

// Answers from one Proj, which it owns. After localAt() that may lack its system or
// transformations, so the methods check the pointers they use and answer with nothing, or with a
// default.
class ProjSystem final : public GeoKernel::System {
public:
    explicit ProjSystem(std::unique_ptr<Proj> proj) : proj_(std::move(proj)) {}

    QString code() const override {
        if (!proj_->crs)
            return {};
        // Index 0 is the first identifier. A system made from a PROJ string, as localAt() makes
        // them, has none, and its code is empty.
        const char* authority = proj_get_id_auth_name(proj_->crs, 0);
        const char* code = proj_get_id_code(proj_->crs, 0);
        if (!authority || !code)
            return {};
        return QStringLiteral("%1:%2").arg(QString::fromUtf8(authority), QString::fromUtf8(code));
    }

    QString name() const override {
        return proj_->crs ? QString::fromUtf8(proj_get_name(proj_->crs)) : QString();
    }

    QString wkt() const override {
        return proj_->crs ? QString::fromUtf8(
                                proj_as_wkt(proj_->context, proj_->crs, PJ_WKT2_2019, nullptr))
                          : QString();
    }

    double unitMetres() const override {
        // The coordinate system is a new object, destroyed below. Its first axis's factor stands
        // for both, about 0.3048 for feet; without a system the answer is 1.
        PJ* cs = proj_->crs ? proj_crs_get_coordinate_system(proj_->context, proj_->crs) : nullptr;
        double factor = 1;
        if (cs) {
            proj_cs_get_axis_info(proj_->context, cs, 0, nullptr, nullptr, nullptr, &factor,
                                  nullptr, nullptr, nullptr);
            proj_destroy(cs);
        }
        return factor;
    }

    std::optional<Point> toGrid(const LonLat& at) const override {
        if (!proj_->fromLonLat)
            return std::nullopt;
        // Degrees go in, longitude first, as the normalized transformation expects.
        const PJ_COORD c =
            proj_trans(proj_->fromLonLat, PJ_FWD, proj_coord(at.longitude, at.latitude, 0, 0));
        if (!finite(c))
            return std::nullopt;
        // Point holds the northing first, while PROJ's x is the easting, hence the swap.
        return Point{c.xy.y, c.xy.x};
    }

    std::optional<LonLat> toLonLat(const Point& grid) const override {
        if (!proj_->fromLonLat)
            return std::nullopt;
        // The same transformation as toGrid(), run backwards, so the two undo each other.
        const PJ_COORD c =
            proj_trans(proj_->fromLonLat, PJ_INV, proj_coord(grid.easting, grid.northing, 0, 0));
        if (!finite(c))
            return std::nullopt;
        return LonLat{c.lp.lam, c.lp.phi};
    }

    std::optional<double> scaleFactorAt(const Point& grid) const override {
        if (!proj_->toGeodetic || !proj_->projection)
            return std::nullopt;
        const PJ_COORD g =
            proj_trans(proj_->toGeodetic, PJ_FWD, proj_coord(grid.easting, grid.northing, 0, 0));
        if (!finite(g))
            return std::nullopt;
        // The projection alone is an operation that takes radians, while the normalized
        // transformation gave degrees.
        const PJ_FACTORS f = proj_factors(
            proj_->projection, proj_coord(proj_torad(g.lp.lam), proj_torad(g.lp.phi), 0, 0));
        // Written as a negation so that NaN is refused along with 0 and negative values.
        if (!(f.meridional_scale > 0) || !std::isfinite(f.meridional_scale))
            return std::nullopt;
        // The scale along the meridian. It holds in every direction only where the projection is
        // conformal, as Lambert's conformal conic and the transverse Mercator are.
        return f.meridional_scale;
    }

    std::optional<double> meanRadiusAt(const Point& grid) const override {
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
        const bool read =
            ellipsoid && proj_ellipsoid_get_parameters(proj_->context, ellipsoid, &a, &b, &computed,
                                                       &inverseFlattening);
        if (ellipsoid)
            proj_destroy(ellipsoid);
        if (!read || !(a > 0) || !(b > 0))
            return std::nullopt;
        // The geometric mean of the meridian's and the prime vertical's radii.
        const double e2 = 1 - (b * b) / (a * a);
        const double s = std::sin(proj_torad(g.lp.phi));
        const double w = 1 - e2 * s * s;
        const double meridian = a * (1 - e2) / std::pow(w, 1.5);
        const double primeVertical = a / std::sqrt(w);
        return std::sqrt(meridian * primeVertical);
    }

    std::optional<Point> toSystem(const Point& grid, const QString& definition) override {
        // From one system to the other directly, as PROJ chooses between them
        // (a datum shift between them its own), not through WGS 84.
        auto found = proj_->towards.find(definition);
        if (found == proj_->towards.end()) {
            PJ* target = proj_create(proj_->context, definition.toUtf8().constData());
            PJ* op = target && proj_->crs
                         ? proj_create_crs_to_crs_from_pj(proj_->context, proj_->crs, target,
                                                          nullptr, nullptr)
                         : nullptr;
            PJ* normalized = op ? proj_normalize_for_visualization(proj_->context, op) : nullptr;
            for (PJ* pj : {op, target})
                if (pj)
                    proj_destroy(pj);
            // A failure is kept as null, so a definition that cannot be used is not tried again at
            // every point.
            found = proj_->towards.emplace(definition, normalized).first;
        }
        if (!found->second)
            return std::nullopt;
        const PJ_COORD c =
            proj_trans(found->second, PJ_FWD, proj_coord(grid.easting, grid.northing, 0, 0));
        if (!finite(c))
            return std::nullopt;
        // In the unit of the target system, not of this one.
        return Point{c.xy.y, c.xy.x};
    }

private:
    std::unique_ptr<Proj> proj_;
};

// Has a context of its own, so it can outlive the systems and does not depend on them.
class ProjAffine final : public GeoKernel::Affine {
public:
    // Members are initialized in the order they are declared, so context_ must stay declared
    // before pj_, which is made in it.
    explicit ProjAffine(const QString& definition)
        : context_(proj_context_create()),
          pj_(proj_create(context_, definition.toUtf8().constData())) {}
    ~ProjAffine() override {
        if (pj_)
            proj_destroy(pj_);
        proj_context_destroy(context_);
    }
    ProjAffine(const ProjAffine&) = delete;
    ProjAffine& operator=(const ProjAffine&) = delete;

    Point apply(double x, double y) const override {
        // The same mark PROJ uses for a failed point, so callers have one case to test for.
        if (!pj_)
            return Point{HUGE_VAL, HUGE_VAL};
        const PJ_COORD c = proj_trans(pj_, PJ_FWD, proj_coord(x, y, 0, 0));
        return Point{c.xy.y, c.xy.x};
    }

private:
    PJ_CONTEXT* context_;
    PJ* pj_;
};

class Kernel final : public GeoKernel {
public:
    // Each search has its own Proj, which passes to the system it finds or is destroyed on return.
    // found.system stays null whenever a problem is set.
    Found find(const QString& codeOrName) override {
        Found found;
        // Trims the ends and makes each run of spaces one, so that stray spacing does not spoil
        // the match.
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
            // First 0, an exact match, then 1, a partial one. The second pass is reached only if
            // the first found nothing. Each asks for 8 results at most.
            for (const int approximate : {0, 1}) {
                PJ_OBJ_LIST* list = proj_create_from_name(proj->context, nullptr, bytes.constData(),
                                                          types, 1, approximate, 8, nullptr);
                const int count = list ? proj_list_get_count(list) : 0;
                QStringList names;
                for (int i = 0; i < count; ++i) {
                    PJ* pj = proj_list_get(proj->context, list, i);
                    const QString name = QString::fromUtf8(proj_get_name(pj));
                    // A single result is taken whatever its case or full name; among several, only
                    // one whose name equals the wanted one apart from case. proj_list_get makes a
                    // new object each time, so those not taken are destroyed below.
                    if (!proj->crs &&
                        (count == 1 || name.compare(wanted, Qt::CaseInsensitive) == 0)) {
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
                // Several candidates and none of that exact name: the search stops and offers up
                // to five of them rather than choosing one.
                if (count > 1) {
                    found.problem = Problem::Ambiguous;
                    found.names = names.mid(0, 5).join(QStringLiteral("; "));
                    return found;
                }
            }
        }
        if (!proj->crs) {
            found.problem = Problem::Unknown;
            return found;
        }
        // The search by name asks for projected systems only, so this is for codes, such as
        // EPSG:4326, which is geographic.
        if (!isProjected(proj->crs)) {
            found.problem = Problem::NotProjected;
            return found;
        }
        if (!proj->complete()) {
            found.problem = Problem::Unknown;
            return found;
        }
        // The Proj moves into the system, which keeps its context alive as long as its
        // transformations.
        found.system = std::make_unique<ProjSystem>(std::move(proj));
        return found;
    }

    // A transverse Mercator centred on the point, with scale 1 there: for latitude 34 and
    // longitude -118, that point is northing 0, easting 0. The result is never null; if PROJ
    // refuses the definition, the system's conversions give nothing.
    std::unique_ptr<System> localAt(const LonLat& at, double unitMetres) override {
        auto proj = std::make_unique<Proj>();
        // Seventeen significant digits carry a double through text and back unchanged.
        const QString definition =
            QStringLiteral("+proj=tmerc +lat_0=%1 +lon_0=%2 +k=1 +x_0=0 +y_0=0 +datum=WGS84 "
                           "+to_meter=%3 +no_defs +type=crs")
                .arg(QString::number(at.latitude, 'g', 17), QString::number(at.longitude, 'g', 17),
                     QString::number(unitMetres, 'g', 17));
        proj->crs = proj_create(proj->context, definition.toUtf8().constData());
        // The result can be ignored because ProjSystem checks each transformation before using it.
        if (proj->crs)
            proj->complete();
        return std::make_unique<ProjSystem>(std::move(proj));
    }

    std::unique_ptr<Affine> affine(const QString& definition) override {
        return std::make_unique<ProjAffine>(definition);
    }

    TractMeeting measureTracts(const QVector<TractOutline>& outlines, double gapWidth,
                               double smallest) override {
        return measure(outlines, gapWidth, smallest);
    }
};

} // namespace
} // namespace traverse

// C linkage keeps the name unmangled, so it can be looked up in the loaded library. The kernel is
// made at the first call and belongs to the module: callers must not delete it.
extern "C" Q_DECL_EXPORT traverse::GeoKernel* lotwrightGeoKernel() {
    static traverse::Kernel kernel;
    return &kernel;
}
