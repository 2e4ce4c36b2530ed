#!/usr/bin/env bash
# What a screen reader hears of a pasted description with a clause not read:
# under Xvfb, with a session bus and its accessibility bus of their own, beside
# a real plandra-standin, the description is pasted with real key events and
# the panel's marks and the unread line are read through AT-SPI. Leaves a
# screenshot in OUT.
#   panel_accessibility.sh BUILD_DIR OUT
set -euo pipefail
export BUILD_DIR=$1
out=$2
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../scripts/session.sh"
mkdir -p "$out"
start_a11y_session
deed='Beginning at an iron pin;
thence N 10 E 100.00 feet;
thence S 80 E;
thence S 10 W 100.00 feet;
thence N 80 W 50.00 feet to the point of beginning.'
printf '%s' "$deed" | xclip -selection clipboard -i &
session_pids+=($!)
"$lotwright" &
session_pids+=($!)
lot=$(window_of Lotwright)
xdotool windowactivate --sync "$lot" 2>/dev/null || xdotool windowfocus --sync "$lot"
status=0
timeout 90 /usr/bin/python3 "$here/panel_accessibility.py" "$lot" "$deed" || status=$?
import -window root "$out/panel-accessibility.png" || true
exit "$status"
