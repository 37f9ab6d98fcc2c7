#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes tests/data/distance-reference.tsv: for a few hundred pairs of places,
# most of them random over Poland, a few far apart or on an edge (the same
# place, nearly antipodes, either side of north, across the 180th meridian,
# near a pole), the great-circle distance and initial bearing that
# @turf/distance and @turf/bearing 7.5.1 (MIT licence) give, and the place
# @turf/destination reaches from the first along a random bearing and distance.
# GreatCircleTest checks the program's formulas against it. It fetches the turf
# packages from the npm registry into a temporary folder and runs
# make-distance-reference.mjs with Node 20 or later; the same table comes out
# on every run. Run once; the table is committed, so that the tests never need
# the network.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/tests/data/distance-reference.tsv"
version=7.5.1

major="$(node --version | sed -E 's/^v([0-9]+).*/\1/')"
if ((major < 20)); then
    echo "Node 20 or later is needed; this is $(node --version)" >&2
    exit 1
fi

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
npm install --prefix "$tmp" --no-save --no-audit --no-fund --silent \
    "@turf/distance@$version" "@turf/bearing@$version" "@turf/destination@$version"

TURF_FOLDER="$tmp/node_modules" TURF_VERSION="$version" \
    node "$root/scripts/make-distance-reference.mjs" >"$tmp/table.tsv"
mv "$tmp/table.tsv" "$out"
echo "Wrote $out: $(($(wc -l <"$out") - 2)) pairs"
