#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts plausible one-line faults into a copy of the tree, one at a time, builds,
# runs the tests and reports which tests caught each fault. A tool for looking
# for weak tests, not part of the test command.
#
#   scripts/try-faults.sh [LIST] [FAULT...]
#
# LIST (default scripts/faults.txt) holds one fault a paragraph, as lines
# "key: value":
#   fault:   a short name
#   file:    the file it changes, from the top of the tree
#   from:    text the file holds exactly once
#   to:      what replaces it
#   targets: what to build (default: everything)
#   ctest:   CTest's options choosing the tests to run, e.g. "-R Lesson" (default: every test)
#   note:    anything a reader of the report should know
# Lines starting with "#" are comments. Given FAULT names, only those are tried.
#
# The copy and its build live in build-faults/ (GRODOMAT_FAULT_TREE), kept between
# runs, so that each fault rebuilds only what it touches. The report goes to the
# terminal and to build-faults/report.txt.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

list="${1:-$GRODOMAT_ROOT/scripts/faults.txt}"
[ $# -gt 0 ] && shift
wanted=("$@")
tree="${GRODOMAT_FAULT_TREE:-$GRODOMAT_ROOT/build-faults}"
copy="$tree/src"
build="$tree/build"
report="$tree/report.txt"

# The tree as it stands, uncommitted changes included. tar keeps the times of
# the files, so that an unchanged file is not built again.
mkdir -p "$copy"
(cd "$GRODOMAT_ROOT" && git ls-files -z -co --exclude-standard | tar --null -T - -cf -) |
    tar -xf - -C "$copy"
# A file the tree no longer has goes from the copy too: a header moved to another
# folder would still be found first in its old one.
comm -23 <(cd "$copy" && find . -type f -printf '%P\n' | LC_ALL=C sort) \
    <(cd "$GRODOMAT_ROOT" && git ls-files -co --exclude-standard | LC_ALL=C sort) |
    while IFS= read -r gone; do rm -f "$copy/$gone"; done
# A run stopped halfway left a fault built: the file just put back is built again.
if [ -f "$tree/faulted" ]; then
    touch "$copy/$(cat "$tree/faulted")"
    rm "$tree/faulted"
fi
# A file put back after its fault was built last with the fault in, maybe only
# when a later fault built it again; tar has just given it its older time again,
# so that nothing would build it: it is built again.
if [ -f "$tree/restored" ]; then
    sort -u "$tree/restored" | while IFS= read -r restored; do touch "$copy/$restored"; done
    rm "$tree/restored"
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
    # Without optimisation (the try-faults preset): each fault rebuilds faster, and
    # the tests are as strict.
    # The copy's own presets: Ninja, without optimisation.
    cmake -S "$copy" --preset try-faults -B "$build" \
        $(command -v ccache >/dev/null && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache) >/dev/null
fi
echo "Building the copy without faults..."
cmake --build "$build" --parallel "$(nproc)" >/dev/null

# Replaces the one occurrence of from with to; fails when from is not there exactly once.
apply_fault() {
    FROM="$2" TO="$3" perl -0pi -e '
        my $count = () = /\Q$ENV{FROM}\E/g;
        die "found $count times\n" if $count != 1;
        s/\Q$ENV{FROM}\E/$ENV{TO}/;' "$1"
}

# The names of the tests that failed in the last CTest run, QtTest functions and
# their rows named within their suite.
failed_tests() {
    local log="$build/Testing/Temporary/LastTest.log"
    {
        sed -n 's/^[0-9]*:\(.*\)$/\1/p' "$build/Testing/Temporary/LastTestsFailed.log" 2>/dev/null
        sed -n 's/^FAIL!  : \([^)]*)\).*$/\1/p' "$log" 2>/dev/null
    } | sort -u | paste -sd ';' - | sed 's/;/; /g' || true
}

try_fault() {
    local name="$1" file="$2" from="$3" to="$4" targets="$5" tests="$6" note="$7"
    if [ ${#wanted[@]} -gt 0 ] && ! printf '%s\n' "${wanted[@]}" | grep -qxF "$name"; then
        return
    fi
    local original="$tree/original"
    cp -p "$copy/$file" "$original"
    echo "$file" >"$tree/faulted"
    local result
    if ! error="$(apply_fault "$copy/$file" "$from" "$to" 2>&1)"; then
        result="NOT APPLIED ($file: $error)"
    elif ! cmake --build "$build" --parallel "$(nproc)" ${targets:+--target $targets} \
        >"$tree/build.log" 2>&1; then
        result="DOES NOT BUILD (see $tree/build.log)"
    elif (cd "$build" && ctest --parallel "$(nproc)" $tests >"$tree/ctest.log" 2>&1); then
        result="NOT CAUGHT"
    else
        result="caught by: $(failed_tests)"
    fi
    # Back to the file as it was, newer than what was built with the fault.
    cp "$original" "$copy/$file"
    echo "$file" >>"$tree/restored"
    rm "$tree/faulted"
    printf '%-36s %s%s\n' "$name" "$result" "${note:+  [$note]}" | tee -a "$report"
}

: >"$report"
name="" file="" from="" to="" targets="" tests="" note=""
flush() {
    [ -n "$name" ] && try_fault "$name" "$file" "$from" "$to" "$targets" "$tests" "$note"
    name="" file="" from="" to="" targets="" tests="" note=""
}
while IFS= read -r line || [ -n "$line" ]; do
    case "$line" in
    '#'*) ;;
    '') flush ;;
    *:*)
        value="${line#*:}"
        value="${value# }"
        case "${line%%:*}" in
        fault) name="$value" ;;
        file) file="$value" ;;
        from) from="$value" ;;
        to) to="$value" ;;
        targets) targets="$value" ;;
        ctest) tests="$value" ;;
        note) note="$value" ;;
        *) echo "$list: unknown key in \"$line\"" >&2 && exit 2 ;;
        esac
        ;;
    *) echo "$list: cannot read \"$line\"" >&2 && exit 2 ;;
    esac
done <"$list"
flush
# The copy is back as it was; its build follows it at the next run.
echo "Report: $report"
