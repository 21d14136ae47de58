#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails, naming each file, when a C++ file of the tree differs from what the project's
# .clang-format makes of it; scripts/format.sh formats them. Usage: format_check.sh [source root].
set -uo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"
cd "$root" || exit 2
command -v clang-format >/dev/null || { echo "clang-format is not installed (scripts/setup.sh installs it)"; exit 1; }

# The tracked files and the new ones not yet added; build folders and ignored files are not code.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -d '' files < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h')
else
    mapfile -d '' files < <(find . -path './build*' -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
fi
unformatted=()
for file in "${files[@]}"; do
    [[ -f "$file" ]] || continue
    if ! clang-format --style=file --dry-run -Werror "$file" >/dev/null 2>&1; then
        unformatted+=("$file")
    fi
done

if ((${#unformatted[@]})); then
    printf '%s\n' "${unformatted[@]}"
    echo "format check: ${#unformatted[@]} file(s) differ from .clang-format; run scripts/format.sh"
    exit 1
fi
echo "format check: all ${#files[@]} C++ files follow .clang-format"
