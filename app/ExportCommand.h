#pragma once

#include <QString>

class QCommandLineParser;

#include "app/DeedReading.h"
#include "app/ParcelPlacing.h"
#include "traverse/CallForm.h"
#include "traverse/Georeference.h"
#include "traverse/geo/CoordinateSystem.h"
#include "traverse/geo/GridPlacement.h"

#include <optional>

// GIS files without a window: "--export OUT.{geojson,gpkg,shp,kml,dxf}
// [--crs EPSG:N] [--pob N,E | --pob-lonlat LON,LAT] [--adjust compass|transit]
// FILE" writes the parcel of a call list (or of a description's text) where
// the coordinate system puts it. It needs no host, no display and no bus.
namespace app {

void addExportOptions(QCommandLineParser& parser);

// Whether the command line names an export or a batch (before it is parsed).
bool asksForExport(int argc, char** argv);

// What the placing options of the command line change in georeference (the
// call list's own, or none): false and the message when one cannot be read.
bool readPlacingOptions(const QCommandLineParser& parser, traverse::Georeference& georeference,
                        QString* message);

// The coordinate system a georeference names (where it names none but gives
// a longitude and latitude, the ground about that point in the traverse's
// kind of unit), or none; message says why where one is named but not found.
std::optional<traverse::CoordinateSystem> systemFor(const traverse::Georeference& georeference,
                                                    const traverse::CallForm& form,
                                                    QString* message);

// A placement's problem as the user reads it.
QString placingProblem(traverse::GridPlacement::Problem problem);

// The chord tolerance the command line gives, if it gives one: false and the
// message when it cannot be read.
bool readTolerance(const QCommandLineParser& parser, double* tolerance, QString* message);

// Writes the outlines of a description into a GIS file of the format its
// name says, placed from their one point: none, or the message why it is not
// written; notes gets how the outlines meet.
std::optional<QString> exportOutlines(const QString& path, const QVector<OutlineDeed>& outlines,
                                      const PlacingSettings& settings, const QString& source,
                                      double chordTolerance, QStringList* notes);

// Writes one parcel into a GIS file of the format its name says: none, or
// the message why it is not written.
std::optional<QString> exportParcel(const QString& path, const DeedReading& deed,
                                    const PlacingSettings& settings, const QString& name,
                                    const QString& source, double chordTolerance);

// Runs what the parsed command line asks for: 0, or 1 with a message on
// standard error. Without --export it does nothing and gives -1.
int runExport(const QCommandLineParser& parser);

} // namespace app
