#pragma once

#include "host/standin/model/Label.h"
#include "host/standin/model/Objects.h"
#include "host/standin/model/Plane.h"

#include <QString>

namespace model {

struct Parts;

// A shape's text: the "bearing-distance" label of a line as its cells ask
// for it (unit, form of direction, letters, tag), and where it stands.
class LabelText {
public:
    explicit LabelText(Parts& parts) : parts_(parts) {}

    // The shape's text (the "bearing-distance" label of a line), or empty.
    QString text(Shape& shape);
    // The unit its label gives the length in: feet, unless its user-defined
    // cells User.UnitInches and User.UnitMark name a known unit.
    LabelUnit textUnit(Shape& shape);
    // Where the text sits: a point beside the middle of the line, on its left
    // as seen along the line, on its right when FlipY is true; and the
    // direction of the line on the page (radians). A line whose
    // User.LabelPlace is 1 has its label placed by its cells instead:
    // User.LabelPosition along the line (0 its start, 1 its end, along an
    // arc by its angle), User.LabelOffset (paper inches from the line to
    // the label's near edge), User.LabelSide (-1 the other side), the label
    // turned along the line (an arc's tangent) there; User.LabelTag above 0
    // shows the tag L1, C1 or T1 (a curve's, a tie's) instead of the label,
    // below 0 nothing.
    struct TextPlace {
        Point anchor;
        Point outward; // unit vector from the line to the anchor
        double direction = 0;
        double offset = -1; // paper inches to the near edge; below 0 the host's own gap
    };
    TextPlace textPlacement(Shape& shape);
    // Where the label cells put it.
    TextPlace placedText(Shape& shape);

private:
    Parts& parts_;
};

} // namespace model
