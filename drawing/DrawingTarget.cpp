#include "drawing/DrawingTarget.h"

#include "texts/Texts.h"

namespace drawing {
namespace {
// Open the stencil docked, as the host's stencils are opened for drawing tools.
constexpr int openDocked = 4;
} // namespace

// Each answer decides whether the next call is made at all; the host decides
// it, so that the whole check is one exchange.
DrawingCheck::DrawingCheck(const host::HostApplication& host)
    : windows_(host.Windows().CountDeferred()), active_([&] {
          host.ProceedIf(windows_, 0, false);
          return host.ActiveWindowDeferred();
      }()),
      type_([&] {
          host.ProceedIfMade(active_);
          return active_.TypeDeferred();
      }()),
      page_([&] {
          host.ProceedIf(type_, host::Window::drawingType, true);
          return active_.PageOfWindowDeferred();
      }()) {}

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
