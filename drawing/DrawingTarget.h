#pragma once

#include "host/Host.h"

#include <optional>

namespace drawing {

// Where an outline is drawn: the host's drawing window and its page, the stencil
// that holds the segment master, and the shape the user had selected at start,
// with what start-up decided about it.
struct DrawingTarget {
    std::optional<host::Window> window;
    std::optional<host::Page> page;
    std::optional<host::Document> stencil;
    std::optional<host::Shape> startShape;
    bool reuseStartShape = false; // the start shape is a segment: it becomes segment 0
    bool angleLinkOff = false;    // the group is not tied in rotation to the start shape
};

// The check for a drawing, its calls queued: they go to the host with what
// is queued after them, and that acts only when the check finds a drawing.
class DrawingCheck {
public:
    explicit DrawingCheck(const host::HostApplication& host);
    // The host's active window and its page, as the check finds them.
    const host::Window& window() const { return active_; }
    const host::Page& page() const { return page_; }
    // Waits for the answers and keeps them in target as refreshActiveDrawing
    // does; its result.
    bool settle(DrawingTarget& target) const;

private:
    host::Deferred<int> windows_;
    host::Window active_;
    host::Deferred<int> type_;
    host::Page page_;
};

// Asks the host for its active window. True when there is one and it is a
// drawing window, whose page then becomes the target's page. The target's
// window follows the host's active window whenever the host has windows.
// Throws host::HostError when the host refuses or does not answer.
bool refreshActiveDrawing(const host::HostApplication& host, DrawingTarget& target);

// The stencil that holds the segment master: the open document of that name,
// or else the file opened docked. None when the host has neither.
std::optional<host::Document> findStencil(const host::HostApplication& host);

} // namespace drawing
