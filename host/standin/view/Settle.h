#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace standin {

// Runs a piece of work once a stream of changes has paused for `quiet` ms,
// and at the latest `most` ms after the first change of the stream: a client
// that makes thousands of calls gets one picture at its end, not one per call,
// and a stream that never pauses still shows now and then. A change costs a
// clock reading; the timer is armed once per stream.
class Settle {
public:
    Settle(int quietMs, int mostMs, std::function<void()> work)
        : quiet_(quietMs), most_(mostMs), work_(std::move(work)) {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] { due(); });
    }

    void changed() {
        last_.start();
        if (!timer_.isActive()) {
            first_.start();
            timer_.start(quiet_);
        }
    }

    // The work was done another way; nothing is due.
    void cancel() { timer_.stop(); }

    // Whether the work is due once the stream pauses.
    bool pending() const { return timer_.isActive(); }

private:
    void due() {
        const qint64 quietFor = last_.elapsed();
        const qint64 waited = first_.elapsed();
        if (quietFor < quiet_ && waited < most_) {
            timer_.start(static_cast<int>(std::min<qint64>(quiet_ - quietFor, most_ - waited)));
            return;
        }
        work_();
    }

    int quiet_;
    int most_;
    std::function<void()> work_;
    QTimer timer_;
    QElapsedTimer first_;
    QElapsedTimer last_;
};

} // namespace standin
