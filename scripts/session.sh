# Shared by the scripts that run both programs: building them, a display and a
# session bus when there are none, and waiting for the host. Source it.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build}
standin="$build/host/standin/plandra-standin"
lotwright="$build/app/lotwright"
session_pids=()

build_programs() {
    "$root/scripts/install-deps"
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" --parallel "$(nproc)" --target lotwright plandra-standin
}

# Ends what was started, the last started first, so that no program outlives
# its display or its bus.
end_session() {
    local i
    for ((i = ${#session_pids[@]} - 1; i >= 0; i--)); do
        kill "${session_pids[i]}" 2>/dev/null || true
        wait "${session_pids[i]}" 2>/dev/null || true
    done
    session_pids=()
    [ -z "${settings_dir:-}" ] || rm -rf "$settings_dir"
}

# A virtual display of 1280 x 800, when there is no display.
start_display() {
    [ -n "${DISPLAY:-}" ] && return 0
    local numberfile n=""
    numberfile=$(mktemp)
    # Xvfb picks a free display itself and says which. Without -noreset it
    # starts over each time its last client leaves, and a client that comes
    # then (the window manager after the readiness check, on a loaded
    # machine) cannot open the display.
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$numberfile" >/dev/null 2>&1 &
    session_pids+=($!)
    for _ in $(seq 100); do
        n=$(cat "$numberfile")
        [ -n "$n" ] && break
        sleep 0.05
    done
    rm -f "$numberfile"
    [ -n "$n" ] || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$n"
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
    echo "Xvfb did not answer" >&2
    return 1
}

# A private session bus, when there is none.
start_bus() {
    [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] && return 0
    local out
    out=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
    export DBUS_SESSION_BUS_ADDRESS=$(echo "$out" | sed -n 1p)
    session_pids+=("$(echo "$out" | sed -n 2p)")
}

# The bus name of the running host (host/Wire.h for the programs).
host_service=plandra.application

host_running() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$host_service" 2>/dev/null | grep -q 'true'
}

# Starts plandra-standin with an empty drawing and waits until it owns its name.
start_host() {
    "$standin" "$@" &
    session_pids+=($!)
    for _ in $(seq 100); do host_running && return 0; sleep 0.05; done
    echo "plandra-standin did not start" >&2
    return 1
}

# The X window id of the first window whose title is exactly $1, once it is
# shown: a window has its title before it is mapped, and cannot take the focus
# until then.
window_of() {
    local id
    # Up to 30 s: a busy machine may be slow to start a program.
    for _ in $(seq 600); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) &&
            [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q 'IsViewable' &&
            { echo "$id"; return 0; }
        sleep 0.05
    done
    return 1
}

# Types calls into the Lotwright window $1 with real key events and presses
# Apply. Each further argument is one call, its six entries apart by spaces
# ("-" for one left empty); each entry is typed on the table and accepted with
# Enter, and the cursor moves on by itself.
type_calls() {
    local window=$1 row cell
    shift
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    for row in "$@"; do
        for cell in $row; do
            [ "$cell" = - ] || xdotool type --delay 30 "$cell"
            xdotool key --delay 30 Return
        done
    done
    xdotool key --delay 60 alt+a
}

# Types the sample parcel into the Lotwright window $1 and presses Apply: N 12
# 30 15 E 250.5, S 80 10 E 310, S 15 20 45 W 220, closed back to the start by
# Lotwright with a closing line of 302.16 ft.
type_sample_parcel() {
    type_calls "$1" "N 12 30 15 E 250.5" "S 80 10 - E 310" "S 15 20 45 W 220"
}

# The parcel of a deed, whole: the sample parcel's three calls and the fourth
# that brings it home; it closes to 0.0014 ft, and the closure reads "closes".
type_deed_parcel() {
    type_calls "$1" "N 12 30 15 E 250.5" "S 80 10 - E 310" "S 15 20 45 W 220" \
        "N 86 6 7 W 302.16"
}

# The accessibility bus of the session bus in use, as a desktop starts it, so
# that a screen reader's view of the programs can be checked. Programs started
# after it talk to it.
start_a11y_bus() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    session_pids+=($!)
    for _ in $(seq 100); do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    echo "the accessibility bus did not start" >&2
    return 1
}

# Settings of a folder of their own, so that a scripted run neither reads nor
# changes the user's.
private_settings() {
    settings_dir=$(mktemp -d)
    export XDG_CONFIG_HOME=$settings_dir
}

# A display, a session bus and its accessibility bus of their own, private
# settings and a started host, ended with the calling script: what a screen
# reader's check of Lotwright runs in. Qt speaks to the accessibility bus only
# when asked to, or when a desktop says a screen reader runs.
start_a11y_session() {
    unset DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
    export QT_QPA_PLATFORM=xcb
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    trap end_session EXIT
    start_display
    start_bus
    start_a11y_bus
    private_settings
    start_host
}
