#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch prefix and checks what a desktop needs of it.
# Usage: install-test.sh BUILD_FOLDER
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/grodomat bin/grodomat-csv share/grodomat/miasta.gd share/grodomat/miasta.csv \
    share/applications/org.grodomat.Grodomat.desktop \
    share/icons/hicolor/scalable/apps/org.grodomat.Grodomat.svg \
    share/metainfo/org.grodomat.Grodomat.metainfo.xml \
    share/doc/grodomat/copyright share/doc/grodomat/LiberationSans-OFL.txt \
    share/grodomat/LICENSE-CC-BY-SA-4.0.txt; do
    [ -f "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
[ -x "$prefix/bin/grodomat" ] || { echo "grodomat is not executable"; exit 1; }

# The program looks for the sample list at this place relative to its own folder.
[ -f "$prefix/bin/../share/grodomat/miasta.gd" ] || { echo "sample list out of reach"; exit 1; }
"$prefix/bin/grodomat-csv" export "$prefix/share/grodomat/miasta.gd" >/dev/null

desktop-file-validate "$prefix/share/applications/org.grodomat.Grodomat.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.grodomat.Grodomat.metainfo.xml" >/dev/null
