#include "app/scan/ScanJob.h"

#include <QMetaObject>
#include <QThread>

namespace scan {

ScanJob::ScanJob(QObject* parent) : QObject(parent) {}

ScanJob::~ScanJob() {
    stop();
}

bool ScanJob::running() const {
    return thread_ && thread_->isRunning();
}

void ScanJob::cancel() {
    stop();
}

void ScanJob::stop() {
    if (!thread_)
        return;
    cancelled_->store(true);
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
}

void ScanJob::start(const QString& path) {
    stop();
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    cancelled_ = cancelled;
    // The thread never outlives the job (stop waits for it), and what it
    // tells goes through the event loop to the job's thread, where a reading
    // cancelled meanwhile is told no more.
    thread_ = QThread::create([this, cancelled, path] {
        ScanEngine engine(
            [this, cancelled](int percent) {
                QMetaObject::invokeMethod(
                    this,
                    [this, cancelled, percent] {
                        if (!cancelled->load())
                            emit progress(percent);
                    },
                    Qt::QueuedConnection);
            },
            cancelled.get());
        const ScanRead read = engine.read(path);
        QMetaObject::invokeMethod(
            this,
            [this, cancelled, read] {
                if (!cancelled->load())
                    emit finished(read);
            },
            Qt::QueuedConnection);
    });
    thread_->start();
}

} // namespace scan
