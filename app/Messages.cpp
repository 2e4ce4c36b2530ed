#include "app/Messages.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>
#include <QWidget>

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

// Most characters a box shows of a text; what is longer is shortened in its
// middle, so that the box stays within the screen's height too.
constexpr qsizetype mostShown = 1200;

// text as a box shows it on a screen width wide: a word wider than half of it
// (a pasted line, a path) is shortened in its middle, and so is a text longer
// than mostShown. cut says whether anything was left out.
QString fitted(const QString& text, const QFontMetrics& metrics, int width, bool* cut) {
    QStringList words = text.split(u' ');
    for (QString& word : words) {
        // Measured only where it could be too wide: a long word is slow to measure.
        const QString head = word.left(4 * width);
        if (head.size() < word.size() || metrics.horizontalAdvance(word) > width / 2) {
            word = metrics.elidedText(head, Qt::ElideMiddle, width / 2);
            *cut = true;
        }
    }
    QString shown = words.join(u' ');
    if (shown.size() > mostShown) {
        shown = shown.left(mostShown / 2) + QChar(0x2026) + shown.right(mostShown / 2);
        *cut = true;
    }
    return shown;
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
    // No wider than the screen, with its button on it: a long text is
    // shortened in the box and shown whole in its details.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const int width = screen ? screen->availableGeometry().width() : 800;
    QMessageBox box(QMessageBox::Warning, title, QString(), QMessageBox::Ok, parent);
    // What a file or a paste brought is shown as it is, never as markup.
    box.setTextFormat(Qt::PlainText);
    bool cut = false;
    box.setText(fitted(text, QFontMetrics(box.font()), width, &cut));
    const QString whole =
        cut ? (details.isEmpty() ? text : text + u'\n' + u'\n' + details) : details;
    if (!whole.isEmpty())
        box.setDetailedText(whole);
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
