#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real Grodomat.exe under Wine started with a city list, as Explorer starts
# it, on a virtual X display of its own: the sample list under a Polish path
# followed by a second list (the first loads: its cities show, and no box); a
# broken list and a missing one (each its error box, then an empty window). The
# window is read by OCR. Exit code 77 (skipped) when a tool it needs is missing.
#
#   windows-command-line-test.sh PROGRAM.exe SAMPLE_LIST [DLL_FOLDER]
set -euo pipefail
program="$1" sample="$2" dll_folder="${3:-}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# Where the test command installed every tool, a missing one is a failure.
missing_status=77
[ -n "${GRODOMAT_EVERY_TOOL_REQUIRED:-}" ] && missing_status=1
for tool in xvfb-run xdotool import tesseract python3; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit "$missing_status"; }
done
source "$here/../scripts/x-window.sh"
on_own_display "$0" "$@"

make_work_folder
fail() {
    echo "FAIL: $*" >&2
    cat "$work/program.log" >&2 2>/dev/null || true
    exit 1
}

fresh_wine_prefix "$work/prefix" || fail "no Wine prefix"
# Qt's DLLs, as the build's other Windows programs find them under Wine.
[ -n "$dll_folder" ] && export WINEPATH="Z:$dll_folder"
windows_path() { "$wine" winepath -w "$1" 2>/dev/null | tr -d '\r'; }
start_with() {
    local arguments=() file
    for file in "$@"; do arguments+=("$(windows_path "$file")"); done
    "$wine" "$program" "${readable_text[@]}" "${arguments[@]}" >"$work/program.log" 2>&1 &
    pid=$!
    program_window
}

polish="$work/Łódź – listy/żółte miasta.gd"
mkdir -p "$(dirname "$polish")"
cp "$sample" "$polish"
broken="$work/zepsuta.gd"
printf '\377%.0s' $(seq 88) >"$broken"
missing="$work/nie ma takiej.gd"

count=$(($(stat -c %s "$sample") / 88))
start_with "$polish" "$broken"
expect_cities "$count"
sleep 1
[ "$(xdotool search --onlyvisible --name '^Grodomat$' | wc -l)" = 1 ] || fail "a box came up for the second list"
close_and_wait
echo "a Polish path, then a broken list: $count cities shown, no box"

for case in "$broken|plik miast (rekord nr 1)" "$missing|File not found."; do
    list="${case%%|*}" error="${case#*|}"
    start_with "$list"
    text="$(answer_box)"
    grep -qF "$error" <<<"$text" || fail "the box for $(basename "$list") reads \"$text\""
    expect_cities 0
    close_and_wait
    echo "$(basename "$list"): a box reading \"$error\", then an empty window"
done
