#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything with warnings as errors and runs every test; then the same
# for the Windows build of everything but the window (under Wine), for the whole
# program built for Windows when Qt for Windows is in the cache, again with
# sanitizers, and a short run of each fuzzer.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
grodomat_install_missing "${grodomat_packages[@]}"
# Everything the tests use is installed now: a test that finds a tool missing fails.
export GRODOMAT_EVERY_TOOL_REQUIRED=1
# The five builds, their tests' files and the Wine prefixes take about 6.5 GiB.
grodomat_warn_if_disk_low "$(dirname "$GRODOMAT_BUILD")" 8
grodomat_configure default "$GRODOMAT_BUILD" -DGRODOMAT_WERROR=ON
grodomat_build "$GRODOMAT_BUILD"
(cd "$GRODOMAT_BUILD" && ctest --output-on-failure --parallel "$(nproc)")
grodomat_print_skip_reasons "$GRODOMAT_BUILD/Testing/Temporary/LastTest.log"
"$GRODOMAT_ROOT/scripts/test-windows.sh"
# The window for Windows needs a Qt built for Windows, made once by windows-qt.sh.
GRODOMAT_WINDOWS_QT="$("$GRODOMAT_ROOT/scripts/windows-qt.sh" --path)"
export GRODOMAT_WINDOWS_QT
if [ -x "$GRODOMAT_WINDOWS_QT/bin/qt-cmake" ]; then
    "$GRODOMAT_ROOT/scripts/test-windows-qt.sh"
else
    echo "Not tested: the window built for Windows. It needs Qt built for Windows," \
        "which scripts/windows-qt.sh makes once (about 45 minutes on two cores)."
fi
"$GRODOMAT_ROOT/scripts/test-sanitizers.sh"
# A short run of each fuzzer over its corpus; scripts/fuzz.sh 600 runs them for longer.
"$GRODOMAT_ROOT/scripts/fuzz.sh" 30
