#include "app/PressAtOnce.h"

#include <QAbstractButton>
#include <QPointer>
#include <QShortcutEvent>
#include <QWidget>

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
    QPointer<QWidget> before = button->window()->focusWidget();
    // The key takes the focus to the button, as the button's own shortcut
    // does: leaving the edit bar checks its entry, and a refused one takes the
    // focus back and stops the command.
    if (button->focusPolicy() & Qt::TabFocus) {
        button->setFocus(Qt::ShortcutFocusReason);
        if (!button || button->window()->focusWidget() != button)
            return true;
    }
    button->setDown(true);
    button->repaint();
    button->click();
    // The command may have ended the program and taken the window with it.
    if (!button)
        return true;
    button->setDown(false);
    // The user goes on typing where they were.
    if (before && before != button && button->window()->focusWidget() == button)
        before->setFocus(Qt::ShortcutFocusReason);
    return true;
}

} // namespace app
