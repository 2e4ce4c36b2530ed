#include "app/GisWriter.h"

#include "app/GisKernel.h"
#include "texts/Texts.h"
#include "traverse/geo/CoordinateSystem.h"
#include "traverse/geo/ModuleLibrary.h"

#include <QFileInfo>

using texts::ReportText;

namespace app {

std::optional<GisWriter::Format> GisWriter::formatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("geojson") || suffix == QLatin1String("json"))
        return Format::GeoJson;
    if (suffix == QLatin1String("gpkg"))
        return Format::GeoPackage;
    if (suffix == QLatin1String("shp"))
        return Format::Shapefile;
    if (suffix == QLatin1String("kml"))
        return Format::Kml;
    if (suffix == QLatin1String("dxf"))
        return Format::Dxf;
    return std::nullopt;
}

GisWriter::GisWriter() = default;
GisWriter::~GisWriter() = default;

// The file is GDAL's, in the gis module.
struct GisWriter::Gdal {
    std::unique_ptr<GisKernel::File> file;
};

bool GisWriter::open(const QString& path, Format format, Layers layers,
                     const traverse::CoordinateSystem* system, double chordTolerance,
                     QString* problem) {
    gdal_ = std::make_unique<Gdal>();
    GisKernel* kernel = GisKernel::get();
    if (!kernel) {
        *problem = traverse::ModuleLibrary::failure("gis");
        return false;
    }
    GisKernel::Grid grid;
    if (system) {
        grid.present = true;
        grid.definition = system->definition();
        grid.unitMetres = system->unitMetres();
        grid.toLonLat = [system](const traverse::Point& point) { return system->toLonLat(point); };
    }
    const GisKernel::Words words{texts::message(texts::Msg::NotRegularFile),
                                 texts::report(ReportText::NeedsCoordinateSystem),
                                 texts::report(ReportText::OutsideCoordinateSystem)};
    gdal_->file = kernel->file();
    return gdal_->file->open(path, format, layers, grid, localUnitMetres_, chordTolerance, words,
                             problem);
}

bool GisWriter::write(const GisParcel& parcel, QString* problem) {
    return gdal_ && gdal_->file && gdal_->file->write(parcel, problem);
}

bool GisWriter::close(QString* problem) {
    if (!gdal_ || !gdal_->file)
        return false;
    return gdal_->file->close(problem);
}

GisKernel* GisKernel::get() {
    static GisKernel* const kernel = [] {
        const auto entry = reinterpret_cast<LotwrightGisKernel>(
            traverse::ModuleLibrary::resolve("gis", "lotwrightGisKernel"));
        return entry ? entry() : nullptr;
    }();
    return kernel;
}

} // namespace app
