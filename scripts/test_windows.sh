#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Windows build (build-windows/, the windows preset: MinGW-w64) and runs its tests
# under Wine: the test programs of core/, the probe, platform/ and the window (headless, with
# Wine's null graphics driver), then the end-to-end test of
# fillforge-cli.exe (windows_cli_e2e, built in the Linux build), and last the window drawn under
# Xvfb (scripts/window_screenshot.sh: build-windows/fillforge-window.png). Each user gets a Wine
# prefix of its own (a prefix must belong to the user who runs wine): the build's wine-prefix/ for
# the user who runs this, and, when that is root, a fresh one for uid 65534, which runs everything
# again.
# Each round as root also maps the drive letter S: of its prefix to a small tmpfs of its own,
# owned by the round's user, and names it to the window's tests (FILLFORGE_WINE_SCRATCH_DRIVE):
# they fill that drive to its end and make their STOP and Close runs on it; where no tmpfs can be
# mounted, those that need the drive skip, saying why.
# Every wineserver started here is stopped at the end. Fails loudly when Wine cannot start.
# Usage: scripts/test_windows.sh [LINUX_BUILD_DIR] (default: build/)
set -euo pipefail

root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
windows_build="$root_dir/build-windows"
linux_build="$(cd "${1:-$root_dir/build}" && pwd)"
user_id=65534

if [[ ! -f "$windows_build/build.ninja" ]]; then
    (cd "$root_dir" && cmake --preset windows >/dev/null)
fi
nice cmake --build "$windows_build" -j "$(nproc)"

e2e="$linux_build/tests/cli/windows_cli_e2e"
if [[ ! -x "$e2e" ]]; then
    echo "test_windows.sh: $e2e is missing: build the Linux tree first" >&2
    exit 1
fi

# The wineserver of each round is stopped by the user who started it (a wineserver is found by
# its user's socket folder); one command line per round, its words separated by tabs.
stops=()
stop_wineservers() {
    local stop words
    for stop in "${stops[@]}"; do
        IFS=$'\t' read -r -a words <<<"$stop"
        "${words[@]}" wineserver -k 2>/dev/null || true
        "${words[@]}" wineserver -w 2>/dev/null || true  # until it and its helpers are gone
    done
}
work=""
work_mounted=""
prefix_mounted=""
# The scratch drives: each one's mount point and its prefix's link, separated by a tab.
drives=()
remove_scratch_drives() {
    local drive folder link
    for drive in "${drives[@]}"; do
        IFS=$'\t' read -r folder link <<<"$drive"
        rm -f "$link"
        if mountpoint -q "$folder"; then umount "$folder" || umount --lazy "$folder"; fi
        rmdir "$folder"
    done
    drives=()
}
cleanup() {
    stop_wineservers
    remove_scratch_drives
    if [[ -n "$prefix_mounted" ]]; then umount "$root_prefix" || umount --lazy "$root_prefix"; fi
    if [[ -n "$work_mounted" ]]; then umount "$work" || umount --lazy "$work"; fi
    if [[ -n "$work" ]]; then rm -rf "$work"; fi
}
trap cleanup EXIT

# map_scratch_drive PREFIX OWNER: S: of PREFIX on a 16 MiB tmpfs that OWNER (uid:gid) owns;
# scratch_letter is the letter, or empty where it cannot be made (not root, no tmpfs).
scratch_letter=""
map_scratch_drive() {
    local prefix="$1" owner="$2" folder
    scratch_letter=""
    [[ $(id -u) -eq 0 && ! -e "$prefix/dosdevices/s:" ]] || return 0
    folder="$(mktemp -d /tmp/fillforge-windows-drive.XXXXXX)"
    if ! mount -t tmpfs -o "size=16m,mode=0755,uid=${owner%%:*},gid=${owner##*:}" \
        fillforge-windows-drive "$folder" 2>/dev/null; then
        rmdir "$folder"
        return 0
    fi
    drives+=("$folder"$'\t'"$prefix/dosdevices/s:")
    ln -s "$folder" "$prefix/dosdevices/s:"
    scratch_letter="S:"
}

