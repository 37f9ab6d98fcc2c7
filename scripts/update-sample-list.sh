#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Rebuilds data/miasta.gd from data/miasta.csv with grodomat-csv, the same
# converter teachers use. Run it after every change to data/miasta.csv; a test
# fails while the two disagree.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${GRODOMAT_BUILD:-$root/build}"

cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target grodomat-csv >/dev/null
"$build/grodomat-csv" import "$root/data/miasta.csv" "$root/data/miasta.gd"
