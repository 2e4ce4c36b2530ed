#pragma once

#include <QIcon>
#include <QSize>

// The pictures of the window's picture buttons, drawn by the program itself
// from the application's palette whenever a button paints them: they follow a
// light or dark theme, and are drawn afresh at each screen's scale, so that
// they stay sharp at twice the size.
namespace app {

struct Picture {
    QIcon icon;
    QSize size; // as the window's design gives it, in device-independent pixels
};

Picture rejectPicture(); // 16 x 16: a red diagonal cross
Picture acceptPicture(); // 19 x 19: a green check mark
Picture helpPicture();   // 16 x 16: a question mark on a disc

} // namespace app
