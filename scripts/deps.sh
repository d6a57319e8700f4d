# Sourced by the run and test scripts: installs Debian packages that are missing.
# The package lists live here, once.

TAVRINO_BUILD_PACKAGES="cmake g++ make pkg-config"
TAVRINO_APP_PACKAGES="qt6-base-dev fonts-ipafont-gothic fonts-dejavu-core"
TAVRINO_TEST_PACKAGES="googletest libgtest-dev libbenchmark-dev xvfb xauth x11-apps imagemagick"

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
