#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <optional>

class QWidget;

// Where the window was when the program last ended, and its size, kept in the
// user's settings, so that a later start opens it there as large as it was.
namespace app {

// The window's frame as it was last saved; none before the first end.
std::optional<QRect> savedPlace();
// Saves where window is now and its size.
void savePlace(const QWidget* window);
// Gives window its saved size, never below its smallest, and moves it to its
// saved place, kept on a screen that exists now. False, and the window stays
// where and as it is, when no place is saved.
bool restorePlace(QWidget* window);

// Where frame's top-left corner goes so that it lies, moved as little as may
// be, within the area it overlaps most, or within the first when it overlaps
// none (a screen that is gone). A frame larger than its area keeps its
// top-left corner in it.
QPoint keptOnScreen(const QRect& frame, const QList<QRect>& areas);

// Where frame's top-left corner goes so that it stands beside host, the
// host's window, rather than over the middle of its page where an outline is
// drawn: right of it where the area host lies in most has room, else left of
// it, else at the edge of that area farther from the host's middle; its top
// level with the host's, kept on the screen.
QPoint besideOf(const QRect& frame, const QRect& host, const QList<QRect>& areas);

// Gives window, before it is first shown, its place beside host (see besideOf).
void placeBeside(QWidget* window, const QRect& host);

} // namespace app
