// The gis module: GDAL/OGR's work for GisWriter and the batch, loaded the
// first time a GIS file is written or a CSV table read.
#include "app/GisKernel.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryFile>
#include <cmath>
#include <cpl_error.h>
#include <gdal_priv.h>
#include <ogr_geometry.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>
#include <utility>
#include <vector>

using traverse::PlacedPiece;
using traverse::Point;

namespace app {
namespace {

// Turns the radians of acos into the degrees that CurveToLine takes for its step.
constexpr double pi = 3.14159265358979323846;

// What sets one format apart from another, so that most of the writing asks a flag and not the
// format. No row of factsOf has both curves and lonLat set; curveOf relies on that when it puts
// arcs down in grid coordinates without converting them.
struct FormatFacts {
    const char* driver;
    bool curves;   // keeps circular strings
    bool lonLat;   // holds longitude and latitude on WGS 84 only
    bool oneLayer; // one layer for everything, each feature saying its kind
    bool filePerLayer;
    bool ringAsLine; // an outline is a closed line (a filled hatch is no parcel's boundary)
};

FormatFacts factsOf(GisWriter::Format format) {
    switch (format) {
    case GisWriter::Format::GeoJson:
        return {"GeoJSON", false, true, true, false, false};
    case GisWriter::Format::GeoPackage:
        return {"GPKG", true, false, false, false, false};
    case GisWriter::Format::Shapefile:
        return {"ESRI Shapefile", false, false, false, true, false};
    case GisWriter::Format::Kml:
        return {"KML", false, true, false, false, false};
    case GisWriter::Format::Dxf:
        return {"DXF", false, false, true, false, true};
    }
    // Reached only by a value outside the enumeration, which is written as a GeoPackage.
    return {"GPKG", true, false, false, false, false};
}

// GDAL keeps the last message until another error or a reset replaces it, so this is to be called
// straight after the call that failed, before any further GDAL call. The quiet error handler set
// in open suppresses the printing, not this record.
QString lastGdalError() {
    return QString::fromUtf8(CPLGetLastErrorMsg());
}

// The order matters: setKind uses the value as an index into its table of DXF layer names.
enum class Kind { Parcel, Tie, Corner };

// These words go into the "kind" column of a file, so changing one changes what readers of the
// file find there.
const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::Parcel:
        return "parcel";
    case Kind::Tie:
        return "tie";
    case Kind::Corner:
        return "corner";
    }
    return "parcel";
}

// The state of one file being written and the steps that build it. Points pass through out, pieces
// become curves in curveOf and outlines in polygonOf, and add hands the finished feature to its
// layer. It owns the datasets, its reference to the coordinate system and the geometries still
// pending; the layers belong to their datasets.
struct Gdal {
    FormatFacts facts{};
    GisWriter::Layers layers = GisWriter::Layers::All;
    GisKernel::Grid grid;
    GisKernel::Words words;
    // In the unit of the coordinates, like a piece's radius. It must be above zero, since
    // addChords divides by the larger of the two; open puts 0.01 in place of a value that is not
    // positive.
    double tolerance = 0.01;
    // The first entry holds the parcels. A format with a file per layer adds one for the ties and
    // one for the corners, the others keep to a single entry.
    std::vector<GDALDataset*> datasets;
    OGRLayer* parcels = nullptr;
    OGRSpatialReference* srs = nullptr;
    // True from a transaction begun in open until close has dealt with it; it stays false where
    // the driver refuses transactions, and the features are then written without one.
    bool transaction = false;
    double unitMetres = 0.3048; // the coordinates' unit
    // A member and not a local of makeDxfHeader, because QTemporaryFile removes its file when
    // destroyed; this way the header exists until the destructor below has closed the datasets.
    std::unique_ptr<QTemporaryFile> dxfHeader;
    // Features of the ties' and corners' layers, added after every parcel:
    // some formats (KML) take a layer's features only all together.
    struct Part {
        Kind kind = Kind::Tie;
        QString name;
        int number = 0;
        OGRGeometry* geometry = nullptr;
    };
    // Owns the geometries until writeParts passes them on. It stays empty for the formats with one
    // layer.
    std::vector<Part> pending;
    QString path;

