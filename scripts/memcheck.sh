#!/usr/bin/env bash
# Runs every test program once under valgrind's memcheck, and the program itself
# through its end-to-end test: any memory error or definite leak fails. Slow, so
# a check to run by hand before a release, not part of test.sh.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
grodomat_install_missing valgrind

memcheck_build="$GRODOMAT_BUILD-memcheck"
cmake -S "$GRODOMAT_ROOT" -B "$memcheck_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DGRODOMAT_BUILD_BENCH=OFF >/dev/null
cmake --build "$memcheck_build" --parallel "$(nproc)" -- --no-print-directory >/dev/null

export QT_QPA_PLATFORM=offscreen QT_QPA_PLATFORMTHEME= QT_STYLE_OVERRIDE=Fusion
# Qt compiles regular expressions to machine code, which memcheck reports falsely.
export QT_ENABLE_REGEXP_JIT=0
valgrind=(valgrind --quiet --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite
    --show-leak-kinds=definite --num-callers=40
    --suppressions="$GRODOMAT_ROOT/tests/valgrind-suppressions.txt")

logs="$memcheck_build/memcheck"
mkdir -p "$logs"
failed=()
check() {
    local name="$1"
    shift
    printf '%-28s' "$name"
    if "$@" >"$logs/$name.log" 2>&1; then
        echo "clean"
    else
        echo "FAILED (see $logs/$name.log)"
        failed+=("$name")
    fi
}

tests="$memcheck_build/tests"
for suite in core_tests csv_tests window_tests answer_checking_tests city_editing_tests \
    random_session_tests accessibility_tests; do
    check "$suite" "${valgrind[@]}" "$tests/$suite"
done
check grodomat-csv "${valgrind[@]}" "$memcheck_build/grodomat-csv" --help

# The program on a virtual display, started under memcheck by its end-to-end test.
wrapper="$logs/grodomat-under-memcheck"
printf '#!/bin/sh\nexec %s %q "$@"\n' "$(printf '%q ' "${valgrind[@]}")" \
    "$memcheck_build/grodomat" >"$wrapper"
chmod +x "$wrapper"
# Under a session bus of its own, which ends with it.
check grodomat dbus-run-session -- env -u QT_QPA_PLATFORM "$tests/end_to_end_test" "$wrapper"

if [ ${#failed[@]} -ne 0 ]; then
    echo "memcheck found errors in: ${failed[*]}"
    exit 1
fi
echo "memcheck: no errors"
