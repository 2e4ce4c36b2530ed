#pragma once

#include <QObject>

class QPushButton;

namespace app {

// A command button whose command is decided as the edit bar loses the focus
// to it: OK runs there, and a refused entry stops Apply and OK there. When it
// was a mouse press on the button that took the focus, the click that this
// press ends in is the same action of the user and must not run the command
// (again).
class ClickGuard : public QObject {
public:
    explicit ClickGuard(QPushButton* button);

    static ClickGuard* of(QPushButton* button);

    // The command has been decided on the focus loss.
    void decidedOnFocus() { armed_ = focusByMouse_; }

    // Whether this click is the end of the press that already ran the command.
    bool takeClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool focusByMouse_ = false;
    bool armed_ = false;
    bool swallow_ = false;
};

} // namespace app
