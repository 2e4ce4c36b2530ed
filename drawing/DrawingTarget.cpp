#include "drawing/DrawingTarget.h"

#include "texts/Texts.h"

namespace drawing {
namespace {
// Open the stencil docked, as the host's stencils are opened for drawing tools.
constexpr int openDocked = 4;
} // namespace

bool refreshActiveDrawing(const host::HostApplication& host, DrawingTarget& target) {
    if (host.Windows().Count() == 0)
        return false;
    target.window = host.ActiveWindow();
    if (!target.window || target.window->Type() != host::Window::drawingType)
        return false;
    target.page = target.window->PageOfWindow();
    return true;
}

std::optional<host::Document> findStencil(const host::HostApplication& host) {
    const QString fileName = texts::stencilFileName();
    try {
        return host.Documents().Item(fileName);
    } catch (const host::HostError&) {
        // Not open yet: open it.
    }
    try {
        return host.Documents().OpenEx(fileName, openDocked);
    } catch (const host::HostError&) {
        return std::nullopt;
    }
}

} // namespace drawing
