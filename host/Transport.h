#pragma once

#include <QDBusConnection>
#include <QDBusPendingReply>
#include <memory>
#include <vector>

#include "host/HostError.h"

class PlandraApplicationInterface;

namespace host {

// The one seam between the host's client objects and the wire. It finds the
// running host on the session bus (without ever starting one), then moves to
// the private peer-to-peer connection that the host offers.
//
// The host carries out calls one at a time in the order they were sent, and on
// this connection it refuses every call after a refused one until told to
// resume. So no call has to wait for the one before it: a call that gives a
// value waits only for its own reply (and those before it), a call that gives
// nothing is sent without waiting, and its reply is collected before the next
// call that gives a value, or at sync(). The first refusal among them is
// thrown there, as HostError, and nothing sent after it has acted. Every call
// times out after a few seconds.
class Transport {
public:
    // Milliseconds a call may take before it counts as refused.
    static constexpr int callTimeoutMs = 3000;

    ~Transport();

    // Connects to the host that owns serviceName now, or returns null. Never
    // starts a host: the name must have an owner already, and the one call made
    // through the bus carries the no-auto-start flag.
    static std::shared_ptr<Transport> attach(const QString& serviceName);

    // Makes a call that gives a value: send(proxy) sends it through the
    // generated proxy of the host's interface. Throws HostError for the first
    // refusal among it and the calls before it.
    template <typename Send> auto take(Send&& send) {
        auto reply = send(*proxy_);
        due_.push_back(reply);
        sync();
        return reply.value();
    }
    // Makes a call that gives nothing; its reply is collected later.
    template <typename Send> void post(Send&& send) { due_.push_back(send(*proxy_)); }
    // Makes a call whose value may never be read: it is sent without waiting,
    // like post(), and the value is waited for only when it is read.
    template <typename Send> auto defer(Send&& send) {
        auto reply = send(*proxy_);
        due_.push_back(reply);
        return reply;
    }
    // Waits for every reply still due; throws HostError for the first refusal.
    void sync();
    // Sends a call whose reply nobody waits for.
    void forget(const QString& method, const QVariantList& arguments);

    // Whether error says that the host did not answer or is gone, rather than
    // that it refused.
    static bool unanswered(const HostError& error);

    // Calls made through this transport, for the benchmark.
    quint64 callCount() const { return calls_; }

private:
    Transport() = default;
    void wait(QDBusPendingCall& call);

    QString connectionName_;
    std::unique_ptr<PlandraApplicationInterface> proxy_;
    std::vector<QDBusPendingCall> due_;
    quint64 calls_ = 0;
};

using TransportPtr = std::shared_ptr<Transport>;

} // namespace host
