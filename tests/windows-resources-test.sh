#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What Windows' Explorer shows of a program built for it: the program's icon in
# the sizes Windows asks for, and the version details with the description.
# Usage: windows-resources-test.sh PROGRAM.exe VERSION DESCRIPTION [no-icon]
set -euo pipefail
program="$1" version="$2" description="$3"
resources="$(wrestool -l "$program")"
if [ "${4:-}" != no-icon ]; then
    grep -q 'type=group_icon' <<<"$resources" || { echo "$program has no icon"; exit 1; }
    # icotool reads an icon from a file it can seek in.
    icon="$(mktemp)"
    trap 'rm -f "$icon"' EXIT
    wrestool -x -t 14 "$program" >"$icon"
    icons="$(icotool -l "$icon")"
    for size in 16 32 48 256; do
        grep -q -- "--width=$size --height=$size --bit-depth=32" <<<"$icons" ||
            { echo "$program's icon has no $size×$size image"; exit 1; }
    done
fi
details="$(wrestool -x --raw -t 16 "$program" | strings -el)"
for expected in "$description" "$version" "$(basename "$program")" Grodomat; do
    grep -qxF -- "$expected" <<<"$details" ||
        { echo "$program's version details lack \"$expected\""; echo "$details"; exit 1; }
done
