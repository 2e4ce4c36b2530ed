#pragma once

#include "traverse/geo/PlacedOutline.h"

#include <QString>
#include <optional>

namespace app {

// One parcel as a GIS file keeps it: where it lies and what is said of it.
// A refused deed has no outline, and its status says why.
struct GisParcel {
    QString id;   // the row of a batch; empty for a single export
    QString name; // the tract's or the file's name
    std::optional<traverse::PlacedOutline> outline;
    QString outlineKind;              // "tract", or "exception" taken out of a tract
    double area = 0;                  // computed, in areaUnit
    std::optional<double> netArea;    // a tract's, less the exceptions in it
    std::optional<double> statedArea; // as the deed states it, in areaUnit
    QString statedAs;                 // as the deed writes it: "4.033 acres"
    QString areaUnit;                 // "acres" or "hectares"
    double misclosure = 0;            // in unit
    QString precision;                // "1:12345", or "closes"
    QString unit;                     // the traverse's: "feet", "chains"
    QString source;                   // the text it was read from
    QString status;                   // "drawn" or "refused"
    QString reason;                   // refused: why
    QString phrase;                   // refused: the words at fault
};

} // namespace app
