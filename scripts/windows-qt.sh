#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes Qt's qtbase for 64-bit Windows, once, from Debian's own qt6-base source,
# cross-compiled with MinGW-w64 and the host's Qt tools, and prints the folder it
# is installed in. Debian ships no Qt for MinGW; this is it.
#
#   scripts/windows-qt.sh          build when missing, print the folder
#   scripts/windows-qt.sh --path   only print the folder (it may not exist yet)
#
# The result is kept outside the work tree, under the user's cache folder, in a
# folder named after the Qt version and a hash of the build options, so a change
# to the options makes a new build and never reuses a stale one. The first build
# takes about 45 minutes on two cores; later calls return at once.
set -euo pipefail

qt_version=6.4.2
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# Only what the program uses: Widgets, print support, the Windows platform
# plugin, the styles plugin and Qt Test. Dynamic OpenGL must be switched off by
# its input, not by the feature alone, or the platform plugin fails to compile;
# Debian's source leaves out the WinTab header that tablet support needs.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DINPUT_opengl=no
    -DFEATURE_opengl=OFF
    -DFEATURE_network=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=ON
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_freetype=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_jpeg=OFF
)
# The toolchain Qt is built with, shared with the Windows build of the rest. Only
# its settings count towards the hash, not its comments. qt-cmake loads it again for
# every program built against this Qt, so a copy lives beside the installation, not
# in a work tree. Qt and the programs share one MinGW runtime, whose DLLs are copied
# into Qt's bin.
toolchain_source="$here/../cmake/mingw-w64-x86_64-compilers.cmake"
toolchain_settings="$(grep -v -e '^#' -e '^$' "$toolchain_source")"
options_hash=$( (printf '%s\n' "${qt_options[@]}"; printf '%s\n' "$toolchain_settings") | sha256sum | cut -c1-12)
cache="${XDG_CACHE_HOME:-$HOME/.cache}/grodomat"
prefix="$cache/qt-$qt_version-mingw-w64-$options_hash"
toolchain="$prefix.toolchain.cmake"

if [ "${1:-}" = "--path" ] || [ -x "$prefix/bin/qt-cmake" ]; then
    echo "$prefix"
    exit 0
fi

source "$here/setup.sh"
grodomat_install_missing "${grodomat_packages[@]}" "${grodomat_windows_packages[@]}" ninja-build dpkg-dev qt6-base-dev-tools

# apt-get source needs a deb-src entry for the archive the machine already uses.
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
# The source of the very version the host's Qt tools come from.
source_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)
case "$source_version" in
    "$qt_version"*) ;;
    *) echo "The host's Qt is $source_version, not $qt_version" >&2; exit 1 ;;
esac
if ! apt-get source --print-uris "qt6-base=$source_version" >/dev/null 2>&1; then
    sources=/etc/apt/sources.list.d/debian.sources
    if [ -f "$sources" ]; then
        sed 's/^Types: deb$/Types: deb-src/' "$sources" |
            "${sudo[@]}" tee /etc/apt/sources.list.d/grodomat-deb-src.sources >/dev/null
    else
        grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
            "${sudo[@]}" tee /etc/apt/sources.list.d/grodomat-deb-src.list >/dev/null
    fi
    "${sudo[@]}" apt-get update -qq
fi

work="$cache/qt-$qt_version-work"
rm -rf "$work"
mkdir -p "$work"
cp "$toolchain_source" "$toolchain"
cd "$work"
echo "Building Qt $qt_version for Windows in $work (about 45 minutes the first time)" >&2
apt-get source -qq "qt6-base=$source_version" >source.log 2>&1 || { cat source.log >&2; exit 1; }
source_dir="$(find "$work" -maxdepth 1 -type d -name "qt6-base-$qt_version*" | head -n 1)"

cmake -S "$source_dir" -B build -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix.partial" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    "${qt_options[@]}" >configure.log 2>&1 || { tail -n 40 configure.log >&2; exit 1; }
cmake --build build --parallel "$(nproc)" >build.log 2>&1 || { tail -n 40 build.log >&2; exit 1; }
rm -rf "$prefix.partial"
cmake --install build >install.log 2>&1 || { tail -n 40 install.log >&2; exit 1; }
runtime=$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)
cp "$runtime" "$(dirname "$runtime")/libgcc_s_seh-1.dll" \
    /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$prefix.partial/bin/"
find "$prefix.partial" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +

# Only a finished installation gets the real name, so a stopped build is redone.
rm -rf "$prefix"
mv "$prefix.partial" "$prefix"
cd /
rm -rf "$work"
echo "$prefix"
