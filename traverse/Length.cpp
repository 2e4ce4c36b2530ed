#include "traverse/Length.h"

#include <cmath>
#include <iterator>

namespace traverse {
namespace {

struct UnitNames {
    LengthUnit unit;
    const char* symbol;
    const char* key;
    std::initializer_list<const char*> words; // as a deed writes them, in lower case
};

// Every unit's mark, key and words. The California vara and the user's vara
// have no words of their own: a deed says "varas", and the window says which.
const UnitNames unitNames[] = {
    {LengthUnit::Foot, "ft", "feet", {"ft", "feet", "foot"}},
    {LengthUnit::UsSurveyFoot, "US ft", "us-survey-feet", {"usft", "sft", "ftus"}},
    {LengthUnit::Chain, "ch", "chains", {"ch", "chs", "chain", "chains"}},
    {LengthUnit::Link, "lk", "links", {"lk", "lks", "li", "link", "links"}},
    {LengthUnit::Rod,
     "rd",
     "rods",
     {"rd", "rds", "rod", "rods", "pole", "poles", "perch", "perches"}},
    {LengthUnit::Yard, "yd", "yards", {"yd", "yds", "yard", "yards"}},
    {LengthUnit::TexasVara, "vrs", "texas-varas", {"vr", "vrs", "vara", "varas"}},
    {LengthUnit::CaliforniaVara, "vrs", "california-varas", {}},
    {LengthUnit::Vara, "vrs", "varas", {}},
    {LengthUnit::Metre, "m", "metres", {"m", "meter", "meters", "metre", "metres"}},
};
static_assert(std::size(unitNames) == lengthUnitCount);

const UnitNames& namesOf(LengthUnit unit) {
    return unitNames[static_cast<int>(unit)];
}

} // namespace

std::optional<LengthUnit> lengthUnitNamed(const QString& word) {
    for (const UnitNames& names : unitNames)
        for (const char* name : names.words)
            if (word == QLatin1String(name))
                return names.unit;
    return std::nullopt;
}

QString unitSymbol(LengthUnit unit) {
    return QString::fromLatin1(namesOf(unit).symbol);
}

QString unitKey(LengthUnit unit) {
    return QString::fromLatin1(namesOf(unit).key);
}

std::optional<LengthUnit> lengthUnitKeyed(const QString& key) {
    for (const UnitNames& names : unitNames)
        if (key == QLatin1String(names.key))
            return names.unit;
    return std::nullopt;
}

double squareUnits(double squareInches, double unitInches) {
    return std::fabs(squareInches) / (unitInches * unitInches);
}

double squareUnits(double squareInches, LengthUnit unit) {
    return squareUnits(squareInches, inchesPer(unit));
}

double acres(double squareInches) {
    return std::abs(squareInches / squareInchesPerAcre);
}

double hectares(double squareInches) {
    return std::abs(squareInches / squareInchesPerHectare);
}

} // namespace traverse
