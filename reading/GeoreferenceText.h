#pragma once

#include "traverse/Georeference.h"

#include <QString>
#include <QStringList>
#include <optional>

// Where a traverse lies on the earth, as a call list's comment lines keep it
// and a command line gives its point.
namespace reading {

// The comment lines of a call list that keep it, numbers with a point:
// "# coordinate system: EPSG:2229", "# point of beginning: longitude -118.25
// latitude 34.05", "# coordinates at: point of commencement", "# rotation to
// grid: 0.5 degrees", "# combined factor: 0.99996" (or "at the point").
QStringList georeferenceLines(const traverse::Georeference& georeference);

// What a call list's lines keep; a line that cannot be read is left out.
traverse::Georeference georeferenceIn(const QString& callListText);

// Whether a comment line of a call list is one of georeferenceLines.
bool isGeoreferenceLine(const QString& line);

// Reads "LON,LAT" (as a command line gives it): degrees with a point, within
// the earth's ranges.
std::optional<traverse::LonLat> readLonLat(const QString& text);

} // namespace reading
