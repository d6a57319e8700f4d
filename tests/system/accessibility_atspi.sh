#!/usr/bin/env bash
# Runs Tavrino on Xvfb with a session bus and the accessibility bus of
# at-spi2-core, reads and edits it through AT-SPI (atspi_check.py), and checks
# that it closes when its 終了 button is pressed that way.
#   accessibility_atspi.sh PATH_TO_TAVRINO
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"

cat >"$work/session" <<SESSION
set -uo pipefail
. "$here/../../scripts/deps.sh"
start_xvfb 1024x768x24 || exit 1
trap 'kill \$TAVRINO_XVFB 2>/dev/null' EXIT
env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" &
app=\$!
/usr/bin/python3 "$here/atspi_check.py"
status=\$?
for _ in \$(seq 50); do kill -0 \$app 2>/dev/null || break; sleep 0.1; done
if kill -0 \$app 2>/dev/null; then
    echo "FAIL: did not close when 終了 was pressed"
    kill \$app
    exit 1
fi
wait \$app
exit \$status
SESSION
timeout 90 dbus-run-session -- bash "$work/session" 2> >(grep -v -e 'fd limit' -e 'Activating service' -e 'Successfully activated' -e 'SpiRegistry daemon' >&2)
