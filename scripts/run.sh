#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program and starts it, with the arguments given (a city list, say).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
grodomat_install_missing "${grodomat_packages[@]}"
grodomat_configure default "$GRODOMAT_BUILD"
grodomat_build "$GRODOMAT_BUILD"
exec "$GRODOMAT_BUILD/grodomat" "$@"
