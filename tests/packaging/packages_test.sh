#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages with scripts/package.sh into RELEASE_DIR and checks them as Debian's
# tools and a user would: lintian, the AppStream and desktop-entry validators, the exact file
# lists, and the programs started from the unpacked packages by root and by an ordinary user;
# then the Windows zip's and installer's contents, and the installer under Wine
# (windows_installer_test.sh).
# Usage: packages_test.sh RELEASE_DIR. Exits 77 (skipped) when a tool is missing.
set -euo pipefail

root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
release_dir="$(realpath -m "$1")"
user_id=65534

for tool in lintian appstreamcli desktop-file-validate dpkg-deb dpkg-shlibdeps dpkg-buildflags \
    rsvg-convert cpack file chmcmd wixl msiinfo; do
    if ! command -v "$tool" >/dev/null; then
        echo "Skipped: $tool is not installed (scripts/setup.sh installs it)."
        exit 77
    fi
done
if [[ $(id -u) -eq 0 ]] && ! command -v setpriv >/dev/null; then
    echo "Skipped: running as root without setpriv to start the programs as uid $user_id."
    exit 77
fi

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# As many build jobs as ctest gave this test.
CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-2}" "$root_dir/scripts/package.sh" "$release_dir"
# The project's one version, as CMake holds it.
version="$(sed -nE 's/^project\(fillforge VERSION ([0-9.]+) .*/\1/p' "$root_dir/CMakeLists.txt")"
window_deb="$release_dir/fillforge_${version}_amd64.deb"
cli_deb="$release_dir/fillforge-cli_${version}_amd64.deb"
for deb in "$window_deb" "$cli_deb"; do
    [[ -f "$deb" ]] || fail "no package $deb for the version $version: $(ls "$release_dir"/*.deb)"
done

echo "== the Windows zip"
zip_file="$release_dir/fillforge-${version}-win64.zip"
msi_file="$release_dir/fillforge-${version}-win64.msi"
windows_files=(COPYING.txt fillforge-cli.exe fillforge-cli.txt fillforge.chm fillforge.exe
               manual.html)
if [[ -f "$zip_file" ]]; then
    scratch_zip_exe="$(mktemp /tmp/fillforge-zip-exe.XXXXXX)"
    listed="$(unzip -Z1 "$zip_file" | LC_ALL=C sort | tr '\n' ' ')"
    [[ "$listed" == "${windows_files[*]} " ]] ||
        fail "the zip holds $listed, not the two programs, the help, the manual and the licence"
    # program:subsystem, as file names it
    for program in fillforge.exe:GUI fillforge-cli.exe:console; do
        unzip -p "$zip_file" "${program%:*}" >"$scratch_zip_exe"
        file "$scratch_zip_exe" | grep -q "PE32+ executable (${program#*:}) x86-64" ||
            fail "the zip's ${program%:*} is not a 64-bit ${program#*:} program:" \
                "$(file "$scratch_zip_exe")"
        [[ -z "$(objdump -p "$scratch_zip_exe" 2>/dev/null | grep -i 'DLL Name: lib')" ]] ||
            fail "the zip's ${program%:*} needs a MinGW DLL beside it"
        [[ -z "$(x86_64-w64-mingw32-objdump -h "$scratch_zip_exe" | grep -E ' \.debug_| \.symtab')" &&
            "$(x86_64-w64-mingw32-nm "$scratch_zip_exe" 2>&1)" == *"no symbols"* ]] ||
            fail "the zip's ${program%:*} is not stripped"
    done
    unzip -p "$zip_file" fillforge-cli.txt | grep -q "^WINDOWS" ||
        fail "the zip's manual has no WINDOWS section"
    # An ITSF file (compiled HTML Help) whose directory names the manual's page.
    unzip -p "$zip_file" fillforge.chm >"$scratch_zip_exe"
    [[ "$(head -c 4 "$scratch_zip_exe")" == ITSF ]] ||
        fail "the zip's fillforge.chm is no compiled HTML Help file"
    grep -a -q "/manual.html" "$scratch_zip_exe" ||
        fail "the zip's fillforge.chm does not hold the manual"
    rm -f "$scratch_zip_exe"
