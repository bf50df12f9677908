#!/bin/sh
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes a minimal Debian root as a tarball with mmdebstrap, for the checks that
# start from a bare system, and prints its path. The tarball is kept and
# taken again while it is younger than QUENDREL_ROOT_DAYS days (default 7):
# sbuild and autopkgtest bring a root up to date before they use it, so a kept
# one changes only how much they download.
#
# Usage: scripts/make-root.sh RELEASE KIND       (RELEASE: bookworm or trixie)
#   KIND build  what sbuild builds packages in (mmdebstrap's buildd variant:
#               build-essential and apt, with apt-utils)
#        test   what autopkgtest installs a package and its tests' declared
#               dependencies in (the minbase variant: apt and no more)
# Runs as a plain user through user namespaces (mmdebstrap --mode=unshare; the
# user needs ranges in /etc/subuid and /etc/subgid) or as root. Roots are
# kept in build-roots/ (QUENDREL_ROOTS), which is git-ignored.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
release=${1:-}
kind=${2:-}
. "$root/scripts/lib/archive.sh"
archive_sources make-root "$release"
# The build root brings apt's own solver (apt-utils): sbuild's cross builds
# ask for it, and copy this machine's in where the root has none, which fails
# under another release's apt.
include=""
case $kind in
    build) variant=buildd include=--include=apt-utils ;;
    test) variant=minbase ;;
    *) echo "make-root: KIND is build or test, not '$kind'" >&2; exit 2 ;;
esac
dir=${QUENDREL_ROOTS:-$root/build-roots}
tarball=$dir/$release-$kind.tar
mkdir -p "$dir"

# One maker at a time: a second check started meanwhile waits for the tarball.
exec 9>"$tarball.lock"
flock 9
if [ -f "$tarball" ] && [ -n "$(find "$tarball" -mtime -"${QUENDREL_ROOT_DAYS:-7}")" ]; then
    echo "$tarball"
    exit 0
fi
log=$dir/$release-$kind.log
echo "make-root: making $tarball (mmdebstrap --variant=$variant; log: $log)" >&2
# A temporary name, so that an interrupted run leaves no half tarball behind.
if ! mmdebstrap --mode=unshare --variant="$variant" $include --format=tar --skip=output/mknod \
        "$release" "$tarball.new" "$main_source" "$updates_source" "$security_source" >"$log" 2>&1; then
    rm -f "$tarball.new"
    tail -n 20 "$log" >&2
    echo "make-root: mmdebstrap failed (log: $log)" >&2
    exit 1
fi
mv "$tarball.new" "$tarball"
echo "$tarball"
