#!/bin/sh
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that Quendrel needs and that are not installed
# yet: with apt-get as root, through sudo otherwise.
#
#   install-deps.sh run    what building and running the program need: the
#                          build-essential tools (compiler, make) and the
#                          build dependencies of debian/control less the
#                          package build's debhelper, under the profiles
#                          nocheck (no test tools), pkg.quendrel.nopo (no
#                          gettext, po4a or AppStream: the files around the
#                          window are built in English, the program itself
#                          speaks German all the same) and pkg.quendrel.nokde
#                          (no KDE Frameworks: KDE's Properties page is built
#                          only with the tests and in the package)
#   install-deps.sh test   all the build dependencies (apt-get build-dep),
#                          the package build's and the test tools included,
#                          and the developers' tools that scripts/dev-packages
#                          lists
#   install-deps.sh roots  the tools of the checks in fresh roots (mmdebstrap,
#                          sbuild, autopkgtest, qemu), which scripts/dev-packages
#                          marks "roots"
#
# Both read the build dependencies from debian/control, in the project's
# folder (a clone or an unpacked tarball alike), so there is one list. What is
# installed already is found without root, so a machine with everything needs
# none.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-}
[ -r "$root/debian/control" ] || { echo "install-deps: cannot read $root/debian/control" >&2; exit 1; }

# The Build-Depends field of debian/control as one line, without its comment
# lines and without debhelper-compat, after build-essential. (apt-get
# build-dep would always install debhelper-compat, which takes no build
# profile: debhelper reads the compatibility level from it as it stands.)
run_relations() {
    awk '
        /^#/ { next }
        field && !/^[ \t]/ { field = 0 }
        /^Build-Depends:/ { field = 1; sub(/^Build-Depends:/, "") }
        field { text = text " " $0 }
        END {
            line = "build-essential"
            n = split(text, relation, ",")
            for (i = 1; i <= n; i++) {
                gsub(/^[ \t]+|[ \t]+$/, "", relation[i])
                if (relation[i] != "" && relation[i] !~ /^debhelper-compat([ (]|$)/)
                    line = line ", " relation[i]
            }
            print line
        }' "$root/debian/control"
}
# What apt-get is given after its options: the mode's dependencies.
case $mode in
    run) set -- -P nocheck,pkg.quendrel.nopo,pkg.quendrel.nokde satisfy "$(run_relations)" ;;
    test) set -- build-dep "$root" ;;
    roots) set -- install ;;
    *) echo "usage: $0 run|test|roots" >&2; exit 2 ;;
esac

# The packages that apt-get would install for them, as it installs them below
# (a simulation, which needs no root); "unknown" when it cannot tell, as
# before the first apt-get update of a new machine.
build_missing() {
    if out=$(LC_ALL=C apt-get -s --no-install-recommends "$@" 2>/dev/null); then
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
if [ "$mode" != run ]; then
    while read -r package purpose; do
        case $package in '' | '#'*) continue ;; esac
        # Unmarked tools are the test command's; "roots" marks the others.
        case $mode:$purpose in test: | roots:roots) ;; *) continue ;; esac
        installed "$package" || dev_missing="$dev_missing $package"
    done <"$root/scripts/dev-packages"
fi
missing=$(build_missing "$@")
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
missing=$(build_missing "$@")
[ "$missing" = unknown ] && missing="the build dependencies of debian/control"
echo "Installing: $(words "$missing" "$dev_missing")"
$as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get -y -qq --no-install-recommends "$@" </dev/null || {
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
