#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test, then does the
# same for the Windows build of everything but the window (test-windows.sh).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
grodomat_configure -DGRODOMAT_WERROR=ON
grodomat_build
(cd "$GRODOMAT_BUILD" && ctest --output-on-failure --parallel "$(nproc)")
grodomat_print_skip_reasons "$GRODOMAT_BUILD/Testing/Temporary/LastTest.log"
"$GRODOMAT_ROOT/scripts/test-windows.sh"
