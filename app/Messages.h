#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace app {

// Every message of the program goes through here: a modal box with the
// exclamation icon and one OK button, and where details are given, a button
// that shows them. Tests put a recorder in its place.
void showMessage(QWidget* parent, const QString& text, const QString& title,
                 const QString& details = QString());

// Asks a question with Yes and No; true for Yes. Tests put an answerer in its place.
bool askQuestion(QWidget* parent, const QString& text, const QString& title);
using QuestionHandler = std::function<bool(const QString& text, const QString& title)>;
// Replaces the question box; an empty handler brings the real one back.
void setQuestionHandler(QuestionHandler handler);

using MessageHandler = std::function<void(const QString& text, const QString& title)>;
// Replaces the message box; an empty handler brings the real one back.
void setMessageHandler(MessageHandler handler);
// Beside the message handler, takes each message's details (empty where it has none).
using DetailsHandler = std::function<void(const QString& details)>;
void setDetailsHandler(DetailsHandler handler);

// Also hands every message to echo before it is shown (the program prints the
// messages of its start-up); an empty one ends that.
void setMessageEcho(MessageHandler echo);

} // namespace app
