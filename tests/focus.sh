#!/usr/bin/env bash
# The keyboard focus goes to the host's window after every Apply, not only the
# first: under Xvfb, beside a real plandra-standin, Apply is pressed, the user
# clicks back into Lotwright, and Apply is pressed again. Run without a window
# manager, and with "openbox" as the second argument under Openbox. Leaves a
# screenshot in OUT.
#   focus.sh BUILD_DIR OUT [openbox]
set -euo pipefail
export BUILD_DIR=$1
out=$2
manager=${3:-}
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/session.sh"
# A display and a bus of its own: other checks may run beside it.
unset DISPLAY DBUS_SESSION_BUS_ADDRESS
export QT_QPA_PLATFORM=xcb
trap end_session EXIT
start_display
start_bus
private_settings
mkdir -p "$out"
if [ -n "$manager" ]; then
    openbox --sm-disable --config-file /dev/null >"$out/openbox.log" 2>&1 &
    session_pids+=($!)
    # Up to 20 s for it to take the screen; without it the check means nothing.
    managing=""
    for _ in $(seq 400); do
        [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *'window id'* ]] &&
            managing=yes && break
        sleep 0.05
    done
    if [ -z "$managing" ]; then
        echo "FAIL: $manager did not start (the display $DISPLAY" \
            "$(xdpyinfo >/dev/null 2>&1 && echo answers || echo does not answer))"
        cat "$out/openbox.log"
        exit 1
    fi
fi
start_host
host=$(window_of 'Drawing1 – Plandra stand-in')
"$lotwright" &
session_pids+=($!)
lot=$(window_of Lotwright)
xdotool windowmove "$lot" 700 40

# The window that has the keyboard, as the X server or the window manager says.
focused() {
    if [ -n "$manager" ]; then xdotool getactivewindow 2>/dev/null; else xdotool getwindowfocus; fi
}
# Waits until window $1 has the keyboard; fails with $2 when it does not.
wait_focus() {
    # Up to 20 s: a busy machine may be slow to carry the keys and the Apply out.
    for _ in $(seq 400); do
        [ "$(focused)" = "$1" ] && return 0
        sleep 0.05
    done
    echo "FAIL: $2 (the focus is on $(focused), not $1)"
    import -window root "$out/focus${manager:+-$manager}.png" || true
    exit 1
}

type_sample_parcel "$lot"
wait_focus "$host" "the first Apply left the focus in Lotwright"
# Back into Lotwright: the pointer goes over to it, then a click on its table,
# then Apply again. Without a window manager a click does not move the focus;
# the user's desktop gives it as xdotool does here.
xdotool mousemove --window "$lot" 150 120
sleep 0.2
xdotool click 1
[ -n "$manager" ] || xdotool windowfocus --sync "$lot"
wait_focus "$lot" "the click did not bring the focus back to Lotwright"
xdotool key --delay 60 alt+a
wait_focus "$host" "the second Apply left the focus in Lotwright"
import -window root "$out/focus${manager:+-$manager}.png" || true
echo "PASS: both Applies gave the focus to the host${manager:+ under $manager}"
