#!/usr/bin/env bash
# Runs Tavrino with a session bus and the accessibility bus of at-spi2-core,
# reads and edits it through AT-SPI (atspi_check.py), and checks that it ends
# cleanly, with status 0, when its 終了 button is pressed that way.
#   accessibility_atspi.sh PATH_TO_TAVRINO [x11|wayland]
# x11 (the default) runs it on Xvfb. wayland runs it natively under weston's
# headless backend, a compositor that offers no seat (no keyboard, no
# pointer): there it must also map its dialog, paint it and live on.
set -euo pipefail
program=$1
display=${2:-x11}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"

cat >"$work/session" <<SESSION
set -uo pipefail
export XDG_RUNTIME_DIR="$work/runtime"
if [ "$display" = wayland ]; then
    weston --backend=headless-backend.so --socket=tavrino-test --idle-time=0 >"$work/weston.log" 2>&1 &
    server=\$!
    for _ in \$(seq 100); do [ -S "\$XDG_RUNTIME_DIR/tavrino-test" ] && break; sleep 0.1; done
    [ -S "\$XDG_RUNTIME_DIR/tavrino-test" ] || { echo "FAIL: weston did not start"; cat "$work/weston.log"; exit 1; }
    run=(env -u DISPLAY WAYLAND_DISPLAY=tavrino-test QT_QPA_PLATFORM=wayland)
else
    . "$here/../../scripts/deps.sh"
    start_xvfb 1024x768x24 || exit 1
    server=\$TAVRINO_XVFB
    run=(env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY)
fi
trap 'kill \$server 2>/dev/null; wait \$server 2>/dev/null' EXIT
"\${run[@]}" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" &
app=\$!
/usr/bin/python3 "$here/atspi_check.py" || { kill \$app 2>/dev/null; wait \$app; exit 1; }
for _ in \$(seq 50); do kill -0 \$app 2>/dev/null || break; sleep 0.1; done
if kill -0 \$app 2>/dev/null; then
    echo "FAIL: did not close when 終了 was pressed"
    kill \$app
    exit 1
fi
wait \$app
status=\$?
[ \$status -eq 0 ] || { echo "FAIL: exit status \$status"; exit 1; }
echo "ok: read, edited and closed through AT-SPI on $display"
SESSION
timeout 90 dbus-run-session -- bash "$work/session" 2> >(grep -v -e 'fd limit' -e 'Activating service' -e 'Successfully activated' -e 'SpiRegistry daemon' >&2)
