#pragma once

#include <QLabel>

class QLineEdit;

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

    // A read-out that a screen reader hears as a field named name whose value
    // is its text, which reads as a label, with no field behind it.
    static QLineEdit* field(const QString& name, QWidget* parent);
};

} // namespace app
