#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every test program once under valgrind's memcheck, and the program itself
# through its end-to-end test: any memory error or definite leak fails. Slow, so
# a check to run by hand before a release, not part of test.sh.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
grodomat_install_missing "${grodomat_packages[@]}" valgrind

memcheck_build="$GRODOMAT_BUILD-memcheck"
grodomat_configure memcheck "$memcheck_build"
grodomat_build "$memcheck_build"

export QT_QPA_PLATFORM=offscreen QT_QPA_PLATFORMTHEME= QT_STYLE_OVERRIDE=Fusion
# Qt compiles regular expressions to machine code, which memcheck reports falsely.
export QT_ENABLE_REGEXP_JIT=0
valgrind=(valgrind --quiet --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite
    --show-leak-kinds=definite --num-callers=40
    --suppressions="$GRODOMAT_ROOT/tests/valgrind-suppressions.txt")

logs="$memcheck_build/memcheck"
mkdir -p "$logs"
failed=()
report() {
    local name="$1" log="$2" clean="$3"
    if [ "$clean" = yes ]; then
        echo "clean"
    else
        echo "FAILED (see $log)"
        failed+=("$name")
    fi
}

# Runs a command; it is clean unless it exits non-zero.
check() {
    local name="$1" log="$logs/${1// /_}.log"
    shift
    printf '%-28s' "$name"
    local clean=yes
    "$@" >"$log" 2>&1 || clean=no
    report "$name" "$log" "$clean"
}

# Runs a command under memcheck; it is clean unless memcheck found something.
check_memory() {
    local name="$1" log="$logs/${1// /_}.log"
    shift
    printf '%-28s' "$name"
    local status=0
    "$@" >"$log" 2>&1 || status=$?
    local clean=yes
    [ "$status" -eq 99 ] || [ "$status" -ge 128 ] && clean=no
    report "$name" "$log" "$clean"
}

# Every program CTest runs, once each with the arguments of its test; a
# GoogleTest program runs whole rather than case by case. Scripts are left out,
# and the end-to-end test runs the program itself under memcheck below. A
# program's own verdict is CTest's business (one test expects a failure): here
# only what memcheck finds, its exit code 99, fails.
mapfile -t commands < <(cd "$memcheck_build" && ctest -N -V |
    sed -n 's/^[0-9]*: Test command: //p' |
    sed 's/ "--gtest_filter=.*//' | sort -u | grep -v -e '\.sh\b' -e '/end_to_end_test ')
for command in "${commands[@]}"; do
    eval "words=($command)"
    name="$(basename "${words[0]}")${words[1]:+ ${words[1]}}"
    check_memory "$name" "${valgrind[@]}" "${words[@]}"
done

# The program on a virtual display, started under memcheck by its end-to-end test.
wrapper="$logs/grodomat-under-memcheck"
printf '#!/bin/sh\nexec %s %q "$@"\n' "$(printf '%q ' "${valgrind[@]}")" \
    "$memcheck_build/grodomat" >"$wrapper"
chmod +x "$wrapper"
# Under a session bus of its own, which ends with it.
check grodomat dbus-run-session -- env -u QT_QPA_PLATFORM "$memcheck_build/tests/end_to_end_test" "$wrapper"

if [ ${#failed[@]} -ne 0 ]; then
    echo "memcheck found errors in: ${failed[*]}"
    exit 1
fi
echo "memcheck: no errors"
