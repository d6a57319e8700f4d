#!/usr/bin/env bash
# Start-up time (process start to window mapped) and memory (Pss one second
# later) of Tavrino beside a bare Qt dialog, under Xvfb, interleaved runs,
# medians.   bench/startup.sh [RUNS] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
runs=${1:-15}
build=${2:-build/default}
probe=$build/bench/startup_probe
tavrino=$build/src/platform/qt/tavrino
bare=$build/bench/bare_qt_dialog

trap 'kill $TAVRINO_XVFB 2>/dev/null || true' EXIT
start_xvfb 1024x768x24

t_file=$(mktemp) b_file=$(mktemp) j_file=$(mktemp)
"$probe" "$tavrino" >/dev/null 2>&1 || true  # warm the file cache
"$probe" "$bare" >/dev/null 2>&1 || true
for _ in $(seq "$runs"); do
    "$probe" "$tavrino" 2>/dev/null >>"$t_file"
    "$probe" "$bare" 2>/dev/null >>"$b_file"
    "$probe" "$bare" --japanese-font 2>/dev/null >>"$j_file"
done
python3 - "$t_file" "$b_file" "$j_file" <<'PY'
import json, statistics, sys
def load(path):
    rows = [json.loads(line) for line in open(path) if line.strip()]
    return statistics.median(r["mapped_ms"] for r in rows), statistics.median(r["pss_kib"] for r in rows), len(rows)
t_ms, t_pss, n = load(sys.argv[1])
b_ms, b_pss, _ = load(sys.argv[2])
j_ms, j_pss, _ = load(sys.argv[3])
print(f"runs: {n} each")
print(f"bare Qt dialog: {b_ms:7.1f} ms to mapped, Pss {b_pss / 1024:6.2f} MiB")
print(f"bare, Japanese: {j_ms:7.1f} ms to mapped, Pss {j_pss / 1024:6.2f} MiB")
print(f"Tavrino:        {t_ms:7.1f} ms to mapped, Pss {t_pss / 1024:6.2f} MiB")
print(f"against bare: {t_ms / b_ms:.2f}x time, {(t_pss - b_pss) / 1024:+.2f} MiB Pss")
print(f"against bare with the Japanese font: {t_ms / j_ms:.2f}x time, {(t_pss - j_pss) / 1024:+.2f} MiB Pss")
PY
rm -f "$t_file" "$b_file" "$j_file"
