#!/usr/bin/env bash
# The real-window check: under Xvfb, beside a real plandra-standin, a parcel is
# typed into Lotwright with real key events and Apply is pressed; the host's
# record must then hold the outline. Leaves a screenshot in OUT.
#   realwindow.sh BUILD_DIR OUT
set -euo pipefail
export BUILD_DIR=$1
out=$2
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/session.sh"
# A display and a bus of its own: other checks may run beside it.
unset DISPLAY DBUS_SESSION_BUS_ADDRESS
export QT_QPA_PLATFORM=xcb
trap end_session EXIT
start_display
start_bus
private_settings
mkdir -p "$out"
start_host
"$lotwright" &
session_pids+=($!)
lot=$(window_of Lotwright)
sleep 0.5
type_sample_parcel "$lot"
xdotool windowmove "$lot" 960 40

dump=""
for _ in $(seq 100); do
    dump=$("$standin" --dump)
    [ "$(grep -o '"master":"Bornelle"' <<<"$dump" | wc -l)" -ge 4 ] && break
    sleep 0.1
done
import -window root "$out/realwindow.png" || true
"$standin" --export-svg "$out/realwindow.svg" || true
printf '%s\n' "$dump" >"$out/realwindow.json"

segments=$(grep -o '"master":"Bornelle"' <<<"$dump" | wc -l)
echo "segments drawn: $segments"
# Three typed lines, closed by a fourth segment back to the start.
[ "$segments" -eq 4 ] || { echo "FAIL: expected 4 segments, the host has $segments"; exit 1; }
grep -q '"EndX":{"formula":"' <<<"$dump" || { echo "FAIL: no end cells written"; exit 1; }
# The fourth segment is the program's, not a call: the host's record names its
# style, and the exported drawing draws it dashed.
[ "$(grep -o '"style1":"Closing line"' <<<"$dump" | wc -l)" -eq 1 ] ||
    { echo "FAIL: the closing segment does not carry the style \"Closing line\""; exit 1; }
grep -q 'stroke-dasharray' "$out/realwindow.svg" ||
    { echo "FAIL: the exported drawing has no dashed line"; exit 1; }
echo "PASS: the outline is in the host's drawing; screenshot $out/realwindow.png"
