#pragma once

#include "host/Host.h"

namespace host {

// The check for a drawing: whether the host has windows, its active window,
// that window's type and, for a drawing window, its page. Its calls are only
// queued: they go to the host with what is queued after them, and that acts
// only when the check finds a drawing, so the check and what needs its answer
// take one exchange.
class DrawingCheck {
public:
    enum class Found {
        NoWindow,       // the host has no window at all
        NoActiveWindow, // none of its windows is active
        OtherWindow,    // the active window shows no drawing
        Drawing,        // the active window shows a drawing
    };

    // What the check found; waits for the host's answers. Throws HostError
    // when the host refused or did not answer.
    Found found() const;
    // The active window as the check asks for it (handle 0 for none, or when
    // the host has no window), and its page (only for a drawing).
    const Window& window() const { return active_; }
    const Page& page() const { return page_; }

private:
    friend class HostApplication;
    DrawingCheck(Deferred<int> windows, Window active, Deferred<int> type, Page page)
        : windows_(std::move(windows)), active_(std::move(active)), type_(std::move(type)),
          page_(std::move(page)) {}

    Deferred<int> windows_;
    Window active_;
    Deferred<int> type_;
    Page page_;
};

} // namespace host
