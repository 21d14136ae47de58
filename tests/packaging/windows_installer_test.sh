#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs fillforge-VERSION-win64.msi under Wine as a Windows user would (msiexec /i /qn), checks
# the installed files, the Start menu entry and the entry in installed programs, starts the
# installed window (which closes itself, FILLFORGE_CLOSE_AFTER_MS) and removes the product again
# (msiexec /x /qn), after which nothing of it may be left in Program Files, the Start menu or the
# list of installed programs. Runs in a Wine prefix of its own on a tmpfs it mounts, with Wine's
# null graphics driver (no screen needed). Usage: windows_installer_test.sh MSI_FILE [ZIP_FILE]:
# with the zip, the installed programs must be the zip's own. Exits 77 (skipped) when wine is
# missing or no tmpfs can be mounted (not root): a prefix takes some 700 MB.
set -euo pipefail

msi_file="$(realpath "$1")"
zip_file="${2:+$(realpath "$2")}"
installed_files=(COPYING.txt fillforge-cli.exe fillforge-cli.txt fillforge.chm fillforge.exe
                 manual.html)

if ! command -v wine >/dev/null; then
    echo "Skipped: wine is not installed (scripts/install_packages.sh installs it)."
    exit 77
fi
work="$(mktemp -d /tmp/fillforge-msi-test.XXXXXX)"
mounted=""
cleanup() {
    if [[ -n "$mounted" ]]; then
        WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
        WINEPREFIX="$work/prefix" wineserver -w 2>/dev/null || true
        umount "$work" || umount --lazy "$work"
    fi
    rm -rf "$work"
}
trap cleanup EXIT
if ! mount -t tmpfs -o size=1536m,mode=0700 fillforge-msi-test "$work" 2>/dev/null; then
    echo "Skipped: cannot mount a tmpfs for the Wine prefix (run as root)."
    exit 77
fi
mounted=1

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

export WINEPREFIX="$work/prefix" WINEDEBUG=-all
# The first start makes the prefix; the null driver is read when a wineserver starts.
wine cmd /c exit >/dev/null 2>"$work/wine.log" || {
    cat "$work/wine.log" >&2
    echo "FAIL: Wine cannot start" >&2
    exit 1
}
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
wineserver -k 2>/dev/null || true
wineserver -w

drive_c="$WINEPREFIX/drive_c"
program_folder="$drive_c/Program Files/Fillforge"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# The Start menu entries named Fillforge, of all users and of this one.
start_menu_entries() {
    find "$drive_c" -path '*/Start Menu/*' -iname 'Fillforge*' 2>/dev/null | sort
}
listed_as_installed() {
    wine reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' |
        grep -qE '^ +DisplayName +REG_SZ +Fillforge$'
}

echo "== msiexec /i"
wine msiexec /i "$(winepath -w "$msi_file" 2>/dev/null)" /qn || fail "msiexec /i ended with $?"
actual="$(cd "$program_folder" 2>/dev/null && find . -type f -printf '%P\n' | LC_ALL=C sort |
    tr '\n' ' ' || true)"
[[ "$actual" == "${installed_files[*]} " ]] ||
    fail "Program Files\\Fillforge holds '$actual', not '${installed_files[*]} '"
if [[ -n "$zip_file" ]]; then
    for file in "${installed_files[@]}"; do
        cmp -s <(unzip -p "$zip_file" "$file") "$program_folder/$file" ||
            fail "the installed $file is not the zip's"
    done
fi
[[ -n "$(start_menu_entries)" ]] || fail "no Start menu entry Fillforge"
listed_as_installed || fail "Fillforge is not in the installed programs ($uninstall_key)"

echo "== the installed window, started and closing itself"
before_run="$(cd "$program_folder" 2>/dev/null && find . | sort || true)"
status=0
FILLFORGE_CLOSE_AFTER_MS=500 timeout 120 wine 'C:\Program Files\Fillforge\fillforge.exe' ||
    status=$?
[[ $status -eq 0 ]] || fail "the installed fillforge.exe ended with status $status (124: it never closed)"
after_run="$(cd "$program_folder" 2>/dev/null && find . | sort || true)"
[[ "$after_run" == "$before_run" ]] ||
    fail "the window wrote into its program folder: $(tr '\n' ' ' <<<"$after_run")"

echo "== msiexec /x"
wine msiexec /x "$(winepath -w "$msi_file" 2>/dev/null)" /qn || fail "msiexec /x ended with $?"
[[ ! -e "$program_folder" ]] ||
    fail "Program Files\\Fillforge is left: $(find "$program_folder" | tr '\n' ' ')"
[[ -z "$(start_menu_entries)" ]] || fail "Start menu entries are left: $(start_menu_entries)"
! listed_as_installed || fail "Fillforge is still in the installed programs"

if ((failures)); then
    echo "$failures installer check(s) failed." >&2
    exit 1
fi
echo "The installer passed every check."
