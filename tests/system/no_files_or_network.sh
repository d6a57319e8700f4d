#!/usr/bin/env bash
# Starts Tavrino under strace on Xvfb, types into it, closes it, and fails if
# the program created, wrote, renamed or removed any file, or opened any socket
# but a local one (the display, the session bus and the input method are
# local).   no_files_or_network.sh PATH_TO_TAVRINO
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime" "$work/home"
trace=$work/trace

cat >"$work/session" <<SESSION
#!/usr/bin/env bash
set -e
strace -f -qq -o "$trace" -e trace=%file,%network,%desc \
    env HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" "$program" &
tracer=\$!
window=\$(timeout 20 xdotool search --sync --onlyvisible --name '^Tavrino v1.01$' | head -1)
xdotool windowfocus --sync "\$window" 2>/dev/null || true
sleep 0.3
xdotool type --delay 20 "0012"
xdotool key --delay 20 Tab 6 6 BackSpace Tab 1 0 1 Tab Tab space
sleep 0.3
xdotool key Escape
wait \$tracer
SESSION
chmod +x "$work/session"
xvfb-run -a -s "-screen 0 800x600x24 -nolisten tcp" "$work/session"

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
