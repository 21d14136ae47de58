#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails, naming each file, when a build, script or packaging file lacks its licence line
# "SPDX-License-Identifier: ..." among its first three lines: every CMake file, every shell
# script, and every file under packaging/ but the changelog and the copyright file (formats
# without comments; the copyright file is the licence statement itself). C++ sources carry none:
# COPYING and packaging/copyright cover the whole tree. Usage: spdx_check.sh [source root].
set -uo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"
cd "$root" || exit 2

patterns=('CMakeLists.txt' '*/CMakeLists.txt' '*.cmake' '*.sh' 'packaging/*')
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -d '' files < <(git ls-files -z --cached --others --exclude-standard -- "${patterns[@]}")
else
    mapfile -d '' files < <(find . -path './build*' -prune -o -type f \( -name CMakeLists.txt \
        -o -name '*.cmake' -o -name '*.sh' -o -path './packaging/*' \) -printf '%P\0')
fi
missing=()
for file in "${files[@]}"; do
    [[ -f "$file" ]] || continue
    case "$file" in packaging/changelog | packaging/copyright) continue ;; esac
    head -n 3 "$file" | grep -qE 'SPDX-License-Identifier: (GPL-3\.0-or-later|CC0-1\.0)' ||
        missing+=("$file")
done

if ((${#missing[@]})); then
    printf '%s\n' "${missing[@]}"
    echo "licence lines: ${#missing[@]} file(s) lack an SPDX-License-Identifier line at the top"
    exit 1
fi
echo "licence lines: all ${#files[@]} build, script and packaging files carry one"
