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

# Above the host's window alone, as its dialogs are: transient for it, never
# kept above every window.
transient=$(xprop -id "$lot" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*' || true)
[ -n "$transient" ] || { echo "FAIL: Lotwright is transient for no window"; exit 1; }
xprop -id "$transient" WM_CLASS | grep -q 'plandra-standin' ||
    { echo "FAIL: Lotwright is transient for $transient, not the host's window"; exit 1; }
if xprop -id "$lot" _NET_WM_STATE | grep -q '_NET_WM_STATE_ABOVE'; then
    echo "FAIL: Lotwright stays above every window"; exit 1
fi
# Beside the host's window, off the middle of its page where the outline goes.
geometry() { xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'; }
read -r hx hy hw hh <<<"$(geometry "$transient")"
read -r lx ly lw lh <<<"$(geometry "$lot")"
cx=$((hx + hw / 2)) cy=$((hy + hh / 2))
if [ "$cx" -ge "$lx" ] && [ "$cx" -lt $((lx + lw)) ] && [ "$cy" -ge "$ly" ] && [ "$cy" -lt $((ly + lh)) ]; then
    echo "FAIL: Lotwright ($lx,$ly ${lw}x$lh) covers the middle of the host's window ($cx,$cy)"; exit 1
fi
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
