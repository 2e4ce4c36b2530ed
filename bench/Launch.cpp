#include "Launch.h"

#include "Floor.h"

#include <QByteArray>
#include <QThread>
#include <QVector>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

extern char** environ;

namespace bench {
namespace {

struct XcbCloser {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
using Connection = std::unique_ptr<xcb_connection_t, XcbCloser>;

xcb_atom_t atomNamed(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

QByteArray windowProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                          xcb_atom_t type) {
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1024), nullptr);
    QByteArray value;
    if (reply && reply->type != XCB_ATOM_NONE)
        value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    std::free(reply);
    return value;
}

QByteArray& displayVariable() {
    static QByteArray display;
    return display;
}

// The environment of this process with the platform set to the X display.
QVector<QByteArray> childEnvironment() {
    QVector<QByteArray> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0 && std::strncmp(*e, "DISPLAY=", 8) != 0)
            env << QByteArray(*e);
    env << QByteArray("QT_QPA_PLATFORM=xcb") << "DISPLAY=" + displayVariable();
    return env;
}

// A connection to the display. Xvfb now and then drops a connection that
// follows closely on another; a few tries, before any timing starts, get past it.
Connection connectToDisplay(int* screenNumber) {
    for (int attempt = 0;; ++attempt) {
        Connection c(xcb_connect(displayVariable().constData(), screenNumber));
        if ((c && !xcb_connection_has_error(c.get())) || attempt == 20)
            return c;
        QThread::msleep(50);
    }
}

} // namespace

void takeDisplay() {
    displayVariable() = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
}

QByteArray displayName() {
    return displayVariable();
}

bool pressAltKey(char key) {
    static Connection c;
    if (!c) {
        c = connectToDisplay(nullptr);
        if (!c || xcb_connection_has_error(c.get()))
            return false;
    }
    xcb_connection_t* x = c.get();
    const xcb_setup_t* setup = xcb_get_setup(x);
    const xcb_keycode_t first = setup->min_keycode;
    const int count = setup->max_keycode - first + 1;
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
        x, xcb_get_keyboard_mapping(x, first, static_cast<uint8_t>(count)), nullptr);
    if (!map)
        return false;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    const int perCode = map->keysyms_per_keycode;
    auto codeOf = [&](xcb_keysym_t sym) -> xcb_keycode_t {
        for (int k = 0; k < count; ++k)
            for (int j = 0; j < perCode; ++j)
                if (syms[k * perCode + j] == sym)
                    return static_cast<xcb_keycode_t>(first + k);
        return 0;
    };
    const xcb_keycode_t alt = codeOf(0xffe9); // Alt_L
    const xcb_keycode_t letter = codeOf(static_cast<xcb_keysym_t>(key));
    std::free(map);
    if (!alt || !letter)
        return false;
    for (const auto& [type, code] :
         {std::pair{XCB_KEY_PRESS, alt}, std::pair{XCB_KEY_PRESS, letter},
          std::pair{XCB_KEY_RELEASE, letter}, std::pair{XCB_KEY_RELEASE, alt}})
        xcb_test_fake_input(x, static_cast<uint8_t>(type), code, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                            0);
    xcb_flush(x);
    return !xcb_connection_has_error(x);
}

bool canWatchWindows() {
    if (displayVariable().isEmpty())
        return false;
    Connection c = connectToDisplay(nullptr);
    return c && !xcb_connection_has_error(c.get());
}

Launch launchUntilShown(const QString& program, const QStringList& arguments, const QString& title,
                        int timeoutMs, int settleMs) {
    Launch result;
    int screenNumber = 0;
    Connection c = connectToDisplay(&screenNumber);
    if (!c || xcb_connection_has_error(c.get())) {
        result.error = QStringLiteral("cannot connect to the X display %1 (error %2)")
                           .arg(QString::fromLocal8Bit(displayVariable()))
                           .arg(c ? xcb_connection_has_error(c.get()) : -1);
        return result;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c.get()));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    const xcb_window_t root = it.data->root;
    const xcb_atom_t netWmName = atomNamed(c.get(), "_NET_WM_NAME");
    const xcb_atom_t utf8 = atomNamed(c.get(), "UTF8_STRING");
    const xcb_atom_t netWmPid = atomNamed(c.get(), "_NET_WM_PID");
    // Without a window manager top-level windows are children of the root, so
    // their mapping is reported to whoever listens to the root's substructure.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c.get(), root, XCB_CW_EVENT_MASK, &mask);
    // Make sure the server has the mask before the child can map anything.
    std::free(xcb_get_input_focus_reply(c.get(), xcb_get_input_focus(c.get()), nullptr));

    const QByteArray path = program.toLocal8Bit();
    QVector<QByteArray> args{path};
    for (const QString& a : arguments)
        args << a.toLocal8Bit();
    QVector<char*> argv;
    for (QByteArray& a : args)
        argv << a.data();
    argv << nullptr;
    QVector<QByteArray> env = childEnvironment();
    QVector<char*> envp;
    for (QByteArray& e : env)
        envp << e.data();
    envp << nullptr;

    const std::int64_t start = now();
    pid_t pid = 0;
    if (posix_spawn(&pid, path.constData(), nullptr, nullptr, argv.data(), envp.data()) != 0) {
        result.error = QStringLiteral("cannot start %1").arg(program);
        return result;
    }

    const int fd = xcb_get_file_descriptor(c.get());
    while (!result.shown) {
        const std::int64_t left = timeoutMs - (now() - start) / 1000000;
        if (left <= 0) {
            result.error =
                QStringLiteral("no window titled \"%1\" within %2 ms").arg(title).arg(timeoutMs);
            break;
        }
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, static_cast<int>(left));
        while (xcb_generic_event_t* event = xcb_poll_for_event(c.get())) {
            const std::int64_t at = now();
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY && !result.shown) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                const QByteArray name = windowProperty(c.get(), map->window, netWmName, utf8);
                const QByteArray owner =
                    windowProperty(c.get(), map->window, netWmPid, XCB_ATOM_CARDINAL);
                quint32 ownerPid = 0;
                if (owner.size() >= 4)
                    std::memcpy(&ownerPid, owner.constData(), 4);
                if (QString::fromUtf8(name) == title && ownerPid == static_cast<quint32>(pid)) {
                    result.shown = true;
                    result.ms = static_cast<double>(at - start) / 1e6;
                }
            }
            std::free(event);
        }
        if (xcb_connection_has_error(c.get())) {
            result.error = QStringLiteral("lost the X display");
            break;
        }
        int status = 0;
        if (!result.shown && waitpid(pid, &status, WNOHANG) == pid) {
            result.error = QStringLiteral("%1 ended before it showed a window").arg(program);
            return result;
        }
    }

    if (result.shown) {
        QThread::msleep(static_cast<unsigned long>(settleMs));
        result.peakKiB = peakMemoryKiB(pid);
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return result;
}

} // namespace bench
