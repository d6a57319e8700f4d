#!/usr/bin/env bash
# Checks the downloads in build/release/ (scripts/release): SHA256SUMS holds
# both and matches them; the Windows zip holds exactly Tavrino.exe, LICENSE
# and the Japanese guide, its Tavrino.exe is the one the Windows suite tested
# (build/win32), the guide is UTF-8 with a byte-order mark and CRLF line ends.
# Prints "download: 1 passed, 0 failed" or "download: 0 passed, 1 failed".
set -uo pipefail
cd "$(dirname "$0")/../.."
release=build/release
tested=build/win32/src/platform/win32/Tavrino.exe

check() {
    local zip
    zip=$(ls "$release"/Tavrino-*-win32.zip 2>/dev/null | head -1)
    [ -n "$zip" ] || { echo "no Windows zip in $release"; return 1; }
    (cd "$release" && sha256sum --quiet -c SHA256SUMS) || { echo "SHA256SUMS does not match"; return 1; }
    [ "$(wc -l <"$release/SHA256SUMS")" -eq 2 ] || { echo "SHA256SUMS does not list both downloads"; return 1; }
    local listed
    listed=$(python3 -c 'import sys, zipfile; print(" ".join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))' "$zip")
    [ "$listed" = "LICENSE Tavrino.exe readme-ja.txt" ] || { echo "the zip holds: $listed"; return 1; }
    local work
    work=$(mktemp -d)
    python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$zip" "$work"
    cmp -s "$work/Tavrino.exe" "$tested" || { echo "the zip's Tavrino.exe is not the tested one"; rm -rf "$work"; return 1; }
    cmp -s "$work/LICENSE" LICENSE || { echo "the zip's LICENSE differs"; rm -rf "$work"; return 1; }
    python3 - "$work/readme-ja.txt" <<'PY' || { rm -rf "$work"; return 1; }
import sys
data = open(sys.argv[1], "rb").read()
if not data.startswith(b"\xef\xbb\xbf"):
    sys.exit("the guide has no byte-order mark")
body = data[3:]
if body.count(b"\n") != body.count(b"\r\n") or b"\r\n" not in body:
    sys.exit("the guide's lines do not end in CRLF")
text = body.decode("utf-8")
if "インストールは要りません" not in text or "削除" not in text:
    sys.exit("the guide does not say how to run and remove the program")
PY
    rm -rf "$work"
    echo "checked: $zip and SHA256SUMS"
}

if check; then
    echo "download: 1 passed, 0 failed"
else
    echo "download: 0 passed, 1 failed"
    exit 1
fi
