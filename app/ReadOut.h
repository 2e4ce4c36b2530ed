#pragma once

#include <QLabel>

namespace app {

// A label that shows a result, such as the area after an Apply. A screen reader
// names it by the caption whose buddy it is, reads the number it shows as its
// value and hears each new one.
class ReadOut : public QLabel {
    Q_OBJECT

public:
    explicit ReadOut(QWidget* parent = nullptr);

    // Shows text and tells a screen reader of the new value.
    void showValue(const QString& text);
    // The number the text begins with, in the user's locale; 0 without one.
    double value() const;
};

} // namespace app