    // Also cleans up after a writing that failed or was never closed. Geometries already handed on
    // are null here, so deleting them does nothing. The datasets go before this object's own
    // reference to the coordinate system is released, and the members, the DXF header among them,
    // go last.
    ~Gdal() {
        for (Part& part : pending)
            delete part.geometry;
        for (GDALDataset* ds : datasets)
            GDALClose(ds);
        if (srs)
            srs->Release();
    }

    // A grid point as the file holds it: as it is, or its longitude and latitude.
    bool out(const Point& point, double* x, double* y) const {
        // x is the easting and y the northing, the reverse of the order in which a Point is built.
        // Without lonLat this cannot fail, so "outside the coordinate system" arises only for
        // GeoJSON and KML.
        if (!facts.lonLat) {
            *x = point.easting;
            *y = point.northing;
            return true;
        }
        // toLonLat can be called here because open refuses a lonLat format when no grid is
        // present. No value means that the point has no longitude and latitude, and the caller
        // gives up the whole geometry.
        const std::optional<traverse::LonLat> at = grid.toLonLat(point);
        if (!at)
            return false;
        *x = at->longitude;
        *y = at->latitude;
        return true;
    }

    // Adds a piece's points after its first to a line: an arc as chords no
    // farther off it than the tolerance (GDAL's own stepping, at the angle that
    // tolerance gives on the arc's radius).
    bool addChords(OGRLineString* line, const PlacedPiece& piece) const {
        double x = 0;
        double y = 0;
        if (!piece.arc) {
            if (!out(piece.to, &x, &y))
                return false;
            line->addPoint(x, y);
            return true;
        }
        // The arc is circular on the grid, not in degrees, so it is cut into chords in grid
        // coordinates first and each chord's end is converted afterwards.
        OGRCircularString arc;
        arc.addPoint(piece.from.easting, piece.from.northing);
        arc.addPoint(piece.middle.easting, piece.middle.northing);
        arc.addPoint(piece.to.easting, piece.to.northing);
        // A chord spanning the angle a leaves its arc by r(1 - cos(a/2)), so a = 2 acos(1 -
        // tolerance/r). With a radius of 100 and a tolerance of 0.01 the ratio is 0.0001 and the
        // step about 1.62 degrees. A radius at or below the tolerance gives the ratio 1 and a step
        // of 180 degrees. The floor of 0.01 degrees limits the number of points on very large
        // radii.
        const double ratio = std::min(1.0, tolerance / std::max(piece.radius, tolerance));
        const double step = std::max(0.01, 2 * std::acos(1 - ratio) * 180 / pi);
        const char* const options[] = {"ADD_INTERMEDIATE_POINT=NO", nullptr};
        std::unique_ptr<OGRLineString> chords(arc.CurveToLine(step, options));
        // Point 0 is the arc's start, which the line already has from the piece before or from
        // curveOf; adding it again would double the vertex.
        for (int i = 1; i < chords->getNumPoints(); ++i) {
            if (!out(Point{chords->getY(i), chords->getX(i)}, &x, &y))
                return false;
            line->addPoint(x, y);
        }
        return true;
    }

    // Pieces as one curve: a line string of chords, or where the format keeps
    // curves a compound curve of line strings and circular strings.
    OGRCurve* curveOf(const QVector<PlacedPiece>& pieces, bool ring) const {
        // pieces must not be empty, as the first one is read at once: write checks the boundary
        // for that and passes ties one by one. Each piece must begin where the one before it
        // ended, since on a line of chords only the first piece's start is added. The caller owns
        // the result; null means that a point could not be converted.
        double x = 0;
        double y = 0;
        const bool anyArc =
            std::any_of(pieces.begin(), pieces.end(), [](const PlacedPiece& p) { return p.arc; });
        // A GeoPackage outline without arcs goes this way too and becomes an ordinary polygon.
        // With ring set the object is an OGRLinearRing, which polygonOf needs for its cast.
        if (!facts.curves || !anyArc) {
            OGRLineString* line = ring ? new OGRLinearRing : new OGRLineString;
            if (!out(pieces.front().from, &x, &y)) {
                delete line;
                return nullptr;
            }
            line->addPoint(x, y);
            for (const PlacedPiece& piece : pieces)
                if (!addChords(line, piece)) {
                    delete line;
                    return nullptr;
                }
            return line;
        }
        auto* compound = new OGRCompoundCurve;
        OGRLineString* run = nullptr;
        // Ends the current run of straight pieces and gives it to the compound curve, which owns
        // it from then on. Line, line, arc, line thus becomes a line string of three points, a
        // circular string of three and a line string of two.
        const auto endRun = [&] {
            if (run)
                compound->addCurveDirectly(run);
            run = nullptr;
        };
        for (const PlacedPiece& piece : pieces) {
            if (piece.arc) {
                endRun();
                auto* arc = new OGRCircularString;
                arc->addPoint(piece.from.easting, piece.from.northing);
                arc->addPoint(piece.middle.easting, piece.middle.northing);
                arc->addPoint(piece.to.easting, piece.to.northing);
                compound->addCurveDirectly(arc);
                continue;
            }
            if (!run) {
                run = new OGRLineString;
                run->addPoint(piece.from.easting, piece.from.northing);
            }
            run->addPoint(piece.to.easting, piece.to.northing);
        }
        // A run still open when the pieces end would otherwise be lost.
        endRun();
        return compound;
    }

