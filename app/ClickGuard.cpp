#include "app/ClickGuard.h"

#include <QFocusEvent>
#include <QPushButton>

namespace app {
namespace {
const QString guardName = QStringLiteral("ClickGuard");
} // namespace

ClickGuard::ClickGuard(QPushButton* button) : QObject(button) {
    setObjectName(guardName);
    button->installEventFilter(this);
}

ClickGuard* ClickGuard::of(QPushButton* button) {
    return dynamic_cast<ClickGuard*>(
        button->findChild<QObject*>(guardName, Qt::FindDirectChildrenOnly));
}

bool ClickGuard::takeClick() {
    const bool swallow = swallow_;
    swallow_ = false;
    return swallow;
}

bool ClickGuard::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
        focusByMouse_ = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        swallow_ = armed_;
        armed_ = false;
        break;
    case QEvent::MouseButtonRelease:
        // A press released away from the button ends in no click.
        QMetaObject::invokeMethod(
            this, [this] { swallow_ = false; }, Qt::QueuedConnection);
        break;
    case QEvent::KeyPress:
        armed_ = false;
        swallow_ = false;
        break;
    default:
        break;
    }
    return false;
}

} // namespace app
