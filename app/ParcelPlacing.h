#pragma once

#include "app/DeedReading.h"
#include "app/GisParcel.h"
#include "traverse/Adjustment.h"
#include "traverse/Call.h"
#include "traverse/CallForm.h"
#include "traverse/Georeference.h"
#include "traverse/StatedArea.h"
#include "traverse/geo/GridPlacement.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace traverse {
class CoordinateSystem;
}

namespace app {

// Where a parcel goes and how: the georeference, the point of beginning given
// as northing and easting (in the system's unit, or without a system the
// traverse's), and the adjustment of its calls, if any.
struct PlacingSettings {
    traverse::Georeference georeference;
    traverse::Point start;
    traverse::AdjustmentRule rule = traverse::AdjustmentRule::None;
};

// A parcel placed on the grid with what a GIS file says of it, or the
// placement's problem (then no outline).
struct PlacedParcel {
    GisParcel parcel;
    traverse::GridPlacement::Problem problem = traverse::GridPlacement::Problem::None;
    double factor = 1; // the combined factor the placement used
    QString refusal;   // why a curve fixes no arc, and nothing is placed
};

// Walks calls (the ties first) in form, adjusted by the settings' rule (the
// ties as they are), and puts the outline where the settings say. The area
// computed is the ground's, of the walk, in acres (hectares for a metric
// traverse); the stated one in the same.
PlacedParcel placeParcel(const traverse::Calls& calls, const traverse::CallForm& form,
                         const std::optional<traverse::StatedArea>& statedArea,
                         const PlacingSettings& settings, const traverse::CoordinateSystem* system,
                         const QString& name, const QString& source);

// The outlines of one description, each placed as placeParcel places one,
// all from the one point their ties start from (a tract's point of beginning
// where it has none), so that they lie as the walk puts them beside each
// other; with how they meet (overlaps, gaps, and what each exception takes
// from the tract it lies in), worded. An outline that cannot be placed, or
// whose curve fixes no arc, places none. Each outline's source is its own
// part of the text where there are several, else source.
struct PlacedTracts {
    QVector<PlacedParcel> parcels;
    QStringList notes;
    traverse::GridPlacement::Problem problem = traverse::GridPlacement::Problem::None;
    QString refusal;
};
PlacedTracts placeTracts(const QVector<OutlineDeed>& outlines, const PlacingSettings& settings,
                         const traverse::CoordinateSystem* system, const QString& source);

} // namespace app
