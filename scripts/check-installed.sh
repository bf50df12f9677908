#!/bin/sh
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Tries built packages as a user of a fresh system meets them: mmdebstrap
# makes a fresh minimal root of the release (minbase, with man-db; for a
# foreign architecture, with that architecture added and qemu's user
# emulator), and scripts/lib/installed-checks.sh installs quendrel there with
# apt, runs it on a file, reads its version and manual page, and purges it
# and quendrel-kde, finding nothing left. The root lives in mmdebstrap's
# namespaces and goes with them: nothing stays mounted or running.
#
# Usage: scripts/check-installed.sh RELEASE FOLDER    (the folder
#   scripts/build-package.sh printed, with quendrel_*.deb in it)
# Runs as root or as a plain user with subordinate ids.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
release=${1:-}
. "$root/scripts/lib/archive.sh"
archive_sources check-installed "$release"
packages=$(cd "${2:?give the folder of the packages}" && pwd)
deb=$(ls "$packages"/quendrel_*.deb | head -n 1)
arch=$(dpkg-deb -f "$deb" Architecture)
native=$(dpkg --print-architecture)
include=man-db
architectures=$native
if [ "$arch" != "$native" ]; then
    include=$include,qemu-user-static
    architectures=$native,$arch
fi
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
log=$packages/installed.log
echo "== $release: installing $(basename "$deb") in a fresh root (log: $log)"
started=$(date +%s)
# What goes into the root, and what comes out: for a plain user, root of the
# root's namespace is another user, who may not read or write the user's
# files, so both go through mmdebstrap's sync-in and copy-out hooks.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/packages"
cp "$packages"/*.deb "$scratch/packages/"
cp "$root/window/tests/end_to_end_common.sh" "$root/scripts/lib/installed-checks.sh" "$scratch/"
rm -f "$packages/installed-summary.txt"
status=0
# The checks' status is kept in the root until their summary is out: a hook
# that fails ends mmdebstrap at once.
# shellcheck disable=SC2016  # $1 in a hook is mmdebstrap's: the root
mmdebstrap --mode=unshare --variant=minbase --include="$include" --architectures="$architectures" \
    --skip=output/mknod \
    --customize-hook="sync-in $scratch /tmp" \
    --customize-hook="chroot \"\$1\" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root bash /tmp/installed-checks.sh $version >\"\$1/tmp/installed-summary.txt\" 2>&1; echo \$? >\"\$1/tmp/status\"" \
    --customize-hook="copy-out /tmp/installed-summary.txt $packages" \
    --customize-hook='exit "$(cat "$1/tmp/status")"' \
    "$release" /dev/null \
    "$main_source" "$updates_source" "$security_source" \
    >"$log" 2>&1 || status=$?
cat "$packages/installed-summary.txt" 2>/dev/null || true
if [ "$status" -ne 0 ]; then
    grep -q . "$packages/installed-summary.txt" 2>/dev/null || tail -n 20 "$log"
    echo "check-installed: FAILED on $release after $(($(date +%s) - started)) s (log: $log)" >&2
    exit 1
fi
echo "check-installed: $release $arch passed in $(($(date +%s) - started)) s"
