#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for a fixed number of
# executions from its seed corpus. Usage: scripts/fuzz.sh [executions per target] (default 200000).
set -euo pipefail
root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$root_dir/build-fuzz"
runs="${1:-200000}"

if [[ ! -f "$build_dir/build.ninja" ]]; then
    (cd "$root_dir" && cmake --preset fuzz >/dev/null)
fi
(cd "$root_dir" && cmake --build --preset fuzz >/dev/null)

for target in list_file_fuzz amount_and_name_fuzz; do
    corpus="$root_dir/tests/fuzz/corpus/${target%_fuzz}"
    work="$(mktemp -d)"
    cp "$corpus"/* "$work"/
    log="$work/log"
    # -rss_limit_mb bounds memory; a crash, leak, hang or limit breach fails the run.
    if ! "$build_dir/tests/fuzz/$target" -runs="$runs" -rss_limit_mb=1024 -timeout=10 \
        -max_len=65536 -artifact_prefix="$work/" "$work" >"$log" 2>&1; then
        tail -40 "$log"
        echo "the failing input is kept in $work"
        echo "$target: FAILED"
        exit 1
    fi
    echo "$target: $(grep -Eo 'Done [0-9]+ runs in [0-9]+ second\(s\)' "$log" | tail -1)"
    rm -rf "$work"
done
