#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test again. Run by test.sh after the plain build.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
grodomat_install_missing "${grodomat_packages[@]}"

sanitizer_build="$GRODOMAT_BUILD-sanitizers"
cmake -S "$GRODOMAT_ROOT" -B "$sanitizer_build" -DCMAKE_BUILD_TYPE=Debug -DGRODOMAT_SANITIZE=ON \
    -DGRODOMAT_WERROR=ON -DGRODOMAT_BUILD_BENCH=OFF >/dev/null
cmake --build "$sanitizer_build" --parallel "$(nproc)" >/dev/null

echo "Tests under AddressSanitizer and UndefinedBehaviorSanitizer:"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$GRODOMAT_ROOT/tests/leak-suppressions.txt:print_suppressions=0"
cd "$sanitizer_build"
ctest --output-on-failure --parallel "$(nproc)"
grodomat_print_skip_reasons Testing/Temporary/LastTest.log
