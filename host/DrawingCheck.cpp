#include "host/DrawingCheck.h"

namespace host {

// Each answer decides whether the next call is made at all. The host decides
// it, by the condition queued before each call, so that the whole check is
// one exchange.
DrawingCheck HostApplication::CheckActiveDrawing() const {
    const Deferred<int> windows = Windows().Count();
    t().proceedIf(windows.answer(), QVariant::fromValue(0), false);
    const Window active = ActiveWindow();
    t().proceedIf(active.made(), QVariant::fromValue(0), false);
    const Deferred<int> type = active.Type();
    t().proceedIf(type.answer(), QVariant::fromValue(Window::drawingType), true);
    const Page page = active.PageOfWindow();
    return DrawingCheck(windows, active, type, page);
}

DrawingCheck::Found DrawingCheck::found() const {
    if (windows_.value() == 0)
        return Found::NoWindow;
    if (active_.handle() == 0)
        return Found::NoActiveWindow;
    if (type_.value() != Window::drawingType)
        return Found::OtherWindow;
    page_.handle(); // a refusal of the page is the check's
    return Found::Drawing;
}

} // namespace host
