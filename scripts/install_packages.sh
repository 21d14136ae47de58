#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build, the tests, the packages of Fillforge (Debian's and the
# Windows zip and installer) and the program need, only those missing (apt-get, through sudo when
# not run as root).
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    clang libclang-rt-14-dev clang-format
    qt6-base-dev qt6-base-dev-tools libqt6svg6
    libgtest-dev libgmock-dev
    g++-mingw-w64-x86-64-posix wine wine64 googletest zip unzip groff-base
    libsimpleini-dev libicu-dev
    libblkid-dev libmount-dev libudev-dev
    libcli11-dev nlohmann-json3-dev
    e2fsprogs xfsprogs attr ntfs-3g exfatprogs exfat-fuse dosfstools fusefat btrfs-progs libfuse3-dev
    tmux bash-completion zsh fish strace
    fonts-wine fonts-liberation2 fonts-dejavu-core
    xdg-utils
    fp-utils wixl msitools
    xvfb x11-apps netpbm xdotool
    librsvg2-bin icoutils dpkg-dev file lintian appstream desktop-file-utils
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
fi
