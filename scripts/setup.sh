#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the other scripts share: the folders, the Debian packages the build and
# the tests need, and functions to install the missing ones, configure and
# build. Sourcing it only defines them; each script installs what it needs.
set -euo pipefail

GRODOMAT_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
GRODOMAT_BUILD="${GRODOMAT_BUILD:-$GRODOMAT_ROOT/build}"

grodomat_packages=(
    g++ cmake make pkg-config
    qt6-base-dev qt6-base-private-dev qt6-translations-l10n libx11-dev
    libgtest-dev libgmock-dev libbenchmark-dev libxdamage-dev
    xvfb xauth
    dbus at-spi2-core python3-pyatspi xdotool imagemagick python3-pil
    orca speech-dispatcher openbox x11-utils
    desktop-file-utils appstream shared-mime-info libglib2.0-bin xdg-utils libfile-mimeinfo-perl
    lintian man-db git poppler-utils
)

# The Windows build of everything but the window, whose tests run under Wine.
GRODOMAT_WINDOWS_BUILD="${GRODOMAT_WINDOWS_BUILD:-$GRODOMAT_BUILD-windows}"
# What the Windows builds need: the cross compiler, GoogleTest's source, Wine, the
# icon's tools, NSIS for the installer, and ImageMagick and tesseract to read the
# program's window under Wine.
grodomat_windows_packages=(
    g++-mingw-w64-x86-64-posix googletest wine64
    librsvg2-bin icoutils nsis
    imagemagick tesseract-ocr
)
# The whole program built for Windows against the Windows Qt of scripts/windows-qt.sh.
GRODOMAT_WINDOWS_QT_BUILD="${GRODOMAT_WINDOWS_QT_BUILD:-$GRODOMAT_BUILD-windows-qt}"

grodomat_install_missing() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    # Another installer at work (a second script, the system's updates) holds
    # dpkg's lock for a while: wait for it instead of failing.
    local wait_for_lock=(-o DPkg::Lock::Timeout=600)
    "${sudo[@]}" apt-get "${wait_for_lock[@]}" update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${wait_for_lock[@]}" install -y -qq \
        --no-install-recommends "${missing[@]}" >/dev/null
}

# Configures a build folder from one of the presets in CMakePresets.json:
#   grodomat_configure PRESET FOLDER [CMAKE_OPTION...]
grodomat_configure() {
    local preset="$1" folder="$2"
    shift 2
    cmake -S "$GRODOMAT_ROOT" --preset "$preset" -B "$folder" "$@" >/dev/null
}

# Builds a configured folder: grodomat_build FOLDER [TARGET...]
grodomat_build() {
    local folder="$1"
    shift
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    # Quiet, but a failed build shows where it failed: ninja tells it on its output.
    local log
    log="$(mktemp)"
    if ! cmake --build "$folder" --parallel "$(nproc)" "${targets[@]}" >"$log" 2>&1; then
        grep -E -B2 -A12 'error|FAILED' "$log" | head -n 80 >&2 || tail -n 40 "$log" >&2
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
}

# Prints why each skipped test was skipped, from a CTest log of GoogleTest and
# QtTest output.
# Warns when the disk holding FOLDER has less than GIB gibibytes free: a build
# or a Wine prefix that runs out of room fails in ways that do not say why.
#   grodomat_warn_if_disk_low FOLDER GIB
grodomat_warn_if_disk_low() {
    local folder="$1" wanted="$2" free_kib
    mkdir -p "$folder"
    free_kib="$(df -Pk "$folder" | awk 'NR == 2 { print $4 }')"
    if [ "$free_kib" -lt $((wanted * 1024 * 1024)) ]; then
        echo "Warning: $((free_kib / 1024 / 1024)) GiB free under $folder;" \
            "building and testing everything needs about $wanted GiB." >&2
    fi
}

grodomat_print_skip_reasons() {
    awk '/^\[ RUN +\]/ { name = $NF }
         /: Skipped$/ && getline reason > 0 { print "  skipped " name ": " reason }
         /^SKIP +: / { sub(/^SKIP +: /, ""); print "  skipped " $0 }' "$1"
}
