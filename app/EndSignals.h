#pragma once

#include <QObject>

class QSocketNotifier;

namespace app {

// SIGTERM and SIGHUP (the session ends, the terminal that started the program
// closes) reach the program through its event loop, so that it can end as
// Cancel ends it, keeping the typed table first. While an object of this
// class exists the signals are its; afterwards they end the program at once
// again. One at a time.
class EndSignals : public QObject {
    Q_OBJECT

public:
    explicit EndSignals(QObject* parent = nullptr);
    ~EndSignals() override;

signals:
    void received(int signal);

private:
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace app
