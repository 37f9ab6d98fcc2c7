#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Rebuilds data/miasta.gd from data/miasta.csv with grodomat-csv, the same
# converter teachers use. Run it after every change to data/miasta.csv; a test
# fails while the two disagree.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

grodomat_configure default "$GRODOMAT_BUILD"
grodomat_build "$GRODOMAT_BUILD" grodomat-csv
"$GRODOMAT_BUILD/grodomat-csv" import "$GRODOMAT_ROOT/data/miasta.csv" "$GRODOMAT_ROOT/data/miasta.gd"
