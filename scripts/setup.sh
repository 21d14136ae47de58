#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need (only those missing),
# then configures and builds into build/. Sourced by run.sh and test.sh.
set -euo pipefail

root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$root_dir/build"

"$root_dir/scripts/install_packages.sh"

if [[ ! -f "$build_dir/build.ninja" ]]; then
    cmake -S "$root_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build_dir" -j "$(nproc)"
