#include "traverse/GivenLength.h"

namespace traverse {

bool GivenLength::isZero() const {
    if (named.isEmpty())
        return number == 0;
    for (const Part& part : named)
        if (part.number != 0)
            return false;
    return true;
}

Length GivenLength::in(const CallForm& form) const {
    if (named.isEmpty())
        return form.length(number);
    const bool varaKind = form.unit == LengthUnit::TexasVara ||
                          form.unit == LengthUnit::CaliforniaVara || form.unit == LengthUnit::Vara;
    Length length;
    double inches = 0;
    bool first = true;
    for (const Part& part : named) {
        const LengthUnit unit =
            part.unit == LengthUnit::TexasVara && varaKind ? form.unit : part.unit;
        const double size = unit == form.unit ? form.unitInches() : inchesPer(unit);
        inches += part.number * size;
        if (first) {
            length.unit = unit;
            length.unitInches = size;
            first = false;
        }
    }
    length.value = inches / length.unitInches;
    return length;
}

} // namespace traverse
