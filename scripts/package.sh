#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds a release tree and makes the Debian packages fillforge and
# fillforge-cli in it with CPack, then builds the Windows program (build-windows/) and makes
# fillforge-cli-VERSION-win64.zip beside the packages: the .exe, its manual as text and the
# licence, with Windows line ends. Usage: scripts/package.sh [BUILD_DIR] (default:
# build-release/); the .deb and .zip files are left in BUILD_DIR and their paths printed last. FILLFORGE_MAINTAINER="Name
# <address>" in the environment names the packages' maintainer; otherwise they name a local one.
# CMAKE_BUILD_PARALLEL_LEVEL limits the build jobs (default: every core).
set -euo pipefail

root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$(realpath -m "${1:-$root_dir/build-release}")"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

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
cmake --build "$build_dir" -j "$jobs"
rm -f "$build_dir"/*.deb
(cd "$build_dir" && cpack -G DEB >/dev/null)

# The Windows program: one static .exe, with nothing else to install.
windows_build="$root_dir/build-windows"
if [[ ! -f "$windows_build/build.ninja" ]]; then
    cmake --preset windows >/dev/null
fi
cmake --build "$windows_build" -j "$jobs" --target fillforge-cli
version="$(sed -n 's/^project(fillforge VERSION \([0-9.]*\).*/\1/p' "$root_dir/CMakeLists.txt")"
stage="$(mktemp -d "$build_dir/win64.XXXXXX")"
trap 'rm -rf "$stage"' EXIT
# The build keeps its symbols for the debugger; the zip's program needs none of them.
x86_64-w64-mingw32-strip -o "$stage/fillforge-cli.exe" "$windows_build/fillforge-cli.exe"
sed "s/@PROJECT_VERSION@/$version/" "$root_dir/docs/fillforge-cli.1" |
    groff -man -Tutf8 -P-c -P-b -P-u | sed 's/$/\r/' >"$stage/fillforge-cli.txt"
sed 's/$/\r/' "$root_dir/COPYING" >"$stage/COPYING.txt"
zip_file="$build_dir/fillforge-cli-$version-win64.zip"
rm -f "$zip_file"
(cd "$stage" && zip -q -X "$zip_file" fillforge-cli.exe fillforge-cli.txt COPYING.txt)
ls "$build_dir"/*.deb "$zip_file"
