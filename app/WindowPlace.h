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

} // namespace app
