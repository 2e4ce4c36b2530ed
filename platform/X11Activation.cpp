#include "platform/X11Activation.h"

#ifdef LOTWRIGHT_HAVE_XCB
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>
#endif

namespace platform {

#ifdef LOTWRIGHT_HAVE_XCB
namespace {

struct Disconnect {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

xcb_atom_t atomNamed(xcb_connection_t* c, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The server's time now: the time of a property change on a window of our own,
// as the server stamps it.
xcb_timestamp_t serverTime(xcb_connection_t* c, xcb_window_t root) {
    const xcb_window_t probe = xcb_generate_id(c);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, 0, probe, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    xcb_change_property(c, XCB_PROP_MODE_APPEND, probe, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0,
                        nullptr);
    xcb_flush(c);
    xcb_timestamp_t time = XCB_CURRENT_TIME;
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        const bool found = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                           reinterpret_cast<xcb_property_notify_event_t*>(event)->window == probe;
        if (found)
            time = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
        std::free(event);
        if (found)
            break;
    }
    xcb_destroy_window(c, probe);
    return time;
}

// Whether a window manager runs that takes _NET_ACTIVE_WINDOW requests.
bool managerActivates(xcb_connection_t* c, xcb_window_t root, xcb_atom_t activeWindow) {
    const xcb_atom_t supported = atomNamed(c, "_NET_SUPPORTED");
    const xcb_atom_t check = atomNamed(c, "_NET_SUPPORTING_WM_CHECK");
    if (supported == XCB_ATOM_NONE || check == XCB_ATOM_NONE)
        return false;
    // A manager that has gone leaves its list behind; its check window goes with it.
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> checkWindow(
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, check, XCB_ATOM_WINDOW, 0, 1),
                               nullptr),
        &std::free);
    if (!checkWindow || xcb_get_property_value_length(checkWindow.get()) < 4)
        return false;
    const xcb_window_t wm = *static_cast<xcb_window_t*>(xcb_get_property_value(checkWindow.get()));
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> alive(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, wm), nullptr), &std::free);
    if (!alive)
        return false;
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> list(
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 4096),
                               nullptr),
        &std::free);
    if (!list)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(list.get()));
    const int count = xcb_get_property_value_length(list.get()) / 4;
    for (int i = 0; i < count; ++i)
        if (atoms[i] == activeWindow)
            return true;
    return false;
}

// The window the manager holds active now, the requestor's own as the
// manager sees it; none when there is none.
xcb_window_t activeNow(xcb_connection_t* c, xcb_window_t root, xcb_atom_t activeWindow) {
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, activeWindow, XCB_ATOM_WINDOW, 0, 1),
                               nullptr),
        &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) < 4)
        return XCB_WINDOW_NONE;
    return *static_cast<xcb_window_t*>(xcb_get_property_value(reply.get()));
}

} // namespace

bool activateOnX11(quintptr window) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display || window == 0)
        return false;
    int screenNumber = 0;
    const Connection c(xcb_connect(display, &screenNumber));
    if (!c || xcb_connection_has_error(c.get()))
        return false;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c.get()));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem)
        return false;
    const xcb_window_t root = screens.data->root;
    const auto target = static_cast<xcb_window_t>(window);
    const xcb_timestamp_t now = serverTime(c.get(), root);
    const xcb_atom_t activeWindow = atomNamed(c.get(), "_NET_ACTIVE_WINDOW");
    if (activeWindow != XCB_ATOM_NONE && managerActivates(c.get(), root, activeWindow)) {
        xcb_client_message_event_t message;
        std::memset(&message, 0, sizeof message);
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = target;
        message.type = activeWindow;
        message.data.data32[0] = 1; // asked for by an application
        message.data.data32[1] = now;
        // The requestor's active window: a manager that prevents focus stealing
        // lets the active program hand the focus on.
        message.data.data32[2] = activeNow(c.get(), root, activeWindow);
        xcb_send_event(c.get(), 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
    } else {
        xcb_set_input_focus(c.get(), XCB_INPUT_FOCUS_PARENT, target, now);
    }
    // Sent before the connection goes: a round trip after it.
    xcb_get_input_focus_reply_t* done =
        xcb_get_input_focus_reply(c.get(), xcb_get_input_focus(c.get()), nullptr);
    std::free(done);
    return true;
}
#else
bool activateOnX11(quintptr) {
    return false;
}
#endif

} // namespace platform
