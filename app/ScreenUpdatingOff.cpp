#include "app/ScreenUpdatingOff.h"

namespace app {

ScreenUpdatingOff::~ScreenUpdatingOff() {
    if (!off_)
        return;
    if (!answering_) {
        host_.SetScreenUpdatingUnawaited(true);
        return;
    }
    try {
        host_.SetScreenUpdating(true);
        host_.Sync();
    } catch (const host::HostError&) {
        // Nothing more to do for it; the watch ends the program if the host is gone.
    }
}

void ScreenUpdatingOff::send(bool on) {
    // Taken as off until the host has answered: one that does not answer
    // may still carry the switch out.
    off_ = true;
    host_.SetScreenUpdating(on);
    try {
        host_.Sync();
    } catch (const host::HostError& e) {
        // A refusal leaves it as it was.
        if (host::Transport::unanswered(e))
            answering_ = false;
        else
            off_ = on;
        throw;
    }
    off_ = !on;
}

} // namespace app
