#!/usr/bin/env bash
# With no display to open, Tavrino says so in one line on standard error and
# exits with status 1: no abort, no core, no toolkit advice.
#   no_display.sh PATH_TO_TAVRINO
set -uo pipefail
program=$1
failed=0
check() {  # check NAME ENV...: runs the program with ENV and judges the outcome
    local name=$1
    shift
    local err status
    err=$(ulimit -c 0; timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$program" 2>&1 >/dev/null)
    status=$?
    local lines
    lines=$(printf '%s\n' "$err" | grep -c .)
    if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -q '^tavrino: cannot open .*display' <<<"$err"; then
        echo "FAIL $name: status $status, stderr:"
        printf '%s\n' "$err" | sed 's/^/    /'
        failed=1
    else
        echo "ok   $name: $err"
    fi
}
check "no display set"
check "unreachable X display" DISPLAY=:4321
check "unreachable Wayland display" WAYLAND_DISPLAY=tavrino-none XDG_RUNTIME_DIR=/tmp QT_QPA_PLATFORM=wayland
exit $failed