    // The outline's geometry, owned by the caller, or null where curveOf gave none. No closing
    // point is added here: the last piece has to end on the start of the first.
    OGRGeometry* polygonOf(const QVector<PlacedPiece>& ring) const {
        if (facts.ringAsLine)
            return curveOf(ring, false);
        OGRCurve* curve = curveOf(ring, true);
        if (!curve)
            return nullptr;
        // toLinearRing only casts; it does not convert. It holds here because curveOf built this
        // line as a ring. A compound curve cannot go into a plain polygon and takes the branch
        // below.
        if (curve->getGeometryType() == wkbLineString ||
            wkbFlatten(curve->getGeometryType()) == wkbLineString) {
            auto* polygon = new OGRPolygon;
            polygon->addRingDirectly(curve->toLinearRing());
            return polygon;
        }
        auto* polygon = new OGRCurvePolygon;
        polygon->addRingDirectly(curve);
        return polygon;
    }

    // Makes a layer in the file already open, or in a new file when there is none yet or the
    // format has one per layer. For "lot.shp" the parcels go to "lot.shp", the ties to
    // "lot_ties.shp" and the corners to "lot_corners.shp". Returns null with GDAL's reason in
    // problem.
    OGRLayer* makeLayer(const char* name, OGRwkbGeometryType type, QString* problem) {
        GDALDataset* ds = nullptr;
        if (datasets.empty() || facts.filePerLayer) {
            GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(facts.driver);
            QString file = path;
            if (facts.filePerLayer && !datasets.empty()) {
                const QFileInfo info(path);
                file = info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('_') +
                       QString::fromLatin1(name) + QStringLiteral(".shp");
            }
            const QByteArray bytes = QFileInfo(file).absoluteFilePath().toUtf8();
            // A file of that name from before is replaced, its sidecars with it.
            if (QFileInfo(file).isFile())
                driver->Delete(bytes.constData());
            CPLStringList creation;
            // The comparison goes through std::string because two char pointers would compare
            // addresses, not text. Where the header cannot be made the option is left out and the
            // driver falls back on its own.
            if (facts.driver == std::string("DXF") && makeDxfHeader())
                creation.SetNameValue("HEADER", dxfHeader->fileName().toUtf8().constData());
            ds = driver->Create(bytes.constData(), 0, 0, 0, GDT_Unknown, creation.List());
            if (!ds) {
                *problem = lastGdalError();
                return nullptr;
            }
            datasets.push_back(ds);
        } else {
            ds = datasets.front();
        }
        CPLStringList options;
        if (facts.driver == std::string("GeoJSON")) {
            options.SetNameValue("RFC7946", "YES");
            // Nine decimals of a degree are about 0.1 mm on the ground, since a degree of latitude
            // is some 111 km.
            options.SetNameValue("COORDINATE_PRECISION", "9");
        }
        // A Shapefile's first layer is named after its file.
        const QByteArray layerName = facts.filePerLayer && datasets.size() == 1
                                         ? QFileInfo(path).completeBaseName().toUtf8()
                                         : QByteArray(name);
        OGRLayer* layer = ds->CreateLayer(layerName.constData(), srs, type, options.List());
        if (!layer) {
            *problem = lastGdalError();
            return nullptr;
        }
        return layer;
    }