else
    fail "no $zip_file"
fi

echo "== the Windows installer"
if [[ -f "$msi_file" ]]; then
    # The File table: two lines of column names and types, one of the table's key, then the rows.
    msi_listed="$(msiinfo export "$msi_file" File | tail -n +4 | cut -f3 | LC_ALL=C sort |
        tr '\n' ' ')"
    [[ "$msi_listed" == "${windows_files[*]} " ]] ||
        fail "the installer holds $msi_listed, not what the zip holds"
    msi_version="$(msiinfo export "$msi_file" Property | tr -d '\r' |
        sed -n 's/^ProductVersion\t//p')"
    [[ "$msi_version" == "$version" ]] ||
        fail "the installer is of version '$msi_version', not $version"
    installer_status=0
    "$root_dir/tests/packaging/windows_installer_test.sh" "$msi_file" "$zip_file" ||
        installer_status=$?
    case $installer_status in
        0) ;;
        77) echo "The installer under Wine: skipped." ;;
        *) fail "the installer under Wine" ;;
    esac
else
    fail "no $msi_file"
fi

echo "== lintian"
# A build left at the default maintainer names a local address, which lintian rightly calls
# unfit for publishing; that is the only complaint such a build is let off.
local_build=()
if [[ "$(dpkg-deb -f "$cli_deb" Maintainer)" == *"@localhost>" ]]; then
    local_build=(--suppress-tags bogus-mail-host,bogus-mail-host-in-debian-changelog)
fi
lintian --fail-on error --display-level '>=warning' "${local_build[@]}" "$window_deb" "$cli_deb" ||
    fail "lintian reports errors"

echo "== licence and version"
for deb in "$window_deb" "$cli_deb"; do
    package="$(dpkg-deb -f "$deb" Package)"
    [[ "$(dpkg-deb -f "$deb" Version)" == "$version" ]] || fail "$package is not version $version"
    [[ -z "$(dpkg-deb -f "$deb" Homepage)" ]] || fail "$package names a homepage"
    copyright="$(dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/doc/$package/copyright")"
    grep -q '^License: GPL-3+$' <<<"$copyright" || fail "$package's copyright file names no GPL-3+"
    changelog="$(dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/doc/$package/changelog.gz" |
        gzip -dc)"
    [[ "$changelog" == "fillforge ($version) "* ]] || fail "$package's changelog is not of $version"
done

# Each package holds exactly these files and links (folders aside), and nothing else: no build
# folder, no test or benchmark program, nothing of the other package.
icon_pngs=()
for size in 16 22 24 32 48 64 128 256; do
    icon_pngs+=("usr/share/icons/hicolor/${size}x${size}/apps/org.fillforge.Fillforge.png")
done
window_files=(
    usr/bin/fillforge usr/libexec/fillforge/fillforge usr/libexec/fillforge/manual.html
    usr/share/applications/org.fillforge.Fillforge.desktop
    usr/share/metainfo/org.fillforge.Fillforge.metainfo.xml
    usr/share/icons/hicolor/scalable/apps/org.fillforge.Fillforge.svg "${icon_pngs[@]}"
    usr/share/man/man1/fillforge.1.gz
    usr/share/doc/fillforge/copyright usr/share/doc/fillforge/changelog.gz
)
cli_files=(
    usr/bin/fillforge-cli usr/libexec/fillforge/fillforge-cli
    usr/share/man/man1/fillforge-cli.1.gz
    usr/share/doc/fillforge-cli/copyright usr/share/doc/fillforge-cli/changelog.gz
    usr/share/bash-completion/completions/fillforge-cli
    usr/share/zsh/vendor-completions/_fillforge-cli
    usr/share/fish/vendor_completions.d/fillforge-cli.fish
)
check_file_list() {
    local deb="$1"
    shift
    local expected actual
    expected="$(printf '%s\n' "$@" | sort)"
    actual="$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | sort)"
    if [[ "$actual" != "$expected" ]]; then
        fail "$(basename "$deb") holds other files than expected:"
        diff <(echo "$expected") <(echo "$actual") >&2 || true
    fi
}
echo "== file lists"
check_file_list "$window_deb" "${window_files[@]}"
check_file_list "$cli_deb" "${cli_files[@]}"

