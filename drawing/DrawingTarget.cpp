#include "drawing/DrawingTarget.h"

#include "texts/Texts.h"

namespace drawing {
namespace {
// Open the stencil docked, as the host's stencils are opened for drawing tools.
constexpr int openDocked = 4;
} // namespace

bool refreshActiveDrawing(const host::HostApplication& host, DrawingTarget& target) {
    // Each answer decides whether the next call is made at all; the host
    // decides it, so that the whole check is one exchange.
    const host::Deferred<int> windows = host.Windows().CountDeferred();
    host.ProceedIf(windows, 0, false);
    const host::Window active = host.ActiveWindowDeferred();
    host.ProceedIfMade(active);
    const host::Deferred<int> type = active.TypeDeferred();
    host.ProceedIf(type, host::Window::drawingType, true);
    const host::Page page = active.PageOfWindowDeferred();
    if (windows == 0)
        return false;
    target.window = active.handle() != 0 ? std::optional<host::Window>(active) : std::nullopt;
    if (!target.window || type != host::Window::drawingType)
        return false;
    page.handle(); // a refusal of the page is the check's
    target.page = page;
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
