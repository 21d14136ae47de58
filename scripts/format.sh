#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Formats every C++ file of the tree in place with the project's .clang-format. A commit that only
# does this goes into .git-blame-ignore-revs, so that git blame looks past it.
set -euo pipefail
root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root_dir"
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format -i --style=file
