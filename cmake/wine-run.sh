#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program under Wine: wine-run.sh WINE PREFIX PROGRAM [ARGUMENT...]
#
# The Wine prefix is a throwaway folder, made once and quietly. The program's
# output goes through files rather than the caller's pipes: Wine's background
# services inherit whatever the first program had open, and a pipe held by
# them would keep the caller (CTest) waiting until they exit.
set -euo pipefail

wine="$1"
export WINEPREFIX="$2"
shift 2
export WINEDEBUG=-all
# No prompts to install Wine's .NET or HTML engines: nothing here needs them.
export WINEDLLOVERRIDES="mscoree,mshtml="

ready="$WINEPREFIX/grodomat-ready"
if [ ! -f "$ready" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [ ! -f "$ready" ]; then
            if ! "$wine" wineboot --init </dev/null >"$WINEPREFIX.log" 2>&1; then
                cat "$WINEPREFIX.log" >&2
                exit 1
            fi
            touch "$ready"
        fi
    ) 9>"$WINEPREFIX.lock"
fi

output="$(mktemp)"
errors="$(mktemp)"
trap 'rm -f "$output" "$errors"' EXIT
# A program started just as the Wine server quits after its last client loses
# its connection before it runs ("wine client error:0: recvmsg: Connection reset
# by peer"): a fault of the moment, not of the program, so it is started again.
for attempt in 1 2; do
    status=0
    "$wine" "$@" </dev/null >"$output" 2>"$errors" || status=$?
    [ "$status" -ne 0 ] && grep -q '^wine client error' "$errors" || break
    echo "wine-run.sh: the Wine server dropped the program; starting it again" >&2
done
cat "$output"
cat "$errors" >&2
exit "$status"
