#include "app/HelpWindow.h"

#include "texts/Texts.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QTextCursor>
#include <QUrl>

namespace app {

HelpWindow::HelpWindow(QWidget* owner) : QTextBrowser(owner), findField_(new QLineEdit(this)) {
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(texts::caption(texts::Caption::HelpTitle));
    setOpenExternalLinks(true);
    // Wide enough for the help's tables, and no taller than a small screen.
    resize(720, 560);

    findField_->setPlaceholderText(texts::caption(texts::Caption::HelpFind));
    findField_->setAccessibleName(texts::caption(texts::Caption::HelpFind));
    findField_->setClearButtonEnabled(true);
    findField_->installEventFilter(this);
    findField_->hide();
    connect(findField_, &QLineEdit::textEdited, this, [this] { findNext(true); });
    connect(findField_, &QLineEdit::returnPressed, this, [this] { findNext(false); });
    auto* find = new QShortcut(QKeySequence::Find, this);
    find->setContext(Qt::WindowShortcut);
    connect(find, &QShortcut::activated, this, [this] { showFindField(true); });
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    // Esc closes the help, as it closes a dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    // Esc in the find field puts it away and goes back to the page.
    if (watched == findField_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        showFindField(false);
        return true;
    }
    return QTextBrowser::eventFilter(watched, event);
}

void HelpWindow::resizeEvent(QResizeEvent* event) {
    QTextBrowser::resizeEvent(event);
    placeFindField();
}

void HelpWindow::showFindField(bool shown) {
    findField_->setVisible(shown);
    // The page stops above the field, so that no match hides behind it.
    setViewportMargins(0, 0, 0, shown ? findField_->sizeHint().height() : 0);
    placeFindField();
    if (shown) {
        findField_->setFocus(Qt::ShortcutFocusReason);
        findField_->selectAll();
    } else {
        setFocus(Qt::OtherFocusReason);
    }
}

void HelpWindow::placeFindField() {
    const QRect inside = contentsRect();
    const int height = findField_->sizeHint().height();
    findField_->setGeometry(inside.left(), inside.bottom() + 1 - height, inside.width(), height);
}

void HelpWindow::findNext(bool fromTop) {
    const QString text = findField_->text();
    if (text.isEmpty())
        return;
    if (fromTop)
        moveCursor(QTextCursor::Start);
    // Past the last match, round to the first.
    if (!find(text)) {
        moveCursor(QTextCursor::Start);
        find(text);
    }
}

void HelpWindow::showTopic(const QString& page, const QString& anchor) {
    QUrl url = QUrl::fromLocalFile(page);
    url.setFragment(anchor);
    if (source() == url)
        scrollToAnchor(anchor);
    else
        setSource(url);
    show();
    raise();
    activateWindow();
    // The keys work on the page at once: the arrows scroll it, Esc closes it.
    setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace app
