#pragma once

#include "host/DrawingCheck.h"
#include "host/Host.h"

#include <optional>

namespace drawing {

// Where outlines are drawn: the host's drawing window and its page, the
// stencil that holds the segment master, and the shape the user had selected
// at start, with what start-up decided about it.
class DrawingTarget {
public:
    // The host's active window at start, or none.
    void setWindow(std::optional<host::Window> window) { window_ = std::move(window); }
    // Keeps what a drawing check found: the active window whenever the host
    // has windows, and for a drawing its page. Whether it is a drawing.
    bool take(const host::DrawingCheck& check);

    // The shape selected at start, to which outlines are tied in rotation.
    void setStartShape(const host::Shape& shape);
    // The start shape is a segment: it becomes the first segment of the next
    // outline, and no outline is tied to it in rotation.
    void useStartShapeAsFirstSegment();
    // Start-up could not settle the start shape: without one no outline is
    // tied in rotation to it.
    void startShapeUnsettled();
    void setStencil(host::Document stencil) { stencil_ = std::move(stencil); }

    const std::optional<host::Window>& window() const { return window_; }
    const std::optional<host::Page>& page() const { return page_; }
    const std::optional<host::Document>& stencil() const { return stencil_; }
    const std::optional<host::Shape>& startShape() const { return startShape_; }

    // The start shape as the first segment, once: a later outline must not
    // take it out of the first one. None when it is no segment or taken.
    std::optional<host::Shape> takeFirstSegment();
    bool reusesStartShape() const { return reuseStartShape_; }
    // Whether outlines are tied in rotation to the start shape.
    bool linksAngle() const { return !angleLinkOff_; }

private:
    std::optional<host::Window> window_;
    std::optional<host::Page> page_;
    std::optional<host::Document> stencil_;
    std::optional<host::Shape> startShape_;
    bool reuseStartShape_ = false;
    bool angleLinkOff_ = false;
};

// The stencil that holds the segment master: the open document of that name,
// or else the file opened docked. None when the host has neither.
std::optional<host::Document> findStencil(const host::HostApplication& host);

} // namespace drawing
