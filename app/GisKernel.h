#pragma once

#include "app/GisParcel.h"
#include "app/GisWriter.h"
#include "traverse/Adjustment.h"
#include "traverse/Georeference.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

// What GDAL/OGR does for GisWriter and the batch, in a module of its own (the
// "gis" module) that is loaded the first time a GIS file is written or a CSV
// table read. The callers keep the texts: the kernel is given those it tells.
namespace app {

class GisKernel {
public:
    // The grid's coordinate system as a file needs it, null where there is none.
    struct Grid {
        bool present = false;
        QString definition; // what GDAL reads: a code or WKT
        double unitMetres = 1;
        std::function<std::optional<traverse::LonLat>(const traverse::Point&)> toLonLat;
    };
    // The texts of what the caller checks for, worded by it.
    struct Words {
        QString notRegularFile;
        QString needsCoordinateSystem;
        QString outsideCoordinateSystem;
    };
    // One file being written, as GisWriter does.
    class File {
    public:
        virtual ~File() = default;
        virtual bool open(const QString& path, GisWriter::Format format, GisWriter::Layers layers,
                          const Grid& grid, double localUnitMetres, double chordTolerance,
                          const Words& words, QString* problem) = 0;
        virtual bool write(const GisParcel& parcel, QString* problem) = 0;
        virtual bool close(QString* problem) = 0;
    };

    virtual ~GisKernel() = default;
    virtual std::unique_ptr<File> file() = 0;
    // The rows of a CSV file by GDAL's CSV reader, each the values of the
    // columns named in their order (empty where a row has none); present
    // says which of them the file has. False, with GDAL's reason if it
    // gives one, where the file is no CSV file.
    virtual bool readCsv(const QString& path, const QStringList& columns, QVector<bool>* present,
                         QVector<QStringList>* rows, QString* problem) = 0;

    // The module's kernel, loaded the first time it is asked for; null where
    // the module cannot be loaded.
    static GisKernel* get();
};

} // namespace app

extern "C" {
using LotwrightGisKernel = app::GisKernel* (*)();
}