    // GDAL's own DXF header, naming the unit of the coordinates instead of
    // its inches ($INSUNITS: 2 feet, 21 US survey feet, 6 metres, 0 none of
    // these), and metric measurement for metres.
    bool makeDxfHeader() {
        const char* found = CPLFindFile("GDAL", "header.dxf");
        QFile header(found ? QString::fromUtf8(found) : QString());
        if (!found || !header.open(QIODevice::ReadOnly))
            return false;
        QStringList lines = QString::fromUtf8(header.readAll()).split(QLatin1Char('\n'));
        // Close enough to tell the two feet apart: 0.3048 and 1200/3937 differ by about 0.0000006,
        // far more than 0.000000001.
        const auto near = [this](double metres) { return std::fabs(unitMetres - metres) < 1e-9; };
        const int units = near(0.3048) ? 2 : near(1200.0 / 3937.0) ? 21 : near(1) ? 6 : 0;
        // In a DXF header a variable's name is followed by a line with its group code and then by
        // its value, hence i + 2. The loop stops early enough for that line to exist.
        for (qsizetype i = 0; i + 2 < lines.size(); ++i) {
            const QString name = lines[i].trimmed();
            if (name == QLatin1String("$INSUNITS"))
                lines[i + 2] = QString::number(units).rightJustified(6);
            else if (name == QLatin1String("$MEASUREMENT"))
                lines[i + 2] = QString::number(units == 6 ? 1 : 0).rightJustified(6);
        }
        dxfHeader = std::make_unique<QTemporaryFile>();
        if (!dxfHeader->open())
            return false;
        dxfHeader->write(lines.join(QLatin1Char('\n')).toUtf8());
        // The driver reads the header by its file name, so the text has to be out of Qt's buffer
        // before Create is called.
        dxfHeader->flush();
        return true;
    }

    bool addField(OGRLayer* layer, const char* name, OGRFieldType type, QString* problem) {
        if (facts.driver == std::string("DXF"))
            return true; // its fields are its own
        OGRFieldDefn field(name, type);
        if (layer->CreateField(&field) != OGRERR_NONE) {
            *problem = lastGdalError();
            return false;
        }
        return true;
    }

    // The columns stand in the file in the order of these calls, which is why texts and numbers
    // alternate. The names must match those that write sets, as set passes over a name it does not
    // find.
    bool parcelFields(OGRLayer* layer, QString* problem) {
        for (const char* name : {"id", "name", "status", "reason", "phrase"})
            if (!addField(layer, name, OFTString, problem))
                return false;
        if (!addField(layer, "outline", OFTString, problem))
            return false;
        for (const char* name : {"area", "net_area", "stated"})
            if (!addField(layer, name, OFTReal, problem))
                return false;
        for (const char* name : {"area_unit", "stated_as"})
            if (!addField(layer, name, OFTString, problem))
                return false;
        if (!addField(layer, "misclosure", OFTReal, problem))
            return false;
        for (const char* name : {"precision", "unit", "source"})
            if (!addField(layer, name, OFTString, problem))
                return false;
        return true;
    }

    bool partFields(OGRLayer* layer, QString* problem) {
        return addField(layer, "name", OFTString, problem) &&
               addField(layer, "number", OFTInteger, problem);
    }

    // A field the layer lacks is skipped, so write can set the same fields for every format, DXF
    // with its own fixed ones included. An empty text leaves the field unset instead of storing an
    // empty string.
    void set(OGRFeature* feature, const char* field, const QString& value) const {
        const int index = feature->GetFieldIndex(field);
        if (index >= 0 && !value.isEmpty())
            feature->SetField(index, value.toUtf8().constData());
    }
    void set(OGRFeature* feature, const char* field, double value) const {
        const int index = feature->GetFieldIndex(field);
        if (index >= 0)
            feature->SetField(index, value);
    }
    void set(OGRFeature* feature, const char* field, int value) const {
        const int index = feature->GetFieldIndex(field);
        if (index >= 0)
            feature->SetField(index, value);
    }

    // The feature's kind where one layer holds every kind, and the DXF layer
    // its entity goes on.
    void setKind(OGRFeature* feature, Kind kind) const {
        set(feature, "kind", QString::fromLatin1(kindName(kind)));
        // In the order of Kind. GeoJSON has no "Layer" field and DXF gets no "kind" field, so in
        // each of them one of the two calls does nothing.
        static const char* const dxfLayers[] = {"PARCEL", "TIE", "CORNERS"};
        set(feature, "Layer", QString::fromLatin1(dxfLayers[static_cast<int>(kind)]));
    }

