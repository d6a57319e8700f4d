#!/usr/bin/env bash
# Under a window manager on X11 (openbox on Xvfb), the dialog opens centred
# on the screen to within 2 pixels, frame included.   centred_on_x11.sh PATH_TO_TAVRINO
set -uo pipefail
program=$1
. "$(dirname "$0")/../../scripts/deps.sh"
start_xvfb 1024x768x24 || exit 1
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill $app $wm $TAVRINO_XVFB 2>/dev/null' EXIT
# Under a loaded machine (every suite at once) the window manager may take
# several seconds to come up; the dialog is started only once it has.
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
for _ in $(seq 250); do wm_up && break; sleep 0.1; done
wm_up || { echo "FAIL: the window manager did not start"; exit 1; }
env -u QT_QPA_PLATFORM "$program" &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "^${TAVRINO_CAPTION:?}\$" | head -1)
[ -n "$window" ] || { echo "FAIL: the dialog did not appear"; exit 1; }
root=$(xwininfo -root | awk '/Window id/ { print $4 }')
# The frame is the client window's ancestor just below the root; it prints
# nothing until the window manager has framed the window.
frame_at() {
    local frame=$window parent
    while parent=$(xwininfo -children -id "$frame" | awk '/Parent window id/ { print $4 }') && [ "$parent" != "$root" ]; do
        frame=$parent
    done
    [ "$frame" != "$window" ] || return 0
    xwininfo -id "$frame" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
                                 /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}
screen=$(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
# The window manager frames it and the dialog moves once: wait for the frame,
# then for a second in which nothing moves.
previous="" still=0
for _ in $(seq 100); do
    sleep 0.2
    now=$(frame_at)
    if [ -n "$now" ] && [ "$now" = "$previous" ]; then still=$((still + 1)); else still=0; fi
    [ $still -ge 5 ] && break
    previous=$now
done
[ -n "$previous" ] || { echo "FAIL: the window manager did not frame the dialog"; exit 1; }
read -r x y w h <<<"$previous"
read -r sw sh <<<"$screen"
dx=$(( (2 * x + w) - sw )) dy=$(( (2 * y + h) - sh ))  # twice the offset of the centres
echo "frame ${w}x${h} at ${x},${y} on a ${sw}x${sh} screen: centre off by $(( dx / 2 )),$(( dy / 2 )) px"
if [ ${dx#-} -gt 4 ] || [ ${dy#-} -gt 4 ]; then echo "FAIL: not centred"; exit 1; fi
echo "ok: centred, frame included"
