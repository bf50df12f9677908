#!/bin/sh
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the package's autopkgtest (debian/tests) as Debian's CI runs it: the
# built packages and their source package, in a minimal testbed of the release
# (the root that scripts/make-root.sh keeps, brought up to date first) that
# holds only what each test declares it depends on. The testbed is
# autopkgtest's unshare back-end: a root unpacked from the tarball and entered
# through user namespaces, with no daemon, removed at the end.
#
# Usage: scripts/run-autopkgtest.sh RELEASE FOLDER   (the folder
#   scripts/build-package.sh printed)
# Runs as root or as a plain user with subordinate ids.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
release=${1:-}
packages=$(cd "${2:?give the folder of the packages}" && pwd)
tarball=$("$root/scripts/make-root.sh" "$release" test)
log=$packages/autopkgtest.log
echo "== $release: autopkgtest in a minimal testbed (log: $log)"
started=$(date +%s)
status=0
autopkgtest --apt-upgrade --output-dir="$packages/autopkgtest" \
    "$packages"/*.deb "$packages"/quendrel_*.dsc \
    -- unshare --release "$release" --tarball "$tarball" </dev/null >"$log" 2>&1 || status=$?
sed -n 's/^/autopkgtest: /p' "$packages/autopkgtest/summary" 2>/dev/null || true
if [ "$status" -ne 0 ]; then
    tail -n 40 "$log"
    echo "run-autopkgtest: FAILED with $status on $release after $(($(date +%s) - started)) s (log: $log)" >&2
    exit 1
fi
echo "run-autopkgtest: $release passed in $(($(date +%s) - started)) s"
