#include "app/Messages.h"

#include <QMessageBox>

namespace app {
namespace {
MessageHandler& handler() {
    static MessageHandler h;
    return h;
}
} // namespace

void showMessage(QWidget* parent, const QString& text, const QString& title) {
    if (handler()) {
        handler()(text, title);
        return;
    }
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box.exec();
}

void setMessageHandler(MessageHandler h) {
    handler() = std::move(h);
}

} // namespace app
