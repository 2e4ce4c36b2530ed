#pragma once

#include "host/Wire.h"
#include "traverse/Bearing.h"
#include "traverse/Length.h"

// The codes the segment master's label cells take for the traverse's form:
// its unit, its form of direction and, for a line on an axis, the letters
// its bearing was typed with.
namespace drawing::labelCodes {

wire::label::UnitMark unitMark(traverse::LengthUnit unit);
wire::label::Directions directions(traverse::Bearing::Kind kind);
wire::label::Quadrant quadrant(const traverse::Bearing& bearing);

// The code as the text of the cell's formula.
template <typename Code> QString formula(Code code) {
    return QString::number(static_cast<int>(code));
}

} // namespace drawing::labelCodes
