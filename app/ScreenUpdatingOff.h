#pragma once

#include "host/Host.h"

namespace app {

// The host's screen updating, off for one drawing and on again on every way
// out of it, once: switched on only while it is off.
class ScreenUpdatingOff {
public:
    explicit ScreenUpdatingOff(const host::HostApplication& host) : host_(host) {}
    ScreenUpdatingOff(const ScreenUpdatingOff&) = delete;
    ScreenUpdatingOff& operator=(const ScreenUpdatingOff&) = delete;
    ~ScreenUpdatingOff();

    // Switches it off and waits until the host has done so: nothing that
    // follows may run ahead of it.
    void switchOff() { send(false); }
    // Switches it on again and waits for the host.
    void switchOn() { send(true); }
    // The host has stopped answering: it is switched on without waiting.
    void hostSilent() { answering_ = false; }

private:
    void send(bool on);

    const host::HostApplication& host_;
    bool off_ = false;
    bool answering_ = true;
};

} // namespace app