    // A feature of the ties or the corners: at once where one layer holds
    // all, else kept for its layer, made after the parcels' (KML takes a
    // layer's features only before the next layer is made).
    bool addPart(Kind kind, const QString& name, int number, OGRGeometry* geometry,
                 QString* problem) {
        // Takes over the geometry in both cases: the pending list holds it until writeParts, or
        // the feature gets it now.
        if (!facts.oneLayer) {
            pending.push_back({kind, name, number, geometry});
            return true;
        }
        return addNow(parcels, kind, name, number, geometry, problem);
    }

    bool addNow(OGRLayer* layer, Kind kind, const QString& name, int number, OGRGeometry* geometry,
                QString* problem) const {
        OGRFeature* f = OGRFeature::CreateFeature(layer->GetLayerDefn());
        set(f, "name", name);
        set(f, "number", number);
        setKind(f, kind);
        // From here the feature owns the geometry, and add destroys the feature whether or not the
        // layer took it.
        f->SetGeometryDirectly(geometry);
        return add(layer, f, problem);
    }

    bool writeParts(QString* problem) {
        if (facts.oneLayer || layers == GisWriter::Layers::ParcelsOnly)
            return true;
        // Both layers are made even when nothing is pending for them, so the file has the same
        // layers whatever the parcels contain.
        for (const Kind kind : {Kind::Tie, Kind::Corner}) {
            const bool tie = kind == Kind::Tie;
            OGRLayer* layer = makeLayer(
                tie ? "ties" : "corners",
                tie ? (facts.curves ? wkbCompoundCurve : wkbLineString) : wkbPoint, problem);
            if (!layer || !partFields(layer, problem))
                return false;
            for (Part& part : pending)
                if (part.kind == kind) {
                    // Leaves null in the list as the geometry passes to the feature; the
                    // destructor would otherwise delete it a second time.
                    OGRGeometry* geometry = std::exchange(part.geometry, nullptr);
                    if (!addNow(layer, kind, part.name, part.number, geometry, problem))
                        return false;
                }
        }
        return true;
    }

    bool add(OGRLayer* layer, OGRFeature* feature, QString* problem) const {
        const bool ok = layer->CreateFeature(feature) == OGRERR_NONE;
        if (!ok)
            *problem = lastGdalError();
        OGRFeature::DestroyFeature(feature);
        return ok;
    }
};

// Writes one file: open makes the dataset and the parcels' layer, write is called once for each
// parcel, and close adds the layers of ties and corners and finishes the file. With one layer for
// everything, write adds ties and corners at once instead. Every step returns false with the
// reason in problem.
class GdalFile final : public GisKernel::File {
public:
    bool open(const QString& path, GisWriter::Format format, GisWriter::Layers layers,
              const GisKernel::Grid& grid, double localUnitMetres, double chordTolerance,
              const GisKernel::Words& words, QString* problem) override {
        GDALAllRegister();
        // Why a file cannot be written is told once, by the caller.
        CPLSetErrorHandler(CPLQuietErrorHandler);
        // A fresh state for each open; whatever an earlier one left is closed and freed here.
        gdal_ = std::make_unique<Gdal>();
        gdal_->facts = factsOf(format);
        gdal_->layers = layers;
        gdal_->grid = grid;
        gdal_->words = words;
        gdal_->tolerance = chordTolerance > 0 ? chordTolerance : 0.01;
        gdal_->path = path;
        gdal_->unitMetres = grid.present ? grid.unitMetres : localUnitMetres;
        const QFileInfo info(path);
        // Only a regular file is replaced: a device, a pipe or a folder is not.
        if (info.exists() && !info.isFile()) {
            *problem = words.notRegularFile;
            return false;
        }
        if (gdal_->facts.lonLat && !grid.present) {
            *problem = words.needsCoordinateSystem;
            return false;
        }
        if (gdal_->facts.lonLat || grid.present) {
            gdal_->srs = new OGRSpatialReference;
            // Keeps x as longitude or easting and y as latitude or northing, the order in which
            // out fills them. EPSG:4326 by itself puts latitude first.
            gdal_->srs->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
            const QByteArray definition =
                gdal_->facts.lonLat ? QByteArray("EPSG:4326") : grid.definition.toUtf8();
            if (gdal_->srs->SetFromUserInput(definition.constData()) != OGRERR_NONE) {
                *problem = lastGdalError();
                return false;
            }
        }
        const bool one = gdal_->facts.oneLayer;
        // A single layer has to take outlines, lines and points, so it is given no fixed geometry
        // type.
        const OGRwkbGeometryType parcelType = one                   ? wkbUnknown
                                              : gdal_->facts.curves ? wkbCurvePolygon
                                                                    : wkbPolygon;
        gdal_->parcels = gdal_->makeLayer("parcels", parcelType, problem);
        if (!gdal_->parcels || !gdal_->parcelFields(gdal_->parcels, problem))
            return false;
        if (one) {
            if (!gdal_->addField(gdal_->parcels, "kind", OFTString, problem) ||
                !gdal_->addField(gdal_->parcels, "number", OFTInteger, problem))
                return false;
        }
        // Many parcels go into a GeoPackage in one transaction, not one each.
        gdal_->transaction = gdal_->datasets.front()->StartTransaction() == OGRERR_NONE;
        return true;
    }

