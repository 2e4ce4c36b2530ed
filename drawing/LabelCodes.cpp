#include "drawing/LabelCodes.h"

#include "texts/Texts.h"

namespace drawing::labelCodes {

using wire::label::UnitMark;

UnitMark unitMark(traverse::LengthUnit unit) {
    using traverse::LengthUnit;
    switch (unit) {
    case LengthUnit::Foot:
        return UnitMark::Feet;
    case LengthUnit::UsSurveyFoot:
        return UnitMark::UsSurveyFeet;
    case LengthUnit::Chain:
        return UnitMark::Chains;
    case LengthUnit::Link:
        return UnitMark::Links;
    case LengthUnit::Rod:
        return UnitMark::Rods;
    case LengthUnit::Yard:
        return UnitMark::Yards;
    case LengthUnit::TexasVara:
    case LengthUnit::CaliforniaVara:
    case LengthUnit::Vara:
        return UnitMark::Varas;
    case LengthUnit::Metre:
        return UnitMark::Metres;
    }
    return UnitMark::Feet;
}

wire::label::Directions directions(traverse::Bearing::Kind kind) {
    using wire::label::Directions;
    switch (kind) {
    case traverse::Bearing::Kind::Quadrant:
        return Directions::Bearings;
    case traverse::Bearing::Kind::Azimuth:
        return Directions::AzimuthsFromNorth;
    case traverse::Bearing::Kind::SouthAzimuth:
        return Directions::AzimuthsFromSouth;
    }
    return Directions::Bearings;
}

wire::label::Quadrant quadrant(const traverse::Bearing& bearing) {
    using wire::label::Quadrant;
    const bool south = bearing.northSouth() == texts::Direction::S;
    const bool west = bearing.westEast() == texts::Direction::W;
    return south ? (west ? Quadrant::SouthWest : Quadrant::SouthEast)
                 : (west ? Quadrant::NorthWest : Quadrant::NorthEast);
}

} // namespace drawing::labelCodes
