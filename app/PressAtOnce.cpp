#include "app/PressAtOnce.h"

#include <QAbstractButton>
#include <QPointer>
#include <QShortcutEvent>

namespace app {

PressAtOnce::PressAtOnce(QAbstractButton* button) : QObject(button), button_(button) {
    button->installEventFilter(this);
}

bool PressAtOnce::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::Shortcut)
        return false;
    const auto* shortcut = static_cast<QShortcutEvent*>(event);
    // A key that several controls share only moves the focus, as the button
    // itself would do.
    if (shortcut->isAmbiguous() || shortcut->key() != button_->shortcut() || !button_->isEnabled())
        return false;
    QPointer<QAbstractButton> button(button_);
    button->setDown(true);
    button->repaint();
    button->click();
    // The command may have ended the program and taken the window with it.
    if (button)
        button->setDown(false);
    return true;
}

} // namespace app
