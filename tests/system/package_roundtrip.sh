#!/usr/bin/env bash
# Checks the Debian package (build/app/tavrino_VERSION_ARCH.deb) with lintian
# (no error and no warning), installs it with apt, validates the installed
# desktop entry and AppStream metainfo, finds its manual pages in English and
# Japanese, starts the installed tavrino from PATH under Xvfb, closes it, and
# removes the package again. Prints "package: 1 passed, 0 failed" or "package: 0 passed, 1 failed".
set -uo pipefail
cd "$(dirname "$0")/../.."
. scripts/deps.sh
debs=(build/app/tavrino_*_*.deb)
[ -f "${debs[0]}" ] || { echo "no package in build/app"; echo "package: 0 passed, 1 failed"; exit 1; }

check() {
    if dpkg-query -W -f='${Status}' tavrino 2>/dev/null | grep -q "install ok installed"; then
        echo "tavrino is installed already; not touching it"
        return 1
    fi
    # Infos stay (see the README); errors and warnings fail.
    local findings
    if ! findings=$(lintian --fail-on error,warning "${debs[0]}" 2>&1); then
        echo "lintian reports errors or warnings:"
        echo "$findings" | grep -v '^running with root privileges'
        return 1
    fi
    if lintian -I "${debs[0]}" 2>&1 | grep -q 'hardening-'; then
        echo "built without the distribution's hardening flags:"
        lintian -I "${debs[0]}" 2>&1 | grep 'hardening-'
        return 1
    fi
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "./${debs[0]}" >/dev/null || return 1
    trap 'as_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q tavrino >/dev/null' RETURN
    [ "$(command -v tavrino)" = /usr/bin/tavrino ] || { echo "tavrino is not on PATH"; return 1; }
    file -L /usr/bin/tavrino | grep -q ', stripped' || { echo "the installed binary is not stripped"; return 1; }
    desktop-file-validate /usr/share/applications/tavrino.desktop || return 1
    appstreamcli validate --no-net /usr/share/metainfo/example.tavrino.Tavrino.metainfo.xml || return 1
    [ "$(man -w tavrino)" = /usr/share/man/man1/tavrino.1.gz ] || { echo "man finds no English page"; return 1; }
    [ "$(LANG=ja_JP.UTF-8 man -w tavrino)" = /usr/share/man/ja/man1/tavrino.1.gz ] || { echo "man finds no Japanese page"; return 1; }
    MANPAGER=cat man tavrino 2>/dev/null | grep -q 'Shift-JIS' || { echo "the English page does not read"; return 1; }
    LANG=ja_JP.UTF-8 MANPAGER=cat man tavrino 2>/dev/null | grep -q '入力メソッド' || { echo "the Japanese page does not read"; return 1; }
    # Japanese runs on without spaces between its sentences, and breaks between characters.
    ! LANG=ja_JP.UTF-8 MANWIDTH=80 MANPAGER=cat man tavrino 2>&1 | grep -q -e '。 ' -e "can't break" ||
        { echo "the Japanese page has stray spaces or lines it cannot break"; return 1; }
    grep -q '<project_license>MIT</project_license>' /usr/share/metainfo/example.tavrino.Tavrino.metainfo.xml ||
        { echo "the AppStream file does not give the MIT licence"; return 1; }
    # Without a display too.
    [ "$(env -u DISPLAY -u WAYLAND_DISPLAY tavrino --version)" = "$(sed 's/ v/ /' build/app/caption)" ] ||
        { echo "tavrino --version does not answer"; return 1; }
    for size in 16 32 48 64 128 256; do
        [ -f /usr/share/icons/hicolor/${size}x${size}/apps/tavrino.png ] || { echo "no ${size}px icon"; return 1; }
    done
    start_xvfb 800x600x24 || return 1
    env -u QT_QPA_PLATFORM tavrino &
    local app=$!
    local window
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$(cat build/app/caption)\$" | head -1)
    if [ -z "$window" ]; then
        echo "the installed program showed no window"
        kill $app $TAVRINO_XVFB 2>/dev/null
        return 1
    fi
    for _ in $(seq 50); do
        kill -0 $app 2>/dev/null || break
        xdotool windowfocus "$window" key Escape 2>/dev/null
        sleep 0.2
    done
    local closed=0
    kill -0 $app 2>/dev/null && { echo "the installed program did not close on Escape"; kill $app; closed=1; }
    wait $app 2>/dev/null
    kill $TAVRINO_XVFB 2>/dev/null
    [ $closed -eq 0 ] && echo "lintian clean, installed, validated, manual pages read, started from PATH, closed, removed: ${debs[0]}"
    return $closed
}

if check; then
    echo "package: 1 passed, 0 failed"
else
    echo "package: 0 passed, 1 failed"
    exit 1
fi
