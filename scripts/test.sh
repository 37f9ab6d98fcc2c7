#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
grodomat_configure -DGRODOMAT_WERROR=ON
grodomat_build
cd "$GRODOMAT_BUILD"
ctest --output-on-failure --parallel "$(nproc)"
