#include "traverse/Length.h"

#include <cmath>

namespace traverse {

std::optional<LengthUnit> lengthUnitNamed(const QString& word) {
    for (const char* name : {"ft", "feet", "foot"})
        if (word == QLatin1String(name))
            return LengthUnit::Foot;
    return std::nullopt;
}

double squareUnits(double squareInches, LengthUnit unit) {
    const double squareInchesPerUnit = inchesPer(unit) * inchesPer(unit);
    return std::fabs(squareInches) / squareInchesPerUnit;
}

double acres(double squareInches) {
    return std::abs(squareInches / squareInchesPerAcre);
}

} // namespace traverse
