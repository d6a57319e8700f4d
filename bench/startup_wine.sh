#!/usr/bin/env bash
# Size of Tavrino.exe beside the floor, a plain C program that runs the same
# dialog from the same resources; and its start-up under Wine (process start
# to window mapped) beside a bare Win32 dialog with four edit controls built
# the same way (and the same with Tavrino's Japanese face), interleaved runs,
# medians.   bench/startup_wine.sh [RUNS]
# Needs the default and the win32 builds (./scripts/test makes both).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
runs=${1:-15}
probe=build/default/bench/startup_probe
tavrino=build/win32/src/platform/win32/Tavrino.exe
bare=build/win32/bench/bare_win32_dialog.exe
plain=build/win32/bench/plain_win32_dialog.exe

setup_wine "$PWD/build/wineprefix-windows" windows
trap 'wineserver -k 2>/dev/null || true; kill $TAVRINO_XVFB 2>/dev/null || true' EXIT
start_xvfb 1024x768x24
wineserver -p  # keep the server up between runs, as on a running desktop

t_file=$(mktemp) b_file=$(mktemp) j_file=$(mktemp)
"$probe" wine "$tavrino" >/dev/null 2>&1 || true  # warm up
"$probe" wine "$bare" >/dev/null 2>&1 || true
for _ in $(seq "$runs"); do
    "$probe" wine "$tavrino" 2>/dev/null >>"$t_file"
    "$probe" wine "$bare" 2>/dev/null >>"$b_file"
    "$probe" wine "$bare" --japanese-font 2>/dev/null >>"$j_file"
done
python3 - "$t_file" "$b_file" "$j_file" "$(stat -c %s "$tavrino")" "$(stat -c %s "$plain")" <<'PY'
import json, statistics, sys
def median(path):
    return statistics.median(json.loads(l)["mapped_ms"] for l in open(path) if l.strip())
t, b, j = median(sys.argv[1]), median(sys.argv[2]), median(sys.argv[3])
ts, ps = int(sys.argv[4]), int(sys.argv[5])
print(f"size: Tavrino.exe {ts} bytes ({ts / 1024:.0f} KiB), plain C dialog with the same resources "
      f"{ps} bytes ({ps / 1024:.0f} KiB), {ts / ps:.2f}x")
print(f"start-up under Wine: Tavrino {t:.1f} ms, bare {b:.1f} ms ({t / b:.2f}x), "
      f"bare with the Japanese face {j:.1f} ms ({t / j:.2f}x)")
PY
rm -f "$t_file" "$b_file" "$j_file"
