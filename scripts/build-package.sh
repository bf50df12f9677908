#!/bin/sh
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages from the project's committed HEAD as Debian's
# build machines do: sbuild in its unshare mode, in a root that
# scripts/make-root.sh keeps, with the build dependencies installed by sbuild,
# no network during the build and the build run as a plain user. Natively the
# test suite runs and lintian checks the result (no error, no warning; every
# tag shown); with ARCH the packages are cross-built for it (the cross and
# nocheck profiles; the root has no emulator for ARCH, so the build cannot
# run one of its programs).
#
# Usage: scripts/build-package.sh RELEASE [ARCH]    (bookworm or trixie)
#   QUENDREL_PROFILES=PROFILE,...  build profiles besides those above (e.g.
#                                  pkg.quendrel.nopo)
# The packages, the .changes and sbuild's log land in
# build-roots/packages/RELEASE-ARCH[-PROFILES]/ (QUENDREL_ROOTS), whose path
# is all that goes to standard output (the progress goes to standard error), so
# that folder=$(scripts/build-package.sh ...) takes it. Runs as root or as a
# plain user with subordinate ids.
set -eu
exec 3>&1 1>&2
root=$(cd "$(dirname "$0")/.." && pwd)
release=${1:-}
host=${2:-}
native=$(dpkg --print-architecture)
[ "$host" != "$native" ] || host=""
tarball=$("$root/scripts/make-root.sh" "$release" build)
profiles=${QUENDREL_PROFILES:-}
out=${QUENDREL_ROOTS:-$root/build-roots}/packages/$release-${host:-$native}${profiles:+-$(echo "$profiles" | tr , -)}
rm -rf "$out"
mkdir -p "$out"

# The source package, made from the committed tree: the format is native, so
# dpkg-source needs none of the build dependencies.
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
git -C "$root" archive --prefix="quendrel-$version/" HEAD | tar -x -C "$out"
(cd "$out" && dpkg-source --build "quendrel-$version" >/dev/null && rm -rf "quendrel-$version")
echo "source: $(git -C "$root" log -1 --format='%h %s' HEAD)"

# Build machines take the first of alternative build dependencies only; those
# of backports take the first that the release has. Debian 12 has no KDE
# Frameworks 6, so its build is a backport's (KDE Frameworks 5).
alternatives=""
[ "$release" != bookworm ] || alternatives=--resolve-alternatives
if [ -n "$host" ]; then
    set -- --host="$host" --profiles="cross,nocheck${profiles:+,$profiles}" --no-run-lintian
    DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)"
else
    set -- ${profiles:+--profiles="$profiles"} --run-lintian \
        --lintian-opts="--info --display-info --pedantic --fail-on error,warning"
    DEB_BUILD_OPTIONS="parallel=$(nproc)"
    case ",$profiles," in *,nocheck,*) DEB_BUILD_OPTIONS="nocheck $DEB_BUILD_OPTIONS" ;; esac
fi
export DEB_BUILD_OPTIONS
echo "== sbuild --chroot-mode=unshare $release ${host:+for $host }$* (log: $out/build.log)"
started=$(date +%s)
status=0
# The root is the release's; the .changes names the distribution that
# debian/changelog names, as an upload would.
distribution=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Distribution)
(cd "$out" && sbuild --chroot-mode=unshare --chroot="$tarball" --dist="$distribution" --nolog \
    --no-clean-source --no-run-piuparts --no-run-autopkgtest $alternatives "$@" \
    "quendrel_$version.dsc") </dev/null >"$out/build.log" 2>&1 || status=$?
grep -E '^(Status|Lintian|Build-Time|Package-Time): |tests passed|tests failed out of' "$out/build.log" || true
if [ "$status" -ne 0 ]; then
    tail -n 40 "$out/build.log"
    echo "build-package: sbuild failed on $release (log: $out/build.log)" >&2
    exit 1
fi
if [ -z "$host" ]; then
    # sbuild names lintian's worst tag: no error and no warning is "pass" or
    # "info". Every tag is shown either way.
    sed -n '/^Running lintian/,/^[EI]: Lintian run/p' "$out/build.log" |
        grep -E '^[EWIPXO]: ' | grep -v ': Lintian run ' | sed 's/^/lintian: /' || true
    grep -Eq '^Lintian: (pass|info)$' "$out/build.log" || {
        echo "build-package: lintian reports errors or warnings (log: $out/build.log)" >&2
        exit 1
    }
fi
echo "built in $(($(date +%s) - started)) s: $(cd "$out" && ls ./*.deb | sed 's|^\./||' | tr '\n' ' ')"
echo "$out" >&3
