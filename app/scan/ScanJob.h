#pragma once

#include "app/scan/ScanEngine.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <memory>

class QThread;

// Reads a scan on a thread of its own, telling how far it is; the window
// stays live meanwhile, and a job cancelled or destroyed stops the reading.
namespace scan {

class ScanJob : public QObject {
    Q_OBJECT

public:
    explicit ScanJob(QObject* parent = nullptr);
    ~ScanJob() override;

    // Starts reading path; a reading under way is cancelled first.
    void start(const QString& path);
    void cancel();
    bool running() const;

signals:
    // From 0 to 100, sent on the job's own thread as everything it sends.
    void progress(int percent);
    // The scan read, or the refusal; not sent for a cancelled reading.
    void finished(const scan::ScanRead& read);

private:
    void stop();

    QThread* thread_ = nullptr;
    std::shared_ptr<std::atomic_bool> cancelled_;
};

} // namespace scan
