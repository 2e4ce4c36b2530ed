#include "app/HostSession.h"
#include "host/Wire.h"

#include "app/Messages.h"
#include "app/WindowPlace.h"
#include "texts/Texts.h"

#include <QWidget>

using texts::Msg;

namespace app {

namespace {
constexpr int watchIntervalMs = 1000;
} // namespace

HostSession::HostSession(platform::Platform& platform, QObject* parent)
    : QObject(parent), platform_(platform) {
    watch_.setInterval(watchIntervalMs);
    connect(&watch_, &QTimer::timeout, this, [this] {
        if (!platform_.windowExists(platform::widenHandle(hostWindowHandle_)))
            emit hostGone();
    });
}

QString HostSession::hostIdentifier() {
    return wire::hostService;
}

std::optional<int> HostSession::start(QWidget* window) {
    // 1. Attach to the running host; never start one.
    host::Transport::Failure why = host::Transport::Failure::NotRunning;
    host_ = host::GetRunningHost(hostIdentifier(), &why);
    if (!host_) {
        // Only a host that is not running is one the user must load.
        const Msg message = why == host::Transport::Failure::UntrustedAddress ? Msg::HostUntrusted
                            : why == host::Transport::Failure::Unreachable    ? Msg::HostUnreachable
                                                                              : Msg::NoHost;
        app::showMessage(nullptr, texts::message(message), texts::message(Msg::NoHostTitle));
        return ExitNoHost;
    }

    // 2. The table's numbers are the model's from the start.

    // 3 and 6 have no failure path of their own: a refusal here means the host
    // cannot be worked with, so say why and end rather than abort.
    try {
        hostWindowHandle_ = host_->MainWindowHandle().value();
    } catch (const host::HostError& e) {
        app::showMessage(nullptr, texts::message(Msg::HostFailed).arg(e.text()), texts::title());
        return ExitHostFailed;
    }

    // 4. One instance at a time.
    if (platform_.anotherInstanceRunning())
        return 0;

    // 5. Where the user last left it; on the first start beside the host's
    // window, off the page where the outline is drawn, or else centred.
    platform_.centre(window);
    if (!app::restorePlace(window))
        if (const std::optional<QRect> host =
                platform_.windowFrame(platform::widenHandle(hostWindowHandle_)))
            app::placeBeside(window, *host);

    // 6.
    try {
        const host::Window active = host_->ActiveWindow();
        target_.setWindow(active.handle() != 0 ? std::optional<host::Window>(active)
                                               : std::nullopt);
    } catch (const host::HostError& e) {
        app::showMessage(nullptr, texts::message(Msg::HostFailed).arg(e.text()), texts::title());
        return ExitHostFailed;
    }

    // From here on a failing step is skipped and start-up goes on with the next.
    auto step = [this](auto&& body) {
        try {
            body();
        } catch (const host::HostError&) {
            target_.startShapeUnsettled();
        }
    };

    // 7. Without a drawing the user hears of it now; the window still opens.
    step([this] { checkActiveDrawing(nullptr); });

    // 8. The shape the user had selected, if any.
    step([this] {
        if (!target_.window()) {
            target_.startShapeUnsettled();
            return;
        }
        const host::Shape selected = target_.window()->Selection().Item(1);
        selected.handle(); // refused when nothing is selected
        target_.setStartShape(selected);
    });

    // 9. A selected segment shape is taken over as the first segment and not
    // linked in rotation.
    step([this] {
        if (!target_.startShape())
            return;
        const host::Master master = target_.startShape()->MasterOfShape();
        if (master.handle() != 0 && master.Name().value() == texts::shapeName())
            target_.useStartShapeAsFirstSegment();
    });

    // 10. The program cannot draw without the stencil.
    const std::optional<host::Document> stencil = drawing::findStencil(*host_);
    if (!stencil) {
        app::showMessage(nullptr, texts::message(Msg::NoStencil), texts::title());
        return ExitNoStencil;
    }
    target_.setStencil(*stencil);

    // 11. The table is laid out and labelled as it is made.

    // 12.
    // Above the host's window alone, never above the host's own dialogs.
    step([&] { platform_.keepAbove(window, platform::widenHandle(hostWindowHandle_)); });
    return std::nullopt;
}

bool HostSession::checkActiveDrawing(QWidget* parent) {
    QWidget* const boxParent = parent && parent->isVisible() ? parent : nullptr;
    try {
        if (host_ && target_.take(host_->CheckActiveDrawing()))
            return true;
    } catch (const host::HostError& e) {
        // A host that refuses or does not answer is not a missing drawing: the
        // user is told what the host said, or that it stopped answering (the
        // bus's own words for that say nothing of the drawing).
        app::showMessage(boxParent,
                         host::Transport::unanswered(e)
                             ? texts::message(Msg::HostSilentBeforeDrawing)
                             : texts::message(Msg::HostFailed).arg(e.text()),
                         texts::title());
        return false;
    }
    app::showMessage(boxParent, texts::message(Msg::NoDrawing), texts::title());
    return false;
}

void HostSession::startWatch() {
    watch_.start();
}

void HostSession::stopWatch() {
    watch_.stop();
}

} // namespace app
