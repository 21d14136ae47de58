#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds a release tree and makes the Debian packages fillforge and
# fillforge-cli in it with CPack, then builds the Windows programs (build-windows/) and makes
# fillforge-VERSION-win64.zip and the installer fillforge-VERSION-win64.msi beside the packages:
# the window fillforge.exe, the console program fillforge-cli.exe (both stripped), the window's
# help fillforge.chm compiled from the manual (and the manual as a page), the console program's
# manual as text and the licence, the texts with Windows line ends. Usage: scripts/package.sh
# [BUILD_DIR] (default: build-release/); the .deb, .zip and .msi files are left in BUILD_DIR and
# their paths printed last. FILLFORGE_MAINTAINER="Name <address>" in the environment names the
# packages' maintainer; otherwise they name a local one.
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

# The Windows programs: static .exe files, with nothing else to install.
windows_build="$root_dir/build-windows"
if [[ ! -f "$windows_build/build.ninja" ]]; then
    cmake --preset windows >/dev/null
fi
cmake --build "$windows_build" -j "$jobs" --target fillforge fillforge-cli
version="$(sed -n 's/^project(fillforge VERSION \([0-9.]*\).*/\1/p' "$root_dir/CMakeLists.txt")"
stage="$(mktemp -d "$build_dir/win64.XXXXXX")"
trap 'rm -rf "$stage"' EXIT
# The build keeps its symbols for the debugger; the packaged programs need none of them.
for program in fillforge fillforge-cli; do
    x86_64-w64-mingw32-strip -o "$stage/$program.exe" "$windows_build/$program.exe"
done
# The installer's icon for the Start menu entry, the one the window's build drew for fillforge.exe.
cp "$windows_build/winui/pictures/fillforge.ico" "$stage/"
sed "s/@PROJECT_VERSION@/$version/" "$root_dir/docs/fillforge-cli.1" |
    groff -man -Tutf8 -P-c -P-b -P-u | sed 's/$/\r/' >"$stage/fillforge-cli.txt"
sed 's/$/\r/' "$root_dir/COPYING" >"$stage/COPYING.txt"
# The window's help: the manual, compiled into one .chm that HTML Help opens.
mkdir "$stage/help"
cp "$root_dir/docs/manual.html" "$root_dir/packaging/fillforge.hhp" "$stage/help/"
(cd "$stage/help" && chmcmd fillforge.hhp >chmcmd.log 2>&1) || {
    cat "$stage/help/chmcmd.log" >&2
    exit 1
}
mv "$stage/help/fillforge.chm" "$stage/"
# The manual as a page too: the window opens it in the browser when no help viewer answers.
cp "$root_dir/docs/manual.html" "$stage/"

zip_file="$build_dir/fillforge-$version-win64.zip"
rm -f "$zip_file" "$build_dir/fillforge-cli-$version-win64.zip"
(cd "$stage" && zip -q -X "$zip_file" fillforge.exe fillforge-cli.exe fillforge.chm manual.html \
    fillforge-cli.txt COPYING.txt)

msi_file="$build_dir/fillforge-$version-win64.msi"
rm -f "$msi_file"
# wixl takes the files' sources relative to the folder it runs in.
(cd "$stage" &&
    wixl -a x64 -D Version="$version" -o "$msi_file" "$root_dir/packaging/fillforge.wxs")
ls "$build_dir"/*.deb "$zip_file" "$msi_file"
