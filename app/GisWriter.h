#pragma once

#include "app/GisParcel.h"

#include <QString>
#include <memory>
#include <optional>

namespace traverse {
class CoordinateSystem;
}

namespace app {

// Writes parcels into a GIS file through GDAL/OGR: each parcel a polygon (its
// curves as circular strings where the format has them, as GeoPackage does;
// otherwise as chords no farther off the arc than the tolerance), its ties
// as lines and its corners as numbered points. GeoJSON (RFC 7946) and KML are
// in longitude and latitude on WGS 84, through PROJ; the others in the grid's
// coordinates and system. GeoJSON and DXF hold one layer, every feature
// saying its kind; a Shapefile holds one layer a file, the ties and corners
// beside it in NAME_ties.shp and NAME_corners.shp.
class GisWriter {
public:
    enum class Format { GeoJson, GeoPackage, Shapefile, Kml, Dxf };
    enum class Layers { All, ParcelsOnly };

    // The format a file name's suffix names.
    static std::optional<Format> formatOf(const QString& path);

    GisWriter();
    ~GisWriter();
    GisWriter(const GisWriter&) = delete;
    GisWriter& operator=(const GisWriter&) = delete;

    // Makes the file, in place of a regular file of that name. system is the
    // grid's (null: coordinates of no system, which GeoJSON and KML cannot
    // hold); chordTolerance is in its unit. On failure, false and why.
    bool open(const QString& path, Format format, Layers layers,
              const traverse::CoordinateSystem* system, double chordTolerance, QString* problem);
    // The size of the unit of coordinates of no system, in metres (the
    // traverse's); a DXF names the unit of its coordinates. Before open.
    void setLocalUnitMetres(double metres) { localUnitMetres_ = metres; }
    bool write(const GisParcel& parcel, QString* problem);
    // Ends the file: false and why where it could not be completed.
    bool close(QString* problem);

private:
    struct Gdal;
    std::unique_ptr<Gdal> gdal_;
    double localUnitMetres_ = 0.3048;
};

} // namespace app
