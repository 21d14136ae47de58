#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program of the Windows build under Wine: CMake's emulator for that build, so that
# ctest runs its tests. The prefix is WINEPREFIX when set, else wine-prefix/ in the build folder
# beside the program's folder; Wine's debug output is off. Usage: scripts/wine_run.sh PROGRAM.exe
# [ARGUMENTS...]
set -euo pipefail

if [[ -z "${WINEPREFIX:-}" ]]; then
    folder="$(cd "$(dirname "$1")" && pwd)"
    while [[ "$folder" != / && ! -f "$folder/CMakeCache.txt" ]]; do folder="$(dirname "$folder")"; done
    if [[ "$folder" == / ]]; then
        echo "wine_run.sh: $1 lies in no build folder, and WINEPREFIX is not set" >&2
        exit 1
    fi
    export WINEPREFIX="$folder/wine-prefix"
fi
export WINEDEBUG=-all
exec wine "$@"
