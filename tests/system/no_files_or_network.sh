#!/usr/bin/env bash
# Starts Tavrino under strace on Xvfb, types into it, closes it, and fails if
# the program created, wrote, renamed or removed any file, or opened any socket
# but a local one (the display, the session bus and the input method are
# local). Run with a session bus, the accessibility bus and an input method
# installed.   no_files_or_network.sh PATH_TO_TAVRINO
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime" "$work/home"
trace=$work/trace

cat >"$work/session" <<SESSION
#!/usr/bin/env bash
# A real X client, whatever the test environment says about Qt's platform.
strace -f -qq -o "$trace" -e trace=%file,%network,%desc \
    env -u QT_QPA_PLATFORM HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" "$program" &
tracer=\$!
stop() { pkill -TERM -P \$tracer 2>/dev/null; kill \$tracer 2>/dev/null; wait \$tracer 2>/dev/null; }
window=\$(timeout 30 xdotool search --sync --onlyvisible --name '^${TAVRINO_CAPTION:?}\$' | head -1)
[ -n "\$window" ] || { echo "the dialog did not appear"; stop; exit 1; }
# Keys reach the dialog once it has the focus (no window manager gives it).
for _ in \$(seq 100); do
    [ "\$(xdotool getwindowfocus 2>/dev/null)" = "\$window" ] && break
    xdotool windowfocus "\$window" 2>/dev/null
    sleep 0.1
done
sleep 0.5
xdotool type --delay 30 "0012"
xdotool key --delay 30 Tab 6 6 BackSpace Tab 1 0 1 Tab Tab space
sleep 0.5
for _ in \$(seq 20); do
    kill -0 \$tracer 2>/dev/null || break
    xdotool key Escape
    sleep 0.5
done
if kill -0 \$tracer 2>/dev/null; then
    echo "the dialog did not close on Escape"
    stop
    exit 1
fi
wait \$tracer
SESSION
chmod +x "$work/session"
# A session bus of its own, as a desktop has: with none, the D-Bus library
# would launch one itself, under the tracer, and it would outlive the program.
launch=()
command -v dbus-run-session >/dev/null && launch=(dbus-run-session --)
"${launch[@]}" xvfb-run -a -s "-screen 0 800x600x24 -nolisten tcp" "$work/session" 2> >(grep -v -e 'fd limit' >&2) || exit 1

python3 - "$trace" "$work" <<'PY'
import re, sys
trace, work = sys.argv[1], sys.argv[2]
bad = []
lines = open(trace, errors="replace").read().splitlines()
# The trace must show the program reaching the display, or it proves nothing.
if not any("connect(" in l and "X11-unix" in l for l in lines):
    print("the trace shows no connection to the display; nothing was checked")
    sys.exit(1)
for line in lines:
    call = re.match(r"\d+\s+(\w+)\((.*)", line)
    if not call:
        continue
    name, args = call.groups()
    if re.search(r"= -1 E", line):
        continue  # refused calls changed nothing
    if name in ("open", "openat", "openat2", "creat"):
        path = re.search(r'"([^"]*)"', args)
        flags = args.split(",")[2] if name != "open" else args.split(",")[1]
        if name == "creat" or re.search(r"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND", flags):
            if path and (path.group(1).startswith("/dev/") or path.group(1).startswith("/proc/self/")):
                continue
            bad.append(line.strip())
    elif name in ("mkdir", "mkdirat", "rename", "renameat", "renameat2", "unlink", "unlinkat", "rmdir",
                  "link", "linkat", "symlink", "symlinkat", "truncate", "chmod", "fchmodat", "utimensat"):
        bad.append(line.strip())
    elif name == "socket" and not re.match(r"\s*AF_UNIX", args):
        bad.append(line.strip())
if bad:
    print("The program touched files or the network:")
    for b in bad[:40]:
        print("  " + b)
    sys.exit(1)
print(f"no file written and no network socket opened ({len(lines)} calls traced)")
PY
