#pragma once

#include "host/standin/model/PageSetup.h"

#include <QDialog>

class QComboBox;

namespace standin {

// "Page Setup": the paper (a named size, portrait or landscape) and the
// drawing scale (1 in = 10 ft to 1 in = 1000 ft, or a number of feet typed in).
class PageSetupDialog : public QDialog {
    Q_OBJECT

public:
    explicit PageSetupDialog(const model::PageSetup& setup, QWidget* parent = nullptr);

    // What the dialog holds; false when the scale typed is not a number of
    // feet greater than 0.
    bool read(model::PageSetup& setup) const;

    QComboBox& paper() const { return *paper_; }
    QComboBox& orientation() const { return *orientation_; }
    QComboBox& scale() const { return *scale_; }

    // "1 in = 100 ft"; and the feet it names, 0 when it names none.
    static QString scaleText(double feetPerInch);
    static double scaleFeet(const QString& text);

    void accept() override;

private:
    QComboBox* paper_ = nullptr;
    QComboBox* orientation_ = nullptr;
    QComboBox* scale_ = nullptr;
    QString customPaper_;
};

} // namespace standin
