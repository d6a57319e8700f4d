#!/usr/bin/env bash
# at_dpi.sh DPI PREFIX COMMAND...: runs COMMAND in a Wine prefix of its own
# whose system DPI is DPI (made on first use).
set -euo pipefail
dpi=$1 prefix=$2
shift 2
. "$(dirname "$0")/../../scripts/deps.sh"
setup_wine "$prefix"
if [ ! -f "$prefix/.tavrino-dpi-$dpi" ]; then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    wineserver -w
    touch "$prefix/.tavrino-dpi-$dpi"
fi
"$@"
status=$?
wineserver -k 2>/dev/null || true
exit $status