echo "== dependencies"
window_depends="$(dpkg-deb -f "$window_deb" Depends)"
cli_depends="$(dpkg-deb -f "$cli_deb" Depends)"
echo "fillforge: $window_depends"
echo "fillforge-cli: $cli_depends"
[[ "$window_depends" == *libqt6widgets6* ]] || fail "fillforge does not depend on Qt Widgets"
[[ "$cli_depends" == *libc6* ]] || fail "fillforge-cli has no library dependencies"
[[ "$cli_depends" != *qt* ]] || fail "fillforge-cli depends on Qt"

scratch="$(mktemp -d /tmp/fillforge-packages.XXXXXX)"
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
chmod 0755 "$scratch"
tree="$scratch/root"
dpkg-deb -x "$window_deb" "$tree"
dpkg-deb -x "$cli_deb" "$tree"

metainfo="$tree/usr/share/metainfo/org.fillforge.Fillforge.metainfo.xml"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
    fail "the metainfo names no project licence GPL-3.0-or-later"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo's release is not $version"
for man_page in fillforge fillforge-cli; do
    zcat "$tree/usr/share/man/man1/$man_page.1.gz" | grep -q "^\.TH .* \"Fillforge $version\"" ||
        fail "the man page of $man_page is not of version $version"
done

echo "== validators"
appstreamcli validate --no-net "$tree/usr/share/metainfo/org.fillforge.Fillforge.metainfo.xml" ||
    fail "appstreamcli validate"
desktop-file-validate "$tree/usr/share/applications/org.fillforge.Fillforge.desktop" ||
    fail "desktop-file-validate"

echo "== build paths in the programs"
for program in fillforge fillforge-cli; do
    if grep -q -F "$root_dir" "$tree/usr/libexec/fillforge/$program"; then
        fail "$program holds the build machine's path $root_dir"
    fi
done

# The programs run from the unpacked tree as when installed: as root and as an ordinary user, each
# with a home of their own. An installed program never writes beside itself, whoever runs it: each
# user's list is in their own configuration folder, and nothing under usr/ changes. A list an
# earlier version left beside the program is read only by a user who has no list yet.
legacy_made="$scratch/out/legacy.bin"
printf '[General]\nItemsAmount=1\n[Files]\nItemName0=%s\nItemAmount0=2\nItemSize0=B\nAttribute0=A\nItemCheck0=1\n' \
    "$legacy_made" >"$tree/usr/libexec/fillforge/fillforge.ini"
usr_state() {
    (cd "$tree" && find usr -printf '%y %m %U %s %T@ %p %l\n' | sort &&
        find usr -type f -exec sha256sum {} + | sort -k2)
}
usr_before="$(usr_state)"

mkdir -p "$scratch/home/.config/fillforge" "$scratch/out" "$scratch/tmp" "$scratch/root-home" \
    "$scratch/root-tmp"
made="$scratch/out/made.bin"
printf '[General]\nItemsAmount=1\n[Files]\nItemName0=%s\nItemAmount0=3\nItemSize0=B\nAttribute0=A\nItemCheck0=1\n' \
    "$made" >"$scratch/home/.config/fillforge/fillforge.ini"
