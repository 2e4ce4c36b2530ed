#pragma once

#include <QObject>

class QAbstractButton;

namespace app {

// Runs a button's command as soon as its access key is pressed. A button's
// own shortcut plays an animated press first and clicks only when that ends,
// a tenth of a second later; here the button shows pressed while its command
// runs instead.
class PressAtOnce : public QObject {
public:
    explicit PressAtOnce(QAbstractButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractButton* button_;
};

} // namespace app