    bool write(const GisParcel& parcel, QString* problem) override {
        Gdal& g = *gdal_;
        OGRFeature* feature = OGRFeature::CreateFeature(g.parcels->GetLayerDefn());
        g.set(feature, "id", parcel.id);
        g.set(feature, "name", parcel.name);
        g.set(feature, "status", parcel.status);
        g.set(feature, "reason", parcel.reason);
        g.set(feature, "phrase", parcel.phrase);
        g.set(feature, "area_unit", parcel.areaUnit);
        g.set(feature, "outline", parcel.outlineKind);
        if (parcel.netArea)
            g.set(feature, "net_area", *parcel.netArea);
        g.set(feature, "stated_as", parcel.statedAs);
        g.set(feature, "precision", parcel.precision);
        g.set(feature, "unit", parcel.unit);
        g.set(feature, "source", parcel.source);
        // Without an outline these two stay unset, so that a reader does not take a 0 for a
        // measured area or a perfect closure.
        if (parcel.outline) {
            g.set(feature, "area", parcel.area);
            g.set(feature, "misclosure", parcel.misclosure);
        }
        if (parcel.statedArea)
            g.set(feature, "stated", *parcel.statedArea);
        g.setKind(feature, Kind::Parcel);
        // curveOf reads the first piece, so an empty boundary must not reach it; the feature then
        // keeps its fields and has no geometry.
        if (parcel.outline && !parcel.outline->boundary.isEmpty()) {
            OGRGeometry* polygon = g.polygonOf(parcel.outline->boundary);
            if (!polygon) {
                // add has not been reached yet, so the feature must be destroyed here.
                OGRFeature::DestroyFeature(feature);
                *problem = g.words.outsideCoordinateSystem;
                return false;
            }
            feature->SetGeometryDirectly(polygon);
        }
        if (!g.add(g.parcels, feature, problem))
            return false;
        if (!parcel.outline || g.layers == GisWriter::Layers::ParcelsOnly)
            return true;

        // Ties and corners are numbered from 1 within their parcel, each kind by itself: two ties
        // and four corners give ties 1 and 2 and corners 1 to 4. The parcel's name on each part
        // ties it to its outline.
        int number = 0;
        for (const PlacedPiece& tie : parcel.outline->ties) {
            OGRCurve* curve = g.curveOf({tie}, false);
            if (!curve) {
                *problem = g.words.outsideCoordinateSystem;
                return false;
            }
            if (!g.addPart(Kind::Tie, parcel.name, ++number, curve, problem))
                return false;
        }
        number = 0;
        for (const Point& corner : parcel.outline->corners) {
            double x = 0;
            double y = 0;
            if (!g.out(corner, &x, &y)) {
                *problem = g.words.outsideCoordinateSystem;
                return false;
            }
            if (!g.addPart(Kind::Corner, parcel.name, ++number, new OGRPoint(x, y), problem))
                return false;
        }
        return true;
    }

