#!/bin/bash
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs as root inside a fresh root made by scripts/check-installed.sh, with
# the built packages in /tmp/packages, this file's folder's end-to-end helpers
# in /tmp/end_to_end_common.sh and the version that debian/changelog names as
# $1. Installs quendrel with apt as a user would, checks what it brought, runs
# the program on a file until it holds it and ends it with SIGTERM, checks
# --version and the manual page, then installs quendrel-kde too, purges both
# and looks for anything left. A foreign program runs under qemu's user
# emulator, installed in the root.
set -u
version=$1
die() { echo "FAILED: $*"; exit 1; }
export DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8
cd /tmp || exit 1
deb=$(ls packages/quendrel_*.deb) || die "no quendrel package in /tmp/packages"
kde_deb=$(ls packages/quendrel-kde_*.deb 2>/dev/null)
arch=$(dpkg-deb -f "$deb" Architecture)
run=()
if [ "$arch" != "$(dpkg --print-architecture)" ]; then
    # qemu's names for Debian's processors.
    case $arch in
        amd64) cpu=x86_64 ;; arm64) cpu=aarch64 ;; armhf | armel) cpu=arm ;; ppc64el) cpu=ppc64le ;;
        *) cpu=$arch ;;
    esac
    run=("/usr/bin/qemu-$cpu-static")
    [ -x "${run[0]}" ] || die "no ${run[0]} in the root"
fi

SECONDS=0
# As a user's apt does, with the recommended packages (which the root's own
# settings from mmdebstrap leave out).
apt-get install -y -qq -o APT::Install-Recommends=true "./$deb" >/tmp/install.log 2>&1 || { tail -n 30 /tmp/install.log; die "apt could not install $deb"; }
[ "$(dpkg-query -W -f '${Architecture}' quendrel)" = "$arch" ] || die "the installed quendrel is not the $arch package"
dpkg -L quendrel | sort >/tmp/files.txt
kde_libraries=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' 'libkf*' 'libqt5*' 2>/dev/null | sed -n 's/^installed //p' | tr '\n' ' ')
[ -z "$kde_libraries" ] || die "quendrel brought KDE or Qt 5 libraries: $kde_libraries"
echo "installed $arch in $SECONDS s: $(grep -c . /tmp/files.txt) paths, $(dpkg-query -W -f '${Installed-Size}' quendrel) KiB;" \
    "recommended: $(dpkg-query -W -f '${db:Status-Status} ${Package} ${Version}' qt6-wayland 2>/dev/null | sed -n 's/^installed //p');" \
    "Qt $(dpkg-query -W -f '${Version}' "libqt6core6:$arch" 2>/dev/null || dpkg-query -W -f '${Version}' "libqt6core6t64:$arch")"

got=$("${run[@]}" /usr/bin/quendrel --version) || die "quendrel --version failed ${run:+under ${run[0]}}"
[ "$got" = "quendrel $version" ] || die "--version printed '$got', not 'quendrel $version'"
echo "--version${run:+ under $(basename "${run[0]}")}: $got"

# The program on a file until it holds it, then ended. Emulated on a loaded
# machine Qt starts slowly: up to five minutes.
. /tmp/end_to_end_common.sh
printf 'x\n' >/root/report.txt
SECONDS=0
QT_QPA_PLATFORM=offscreen "${run[@]}" /usr/bin/quendrel -- /root/report.txt </dev/null >/tmp/run.log 2>&1 &
pid=$!
until held_by "$pid" /root/report.txt; do
    kill -0 "$pid" 2>/dev/null || { cat /tmp/run.log; die "quendrel ended before it held the file"; }
    [ "$SECONDS" -lt 300 ] || { kill "$pid"; cat /tmp/run.log; die "quendrel did not hold the file within 300 s"; }
    sleep 0.2
done
echo "quendrel holds the file after $SECONDS s"
kill -TERM "$pid"
wait "$pid"
rc=$?
[ "$rc" -eq 0 ] || { cat /tmp/run.log; die "quendrel ended with $rc on SIGTERM"; }
released /root/report.txt || die "the file is still held after the program ended"
echo "ended on SIGTERM with exit code 0"

MANWIDTH=80 man quendrel >/tmp/man.txt 2>&1 || { cat /tmp/man.txt; die "man quendrel failed"; }
grep -q 'quendrel - show and change the modification time of a file' /tmp/man.txt || die "man quendrel shows no NAME line"
echo "man quendrel: $(grep -c . /tmp/man.txt) lines"

# KDE's page beside it, then both purged.
if [ -n "$kde_deb" ]; then
    apt-get install -y -qq "./$kde_deb" >>/tmp/install.log 2>&1 || { tail -n 30 /tmp/install.log; die "apt could not install $kde_deb"; }
    dpkg -L quendrel-kde >>/tmp/files.txt
    echo "quendrel-kde installed: $(dpkg -L quendrel-kde | grep -c .) paths"
fi
apt-get purge -y -qq quendrel ${kde_deb:+quendrel-kde} >>/tmp/install.log 2>&1 || die "apt-get purge failed"
left=""
while read -r path; do
    [ -e "$path" ] && [ ! -d "$path" ] && left="$left $path"
done </tmp/files.txt
[ -z "$left" ] || die "files of the packages left after the purge:$left"
# man-db's cache of formatted pages is left out: man wrote it above, and
# man-db's daily job removes it.
named=$(find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /tmp -o -path /var/cache/man \
    -o -path /root/report.txt \) -prune -o -iname '*quendrel*' -print)
[ -z "$named" ] || die "left after the purge: $named"
echo "purged: no file of either package left"
