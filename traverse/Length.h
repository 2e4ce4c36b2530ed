#pragma once

#include <QString>
#include <optional>

// Lengths and their units. Every unit, its names in a deed and its size live
// here; the rest of the code asks, so that another unit is one more enum value
// with its factor and its names.
namespace traverse {

enum class LengthUnit {
    Foot,           // the international foot, 0.3048 m
    UsSurveyFoot,   // 1200/3937 m
    Chain,          // Gunter's chain, 66 ft
    Link,           // a hundredth of a chain
    Rod,            // rod, pole or perch, 16.5 ft
    Yard,           // 3 ft
    TexasVara,      // 33 1/3 in
    CaliforniaVara, // 33 in
    Vara,           // a vara of the length the user sets
    Metre,
};

constexpr LengthUnit firstUnit = LengthUnit::Foot;
constexpr LengthUnit lastUnit = LengthUnit::Metre;
constexpr int lengthUnitCount = static_cast<int>(lastUnit) + 1;

// The unit of a traverse that names none, and of every call list written
// before traverses had units.
constexpr LengthUnit tableUnit = LengthUnit::Foot;

constexpr double inchesPerMetre = 1 / 0.0254;

// How many inches of the drawing one unit walks. A vara of a length the user
// sets walks a Texas vara until its length is given (Length::unitInches).
constexpr double inchesPer(LengthUnit unit) {
    switch (unit) {
    case LengthUnit::Foot:
        return 12.0;
    case LengthUnit::UsSurveyFoot:
        return 1200.0 / 3937.0 * inchesPerMetre;
    case LengthUnit::Chain:
        return 66 * 12.0;
    case LengthUnit::Link:
        return 0.66 * 12.0;
    case LengthUnit::Rod:
        return 16.5 * 12.0;
    case LengthUnit::Yard:
        return 36.0;
    case LengthUnit::TexasVara:
    case LengthUnit::Vara:
        return 100.0 / 3.0;
    case LengthUnit::CaliforniaVara:
        return 33.0;
    case LengthUnit::Metre:
        return inchesPerMetre;
    }
    return 12.0;
}

// Whether areas and figures of a traverse in the unit are given in metric terms
// (hectares and square metres) rather than in acres and square feet.
constexpr bool isMetric(LengthUnit unit) {
    return unit == LengthUnit::Metre;
}

// The longest line the table admits, exclusive: a million feet in every unit.
constexpr double longestLineInches = 1000000.0 * 12.0;

// The largest distance the table admits in a unit of unitInches, exclusive.
inline double distanceLimit(double unitInches) {
    return unitInches == 12.0 ? 1000000.0 : longestLineInches / unitInches;
}
inline double distanceLimit(LengthUnit unit) {
    return distanceLimit(inchesPer(unit));
}

constexpr double squareInchesPerAcre = 6272640.0;
constexpr double squareInchesPerHectare = 10000.0 * inchesPerMetre * inchesPerMetre;

// The unit a word after a distance names ("ft", "chains", "vrs", "m"), none for
// a word that names no unit read here. "vara" names varas, the Texas vara
// unless a vara is already the traverse's unit.
std::optional<LengthUnit> lengthUnitNamed(const QString& word);

// The unit's mark in a label, a column heading and a read-out: "ch", "m", "vrs".
QString unitSymbol(LengthUnit unit);

// The unit's name as a call list and the description write it, read back by
// lengthUnitKeyed: "chains", "texas-varas".
QString unitKey(LengthUnit unit);
std::optional<LengthUnit> lengthUnitKeyed(const QString& key);

// A distance: a number and its unit, and the size of that unit (which only a
// vara of the user's length changes).
struct Length {
    double value = 0;
    LengthUnit unit = tableUnit;
    double unitInches = inchesPer(unit);

    // The distance in inches of the drawing.
    double inches() const { return value * unitInches; }
    // The distance in another unit; in its own unit the number as it is.
    double in(LengthUnit other, double otherInches) const {
        return other == unit && otherInches == unitInches ? value : inches() / otherInches;
    }
    double in(LengthUnit other) const { return in(other, inchesPer(other)); }

    friend bool operator==(const Length& a, const Length& b) {
        return a.value == b.value && a.unit == b.unit && a.unitInches == b.unitInches;
    }
};

// An area in square inches of the drawing, in square units and in acres (both
// positive).
double squareUnits(double squareInches, LengthUnit unit);
double squareUnits(double squareInches, double unitInches);
double acres(double squareInches);
double hectares(double squareInches);

} // namespace traverse
