#!/usr/bin/env bash
# What a screen reader finds in Lotwright: under Xvfb, with a session bus and
# its accessibility bus of their own, beside a real plandra-standin, the
# window's controls are read through AT-SPI while a parcel is typed and Apply
# is pressed with real key events. Leaves a screenshot in OUT.
#   accessibility.sh BUILD_DIR OUT
set -euo pipefail
export BUILD_DIR=$1
out=$2
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../scripts/session.sh"
mkdir -p "$out"
start_a11y_session
"$lotwright" &
session_pids+=($!)
lot=$(window_of Lotwright)
xdotool windowactivate --sync "$lot" 2>/dev/null || xdotool windowfocus --sync "$lot"
status=0
# The distribution's Python: its pyatspi is installed with it.
timeout 90 /usr/bin/python3 "$here/accessibility.py" "$lot" || status=$?
import -window root "$out/accessibility.png" || true
exit "$status"
