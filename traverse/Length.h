#pragma once

#include <QString>
#include <optional>

// Lengths and their units. Every unit, its names in a deed and its size live
// here; the rest of the code asks, so that another unit is one more enum value
// with its factor and its names.
namespace traverse {

enum class LengthUnit {
    Foot,
};

// The unit the table's distances are typed in, and the closure and the area
// are given in.
constexpr LengthUnit tableUnit = LengthUnit::Foot;

// How many inches of the drawing one unit walks.
constexpr double inchesPer(LengthUnit unit) {
    switch (unit) {
    case LengthUnit::Foot:
        break;
    }
    return 12.0;
}

// The largest distance the table admits in a unit, exclusive.
constexpr double distanceLimit(LengthUnit unit) {
    switch (unit) {
    case LengthUnit::Foot:
        break;
    }
    return 1000000.0;
}

constexpr double squareInchesPerAcre = 6272640.0;

// The unit a word after a distance names ("ft", "feet"), none for a word that
// names no unit read here.
std::optional<LengthUnit> lengthUnitNamed(const QString& word);

// A distance: a number and its unit.
struct Length {
    double value = 0;
    LengthUnit unit = tableUnit;

    // The distance in inches of the drawing.
    double inches() const { return value * inchesPer(unit); }
    // The distance in another unit; in its own unit the number as it is.
    double in(LengthUnit other) const {
        return other == unit ? value : inches() / inchesPer(other);
    }

    friend bool operator==(const Length& a, const Length& b) {
        return a.value == b.value && a.unit == b.unit;
    }
};

// An area in square inches of the drawing, in square units and in acres (both
// positive).
double squareUnits(double squareInches, LengthUnit unit);
double acres(double squareInches);

} // namespace traverse
