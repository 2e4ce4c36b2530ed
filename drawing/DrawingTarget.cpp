#include "drawing/DrawingTarget.h"

#include "texts/Texts.h"

namespace drawing {
namespace {
// Open the stencil docked, as the host's stencils are opened for drawing tools.
constexpr int openDocked = 4;
} // namespace

bool DrawingTarget::take(const host::DrawingCheck& check) {
    using Found = host::DrawingCheck::Found;
    const Found found = check.found();
    if (found == Found::NoWindow)
        return false;
    window_ =
        found == Found::NoActiveWindow ? std::nullopt : std::optional<host::Window>(check.window());
    if (found != Found::Drawing)
        return false;
    page_ = check.page();
    return true;
}

void DrawingTarget::setStartShape(const host::Shape& shape) {
    startShape_ = shape;
}

void DrawingTarget::useStartShapeAsFirstSegment() {
    reuseStartShape_ = true;
    angleLinkOff_ = true;
}

void DrawingTarget::startShapeUnsettled() {
    if (!startShape_)
        angleLinkOff_ = true;
}

std::optional<host::Shape> DrawingTarget::takeFirstSegment() {
    if (!reuseStartShape_)
        return std::nullopt;
    reuseStartShape_ = false;
    return startShape_;
}

std::optional<host::Document> findStencil(const host::HostApplication& host) {
    const QString fileName = texts::stencilFileName();
    try {
        const host::Document open = host.Documents().Item(fileName);
        open.handle();
        return open;
    } catch (const host::HostError&) {
        // Not open yet: open it.
    }
    try {
        const host::Document opened = host.Documents().OpenEx(fileName, openDocked);
        opened.handle();
        return opened;
    } catch (const host::HostError&) {
        return std::nullopt;
    }
}

} // namespace drawing
