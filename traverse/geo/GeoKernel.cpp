/*
 * Resolves the geo module's entry on the first request and keeps the answer, even a null one,
 * without trying again.
 */
#include "traverse/geo/GeoKernel.h"

#include "traverse/geo/ModuleLibrary.h"

namespace traverse {

GeoKernel* GeoKernel::get() {
    static GeoKernel* const kernel = [] {
        const auto entry = reinterpret_cast<LotwrightGeoKernel>(
            ModuleLibrary::resolve("geo", "lotwrightGeoKernel"));
        return entry ? entry() : nullptr;
    }();
    return kernel;
}

} // namespace traverse
