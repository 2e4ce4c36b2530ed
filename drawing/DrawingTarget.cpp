#include "drawing/DrawingTarget.h"

#include "texts/Texts.h"

namespace drawing {
namespace {
// Open the stencil docked, as the host's stencils are opened for drawing tools.
constexpr int openDocked = 4;

// Each answer decides whether the next call is made at all. The host decides
// it, by the condition queued before each call, so that the whole check is
// one exchange.
host::Window activeWindowIfAny(const host::HostApplication& host,
                               const host::Deferred<int>& windows) {
    host.ProceedIf(windows, 0, false);
    return host.ActiveWindowDeferred();
}

host::Deferred<int> typeIfActive(const host::HostApplication& host, const host::Window& active) {
    host.ProceedIfMade(active);
    return active.TypeDeferred();
}

host::Page pageIfDrawing(const host::HostApplication& host, const host::Window& active,
                         const host::Deferred<int>& type) {
    host.ProceedIf(type, host::Window::drawingType, true);
    return active.PageOfWindowDeferred();
}

} // namespace

DrawingCheck::DrawingCheck(const host::HostApplication& host)
    : windows_(host.Windows().CountDeferred()), active_(activeWindowIfAny(host, windows_)),
      type_(typeIfActive(host, active_)), page_(pageIfDrawing(host, active_, type_)) {}

bool DrawingCheck::settle(DrawingTarget& target) const {
    if (windows_ == 0)
        return false;
    target.window = active_.handle() != 0 ? std::optional<host::Window>(active_) : std::nullopt;
    if (!target.window || type_ != host::Window::drawingType)
        return false;
    page_.handle(); // a refusal of the page is the check's
    target.page = page_;
    return true;
}

bool refreshActiveDrawing(const host::HostApplication& host, DrawingTarget& target) {
    return DrawingCheck(host).settle(target);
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
