#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds what is missing and draws the real main window, offscreen, into docs/screenshot.png.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

cmake --build "$build_dir" --target fillforge_screenshot
QT_QPA_PLATFORM=offscreen "$build_dir/fillforge_screenshot" "$root_dir/docs/screenshot.png"
echo "Wrote $root_dir/docs/screenshot.png"
