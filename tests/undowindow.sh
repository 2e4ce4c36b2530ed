#!/usr/bin/env bash
# Undo of an Apply in the host's own window: under Xvfb, beside a real
# plandra-standin with a start shape selected, a parcel is typed into Lotwright
# and applied; Ctrl+Z pressed in the host's window must bring its record back
# to what it was before the Apply (every shape with its cells, formulas, values
# and geometry, and the page), and Ctrl+Y to what it was after it.
#   undowindow.sh BUILD_DIR OUT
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
host=$(window_of '.*Plandra stand-in') || { echo "FAIL: the host shows no window"; exit 1; }

# A call of the host's interface on the bus; prints what it gives.
host_call() {
    dbus-send --session --print-reply=literal --dest="$host_service" /application \
        "plandra.Application.$1" "${@:2}" | awk '{ print $NF }'
}
window=$(host_call ActiveWindow)
page=$(host_call PageOfWindow "int32:$window")
start=$(host_call DrawRectangle "int32:$page" double:200 double:300 double:400 double:380)
host_call Select "int32:$window" "int32:$start" int32:0 >/dev/null

# The part of a record that is the drawing: the shapes and the page.
drawing() { python3 -c 'import json, sys
d = json.load(sys.stdin)
print(json.dumps({"shapes": d["shapes"], "page": d["page"]}, sort_keys=True))'; }
undo_of() { python3 -c 'import json, sys
u = json.load(sys.stdin)["undo"]
print(u["index"], "/".join(u["steps"]))'; }
# Waits until the host's drawing is $1; gives up after thirty seconds.
wait_for_drawing() {
    for _ in $(seq 300); do
        [ "$("$standin" --dump | drawing)" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

before=$("$standin" --dump | drawing)
"$lotwright" 2>"$out/undowindow-lotwright.log" &
session_pids+=($!)
lot=$(window_of Lotwright) ||
    { echo "FAIL: Lotwright shows no window"; cat "$out/undowindow-lotwright.log"; exit 1; }
sleep 0.5
type_sample_parcel "$lot"
dump=""
for _ in $(seq 300); do
    dump=$("$standin" --dump)
    [ "$(grep -o '"master":"Bornelle"' <<<"$dump" | wc -l)" -ge 4 ] &&
        [ "$(undo_of <<<"$dump")" = "2 DrawRectangle/Lotwright outline" ] && break
    sleep 0.1
done
after=$(drawing <<<"$dump")
echo "undo stack after the Apply: $(undo_of <<<"$dump")"
[ "$(undo_of <<<"$dump")" = "2 DrawRectangle/Lotwright outline" ] ||
    { echo "FAIL: the Apply is not one step \"Lotwright outline\""; exit 1; }
# The Apply turned the start shape with the outline: its cells are not as before.
python3 - "$before" "$after" <<'PY' || { echo "FAIL: the start shape's cells did not change"; exit 1; }
import json, sys
before, after = (json.loads(a)["shapes"][0]["cells"] for a in sys.argv[1:3])
sys.exit(0 if before["Angle"] != after["Angle"] else 1)
PY

xdotool windowactivate --sync "$host" 2>/dev/null || xdotool windowfocus --sync "$host"
xdotool key --delay 60 ctrl+z
wait_for_drawing "$before" ||
    { echo "FAIL: Ctrl+Z did not bring the drawing back to its record before the Apply"; exit 1; }
import -window root "$out/undowindow-undone.png" || true
echo "undo stack after Ctrl+Z: $("$standin" --dump | undo_of)"
xdotool key --delay 60 ctrl+y
wait_for_drawing "$after" ||
    { echo "FAIL: Ctrl+Y did not bring the drawing back to its record after the Apply"; exit 1; }
import -window root "$out/undowindow-redone.png" || true
echo "undo stack after Ctrl+Y: $("$standin" --dump | undo_of)"
echo "PASS: Ctrl+Z gives the drawing before the Apply, Ctrl+Y the drawing after it"
