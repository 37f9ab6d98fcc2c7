#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang and runs each for a fixed time over
# its seed corpus (new inputs go to a scratch folder, not into the repository).
# Usage: scripts/fuzz.sh [seconds per target, default 30]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
grodomat_install_missing "${grodomat_packages[@]}" clang libclang-rt-14-dev

seconds="${1:-30}"
fuzz_build="$GRODOMAT_BUILD-fuzz"
grodomat_configure fuzz "$fuzz_build"
grodomat_build "$fuzz_build"

mkdir -p "$fuzz_build/artifacts"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for corpus in "$GRODOMAT_ROOT"/fuzz/corpus/*/; do
    name="$(basename "$corpus")"
    fuzzer="$fuzz_build/fuzz/${name//-/_}_fuzzer"
    mkdir -p "$scratch/$name"
    echo "Fuzzing $name for ${seconds}s"
    "$fuzzer" -max_total_time="$seconds" -max_len=8192 -print_final_stats=0 \
        -artifact_prefix="$fuzz_build/artifacts/$name-" "$scratch/$name" "$corpus" \
        2>"$scratch/$name.log" || {
        tail -n 40 "$scratch/$name.log"
        echo "The fuzzer $name failed; the input is kept in $fuzz_build/artifacts."
        exit 1
    }
done
echo "Fuzzing found nothing."
