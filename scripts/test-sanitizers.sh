#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test again. Run by test.sh after the plain build.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
grodomat_install_missing "${grodomat_packages[@]}"

sanitizer_build="$GRODOMAT_BUILD-sanitizers"
grodomat_configure sanitizers "$sanitizer_build"
grodomat_build "$sanitizer_build"

echo "Tests under AddressSanitizer and UndefinedBehaviorSanitizer:"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$GRODOMAT_ROOT/tests/leak-suppressions.txt:print_suppressions=0"
cd "$sanitizer_build"
ctest --output-on-failure --parallel "$(nproc)"
grodomat_print_skip_reasons Testing/Temporary/LastTest.log
