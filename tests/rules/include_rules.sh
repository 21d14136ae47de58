#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails, naming file and line, on any include that runs against the layering: arrows point one way
# (app -> ui -> diskinfo -> core -> platform; cli -> diskinfo probe -> core -> platform; inside
# core, run and forms -> list -> common), and only platform/ reaches the operating system.
# Usage: include_rules.sh [source root].
set -uo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"
cd "$root" || exit 2

# Angle-bracket headers ending in .h are the system's, except these libraries' own.
library_headers='<(SimpleIni\.h|unicode/[a-z0-9_]+\.h)>'

# folder % files left out (regex, may be empty) % forbidden include (extended regex) % why
rules=(
    "core%%#include *<Q%core is plain C++: no Qt"
    "core%%#include *\"(ui|diskinfo|window_common|app|cli)/%core sees only platform/"
    "core%%#include *<[^>]+\.h>%core reaches the system only through platform/"
    "core/common%%#include *\"core/(list|run|forms)/%core/common/ is below the list, the run and the forms"
    "core/list%%#include *\"core/(run|forms)/%the list never reaches up into the run or the forms"
    "core/run%%#include *\"core/forms/%the run is no window's: it never includes the forms"
    "core/forms%%#include *\"core/run/%the forms' texts and places need nothing of the run"
    "platform%%#include *\"(core|diskinfo|ui|window_common|app|cli)/%platform is the bottom layer"
    "diskinfo%%#include *\"(ui|app|cli)/%diskinfo never reaches back into the window"
    "diskinfo%^diskinfo/dialog/%#include *<Q%the drive probe is plain C++: Qt only in diskinfo/dialog/"
    "diskinfo%^diskinfo/dialog/%#include *<[^>]+\.h>%the drive probe reaches the system only through platform/"
    "cli%%#include *<Q%fillforge-cli has no Qt"
    "cli%%#include *\"(ui|diskinfo/dialog|window_common|app)/%fillforge-cli uses no window code"
    "cli%%#include *<[^>]+\.h>%fillforge-cli reaches the system only through platform/"
    "window_common%%#include *\"(ui|diskinfo|core|app|cli)/%window_common is below both windows"
    "ui%%#include *\"(app|cli)/%the window never includes the programs above it"
    "winui%%#include *<Q%the window for Windows is plain Win32: no Qt"
    "winui%%#include *\"(ui|window_common|diskinfo/dialog|app|cli)/%the window for Windows shares core/, the probe and platform/ only"
)
# Files, signals, the environment and the error numbers are the system's too: only platform/
# reaches them.
for folder in core diskinfo cli ui app window_common winui; do
    rules+=("$folder%%(#include *<(filesystem|csignal|signal\.h)>|getenv *\()%only platform/ reaches files, signals and the environment")
    rules+=("$folder%%(#include *<(cerrno|errno\.h)>|\berrno\b)%only platform/ reads errno: errors above it tell their kind")
done

failed=0
for rule in "${rules[@]}"; do
    IFS='%' read -r folder skip pattern why <<<"$rule"
    while IFS= read -r hit; do
        file="${hit%%:*}"
        [[ -n "$skip" && "$file" =~ $skip ]] && continue
        include="${hit#*:*:}"
        [[ "$include" =~ $library_headers ]] && continue
        echo "$hit    <- $why"
        failed=1
    done < <(grep -rnE "$pattern" --include='*.h' --include='*.cpp' "$folder" 2>/dev/null)
done

if ((failed)); then
    echo "include rules: FAILED (docs/architecture.md says which layer may include which)"
    exit 1
fi
echo "include rules: every include follows the layering"
