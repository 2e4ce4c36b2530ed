#pragma once

#include <QByteArray>

namespace model {
class Application;
class Page;
} // namespace model

namespace standin {

// The page's shapes as a DXF drawing (AutoCAD 2000 text form) for a CAD
// program, in real-world units: feet ($INSUNITS 2), page coordinates divided
// by 12, y up as on the page; in metres ($INSUNITS 6) where every line gives
// its length in metres, as the outline of a metric traverse does. Each line shape is a LINE on the
// layer "BOUNDARY", one whose line style is "Closing line" on "CLOSURE", one whose
// line style is "Tie line" on "TIE"; each figure of a
// two-dimensional shape (the outline polygon) a LWPOLYLINE on "PARCEL", closed where its figure
// closes; each label a TEXT on "LABELS", centred where the page shows it, at its angle and its
// height on paper at the drawing scale. Groups give their members, placed as they show.
QByteArray pageDxf(model::Application& app, model::Page& page);

} // namespace standin
