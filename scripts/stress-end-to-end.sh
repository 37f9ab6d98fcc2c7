#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the native end-to-end tests N times in a row beside a two-job build of the
# project, the load a busy two-core machine or a CI runner puts on them, and counts
# the failures: each with its run, its test and the lines of its output that say
# what went wrong. Exit status 1 when any run failed.
#
#   scripts/stress-end-to-end.sh N [TEST_REGEX]
#
# The tests run from the build folder (GRODOMAT_BUILD, build/ unless set), as
# "ctest --parallel 2" runs them; TEST_REGEX chooses them by name ("_end_to_end$",
# which takes window_end_to_end too, unless given). The load is a clean build of
# everything, again and again, with two jobs and no compiler cache, in a folder of
# its own beside it (GRODOMAT_BUILD-stress-load); it ends with the script. Each
# run's log, and the CTest JUnit report the failures are read from, stay in
# GRODOMAT_BUILD-stress-logs.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

if [ $# -lt 1 ] || ! [[ "$1" =~ ^[1-9][0-9]*$ ]]; then
    sed -n '3,9p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
fi
runs="$1"
tests="${2:-_end_to_end\$}"
load_build="$GRODOMAT_BUILD-stress-load"
logs="$GRODOMAT_BUILD-stress-logs"

# What the build and the end-to-end tests need, so that none is skipped for a
# missing tool.
grodomat_install_missing "${grodomat_packages[@]}"
# Configured each time: a folder whose configuring once failed has a cache but nothing to build.
grodomat_configure default "$GRODOMAT_BUILD"
grodomat_build "$GRODOMAT_BUILD"
grodomat_configure default "$load_build"
rm -rf "$logs"
mkdir -p "$logs"

# The load, in a process group of its own so that it ends whole with the script.
setsid bash -c '
    while true; do
        CCACHE_DISABLE=1 cmake --build "$1" --parallel 2 --clean-first >>"$2" 2>&1 || true
    done' load "$load_build" "$logs/load-build.log" &
load=$!
stop_load() {
    kill -- "-$load" 2>/dev/null || true
    wait "$load" 2>/dev/null || true
}
trap stop_load EXIT

# The runs start once the compiler is at work.
for _ in $(seq 600); do
    grep -q 'Building CXX' "$logs/load-build.log" 2>/dev/null && break
    sleep 0.5
done
grep -q 'Building CXX' "$logs/load-build.log" ||
    { echo "the load build compiled nothing within 5 minutes: $logs/load-build.log"; exit 1; }

# A failed test of a JUnit report: "TEST: LINE | LINE", with the lines of its output
# that tell what failed, or its last lines where none does.
failures_in() {
    /usr/bin/python3 - "$1" <<'PYTHON'
import re, sys
import xml.etree.ElementTree as tree
for case in tree.parse(sys.argv[1]).getroot().iter("testcase"):
    if case.get("status") != "fail":
        continue
    output = (case.findtext("system-out") or "").splitlines()
    told = [line.strip() for line in output
            if re.search(r"FAIL|Error|error:|Traceback|timed out|Timeout", line)
            and "keyEventError" not in line and "Failed to set fd limit" not in line]
    print(f"{case.get('name')}: " + " | ".join(told or [line.strip() for line in output[-5:]]))
PYTHON
}

failed_runs=0
started=$SECONDS
: >"$logs/failures.txt"
for run in $(seq "$runs"); do
    run_started=$SECONDS
    report="$logs/run-$run.xml"
    status=passed
    if ! ctest --test-dir "$GRODOMAT_BUILD" --parallel 2 -R "$tests" --output-junit "$report" \
        >"$logs/run-$run.log" 2>&1; then
        status=FAILED
        failed_runs=$((failed_runs + 1))
        if [ -f "$report" ]; then
            failures_in "$report" | sed "s/^/run $run: /" | tee -a "$logs/failures.txt"
        else
            echo "run $run: no report; see $logs/run-$run.log" | tee -a "$logs/failures.txt"
        fi
    fi
    count="$(grep -c '^ *[0-9]*/[0-9]* Test' "$logs/run-$run.log" || true)"
    skipped="$(grep -c '^ *[0-9]*/[0-9]* Test.*Skipped' "$logs/run-$run.log" || true)"
    echo "run $run of $runs: $status, $count tests ($skipped skipped) in $((SECONDS - run_started)) s" \
        "(load average $(cut -d' ' -f1 /proc/loadavg))"
done

echo "$runs runs in $((SECONDS - started)) s beside a two-job build: $failed_runs failed."
if [ -s "$logs/failures.txt" ]; then
    echo "Failures by test:"
    sed 's/^run [0-9]*: \([^:]*\):.*/\1/' "$logs/failures.txt" | sort | uniq -c
    exit 1
fi
