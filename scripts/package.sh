#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds a release tree and makes the Debian packages fillforge and
# fillforge-cli in it with CPack. Usage: scripts/package.sh [BUILD_DIR] (default: build-release/);
# the .deb files are left in BUILD_DIR and their paths printed last. FILLFORGE_MAINTAINER="Name
# <address>" in the environment names the packages' maintainer; otherwise they name a local one.
set -euo pipefail

root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$(realpath -m "${1:-$root_dir/build-release}")"

"$root_dir/scripts/install_packages.sh"

# Debian's compiler and linker flags (hardening included). Run from the source folder, so that
# their -ffile-prefix-map keeps the build machine's paths out of the binaries.
cd "$root_dir"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxx_flags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
linker_flags="$(dpkg-buildflags --get LDFLAGS)"

cmake --preset release -B "$build_dir" -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF \
    ${FILLFORGE_MAINTAINER:+"-DFILLFORGE_MAINTAINER=$FILLFORGE_MAINTAINER"} \
    -DCMAKE_CXX_FLAGS="$cxx_flags" -DCMAKE_EXE_LINKER_FLAGS="$linker_flags" >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
rm -f "$build_dir"/*.deb
(cd "$build_dir" && cpack -G DEB >/dev/null)
ls "$build_dir"/*.deb
