#!/usr/bin/env bash
# Runs Tavrino natively on Wayland under weston's headless backend, a
# compositor that offers no seat (no keyboard, no pointer): it must map its
# dialog, paint it and live on, be read and edited through AT-SPI as on X11
# (atspi_check.py), and end cleanly, with status 0, when 終了 is pressed.
#   wayland_headless.sh PATH_TO_TAVRINO
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"

cat >"$work/session" <<SESSION
set -uo pipefail
export XDG_RUNTIME_DIR="$work/runtime"
weston --backend=headless-backend.so --socket=tavrino-test --idle-time=0 >"$work/weston.log" 2>&1 &
compositor=\$!
trap 'kill \$compositor 2>/dev/null; wait \$compositor 2>/dev/null' EXIT
for _ in \$(seq 100); do [ -S "\$XDG_RUNTIME_DIR/tavrino-test" ] && break; sleep 0.1; done
[ -S "\$XDG_RUNTIME_DIR/tavrino-test" ] || { echo "FAIL: weston did not start"; cat "$work/weston.log"; exit 1; }
env -u DISPLAY WAYLAND_DISPLAY=tavrino-test QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" &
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
echo "ok: mapped, painted and closed on Wayland without a seat"
SESSION
timeout 90 dbus-run-session -- bash "$work/session" 2> >(grep -v -e 'fd limit' -e 'Activating service' -e 'Successfully activated' -e 'SpiRegistry daemon' >&2)
