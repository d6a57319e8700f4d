#!/usr/bin/env bash
# Checks the downloads in build/release/ (scripts/release): SHA256SUMS holds
# the four and matches them, one download at a time too; the browser
# version's zip holds the site in one folder, its program the one the browser
# tests tested (build/web/site); the source tarball
# holds the sources under one folder and no build tree; the Windows zip holds
# one folder, Tavrino-VERSION/, with exactly Tavrino.exe, LICENSE.txt and the
# Japanese guide; its Tavrino.exe is the one the Windows suite tested
# (build/win32); the licence is the project's with CRLF line ends; the guide
# is UTF-8 with a byte-order mark and CRLF line ends; a second build of
# Tavrino.exe in another folder gives the same bytes.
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
    # A user who took one download checks that one alone.
    local one
    one=$(mktemp -d)
    cp "$zip" "$release/SHA256SUMS" "$one/"
    (cd "$one" && sha256sum --quiet -c --ignore-missing SHA256SUMS) || { echo "the zip alone does not check"; rm -rf "$one"; return 1; }
    rm -rf "$one"
    [ "$(wc -l <"$release/SHA256SUMS")" -eq 4 ] || { echo "SHA256SUMS does not list the four downloads"; return 1; }
    # The browser version: the tested site under one folder, ready to serve.
    local web site_listed site_expected
    web=$(ls "$release"/Tavrino-*-web.zip 2>/dev/null | head -1)
    [ -n "$web" ] || { echo "no web zip in $release"; return 1; }
    site_listed=$(python3 -c 'import sys, zipfile; print(" ".join(sorted(n for n in zipfile.ZipFile(sys.argv[1]).namelist() if not n.endswith("/"))))' "$web")
    site_expected=$(cd build/web/site && find . -type f | sed "s|^\./|$(basename "$web" .zip)/|" | { cat; echo "$(basename "$web" .zip)/LICENSE.txt"; } | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')
    [ "$site_listed" = "$site_expected" ] || { echo "the web zip holds: $site_listed"; return 1; }
    local site_work
    site_work=$(mktemp -d)
    python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$web" "$site_work"
    for file in tavrino.wasm tavrino.js index.html sw.js; do
        cmp -s "$site_work/$(basename "$web" .zip)/$file" "build/web/site/$file" ||
            { echo "the web zip's $file is not the tested one"; rm -rf "$site_work"; return 1; }
    done
    rm -rf "$site_work"
    # The source tarball: the committed sources under one folder, no build tree.
    local source
    source=$(ls "$release"/tavrino-*.tar.gz 2>/dev/null | head -1)
    [ -n "$source" ] || { echo "no source tarball in $release"; return 1; }
    local top paths
    top=$(basename "$source" .tar.gz)
    paths=$(tar tzf "$source")
    grep -v -q "^$top/" <<<"$paths" && { echo "the source tarball has paths outside $top/"; return 1; }
    grep -q -e "^$top/build/" -e "/usr/" <<<"$paths" && { echo "the source tarball holds a build tree"; return 1; }
    grep -q "^$top/CMakeLists.txt$" <<<"$paths" || { echo "the source tarball has no CMakeLists.txt"; return 1; }
    local listed
    listed=$(python3 -c 'import sys, zipfile; print(" ".join(sorted(n for n in zipfile.ZipFile(sys.argv[1]).namelist() if not n.endswith("/"))))' "$zip")
    local folder
    folder=$(basename "$zip" -win32.zip)
    [ "$listed" = "$folder/LICENSE.txt $folder/Tavrino.exe $folder/readme-ja.txt" ] || { echo "the zip holds: $listed"; return 1; }
    local work
    work=$(mktemp -d)
    python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$zip" "$work"
    cmp -s "$work/$folder/Tavrino.exe" "$tested" || { echo "the zip's Tavrino.exe is not the tested one"; rm -rf "$work"; return 1; }
    sed 's/$/\r/' LICENSE | cmp -s - "$work/$folder/LICENSE.txt" || { echo "the zip's LICENSE.txt is not the licence with CRLF"; rm -rf "$work"; return 1; }
    python3 - "$work/$folder/readme-ja.txt" <<'PY' || { rm -rf "$work"; return 1; }
import sys
data = open(sys.argv[1], "rb").read()
if not data.startswith(b"\xef\xbb\xbf"):
    sys.exit("the guide has no byte-order mark")
body = data[3:]
if body.count(b"\n") != body.count(b"\r\n") or b"\r\n" not in body:
    sys.exit("the guide's lines do not end in CRLF")
text = body.decode("utf-8")
for needed in ("インストールは要りません", "削除", "4294967295", "SmartScreen", "certutil", "Get-FileHash"):
    if needed not in text:
        sys.exit("the guide does not say " + needed)
PY
    rm -rf "$work"
    # Anyone can rebuild the program and get the same bytes: a second build
    # in another folder.
    local again=build/win32-again
    cmake -S . -B "$again" -G Ninja --toolchain cmake/mingw-w64-i686.cmake -DCMAKE_BUILD_TYPE=MinSizeRel \
          -DTAVRINO_TESTS=OFF -DTAVRINO_BENCH=OFF >/dev/null 2>&1 &&
        cmake --build "$again" --target Tavrino >/dev/null || { echo "the second build failed"; return 1; }
    cmp -s "$again/src/platform/win32/Tavrino.exe" "$tested" || { echo "two builds of Tavrino.exe differ"; return 1; }
    echo "checked: $zip, $web and SHA256SUMS; two builds of Tavrino.exe are the same"
}

if check; then
    echo "download: 1 passed, 0 failed"
else
    echo "download: 0 passed, 1 failed"
    exit 1
fi
