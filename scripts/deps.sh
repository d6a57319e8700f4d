# Sourced by the run and test scripts: installs Debian packages that are missing.
# The package lists live here, once.

TAVRINO_BUILD_PACKAGES="cmake ninja-build g++ pkg-config"
TAVRINO_APP_PACKAGES="qt6-base-dev qt6-wayland qt6-translations-l10n fonts-ipafont-gothic fonts-dejavu-core fonts-freefont-ttf"
TAVRINO_TEST_PACKAGES="googletest libgtest-dev libbenchmark-dev libx11-dev xvfb xauth x11-utils xdotool xclip strace python3
    dbus dbus-daemon at-spi2-core python3-pyatspi weston openbox ibus ibus-anthy ibus-mozc mozc-server x11-xkb-utils"
# For the screenshot scripts, beside the app or Windows packages.
TAVRINO_SCREENSHOT_PACKAGES="xvfb xauth openbox xdotool x11-utils imagemagick"

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# ensure_packages PKG...: installs those of PKG that are not installed yet.
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    if [ -z "${TAVRINO_APT_UPDATED:-}" ]; then
        as_root apt-get update -q
        export TAVRINO_APT_UPDATED=1
    fi
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

TAVRINO_PACKAGE_PACKAGES="dpkg-dev file desktop-file-utils appstream lintian man-db"
TAVRINO_FUZZ_PACKAGES="clang-14 libclang-rt-14-dev"
TAVRINO_WINDOWS_PACKAGES="g++-mingw-w64-i686 binutils-mingw-w64-i686 mingw-w64-i686-dev"
# The browser build and its tests (Node.js too, see ensure_node).
TAVRINO_WEB_PACKAGES="emscripten chromium firefox-esr fonts-ipafont-gothic fonts-dejavu-core fonts-freefont-ttf"
TAVRINO_WINE_PACKAGES="wine wine32:i386 locales xvfb xauth fonts-ipafont-gothic"

# Wine's 32-bit part comes from the i386 architecture.
ensure_i386() {
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        as_root dpkg --add-architecture i386
        unset TAVRINO_APT_UPDATED
    fi
}

# ensure_locale NAME: generates a glibc locale (Wine takes its code page from it).
ensure_locale() {
    locale -a 2>/dev/null | grep -qix "$(echo "$1" | sed 's/UTF-8/utf8/')" && return 0
    as_root sed -i "s/^# *\($1 \)/\1/" /etc/locale.gen
    grep -q "^$1 " /etc/locale.gen || echo "$1 UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
    as_root locale-gen >/dev/null
}

# setup_wine DIR [desktop|windows]: a 32-bit Wine prefix in DIR for running
# the Windows build: Japanese locale (ANSI code page 932) and the dialog face
# mapped to IPA P Gothic. With "desktop" (the default) every window opens
# inside one virtual desktop, so there is no window manager to wait for; with
# "windows" each is an X window of its own.
setup_wine() {
    # No .NET or HTML engine is needed, so Wine asks for neither.
    export WINEPREFIX=$1 WINEARCH=win32 WINEDEBUG=-all LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 WINEDLLOVERRIDES="mscoree,mshtml="
    [ -f "$WINEPREFIX/.tavrino-ready" ] && return 0
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'ＭＳ Ｐゴシック' /t REG_SZ /d IPAPGothic /f >/dev/null 2>&1
    if [ "${2:-desktop}" = desktop ]; then
        wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d Default /f >/dev/null 2>&1
        wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d 800x600 /f >/dev/null 2>&1
    fi
    wineserver -w
    touch "$WINEPREFIX/.tavrino-ready"
}

# start_xvfb WxHxD: starts a private X server, exports DISPLAY, and sets
# TAVRINO_XVFB to its process id (the caller's trap kills it).
start_xvfb() {
    local display
    for display in $(seq 90 190); do
        [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ] || break
    done
    Xvfb ":$display" -screen 0 "$1" -nolisten tcp >/dev/null 2>&1 &
    TAVRINO_XVFB=$!
    export DISPLAY=:$display
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
    echo "Xvfb did not start on $DISPLAY" >&2
    return 1
}

# ensure_node: Node.js and npm, from Debian unless a node is there already.
ensure_node() {
    command -v node >/dev/null 2>&1 || ensure_packages nodejs
    command -v npm >/dev/null 2>&1 || ensure_packages npm
}

# ensure_web_tests: playwright-core and puppeteer-core for the browser tests,
# from the npm registry at the versions the lock file names, into
# tests/web/node_modules.
ensure_web_tests() {
    ensure_node
    local client wanted installed
    for client in playwright-core puppeteer-core; do
        wanted=$(node -p "require('./tests/web/package.json').dependencies['$client']")
        installed=$(node -p "require('./tests/web/node_modules/$client/package.json').version" 2>/dev/null || true)
        [ "$installed" = "$wanted" ] || { (cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null); return; }
    done
}
