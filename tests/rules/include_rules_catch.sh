#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The include check catches what it is there for: each planted line below, in a file of a tree of
# its own, must fail it with that file named. Usage: include_rules_catch.sh [source root].
set -uo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"
work="$(mktemp -d)"
trap 'rm -r -- "$work"' EXIT

# folder/file % planted line
plants=(
    "cli/planted.cpp%#include <filesystem>"
    "cli/planted.cpp%#include <csignal>"
    "core/planted.cpp%const char* home = std::getenv(\"HOME\");"
    "ui/planted.cpp%#include <signal.h>"
    "core/planted.cpp%#include <unistd.h>"
    "core/planted.cpp%#include <QString>"
    "cli/planted.cpp%#include \"ui/main_window.h\""
    "core/list/planted.cpp%#include \"core/run/file_run.h\""
    "core/common/planted.cpp%#include \"core/list/file_entry.h\""
    "core/run/planted.cpp%#include \"core/forms/window_captions.h\""
    "winui/planted.cpp%#include \"ui/main_window.h\""
    "winui/planted.cpp%#include <QWidget>"
    "diskinfo/planted.cpp%#include <cerrno>"
    "core/planted.cpp%if (errno == ENOENT) return;"
)
failed=0
for plant in "${plants[@]}"; do
    IFS='%' read -r file line <<<"$plant"
    mkdir -p "$work/${file%/*}"
    printf '%s\n' "$line" >"$work/$file"
    if output="$("$root/tests/rules/include_rules.sh" "$work" 2>&1)"; then
        echo "not caught: $line in $file"
        failed=1
    elif [[ "$output" != *"$file"* ]]; then
        echo "caught without naming $file: $output"
        failed=1
    fi
    rm -- "$work/$file"
done
((failed)) && exit 1
echo "include check: every planted include was caught"
