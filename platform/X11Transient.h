#pragma once

#include <QtGlobal>

namespace platform {

// Marks the X window transient for parent (WM_TRANSIENT_FOR), as a dialog
// is for its main window: the window manager keeps it above parent, and the
// parent's own dialogs come above both. False when there is no X display to
// ask, or the program is built without X.
bool setTransientOnX11(quintptr window, quintptr parent);

} // namespace platform
