#pragma once

#include <QDBusConnection>
#include <QDBusPendingReply>
#include <memory>

class PlandraApplicationInterface;

namespace host {

// The one seam between the host's client objects and the wire. It finds the
// running host on the session bus (without ever starting one), then moves to
// the private peer-to-peer connection that the host offers, and makes every call
// synchronously with a short timeout. A refused call throws HostError.
class Transport {
public:
    // Milliseconds a call may take before it counts as refused.
    static constexpr int callTimeoutMs = 3000;

    ~Transport();

    // Connects to the host that owns serviceName now, or returns null. Never
    // starts a host: the name must have an owner already, and the one call made
    // through the bus carries the no-auto-start flag.
    static std::shared_ptr<Transport> attach(const QString& serviceName);

    // The generated proxy of the host's interface; callers pass its replies to
    // take() or check().
    PlandraApplicationInterface& proxy() { return *proxy_; }

    // Waits for a reply and returns its value, or throws HostError.
    template <typename T> T take(QDBusPendingReply<T> reply) {
        wait(reply);
        return reply.value();
    }
    void check(QDBusPendingReply<> reply) { wait(reply); }

    // Calls made through this transport, for the benchmark.
    quint64 callCount() const { return calls_; }

private:
    Transport() = default;
    void wait(QDBusPendingCall& call);

    QString connectionName_;
    std::unique_ptr<PlandraApplicationInterface> proxy_;
    quint64 calls_ = 0;
};

using TransportPtr = std::shared_ptr<Transport>;

} // namespace host
