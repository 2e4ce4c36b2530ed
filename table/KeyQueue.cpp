#include "table/KeyQueue.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace table {

namespace {
constexpr char16_t enterCode = 13;
} // namespace

KeyQueue::KeyQueue(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

KeyQueue::~KeyQueue() {
    qApp->removeEventFilter(this);
}

void KeyQueue::push(int key) {
    if (stopped_)
        return;
    keys_.push_back(key);
    QMetaObject::invokeMethod(
        this, [this] { flush(); }, Qt::QueuedConnection);
}

void KeyQueue::stop() {
    stopped_ = true;
    keys_.clear();
}

void KeyQueue::flush() {
    if (flushing_)
        return;
    flushing_ = true;
    // A delivered key may queue further keys; they follow in order.
    while (!keys_.empty() && !stopped_) {
        const int key = keys_.front();
        keys_.pop_front();
        deliver(key);
    }
    keys_.clear();
    flushing_ = false;
}

void KeyQueue::deliver(int key) {
    const QString text =
        key == Qt::Key_Return || key == Qt::Key_Enter ? QString(QChar(enterCode)) : QString();
    QPointer<QWidget> target = QApplication::focusWidget();
    if (!target)
        return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    if (stopped_)
        return;
    target = QApplication::focusWidget();
    if (!target)
        return;
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

bool KeyQueue::eventFilter(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool userKey =
        event->spontaneous() && (type == QEvent::KeyPress || type == QEvent::KeyRelease ||
                                 type == QEvent::ShortcutOverride);
    if (!userKey || keys_.empty() || flushing_)
        return false;
    // The user's key was typed after the queued ones: they go first, and the
    // user's key then goes to whichever widget they left the focus with.
    flush();
    QWidget* focus = QApplication::focusWidget();
    if (stopped_ || !focus)
        return true;
    if (focus == receiver)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    QKeyEvent again(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                    key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                    key->isAutoRepeat(), static_cast<quint16>(key->count()));
    QCoreApplication::sendEvent(focus, &again);
    return true;
}

} // namespace table
