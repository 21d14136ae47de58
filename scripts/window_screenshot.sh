#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the Windows window (build-windows/fillforge.exe) under Wine on an Xvfb screen and saves it
# as build-windows/fillforge-window.png for a person to look at; then clicks "Disk Free Size" and
# saves the Disk Info dialog it opens as fillforge-disk-info.png beside it. The only check is that
# they drew: each picture holds more than one colour. The headless tests use Wine's null driver,
# which draws nothing, so this one has a Wine prefix of its own with the X11 driver, on a tmpfs it
# mounts, and runs a copy of the program there (the window saves its list beside itself). Needs
# root to mount the tmpfs (a prefix takes some 700 MB); exits 77 (skipped) otherwise or when Xvfb,
# xwd, xdotool or netpbm are missing.
# FILLFORGE_SCREENSHOT_DPI=144 draws them at that DPI (the prefix's LogPixels), on a screen of
# 1920 x 1080 when it is above 96, as the window at 144 DPI is wider than 1024 pixels.
# Usage: scripts/window_screenshot.sh [PNG_FILE [DISK_INFO_PNG_FILE]]
set -euo pipefail
dpi="${FILLFORGE_SCREENSHOT_DPI:-96}"
if [[ ! "$dpi" =~ ^[1-9][0-9]{1,2}$ ]]; then
    echo "window_screenshot.sh: FILLFORGE_SCREENSHOT_DPI must be a number of 10 to 999" >&2
    exit 1
fi
screen_size=1024x768
((dpi > 96)) && screen_size=1920x1080

root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
windows_build="$root_dir/build-windows"
png_file="$(realpath -m "${1:-$windows_build/fillforge-window.png}")"
disk_info_png_file="$(realpath -m "${2:-$(dirname "$png_file")/fillforge-disk-info.png}")"

for tool in wine Xvfb xwd xwdtopnm pnmcrop pnmtopng ppmhist xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "Skipped: $tool is not installed (scripts/install_packages.sh installs it)."
        exit 77
    fi
done
if [[ ! -f "$windows_build/fillforge.exe" ]]; then
    echo "window_screenshot.sh: $windows_build/fillforge.exe is missing: build the windows preset" >&2
    exit 1
fi

work="$(mktemp -d /tmp/fillforge-screenshot.XXXXXX)"
mounted=""
xvfb_pid=""
cleanup() {
    if [[ -n "$mounted" ]]; then
        WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
        WINEPREFIX="$work/prefix" wineserver -w 2>/dev/null || true
    fi
    if [[ -n "$xvfb_pid" ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    if [[ -n "$mounted" ]]; then umount "$work" || umount --lazy "$work"; fi
    rm -rf "$work"
}
trap cleanup EXIT
if ! mount -t tmpfs -o size=1536m,mode=0700 fillforge-screenshot "$work" 2>/dev/null; then
    echo "Skipped: cannot mount a tmpfs for the Wine prefix (run as root)."
    exit 77
fi
mounted=1

# A screen of its own: Xvfb picks a free display number and writes it to the fifo.
mkfifo "$work/display.fifo"
Xvfb -displayfd 3 -screen 0 "${screen_size}x24" -nolisten tcp 3>"$work/display.fifo" \
    >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 30 display_number <"$work/display.fifo" || {
    cat "$work/xvfb.log" >&2
    echo "window_screenshot.sh: Xvfb did not start" >&2
    exit 1
}
export DISPLAY=":$display_number" WINEPREFIX="$work/prefix" WINEDEBUG=-all

# The screen as a picture (PPM), and how many colours it holds.
grab() { xwd -root -silent | xwdtopnm 2>/dev/null; }
colours() { grab | ppmhist -noheader | wc -l; }

wine cmd /c exit >/dev/null 2>"$work/wine.log" || {
    cat "$work/wine.log" >&2
    echo "window_screenshot.sh: Wine cannot start" >&2
    exit 1
}
if ((dpi != 96)); then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
        >/dev/null 2>>"$work/wine.log"
    # Read as Wine starts: the prefix's wineserver again.
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
fi
mkdir "$work/program"
cp "$windows_build/fillforge.exe" "$work/program/"
# It closes itself after a minute at the latest, should the wineserver's end below not come.
FILLFORGE_CLOSE_AFTER_MS=60000 wine "$work/program/fillforge.exe" >/dev/null 2>&1 &
program_pid=$!

# Drawn: the black screen has more colours than black. Then a moment for the rest to paint.
for ((waited = 0; waited < 600; ++waited)); do
    (($(colours) > 1)) && break
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
sleep 2
grab >"$work/screen.ppm"
drawn="$(ppmhist -noheader "$work/screen.ppm" | wc -l)"
# Only the window, without the black screen around it (a black screen has nothing to crop to).
pnmcrop -black "$work/screen.ppm" >"$work/window.ppm" 2>/dev/null ||
    cp "$work/screen.ppm" "$work/window.ppm"
pnmtopng "$work/window.ppm" >"$png_file"

if ((drawn <= 1)); then
    WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
    echo "FAIL: the window drew nothing on the Xvfb screen in a minute ($png_file)" >&2
    exit 1
fi
echo "The window drew $drawn colours: $png_file"

# Disk Info, as a user opens it: a click on "Disk Free Size" (FlatSpeedButton3, 27 x 26 at 233,16
# of Panel2, which lies at 0,85, in logical pixels scaled by the DPI). The dialog is read from its
# own X window: the screen's picture shows it black here, where no window manager composes them.
window="$(xdotool search --name '^Fillforges' | head -n 1)"
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + (233 + 13) * dpi / 96)) $((Y + (85 + 16 + 13) * dpi / 96)) click 1
dialog="$(timeout 30 xdotool search --sync --name '^Disk Info$' | head -n 1)" || dialog=""
if [[ -z "$dialog" ]]; then
    WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
    echo "FAIL: \"Disk Free Size\" opened no Disk Info dialog in 30 s" >&2
    exit 1
fi
grab_dialog() { xwd -id "$dialog" -silent | xwdtopnm 2>/dev/null; }
for ((waited = 0; waited < 300; ++waited)); do
    (($(grab_dialog | ppmhist -noheader | wc -l) > 1)) && break
    sleep 0.1
done
sleep 1
grab_dialog >"$work/dialog.ppm"
dialog_drawn="$(ppmhist -noheader "$work/dialog.ppm" | wc -l)"
pnmtopng "$work/dialog.ppm" >"$disk_info_png_file"
WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
wait "$program_pid" 2>/dev/null || true

if ((dialog_drawn <= 1)); then
    echo "FAIL: the Disk Info dialog drew nothing in half a minute ($disk_info_png_file)" >&2
    exit 1
fi
echo "The Disk Info dialog drew $dialog_drawn colours: $disk_info_png_file"
