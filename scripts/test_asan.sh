#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The sanitizer round: builds the asan preset without the Qt windows (build-asan/) and runs every
# test there but the fuzzing round under AddressSanitizer and UBSan, which end a test at the
# first fault they find. Prints how long the round took. Run by scripts/test.sh.
# Usage: scripts/test_asan.sh [ctest arguments]
set -euo pipefail

root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root_dir"
start=$SECONDS

cmake --preset asan -DFILLFORGE_WITH_WINDOWS=OFF >/dev/null
cmake --build build-asan -j "$(nproc)"
status=0
# halt_on_error: a fault fails its test there; the UBSan checks already end it (the preset's
# -fno-sanitize-recover).
ASAN_OPTIONS="halt_on_error=1:detect_leaks=1" UBSAN_OPTIONS="print_stacktrace=1" \
    ctest --preset asan -j "$(nproc)" "$@" || status=$?

echo "test_asan.sh: the sanitizer round took $((SECONDS - start)) s"
exit "$status"
