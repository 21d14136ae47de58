#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build, the tests and the program need (only those missing),
# then configures and builds into build/. Sourced by run.sh and test.sh.
set -euo pipefail

root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$root_dir/build"

"$root_dir/scripts/install_packages.sh"

if [[ ! -f "$build_dir/build.ninja" ]]; then
    (cd "$root_dir" && cmake --preset dev)
fi
cmake --build "$build_dir" -j "$(nproc)"
