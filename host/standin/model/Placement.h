#pragma once

#include "host/standin/model/Objects.h"
#include "host/standin/model/Plane.h"

#include <vector>

namespace model {

struct Parts;

// Where shapes show on their page: their placement through their groups,
// their corners, their outline as a path, and the page's scale on paper.
class Placement {
public:
    explicit Placement(Parts& parts) : parts_(parts) {}

    // Paper inches per drawing inch on the page: PageScale / DrawingScale,
    // or 1 while either is not a positive number.
    double paperPerDrawing(Page& page);
    // Where a shape shows on its page.
    Affine localToPage(Shape& shape);
    // Box and group: the corners of the box; line: its two end points. Page
    // coordinates.
    std::vector<Point> pageCorners(Shape& shape);
    struct PathPoint {
        bool move = false;
        Point at;
        // An arc to this point from the one before: its bow in page units,
        // above 0 for an arc that runs counterclockwise on the page.
        bool arc = false;
        double bow = 0;
    };
    // A segment drawn as an arc: the bow of its arc row, 0 for a straight line.
    double segmentBow(Shape& shape);
    // Section 10 as a path in page coordinates.
    std::vector<PathPoint> pagePath(Shape& shape);

private:
    Parts& parts_;
};

} // namespace model
