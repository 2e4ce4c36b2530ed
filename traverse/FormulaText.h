#pragma once

#include <QString>

namespace traverse {

// A coordinate as a bare-number formula for the host: up to 15 significant
// digits, no grouping, a period as decimal point, exponent form (1.5E-14) for
// very small and very large magnitudes. The host reads it back as the same
// number to 15 significant digits.
QString formulaNumber(double value);

// The Boolean true as a formula.
QString formulaTrue();

} // namespace traverse