# run_round LABEL PREFIX BUILD E2E OWNER [COMMAND PREFIX...]: every Windows test of BUILD under
# Wine in PREFIX, run through the command prefix (a user switch) as OWNER (uid:gid).
run_round() {
    local label="$1" prefix="$2" build="$3" e2e_program="$4" owner="$5"
    shift 5
    local as=("$@") failed=()
    local wine_env=(env WINEPREFIX="$prefix" WINEDEBUG=-all)
    local stop=("${as[@]}" "${wine_env[@]}")
    stops+=("$(IFS=$'\t'; echo "${stop[*]}")")
    echo "== Windows tests under Wine as $label (prefix $prefix)"
    # The first start makes the prefix; a Wine that cannot start fails the run here.
    if ! "${as[@]}" "${wine_env[@]}" wine "$build/tests/attributes_of.exe" >/dev/null 2>"$prefix.log"; then
        echo "test_windows.sh: Wine cannot start as $label:" >&2
        cat "$prefix.log" >&2
        return 1
    fi
    # Mapped before the round's wineserver starts, so that Wine lists the drive.
    map_scratch_drive "$prefix" "$owner"
    if [[ -n "$scratch_letter" ]]; then
        wine_env+=(FILLFORGE_WINE_SCRATCH_DRIVE="$scratch_letter")
    else
        echo "(no scratch drive for the window's tests as $label: it needs root and a tmpfs)"
    fi
    # The window's tests need no screen: Wine's null graphics driver draws nowhere. It is read
    # when a wineserver starts, so the start's own one goes first.
    "${as[@]}" "${wine_env[@]}" wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f \
        >/dev/null 2>>"$prefix.log"
    # One wineserver for the whole round (the start's own one gone first), stopped by cleanup.
    "${as[@]}" "${wine_env[@]}" wineserver -k 2>/dev/null || true
    "${as[@]}" "${wine_env[@]}" wineserver -w
    "${as[@]}" "${wine_env[@]}" wineserver -p
    for program in core_tests platform_tests diskinfo_tests winui_tests; do
        echo "-- $program.exe"
        "${as[@]}" "${wine_env[@]}" wine "$build/tests/$program.exe" --gtest_brief=1 ||
            failed+=("$program")
    done
    echo "-- windows_cli_e2e"
    (cd "$(dirname "$prefix")" &&
        "${as[@]}" "${wine_env[@]}" FILLFORGE_WINDOWS_BUILD="$build" "$e2e_program" --gtest_brief=1) ||
        failed+=(windows_cli_e2e)
    if ((${#failed[@]})); then
        echo "Windows tests failed as $label: ${failed[*]}" >&2
        return 1
    fi
}

status=0
# A prefix takes some 700 MB (Wine copies its DLLs into it). As root, which can mount one, it goes
# on a tmpfs of its own over the build's wine-prefix/, made anew each run, not on the machine's
# disk; an ordinary user keeps it in the build folder.
root_prefix="$windows_build/wine-prefix"
if [[ $(id -u) -eq 0 ]]; then
    mkdir -p "$root_prefix"
    if ! mountpoint -q "$root_prefix" &&
        mount -t tmpfs -o size=1536m,mode=0755 fillforge-windows-prefix "$root_prefix" 2>/dev/null; then
        prefix_mounted=1
    fi
fi
run_round "$(id -un)" "$root_prefix" "$windows_build" "$e2e" "$(id -u):$(id -g)" || status=1
stop_wineservers
stops=()
remove_scratch_drives
if [[ -n "$prefix_mounted" ]]; then
    umount "$root_prefix" || umount --lazy "$root_prefix"
    prefix_mounted=""
fi

if [[ $(id -u) -eq 0 ]]; then
    # The same round as an ordinary user, from a copy it can reach, in a prefix it owns. A new
    # prefix takes some 700 MB (Wine copies its DLLs into it): it goes on a tmpfs of its own where
    # one can be mounted, not on the machine's disk.
    work="$(mktemp -d /tmp/fillforge-windows-unprivileged.XXXXXX)"
    if mount -t tmpfs -o size=1536m,mode=0755 fillforge-windows-tests "$work" 2>/dev/null; then
        work_mounted=1
    fi
    mkdir -p "$work/build/tests" "$work/home" "$work/tmp"
    cp "$windows_build/fillforge-cli.exe" "$windows_build/fillforge.exe" "$work/build/"
    cp "$windows_build"/tests/*.exe "$work/build/tests/"
    cp "$e2e" "$work/"
    chown -R "$user_id:$user_id" "$work"
    chmod 0755 "$work"
    as_user=(setpriv --reuid="$user_id" --regid="$user_id" --clear-groups
             env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$work/home" TMPDIR="$work/tmp"
             LANG="${LANG:-C.UTF-8}")
    run_round "uid $user_id" "$work/wine-prefix" "$work/build" "$work/windows_cli_e2e" \
        "$user_id:$user_id" "${as_user[@]}" || status=1
fi

# The window drawn under Xvfb: a screenshot in build-windows/ for a person to look at.
echo "== the window drawn on an Xvfb screen"
screenshot_status=0
"$root_dir/scripts/window_screenshot.sh" || screenshot_status=$?
[[ $screenshot_status -eq 0 || $screenshot_status -eq 77 ]] || status=1
exit "$status"
