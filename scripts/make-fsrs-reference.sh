#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes tests/data/fsrs-reference.tsv, what the review scheduler of ts-fsrs
# 5.4.2 (MIT licence), the published implementation of FSRS-6, schedules after
# each answer of a few hundred seeded random sequences, which FsrsTest checks
# the program's scheduler against. It fetches ts-fsrs from the npm registry
# into a temporary folder and runs make-fsrs-reference.mjs with Node 20 or
# later; the same table comes out on every run. Run once; the table is committed,
# so that the tests never need the network.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/tests/data/fsrs-reference.tsv"
version=5.4.2

major="$(node --version | sed -E 's/^v([0-9]+).*/\1/')"
if ((major < 20)); then
    echo "Node 20 or later is needed; this is $(node --version)" >&2
    exit 1
fi

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
npm install --prefix "$tmp" --no-save --no-audit --no-fund --silent "ts-fsrs@$version"

TS_FSRS_FOLDER="$tmp/node_modules" node "$root/scripts/make-fsrs-reference.mjs" >"$tmp/table.tsv"
mv "$tmp/table.tsv" "$out"
echo "Wrote $out: $(($(wc -l <"$out") - 2)) answers"
