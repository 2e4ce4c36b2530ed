#include "host/standin/view/PageSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QMessageBox>
#include <QRegularExpression>
#include <cmath>

namespace standin {

PageSetupDialog::PageSetupDialog(const model::PageSetup& setup, QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Page Setup"));
    auto* form = new QFormLayout(this);
    paper_ = new QComboBox(this);
    paper_->addItems(model::paperNames());
    if (setup.paper == QLatin1String("Custom"))
        paper_->addItem(QStringLiteral("Custom"));
    paper_->setCurrentText(setup.paper);
    form->addRow(tr("&Paper:"), paper_);

    orientation_ = new QComboBox(this);
    orientation_->addItems({tr("Portrait"), tr("Landscape")});
    orientation_->setCurrentIndex(setup.landscape ? 1 : 0);
    form->addRow(tr("&Orientation:"), orientation_);

    scale_ = new QComboBox(this);
    scale_->setEditable(true);
    for (double feet : model::commonScales())
        scale_->addItem(scaleText(feet));
    scale_->setCurrentText(scaleText(setup.feetPerInch));
    scale_->setToolTip(tr("The feet that one inch of paper shows; type a number "
                          "for another scale."));
    form->addRow(tr("Drawing &scale:"), scale_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

QString PageSetupDialog::scaleText(double feetPerInch) {
    return QStringLiteral("1 in = %1 ft").arg(QString::number(feetPerInch, 'g', 10));
}

double PageSetupDialog::scaleFeet(const QString& text) {
    // "1 in = 100 ft", "100 ft", "100".
    static const QRegularExpression form(
        QStringLiteral("^\\s*(?:1\\s*(?:in|\")\\s*=\\s*)?([0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)"
                       "\\s*(?:ft|')?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return 0;
    const double feet = match.captured(1).toDouble();
    return std::isfinite(feet) && feet > 0 ? feet : 0;
}

bool PageSetupDialog::read(model::PageSetup& setup) const {
    const double feet = scaleFeet(scale_->currentText());
    if (!(feet > 0))
        return false;
    setup.paper = paper_->currentText();
    setup.landscape = orientation_->currentIndex() == 1;
    setup.feetPerInch = feet;
    return true;
}

void PageSetupDialog::accept() {
    model::PageSetup setup;
    if (!read(setup)) {
        QMessageBox::warning(this, windowTitle(),
                             tr("The drawing scale is the feet that one inch of "
                                "paper shows, a number greater than 0, as in "
                                "1 in = 100 ft."));
        return;
    }
    QDialog::accept();
}

} // namespace standin