session=(env -i PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen LANG=C.UTF-8)
as_user=("${session[@]}" HOME="$scratch/home" TMPDIR="$scratch/tmp" XDG_RUNTIME_DIR="$scratch/tmp")
as_root=()
if [[ $(id -u) -eq 0 ]]; then
    chown -R "$user_id:$user_id" "$scratch/home" "$scratch/out" "$scratch/tmp"
    as_user=(setpriv --reuid="$user_id" --regid="$user_id" --clear-groups "${as_user[@]}")
    as_root=("${session[@]}" HOME="$scratch/root-home" TMPDIR="$scratch/root-tmp"
             XDG_RUNTIME_DIR="$scratch/root-tmp")
fi
chmod 0700 "$scratch/tmp" "$scratch/root-tmp"

# Starts the window and ends it with SIGTERM once it is up, which closes it as its close box does:
# it saves its list and ends with status 0. One that cannot start (a missing library or plugin, a
# crash) ends otherwise. "Up" is when it catches SIGTERM (its SigCgt in /proc), then two seconds
# more: a fixed wait sent the signal too early on a busy machine, before the window was made.
# COMMAND is a prefix that execs (env, setpriv), so the process started is the window itself.
# Usage: run_window HOME COMMAND...
run_window() {
    local home="$1"
    shift
    local status=0 pid caught waited
    "$@" "$tree/usr/bin/fillforge" &
    pid=$!
    for ((waited = 0; waited < 600; ++waited)); do
        caught="$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)"
        [[ -n "$caught" ]] && (((16#$caught >> 14) & 1)) && break  # bit 14: signal 15
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    ((waited < 600)) || fail "fillforge ($*) did not catch SIGTERM within a minute"
    sleep 2
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" || status=$?
    [[ $status -eq 0 ]] || fail "fillforge ($*) ended with status $status, not closed by SIGTERM"
    [[ -f "$home/.config/fillforge/fillforge.ini" ]] ||
        fail "fillforge ($*) did not save its list in $home/.config/fillforge"
}

if ((${#as_root[@]})); then
    echo "== fillforge from the package, as root"
    run_window "$scratch/root-home" "${as_root[@]}"
    grep -q -F "$legacy_made" "$scratch/root-home/.config/fillforge/fillforge.ini" 2>/dev/null ||
        fail "root, who had no list yet, did not start from the list left beside the program"
else
    echo "== fillforge as root: skipped, not running as root"
fi

echo "== fillforge-cli from the package"
printed="$("${as_user[@]}" "$tree/usr/bin/fillforge-cli" --version)" || fail "fillforge-cli --version"
echo "$printed"
[[ "$printed" == "fillforge-cli $version" ]] ||
    fail "fillforge-cli --version printed '$printed', the packages are $version"
"${as_user[@]}" "$tree/usr/bin/fillforge-cli" batch --quiet --verbose 2>"$scratch/batch.log" ||
    fail "fillforge-cli batch: $(cat "$scratch/batch.log")"
grep -q -F "the window's list is $scratch/home/.config/fillforge/fillforge.ini" "$scratch/batch.log" ||
    fail "fillforge-cli batch did not take the user's own list: $(cat "$scratch/batch.log")"
[[ "$(stat -c %s "$made" 2>/dev/null)" == 3 ]] ||
    fail "fillforge-cli batch did not make the 3-byte file of the user's own list"
[[ ! -e "$legacy_made" ]] || fail "fillforge-cli batch ran the list beside the program"

echo "== fillforge from the package, as an ordinary user"
run_window "$scratch/home" "${as_user[@]}"
grep -q -F "$made" "$scratch/home/.config/fillforge/fillforge.ini" 2>/dev/null ||
    fail "the user's own list lost its row"

echo "== nothing under usr/ changed"
if [[ "$(usr_state)" != "$usr_before" ]]; then
    fail "running the programs changed the unpacked usr/ tree:"
    diff <(echo "$usr_before") <(usr_state) >&2 || true
fi

if ((failures)); then
    echo "$failures package check(s) failed." >&2
    exit 1
fi
echo "The packages passed every check."
