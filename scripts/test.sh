#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test; the exit code is the result. Run as root
# (as CI does), it also runs the test programs as an unprivileged user afterwards, so that faults
# only ordinary users meet fail the suite too. Then it builds the Windows program and runs its
# tests under Wine (scripts/test_windows.sh), as both users too, and last the sanitizer round
# (scripts/test_asan.sh).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

export QT_QPA_PLATFORM=offscreen
status=0
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" "$@" || status=$?
if [[ $(id -u) -eq 0 ]]; then
    "$root_dir/scripts/test_unprivileged.sh" "$build_dir" || status=1
fi
"$root_dir/scripts/test_windows.sh" "$build_dir" || status=1
"$root_dir/scripts/test_asan.sh" || status=1
exit "$status"
