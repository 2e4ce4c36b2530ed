#include "traverse/FormulaText.h"

namespace traverse {

QString formulaNumber(double value) {
    // The host's formula language reads a period as decimal point whatever the
    // user's locale, so the text is made in the C conventions: QString::number
    // neither groups digits nor looks at the C library's locale. 'G' with 15
    // digits writes 15 significant digits without trailing zeros, and switches to
    // exponent form ("1.5E-14", "1E+15") below 1E-04 and from 1E+15 on, with a
    // sign and at least two exponent digits. Adding 0 turns -0 into 0.
    return QString::number(value + 0.0, 'G', 15);
}

QString formulaTrue() {
    return QStringLiteral("True");
}

} // namespace traverse
