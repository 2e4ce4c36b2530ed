#pragma once

#include <QtGlobal>

namespace platform {

// Gives the keyboard focus to the X window, stamped with the X server's time
// now: through the window manager's _NET_ACTIVE_WINDOW where one runs, else
// straight to the window. A time the program last saw an event of would be
// stale once the user has worked in another program's window, and the server
// or the window manager would ignore the request. False when there is no X
// display to ask, or the program is built without X.
bool activateOnX11(quintptr window);

} // namespace platform
