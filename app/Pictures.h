#pragma once

#include <QPixmap>

// The pictures of the window's picture buttons, drawn by the program itself.
namespace app {
QPixmap RejectPicture(); // 16 x 16: a red diagonal cross on grey
QPixmap AcceptPicture(); // 19 x 19: a green check mark on grey
QPixmap HelpPicture();   // 16 x 16: a question mark
} // namespace app
