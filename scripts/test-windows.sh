#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything but the window for Windows with MinGW-w64, warnings as
# errors, and runs its tests under Wine. Run by test.sh after the native tests.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
grodomat_install_missing "${grodomat_packages[@]}" "${grodomat_windows_packages[@]}"

grodomat_configure windows "$GRODOMAT_WINDOWS_BUILD"
grodomat_build "$GRODOMAT_WINDOWS_BUILD"

echo "Windows tests, under Wine:"
cd "$GRODOMAT_WINDOWS_BUILD"
# A test that fails is run once more: a loaded Wine server at times drops a program
# as it starts. The log keeps the first failure, so that a real one is seen.
ctest --output-on-failure --parallel "$(nproc)" --repeat until-pass:2
grodomat_print_skip_reasons Testing/Temporary/LastTest.log
