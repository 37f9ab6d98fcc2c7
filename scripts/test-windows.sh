#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything but the window for Windows with MinGW-w64, warnings as
# errors, and runs its tests under Wine. Run by test.sh after the native tests.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
grodomat_install_missing "${grodomat_packages[@]}" "${grodomat_windows_packages[@]}"

cmake -S "$GRODOMAT_ROOT" -B "$GRODOMAT_WINDOWS_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$GRODOMAT_ROOT/cmake/mingw-w64-x86_64.cmake" \
    -DGRODOMAT_BUILD_UI=OFF -DGRODOMAT_WERROR=ON >/dev/null
cmake --build "$GRODOMAT_WINDOWS_BUILD" --parallel "$(nproc)" >/dev/null

echo "Windows tests, under Wine:"
cd "$GRODOMAT_WINDOWS_BUILD"
ctest --output-on-failure --parallel "$(nproc)"
grodomat_print_skip_reasons Testing/Temporary/LastTest.log
