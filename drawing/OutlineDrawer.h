#pragma once

#include "drawing/DrawingTarget.h"
#include "host/Host.h"
#include "traverse/OutlinePlan.h"

#include <QVector>
#include <functional>
#include <optional>

namespace drawing {

// Draws one outline into the host: the parcel polygon, one segment shape per
// boundary line from the stencil's master (flipped when the outline runs
// counterclockwise), and one group of them placed on the page and, unless the
// target says otherwise, tied in rotation to the start shape. Every step may
// throw host::HostError; the shapes made so far stay in the host.
class OutlineDrawer {
public:
    // What the drawer tells when the placement finds no active drawing.
    using NoDrawingNotice = std::function<void()>;

    OutlineDrawer(const host::HostApplication& host, DrawingTarget& target,
                  const traverse::OutlinePlan& plan, NoDrawingNotice noDrawing);

    // The polygon through the corners, rebuilt from a rectangle.
    void drawPolygon();
    // One segment per boundary line; the segment that closes the outline gets
    // the host's closing-line style.
    void drawSegments();
    // The polygon and the segments as one group, placed on the page.
    void groupAndPlace();

private:
    void place();

    host::HostApplication host_;
    DrawingTarget& target_;
    const traverse::OutlinePlan& plan_;
    NoDrawingNotice noDrawing_;
    std::optional<host::Shape> polygon_;
    QVector<host::Shape> segments_;
};

} // namespace drawing
