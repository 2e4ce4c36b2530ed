#include "platform/X11Transient.h"

#ifdef LOTWRIGHT_HAVE_XCB
#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#endif

namespace platform {

#ifdef LOTWRIGHT_HAVE_XCB
bool setTransientOnX11(quintptr window, quintptr parent) {
    // The toolkit's own connection: the property follows whatever the
    // toolkit has sent of the window before, in order.
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c || window == 0 || parent == 0)
        return false;
    const auto target = static_cast<xcb_window_t>(window);
    const auto owner = static_cast<xcb_window_t>(parent);
    // A parent that is no window leaves the window as it is.
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> alive(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, owner), nullptr),
        &std::free);
    if (!alive)
        return false;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, target, XCB_ATOM_WM_TRANSIENT_FOR,
                        XCB_ATOM_WINDOW, 32, 1, &owner);
    xcb_flush(c);
    return true;
}
#else
bool setTransientOnX11(quintptr, quintptr) {
    return false;
}
#endif

} // namespace platform
