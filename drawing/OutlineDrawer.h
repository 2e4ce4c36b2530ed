#pragma once

#include "drawing/DrawingTarget.h"
#include "drawing/PlatSheet.h"
#include "host/DrawingCheck.h"
#include "host/Host.h"
#include "traverse/CallForm.h"
#include "traverse/OutlinePlan.h"

#include <QRectF>
#include <QVector>
#include <optional>

namespace drawing {

// Draws one outline into the host: the parcel polygon (its curves as arc
// rows), one segment shape per call from the stencil's master (flipped when
// the outline runs counterclockwise; a curve's in arc form), one per tie call to
// the point of beginning, and one group of
// them placed on the page and, unless the target says otherwise, tied in
// rotation to the start shape. Every step may throw host::HostError; the
// shapes made so far stay in the host. The drawing is in inches of the page
// at the drawing scale whatever the traverse's unit; a segment of a traverse
// in another unit than feet is told the unit in its user-defined cells, so
// that its label gives the length as the deed does.
class OutlineDrawer {
public:
    OutlineDrawer(const host::HostApplication& host, DrawingTarget& target,
                  const traverse::OutlinePlan& plan, const traverse::CallForm& form = {});

    // A plat sheet: lays the outline out on the page's paper at the largest
    // standard scale it fits and sets the page to that scale, before
    // anything is drawn. The segments then have their labels placed, the
    // sheet is drawn into the group and the group goes where the sheet has
    // it. What it worked out.
    const PlatSheet::Layout& layOutPlat(const PlatSheet::Sheet& sheet);
    // The polygon through the corners, rebuilt from a rectangle.
    void drawPolygon();
    // One segment per boundary line; the segment that closes the outline gets
    // the host's closing-line style. Then one per tie call, in the tie-line style.
    void drawSegments();
    // The plat sheet's tables, marks and furniture, after the segments; none
    // without a plat sheet.
    void drawSheet();
    // The polygon and the segments as one group, and the drawing check of its
    // placement, whose answer the target keeps. Whether it found a drawing.
    bool groupAndCheck();
    // The group placed on the page: on the drawing the check found, else on
    // the window and page kept before. False, doing nothing, when there are
    // none.
    bool place();
    // For outlines placed together: the group's box on the page where it was
    // drawn, from the plan's minima at the group's size, read with the check
    // (or, where it found no drawing, from the window and page kept before).
    // None, doing nothing, when there are none.
    std::optional<QRectF> groupBox();
    // The page's size as read with it.
    QSizeF pageSize();
    // Then the group moved by shift, and tied in rotation as place() ties it.
    void placeBy(const QPointF& shift);

private:
    // What the placement reads of the page and the group before it moves the group.
    struct GroupSize {
        host::Shape group;
        host::Cell pageHeight;
        host::Cell height;
        host::Cell pinX;
        host::Deferred<double> pageWidth;
        host::Deferred<double> width;
        host::Deferred<double> x;
    };
    static GroupSize readSize(const host::Window& window, const host::Page& page);
    // The size read for the placement; false where there is nothing to read it from.
    bool sizeRead();
    // The group and the start shape tied in rotation, where the target says so.
    void linkAngle(const host::Shape& group);
    // A segment's label in the traverse's unit and form of direction.
    void labelInTheTraversesForm(const host::Shape& shape,
                                 const traverse::OutlineSegment& segment) const;
    // A segment's label where the plat sheet places it.
    void placeLabel(const host::Shape& shape, int line) const;
    // A segment shape drawn in arc form, for a curve.
    void bendSegment(const host::Shape& shape, const traverse::OutlineSegment& segment,
                     bool flipped);

    host::HostApplication host_;
    DrawingTarget& target_;
    const traverse::OutlinePlan& plan_;
    traverse::CallForm form_;
    std::optional<host::Shape> polygon_;
    QVector<host::Shape> segments_;
    QVector<host::Shape> sheetShapes_;
    std::optional<PlatSheet::Layout> plat_;
    std::optional<GroupSize> size_; // read with the check, for the drawing it finds
};

} // namespace drawing
