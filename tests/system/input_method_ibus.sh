#!/usr/bin/env bash
# Types into the text field through a real input method, ibus with ENGINE
# (anthy, or mozc-jp), on Xvfb: romaji "nihon", Space to convert, Return to
# commit. Nothing may change while the text is being composed; the commit
# gives 日本 = 93 FA 96 7B = 2482673275. Then, with the keyboard's own input,
# Home, Delete and "A" at the caret give A本 = 41 96 7B = 4298363, and End, "B"
# give A本B. A composition over the selected "A" leaves all four alone; its
# commit か does not fit (two bytes, one free) and is refused, the selection
# kept: "C" typed then replaces "A". The fields are read through AT-SPI.
#   input_method_ibus.sh PATH_TO_TAVRINO [ENGINE]
set -euo pipefail
program=$1
engine_name=${2:-anthy}
# Both start in direct input: Ctrl+J turns anthy's hiragana on, the Japanese
# keyboard's 半角/全角 key turns mozc on.
hiragana_on="ctrl+j"
[ "$engine_name" = anthy ] || hiragana_on="Zenkaku_Hankaku"
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The session may run as another user (below): what it runs is copied to
# where that user can read it.
cp "$program" "$work/tavrino"
cp "$here/../../scripts/deps.sh" "$here/atspi_read.py" "$work/"

cat >"$work/session" <<SESSION
set -uo pipefail
# ibus runs its engines with the system's python3.
export PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "\$HOME" && mkdir -m 700 "\$XDG_RUNTIME_DIR"
. "$work/deps.sh"
start_xvfb 1024x768x24 || exit 1
setxkbmap -layout jp
ibus-daemon --xim --replace --daemonize --panel=disable 2>"$work/ibus.log"
for _ in \$(seq 100); do ibus list-engine >/dev/null 2>&1 && break; sleep 0.2; done
# The engine list is ready once the engine can be chosen.
engine=""
for _ in \$(seq 150); do ibus engine $engine_name 2>/dev/null; engine=\$(ibus engine 2>/dev/null); [ "\$engine" = $engine_name ] && break; sleep 0.2; done
[ "\$engine" = $engine_name ] || { echo "FAIL: ibus offers no $engine_name engine"; cat "$work/ibus.log"; exit 1; }
env -u QT_QPA_PLATFORM QT_IM_MODULE=ibus QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$work/tavrino" &
app=\$!
finish() { kill \$app 2>/dev/null; wait \$app 2>/dev/null; ibus exit 2>/dev/null; kill \$TAVRINO_XVFB 2>/dev/null; exit \$1; }
window=\$(timeout 30 xdotool search --sync --onlyvisible --name '^${TAVRINO_CAPTION:?}\$' | head -1)
[ -n "\$window" ] || { echo "FAIL: the dialog did not appear"; finish 1; }
for _ in \$(seq 100); do [ "\$(xdotool getwindowfocus 2>/dev/null)" = "\$window" ] && break; xdotool windowfocus "\$window" 2>/dev/null; sleep 0.1; done
read_fields() { /usr/bin/python3 "$work/atspi_read.py" 10進数 "テキスト(SJIS)" | paste -sd'|'; }
[ "\$(read_fields)" = "|" ] || { echo "FAIL: not empty at start"; finish 1; }
sleep 0.5
xdotool key --delay 100 Tab Tab Tab   # the text field
[ -z "$hiragana_on" ] || xdotool key $hiragana_on
sleep 0.3
xdotool type --delay 100 nihon
xdotool key space                     # convert
sleep 1
composing=\$(read_fields)
xdotool key Return                    # commit
sleep 1
committed=\$(read_fields)
echo "while composing: \$composing; committed: \$committed"
[ "\$composing" = "|" ] || { echo "FAIL: the fields changed before the commit"; finish 1; }
[ "\$committed" = "2482673275|日本" ] || { echo "FAIL: the commit did not give 日本"; finish 1; }
# The keyboard's own input again; Delete at the start takes 日 whole.
ibus engine xkb:us::eng
sleep 0.3
xdotool key Home Delete
xdotool type --delay 100 A
sleep 1
at_start=\$(read_fields)
echo "Home, Delete, A: \$at_start"
[ "\$at_start" = "4298363|A本" ] || { echo "FAIL: Home, Delete, A did not give A本"; finish 1; }
# A composition over a selection, whose commit the limit refuses.
xdotool key End
xdotool type --delay 100 B
xdotool key Home shift+Right          # "A" selected
ibus engine $engine_name               # back in the hiragana mode it was left in
sleep 0.5
xdotool type --delay 100 ka
sleep 1
composing=\$(read_fields)
xdotool key Return                    # commit か: no room
sleep 1
refused=\$(read_fields)
ibus engine xkb:us::eng
sleep 0.3
xdotool type --delay 100 C            # over the selection that was kept
sleep 1
retyped=\$(read_fields)
echo "over a selection, composing: \$composing; committed: \$refused; then C: \$retyped"
[ "\$composing" = "1100380994|A本B" ] || { echo "FAIL: a composition over a selection changed the fields"; finish 1; }
[ "\$refused" = "1100380994|A本B" ] || { echo "FAIL: a commit with no room changed the fields"; finish 1; }
[ "\$retyped" = "1133935426|C本B" ] || { echo "FAIL: the selection was not kept after the refused commit"; finish 1; }
echo "ok: composed through ibus and $engine_name, committed 日本, typed at the caret, a commit over a selection refused"
finish 0
SESSION
# A desktop user is no superuser, and mozc's server refuses to run as one.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody:nogroup "$work"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
timeout 120 "${as_user[@]}" dbus-run-session -- bash "$work/session" 2> >(grep -v -e 'fd limit' -e 'Activating service' -e 'activated' -e 'SpiRegistry daemon' -e 'portal' >&2)
