#pragma once

#include "traverse/CallForm.h"
#include "traverse/Length.h"

#include <QVector>

namespace traverse {

// A distance as a call gives it: a number in the traverse's unit, or numbers
// each with the unit it names ("3 ch 25 lk"). Which length that is depends on
// the traverse, whose unit a number is in and whose kind of vara a deed's
// varas are; so the distance keeps what was given and the traverse's form
// makes it a Length.
struct GivenLength {
    struct Part {
        double number = 0;
        LengthUnit unit = tableUnit; // a vara as a deed names it: the Texas vara
        friend bool operator==(const Part& a, const Part& b) {
            return a.number == b.number && a.unit == b.unit;
        }
    };

    double number = 0;   // a distance that names no unit
    QVector<Part> named; // or the parts of one that names its units, in order

    bool namesUnits() const { return !named.isEmpty(); }
    // No distance: 0, or every part named 0.
    bool isZero() const;
    // The distance in a traverse of form: a number in its unit, named parts
    // summed in the first part's unit (a vara of the traverse's kind where it
    // is in varas).
    Length in(const CallForm& form) const;

    friend bool operator==(const GivenLength& a, const GivenLength& b) {
        return a.number == b.number && a.named == b.named;
    }
};

} // namespace traverse
