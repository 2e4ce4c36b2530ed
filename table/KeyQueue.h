#pragma once

#include <QObject>
#include <deque>

namespace table {

// Key presses that a handler queues: each is delivered, as a key going down and
// up, once the running handler has returned, to whichever widget has the focus
// at that moment. They always come before the user's next key, which may be
// waiting in the window system's queue already when they are queued.
class KeyQueue : public QObject {
public:
    explicit KeyQueue(QObject* parent = nullptr);
    ~KeyQueue() override;

    void push(int key);
    // Drops what is queued and delivers nothing more: the program has ended.
    void stop();

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    void flush();
    void deliver(int key);

    std::deque<int> keys_;
    bool flushing_ = false;
    bool stopped_ = false;
};

} // namespace table
