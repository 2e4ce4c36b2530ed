#pragma once

#include "traverse/Bearing.h"
#include "traverse/Length.h"

namespace traverse {

// How a traverse writes its calls: the unit of its distances (and the length
// of the user's vara) and the form of its directions. A call list keeps it; a
// pasted description sets the unit by its own words.
struct CallForm {
    LengthUnit unit = tableUnit;
    double varaInches = inchesPer(LengthUnit::Vara); // the user's vara, when unit is Vara
    Bearing::Kind directions = Bearing::Kind::Quadrant;

    // The size of the traverse's unit in inches of the drawing.
    double unitInches() const { return unit == LengthUnit::Vara ? varaInches : inchesPer(unit); }
    // A distance of the traverse in its unit.
    Length length(double value) const { return Length{value, unit, unitInches()}; }
    bool azimuths() const { return directions != Bearing::Kind::Quadrant; }

    friend bool operator==(const CallForm& a, const CallForm& b) {
        return a.unit == b.unit && a.directions == b.directions &&
               (a.unit != LengthUnit::Vara || a.varaInches == b.varaInches);
    }
};

} // namespace traverse
