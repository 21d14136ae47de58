#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the test programs of a build again as an unprivileged user (uid and gid 65534), so that a
# permission fault fails the suite even when the suite itself runs as root, where permission bits
# do not apply. Tests that need root skip themselves here with their reason. The programs run from
# a fresh folder under /tmp, because the build may lie under a folder that user cannot enter.
# That user's TMPDIR is a size-limited tmpfs of its own: the tests that cannot mount a scratch
# volume as that user write their large files there, never on the machine's disk.
# Usage: scripts/test_unprivileged.sh BUILD_DIR
set -euo pipefail

build_dir="$(cd "$1" && pwd)"
user_id=65534

if [[ $(id -u) -ne 0 ]]; then
    echo "test_unprivileged.sh: must run as root to switch to uid $user_id" >&2
    exit 1
fi

work="$(mktemp -d /tmp/fillforge-unprivileged.XXXXXX)"
scratch_mounted=""
cleanup() {
    if [[ -n "$scratch_mounted" ]]; then umount "$work/tmp" || umount --lazy "$work/tmp"; fi
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/build" "$work/home" "$work/tmp" "$work/runtime"
mount -t tmpfs -o size=1g,mode=0700,uid="$user_id",gid="$user_id" fillforge-unprivileged "$work/tmp"
scratch_mounted=1
mapfile -t programs < <(find "$build_dir/tests" -name '*_tests' -type f -perm -u+x | sort)
if ((${#programs[@]} == 0)); then
    echo "test_unprivileged.sh: no test programs under $build_dir/tests" >&2
    exit 1
fi
# The copy keeps the build's layout: some tests find the programs they run beside the build's top.
for program in "${programs[@]}"; do
    relative="${program#"$build_dir"/}"
    mkdir -p "$work/build/$(dirname "$relative")"
    cp "$program" "$work/build/$relative"
done
find "$build_dir" -maxdepth 1 -type f -perm -u+x -exec cp {} "$work/build/" \;
chown -R "$user_id:$user_id" "$work"
chmod 0755 "$work"
chmod 0700 "$work/runtime"

as_user=(setpriv --reuid="$user_id" --regid="$user_id" --clear-groups
         env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$work/home" TMPDIR="$work/tmp"
         XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen LANG="${LANG:-C.UTF-8}")
if ! "${as_user[@]}" test -x "$work/build/${programs[0]#"$build_dir"/}"; then
    echo "test_unprivileged.sh: uid $user_id cannot run the copied test programs in $work" >&2
    exit 1
fi

failed=()
for program in "${programs[@]}"; do
    relative="${program#"$build_dir"/}"
    name="$(basename "$program")"
    echo "== $name as uid $user_id"
    (cd "$work/tmp" && "${as_user[@]}" "$work/build/$relative" --gtest_brief=1) || failed+=("$name")
done

if ((${#failed[@]})); then
    echo "Failed as uid $user_id: ${failed[*]}" >&2
    exit 1
fi
echo "All test programs passed as uid $user_id."
