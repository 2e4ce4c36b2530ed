#include "app/ReadOut.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QLocale>
#include <limits>

namespace app {

namespace {

class AccessibleReadOut : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleReadOut(ReadOut* readOut)
        : QAccessibleWidget(readOut, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return readOut()->text();
        if (t == QAccessible::Value)
            return readOut()->text();
        return QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QVariant currentValue() const override { return readOut()->value(); }
    // A read-out is not set by the user.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return std::numeric_limits<double>::max(); }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 0.0; }

private:
    ReadOut* readOut() const { return static_cast<ReadOut*>(widget()); }
};

QAccessibleInterface* readOutFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(ReadOut::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new AccessibleReadOut(static_cast<ReadOut*>(object));
    return nullptr;
}

} // namespace

ReadOut::ReadOut(QWidget* parent) : QLabel(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(readOutFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void ReadOut::showValue(const QString& text) {
    setText(text);
    QAccessibleValueChangeEvent event(this, value());
    QAccessible::updateAccessibility(&event);
}

double ReadOut::value() const {
    bool ok = false;
    const double number =
        QLocale().toDouble(text().section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty), &ok);
    return ok ? number : 0.0;
}

QLineEdit* ReadOut::field(const QString& name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setReadOnly(true);
    field->setFrame(false);
    field->setFocusPolicy(Qt::NoFocus);
    field->setContextMenuPolicy(Qt::NoContextMenu);
    QPalette readOut = field->palette();
    readOut.setColor(QPalette::Base, readOut.color(QPalette::Window));
    field->setPalette(readOut);
    field->setAttribute(Qt::WA_MacShowFocusRect, false);
    field->setAccessibleName(name);
    return field;
}

} // namespace app
