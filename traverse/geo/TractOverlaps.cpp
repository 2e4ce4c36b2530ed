#include "traverse/geo/TractOverlaps.h"

#include <geos_c.h>
#include <memory>
#include <vector>

namespace traverse {
namespace {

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
        if (ring.size() < 3)
            return nullptr;
        const auto count = static_cast<unsigned>(ring.size() + 1);
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(handle_, count, 2);
        for (unsigned i = 0; i < count; ++i) {
            const QPointF& p = ring[static_cast<qsizetype>(i % ring.size())];
            GEOSCoordSeq_setXY_r(handle_, seq, i, p.x(), p.y());
        }
        GEOSGeometry* shell = GEOSGeom_createLinearRing_r(handle_, seq);
        if (!shell)
            return nullptr;
        GEOSGeometry* raw = GEOSGeom_createPolygon_r(handle_, shell, nullptr, 0);
        if (!raw)
            return nullptr;
        if (GEOSisValid_r(handle_, raw) == 1)
            return own(raw);
        GEOSGeometry* valid = GEOSMakeValid_r(handle_, raw);
        GEOSGeom_destroy_r(handle_, raw);
        return own(valid);
    }

    double area(const GEOSGeometry* g) const {
        double a = 0;
        return g && GEOSArea_r(handle_, g, &a) == 1 ? a : 0;
    }

private:
    GEOSContextHandle_t handle_;
    std::vector<GEOSGeometry*> owned_;
};

} // namespace

TractMeeting measureTracts(const QVector<TractOutline>& outlines, double gapWidth,
                           double smallest) {
    TractMeeting meeting;
    Geos geos;
    const GEOSContextHandle_t h = geos.handle();
    std::vector<GEOSGeometry*> shapes;
    for (const TractOutline& outline : outlines)
        shapes.push_back(geos.polygon(outline.ring));
    const int count = static_cast<int>(outlines.size());
    const auto isTract = [&](int i) { return !outlines[i].exception && shapes[i]; };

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
    for (int i = 0; i < count; ++i)
        if (isTract(i))
            tracts.push_back(GEOSGeom_clone_r(h, shapes[i]));
    if (tracts.size() > 1 && gapWidth > 0) {
        GEOSGeometry* all = geos.own(GEOSGeom_createCollection_r(
            h, GEOS_GEOMETRYCOLLECTION, tracts.data(), static_cast<unsigned>(tracts.size())));
        GEOSGeometry* joined = geos.own(GEOSUnaryUnion_r(h, all));
        const double half = gapWidth / 2;
        GEOSGeometry* grown = geos.own(
            GEOSBufferWithStyle_r(h, joined, half, 8, GEOSBUF_CAP_ROUND, GEOSBUF_JOIN_MITRE, 10));
        GEOSGeometry* closed = geos.own(
            GEOSBufferWithStyle_r(h, grown, -half, 8, GEOSBUF_CAP_ROUND, GEOSBUF_JOIN_MITRE, 10));
        GEOSGeometry* between = geos.own(GEOSDifference_r(h, closed, joined));
        const int parts = between ? GEOSGetNumGeometries_r(h, between) : 0;
        for (int p = 0; p < parts; ++p) {
            const GEOSGeometry* part = GEOSGetGeometryN_r(h, between, p);
            const double a = geos.area(part);
            if (a < smallest)
                continue;
            QVector<int> touching;
            for (int i = 0; i < count; ++i) {
                double d = 0;
                if (isTract(i) && GEOSDistance_r(h, part, shapes[i], &d) == 1 && d < half / 10)
                    touching << i;
            }
            if (touching.size() >= 2)
                meeting.gaps.push_back({touching[1], touching[0], a});
        }
    } else {
        for (GEOSGeometry* g : tracts)
            GEOSGeom_destroy_r(h, g);
    }

    for (int e = 0; e < count; ++e) {
        if (!outlines[e].exception || !shapes[e])
            continue;
        TractMeeting::Exception taken{e, -1, 0, geos.area(shapes[e])};
        for (int i = 0; i < count; ++i) {
            if (!isTract(i))
                continue;
            const double inside = geos.area(geos.own(GEOSIntersection_r(h, shapes[e], shapes[i])));
            if (inside > taken.inside) {
                taken.tract = i;
                taken.inside = inside;
            }
        }
        if (taken.tract >= 0)
            taken.outside =
                geos.area(geos.own(GEOSDifference_r(h, shapes[e], shapes[taken.tract])));
        meeting.exceptions.push_back(taken);
    }
    return meeting;
}

} // namespace traverse
