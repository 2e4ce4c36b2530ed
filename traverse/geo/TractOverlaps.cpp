#include "traverse/geo/TractOverlaps.h"

#include "traverse/geo/GeoKernel.h"

namespace traverse {

TractMeeting measureTracts(const QVector<TractOutline>& outlines, double gapWidth,
                           double smallest) {
    // GEOS measures, in the geo module.
    GeoKernel* kernel = GeoKernel::get();
    return kernel ? kernel->measureTracts(outlines, gapWidth, smallest) : TractMeeting();
}

} // namespace traverse
