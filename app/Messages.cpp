#include "app/Messages.h"

#include <QMessageBox>

namespace app {
namespace {
MessageHandler& handler() {
    static MessageHandler h;
    return h;
}
MessageHandler& echo() {
    static MessageHandler e;
    return e;
}

DetailsHandler& detailsHandler() {
    static DetailsHandler h;
    return h;
}

QuestionHandler& questionHandler() {
    static QuestionHandler h;
    return h;
}
} // namespace

bool askQuestion(QWidget* parent, const QString& text, const QString& title) {
    if (questionHandler())
        return questionHandler()(text, title);
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void setQuestionHandler(QuestionHandler h) {
    questionHandler() = std::move(h);
}

void showMessage(QWidget* parent, const QString& text, const QString& title,
                 const QString& details) {
    if (echo())
        echo()(text, title);
    if (handler()) {
        handler()(text, title);
        if (detailsHandler())
            detailsHandler()(details);
        return;
    }
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    if (!details.isEmpty())
        box.setDetailedText(details);
    box.exec();
}

void setDetailsHandler(DetailsHandler h) {
    detailsHandler() = std::move(h);
}

void setMessageHandler(MessageHandler h) {
    handler() = std::move(h);
}

void setMessageEcho(MessageHandler e) {
    echo() = std::move(e);
}

} // namespace app
