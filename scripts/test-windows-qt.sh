#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the whole program, window included, for Windows against the Windows Qt
# that scripts/windows-qt.sh keeps in the user's cache, and runs all its tests
# under Wine, the window tests with Qt's offscreen platform. Run by test.sh when
# that Qt exists and by package-windows.sh before it makes the zip.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
grodomat_install_missing "${grodomat_packages[@]}" "${grodomat_windows_packages[@]}"

qt="$("$GRODOMAT_ROOT/scripts/windows-qt.sh" --path)"
if [ ! -x "$qt/bin/qt-cmake" ]; then
    echo "No Windows Qt in $qt: scripts/windows-qt.sh builds it (about 45 minutes, once)." >&2
    exit 1
fi
wine="$(command -v wine64 || echo /usr/lib/wine/wine64)"

# qt-cmake loads the MinGW toolchain Qt was built with. GoogleTest is built from
# its sources: the host's package is for Linux. The tests find Qt's DLLs through
# WINEPATH, in Wine's name for the folder.
"$qt/bin/qt-cmake" -S "$GRODOMAT_ROOT" -B "$GRODOMAT_WINDOWS_QT_BUILD" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRODOMAT_WERROR=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=env;WINEPATH=Z:$qt/bin;$GRODOMAT_ROOT/cmake/wine-run.sh;$wine;$GRODOMAT_WINDOWS_QT_BUILD/wine-prefix" \
    >/dev/null
cmake --build "$GRODOMAT_WINDOWS_QT_BUILD" --parallel "$(nproc)" >/dev/null

echo "Windows tests of the whole program, under Wine:"
cd "$GRODOMAT_WINDOWS_QT_BUILD"
# A short random session: under Wine each action costs many times what it does natively.
GRODOMAT_SOAK_STEPS="${GRODOMAT_SOAK_STEPS:-300}" ctest --output-on-failure --parallel "$(nproc)"
grodomat_print_skip_reasons Testing/Temporary/LastTest.log
# QtTest's reports, which Wine's missing console keeps out of CTest's log.
cat tests/*_tests.txt 2>/dev/null | grodomat_print_skip_reasons /dev/stdin
