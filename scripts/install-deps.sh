#!/bin/sh
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that Quendrel needs and that are not installed
# yet: with apt-get as root, through sudo otherwise.
#
#   install-deps.sh run    the build-essential tools (compiler, make) and every
#                          entry of debian/control's Build-Depends without the
#                          <!nocheck> profile: what building and running need
#   install-deps.sh test   everything in Build-Depends, test tools included
#   install-deps.sh run|test --list
#                          only prints those entries, one a line
#
# Plain shell and awk: this runs on a bare machine, before dpkg-dev is there.
# An entry with alternatives (a | b) is met by any of them that is installed,
# else the first one this release offers is installed. debhelper-compat, the
# package build's compatibility level, means the debhelper package (test only).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
control="$here/../debian/control"
mode=${1:-}
case $mode in
    run | test) ;;
    *) echo "usage: $0 run|test [--list]" >&2; exit 2 ;;
esac
[ -r "$control" ] || { echo "install-deps: cannot read $control" >&2; exit 1; }

# The Build-Depends field of the source stanza, one entry a line, alternatives
# separated by "|", versions and architecture lists dropped; in run mode the
# alternatives restricted to <!nocheck> go, and with them debhelper-compat.
# What only a cross build needs (a <cross> restriction) is left out: these
# scripts build for the machine they run on.
entries=$(awk -v mode="$mode" '
    /^#/ { next }
    /^$/ { exit }
    /^[^ \t]/ { infield = ($0 ~ /^Build-Depends:/); sub(/^[^:]*:/, "") }
    infield { field = field " " $0 }
    END {
        n = split(field, entry, ",")
        for (i = 1; i <= n; i++) {
            m = split(entry[i], alt, "|")
            line = ""
            for (j = 1; j <= m; j++) {
                a = alt[j]
                testonly = (a ~ /<[^>]*!nocheck[^>]*>/)
                if (a ~ /<([^>]*[ \t])?cross[ \t>]/) continue
                gsub(/\([^)]*\)|\[[^]]*\]|<[^>]*>/, "", a)
                gsub(/[ \t]+/, "", a)
                if (a == "") continue
                if (a == "debhelper-compat") { a = "debhelper"; testonly = 1 }
                if (mode == "run" && testonly) continue
                line = line (line == "" ? "" : "|") a
            }
            if (line != "") print line
        }
    }' "$control")
entries="build-essential
$entries"
if [ "${2:-}" = --list ]; then
    echo "$entries"
    exit 0
fi

installed() {
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null || true)" = installed ]
}
offered() {
    candidate=$(apt-cache policy "$1" 2>/dev/null | sed -n 's/^ *Candidate: *//p')
    [ -n "$candidate" ] && [ "$candidate" != "(none)" ]
}

missing=""
for entry in $entries; do
    met=""
    for alt in $(echo "$entry" | tr '|' ' '); do
        if installed "$alt"; then met=yes; break; fi
    done
    [ -n "$met" ] || missing="$missing $entry"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    as_root=""
elif command -v sudo >/dev/null; then
    as_root="sudo"
else
    echo "install-deps: these packages are missing:$missing" >&2
    echo "install-deps: install them as root, or install sudo" >&2
    exit 1
fi
$as_root apt-get update -qq || {
    echo "install-deps: apt-get update failed (is the network or the package archive reachable?)" >&2
    exit 1
}
packages=""
for entry in $missing; do
    pick=""
    for alt in $(echo "$entry" | tr '|' ' '); do
        if offered "$alt"; then pick=$alt; break; fi
    done
    [ -n "$pick" ] || {
        echo "install-deps: this Debian release offers no package $(echo "$entry" | sed 's/|/ or /g')" >&2
        exit 1
    }
    packages="$packages $pick"
done
echo "Installing:$packages"
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $packages </dev/null || {
    echo "install-deps: apt-get could not install:$packages" >&2
    exit 1
}
