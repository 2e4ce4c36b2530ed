#include "app/WindowPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <algorithm>

namespace app {
namespace {
const QString placeKey = QStringLiteral("window/place");
const QString sizeKey = QStringLiteral("window/size");

int overlap(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : common.width() * common.height();
}

int keptWithin(int start, int length, int areaStart, int areaLength) {
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}
} // namespace

std::optional<QRect> savedPlace() {
    const QVariant place = QSettings().value(placeKey);
    if (!place.canConvert<QRect>() || place.toRect().isEmpty())
        return std::nullopt;
    return place.toRect();
}

void savePlace(const QWidget* window) {
    QSettings settings;
    settings.setValue(placeKey, window->frameGeometry());
    settings.setValue(sizeKey, window->size());
    // The program ends at once after this: nothing else would write it out.
    settings.sync();
}

namespace {
// The screens' areas for windows, the primary one first.
QList<QRect> screenAreas() {
    QList<QRect> areas;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        areas << primary->availableGeometry();
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            areas << screen->availableGeometry();
    return areas;
}
} // namespace

bool restorePlace(QWidget* window) {
    const std::optional<QRect> place = savedPlace();
    if (!place)
        return false;
    const QList<QRect> areas = screenAreas();
    if (areas.isEmpty())
        return false;
    const QSize size = QSettings().value(sizeKey).toSize();
    if (size.isValid())
        window->resize(size.expandedTo(window->minimumSize()));
    // Before the window is shown its frame is not known yet: the saved one,
    // decorations and all, is what will have to fit.
    const QSize frame = window->frameGeometry().size().expandedTo(place->size());
    window->move(keptOnScreen(QRect(place->topLeft(), frame), areas));
    return true;
}

QPoint keptOnScreen(const QRect& frame, const QList<QRect>& areas) {
    if (areas.isEmpty())
        return frame.topLeft();
    const QRect* best = &areas.first();
    for (const QRect& area : areas)
        if (overlap(frame, area) > overlap(frame, *best))
            best = &area;
    return {keptWithin(frame.x(), frame.width(), best->x(), best->width()),
            keptWithin(frame.y(), frame.height(), best->y(), best->height())};
}

QPoint besideOf(const QRect& frame, const QRect& host, const QList<QRect>& areas) {
    if (areas.isEmpty())
        return frame.topLeft();
    const QRect* area = &areas.first();
    for (const QRect& a : areas)
        if (overlap(host, a) > overlap(host, *area))
            area = &a;
    QPoint at(host.right() + 1, host.top());
    if (at.x() + frame.width() > area->right() + 1) {
        at.setX(host.left() - frame.width());
        // No room on either side: at the area's edge away from the host's middle.
        if (at.x() < area->left())
            at.setX(host.center().x() < area->center().x() ? area->right() + 1 - frame.width()
                                                           : area->left());
    }
    return keptOnScreen(QRect(at, frame.size()), {*area});
}

void placeBeside(QWidget* window, const QRect& host) {
    window->move(besideOf(window->frameGeometry(), host, screenAreas()));
}

} // namespace app
