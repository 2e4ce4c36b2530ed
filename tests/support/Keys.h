#pragma once

#include <QApplication>
#include <QStringList>
#include <QtTest>

// Keys as the keyboard gives them, to whatever has the focus.
namespace keys {

// Lets every queued key press reach its widget, and those that it queues in turn.
inline void settle() {
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

inline QWidget* focused() {
    return QApplication::focusWidget();
}

// A key going down and up on whatever has the focus.
inline void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = focused();
    QVERIFY(target);
    QTest::keyPress(target, k, modifiers);
    QWidget* release = focused();
    QTest::keyRelease(release ? release : target, k, modifiers);
    settle();
}

// Characters typed one by one.
inline void type(const QString& text) {
    for (const QChar c : text) {
        QWidget* target = focused();
        QVERIFY(target);
        QTest::keyPress(target, c.toLatin1());
        QTest::keyRelease(focused() ? focused() : target, c.toLatin1());
        settle();
    }
}

// Types each cell's text followed by Enter.
inline void typeCells(const QStringList& cells) {
    for (const QString& cell : cells) {
        type(cell);
        key(Qt::Key_Return);
    }
}

} // namespace keys