    // To be called once, after an open that succeeded, since it works on the first dataset and
    // empties the list at the end. The first failure's message is the one kept, and the datasets
    // are closed in either case.
    bool close(QString* problem) override {
        if (!gdal_)
            return false;
        bool ok = true;
        // The transaction is the first file's: the parts' layers come after it.
        if (gdal_->transaction && gdal_->datasets.front()->CommitTransaction() != OGRERR_NONE) {
            *problem = lastGdalError();
            ok = false;
        }
        gdal_->transaction = false;
        if (ok && !gdal_->facts.filePerLayer) {
            // The parts get a transaction of their own. With a file per layer their datasets do
            // not exist yet at this point, so one begun on the first file would not cover them.
            const bool transaction = gdal_->datasets.front()->StartTransaction() == OGRERR_NONE;
            ok = gdal_->writeParts(problem);
            if (transaction && gdal_->datasets.front()->CommitTransaction() != OGRERR_NONE && ok) {
                *problem = lastGdalError();
                ok = false;
            }
        } else if (ok) {
            ok = gdal_->writeParts(problem);
        }
        for (GDALDataset*& ds : gdal_->datasets) {
            // Drivers may write out data only on closing, so an error can first show here. The
            // reset keeps an earlier error from being taken for one of this file's.
            CPLErrorReset();
            GDALClose(ds);
            if (CPLGetLastErrorType() >= CE_Failure && ok) {
                *problem = lastGdalError();
                ok = false;
            }
            ds = nullptr;
        }
        gdal_->datasets.clear();
        return ok;
    }

private:
    std::unique_ptr<Gdal> gdal_;
};

// Holds no state of its own, so one instance serves any number of files, each with its own
// GdalFile.
class Kernel final : public GisKernel {
public:
    std::unique_ptr<File> file() override { return std::make_unique<GdalFile>(); }

    bool readCsv(const QString& path, const QStringList& columns, QVector<bool>* present,
                 QVector<QStringList>* rows, QString* problem) override {
        GDALAllRegister();
        CPLSetErrorHandler(CPLQuietErrorHandler);
        // Limits the opening to the CSV driver, so that a file of another format is refused even
        // if GDAL could read it. With type detection off, a value such as "007" keeps its zeros.
        const char* const drivers[] = {"CSV", nullptr};
        // Every column a text, none taken for a geometry.
        const char* const options[] = {"AUTODETECT_TYPE=NO",   "KEEP_GEOM_COLUMNS=YES",
                                       "GEOM_POSSIBLE_NAMES=", "X_POSSIBLE_NAMES=",
                                       "Y_POSSIBLE_NAMES=",    nullptr};
        const QByteArray bytes = QFileInfo(path).absoluteFilePath().toUtf8();
        GDALDataset* ds = static_cast<GDALDataset*>(GDALOpenEx(
            bytes.constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, options, nullptr));
        if (!ds) {
            *problem = QString::fromUtf8(CPLGetLastErrorMsg());
            return false;
        }
        OGRLayer* layer = ds->GetLayer(0);
        OGRFeatureDefn* defn = layer ? layer->GetLayerDefn() : nullptr;
        // The position of each wanted column in the file, or -1. If "name" and "calls" are asked
        // for and the file has only "calls" as its first column, index is -1, 0 and present is
        // false, true; each row then has an empty text and the value of "calls".
        QVector<int> index;
        present->clear();
        for (const QString& column : columns) {
            index << (defn ? defn->GetFieldIndex(column.toUtf8().constData()) : -1);
            *present << (index.back() >= 0);
        }
        // Rows are added to what the caller's list already holds, whereas present was cleared
        // above. A file without a layer gives no rows and still counts as read.
        if (layer)
            for (auto& feature : *layer) {
                QStringList row;
                for (const int i : index)
                    row << (i < 0 || !feature->IsFieldSetAndNotNull(i)
                                ? QString()
                                : QString::fromUtf8(feature->GetFieldAsString(i)));
                rows->append(row);
            }
        GDALClose(ds);
        return true;
    }
};

} // namespace
} // namespace app

// C linkage keeps the name unmangled, so it can be looked up in the loaded module; the signature
// must stay that of LotwrightGisKernel. The kernel is made on the first call and belongs to the
// module: callers must not delete it.
extern "C" Q_DECL_EXPORT app::GisKernel* lotwrightGisKernel() {
    static app::Kernel kernel;
    return &kernel;
}
