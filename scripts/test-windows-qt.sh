#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the whole program, window included, for Windows against the Windows Qt
# that scripts/windows-qt.sh keeps in the user's cache, and runs all its tests
# under Wine, the window tests with Qt's offscreen platform. Run by test.sh when
# that Qt exists and by package-windows.sh before it makes the zip.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
grodomat_install_missing "${grodomat_packages[@]}" "${grodomat_windows_packages[@]}"

# The caller may have asked windows-qt.sh already.
GRODOMAT_WINDOWS_QT="${GRODOMAT_WINDOWS_QT:-$("$GRODOMAT_ROOT/scripts/windows-qt.sh" --path)}"
if [ ! -x "$GRODOMAT_WINDOWS_QT/bin/qt-cmake" ]; then
    echo "No Windows Qt in $GRODOMAT_WINDOWS_QT: scripts/windows-qt.sh builds it (about 45 minutes, once)." >&2
    exit 1
fi
export GRODOMAT_WINDOWS_QT

# The preset loads the toolchain of that Qt, as its qt-cmake does, and the tests
# find Qt's DLLs under Wine.
grodomat_configure windows-qt "$GRODOMAT_WINDOWS_QT_BUILD"
grodomat_build "$GRODOMAT_WINDOWS_QT_BUILD"

echo "Windows tests of the whole program, under Wine:"
cd "$GRODOMAT_WINDOWS_QT_BUILD"
# A short random session: under Wine each action costs many times what it does natively.
# A test that fails is run once more: a Wine server loaded by many programs at once
# at times drops one as it starts (it fails in a blink, saying nothing) or holds its
# timers back. The log keeps the first failure, so that a real one is seen.
status=0
GRODOMAT_SOAK_STEPS="${GRODOMAT_SOAK_STEPS:-300}" ctest --output-on-failure --parallel "$(nproc)" \
    --repeat until-pass:2 || status=$?
if [ "$status" -ne 0 ]; then
    # What failed is in QtTest's own reports, not in CTest's log (Wine has no console).
    echo "QtTest's failures:" >&2
    grep -h -A2 '^FAIL!' tests/*_tests.txt >&2 || true
    exit "$status"
fi
grodomat_print_skip_reasons Testing/Temporary/LastTest.log
# QtTest's reports, which Wine's missing console keeps out of CTest's log.
cat tests/*_tests.txt 2>/dev/null | grodomat_print_skip_reasons /dev/stdin
