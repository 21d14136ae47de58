#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and starts Fillforge.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    echo "No display found: run this from a desktop session, or start one with 'xvfb-run scripts/run.sh' (Debian package xvfb)." >&2
    exit 1
fi
exec "$build_dir/fillforge" "$@"
