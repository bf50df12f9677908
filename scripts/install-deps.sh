#!/bin/sh
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that Quendrel needs and that are not installed
# yet: with apt-get as root, through sudo otherwise.
#
#   install-deps.sh run    what building and running need: the build
#                          dependencies of debian/control without the test
#                          tools (apt-get build-dep -P nocheck), and the
#                          build-essential tools (compiler, make)
#   install-deps.sh test   all the build dependencies, the test tools
#                          included, and the developers' tools that
#                          scripts/dev-packages lists
#
# apt-get reads the build dependencies from debian/control itself, in the
# project's folder (a clone or an unpacked tarball alike). What is installed
# already is found without root, so a machine with everything needs none.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-}
case $mode in
    run) profile="-P nocheck" ;;
    test) profile="" ;;
    *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac
[ -r "$root/debian/control" ] || { echo "install-deps: cannot read $root/debian/control" >&2; exit 1; }

# The packages that apt-get would install for the build dependencies (a
# simulation, which needs no root); "unknown" when it cannot tell, as before
# the first apt-get update of a new machine.
build_missing() {
    # shellcheck disable=SC2086  # $profile is empty or one option and its value
    if out=$(LC_ALL=C apt-get -s $profile build-dep "$root" 2>/dev/null); then
        echo "$out" | sed -n 's/^Inst \([^ ]*\).*/\1/p' | tr '\n' ' ' | sed 's/ $//'
    else
        echo unknown
    fi
}
# The names given, one space apart.
words() { echo "$*" | tr -s ' ' | sed 's/^ //; s/ $//'; }
installed() {
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null || true)" = installed ]
}
dev_missing=""
if [ "$mode" = test ]; then
    while read -r package _; do
        case $package in '' | '#'*) continue ;; esac
        installed "$package" || dev_missing="$dev_missing $package"
    done <"$root/scripts/dev-packages"
fi
missing=$(build_missing)
[ -z "$missing" ] && [ -z "$dev_missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    as_root=""
elif command -v sudo >/dev/null; then
    as_root="sudo"
else
    [ "$missing" = unknown ] && missing="the build dependencies of debian/control"
    echo "install-deps: these packages are missing: $(words "$missing" "$dev_missing")" >&2
    echo "install-deps: install them as root, or install sudo" >&2
    exit 1
fi
$as_root apt-get update -qq || {
    echo "install-deps: apt-get update failed (is the network or the package archive reachable?)" >&2
    exit 1
}
missing=$(build_missing)
[ "$missing" = unknown ] && missing="the build dependencies of debian/control"
echo "Installing: $(words "$missing" "$dev_missing")"
# shellcheck disable=SC2086
$as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get build-dep -y -qq --no-install-recommends $profile "$root" </dev/null || {
    echo "install-deps: apt-get could not install the build dependencies of $root/debian/control" >&2
    exit 1
}
[ -z "$dev_missing" ] && exit 0
# shellcheck disable=SC2086
$as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends $dev_missing </dev/null || {
    echo "install-deps: apt-get could not install:$dev_missing" >&2
    exit 1
}
