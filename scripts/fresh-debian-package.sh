#!/bin/bash
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package as Debian's build machines and a user of a fresh
# system meet it. In a fresh minimal root of the release it builds the package
# from the project's committed HEAD (the binaries link that release's Qt) as a
# build machine does: the build dependencies installed, then
# dpkg-buildpackage with the test suite, as a plain user without sudo and
# with no network. Then, in a second fresh root, as a user would:
#  1. installs the .deb with apt (its dependencies and recommendations too);
#  2. runs /usr/bin/quendrel on a file with QT_QPA_PLATFORM=offscreen until it
#     holds the file, and ends it with SIGTERM;
#  3. checks `quendrel --version` and renders the manual page with man, then
#     runs the package's autopkgtest (debian/tests) with the null runner,
#     which installs quendrel-kde, built beside it, for the test of KDE's page;
#  4. purges both packages and finds no file of them left.
# Prints how long each step took and exits non-zero when a step fails. Needs
# root and the debootstrap package; reaches only Debian's package archive.
# Slow (many minutes), so it is not part of the test command.
#
# Usage: scripts/fresh-debian-package.sh RELEASE     (bookworm or trixie)
#   QUENDREL_FRESH_KEEP=1   keeps the roots (unmounted) for a look afterwards
# Work folder: build-roots/ (git-ignored); the downloaded packages are kept in
# build-roots/cache/RELEASE/ for the next run, the logs and the built .deb in
# build-roots/.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/lib/debian-root.sh"

release=${1:-}
die() { echo "fresh-debian-package: $*" >&2; exit 1; }
debian_root_preflight fresh-debian-package "$release"

work="$root/build-roots"
builder="$work/$release-build-$$"
target="$work/$release-install-$$"
log="$work/$release-package"
mkdir -p "$work"
export DEBIAN_ROOT_CACHE="$work/cache"
# The committed HEAD, taken once: the build and the autopkgtest use the same.
source_tar="$work/$release-source-$$.tar"
trap 'debian_root_finish "$builder" "$target"; rm -f "$source_tar"' EXIT
git -C "$root" archive -o "$source_tar" HEAD || die "cannot take the project's HEAD"
echo "source: $(git -C "$root" log -1 --format='%h %s' HEAD)"
started=$(debian_root_now)
debian_root_check_network || exit 1

# 1. The package, built in a root of its own: every build dependency (the
# test tools too) installed as root, then built with its tests by a plain
# user, in a network namespace of its own that has no network.
step=$(debian_root_now)
echo "== $release: building the package in $builder (log: $log-build.log)"
debian_root_make_builder "$release" "$builder" "$source_tar" || die "cannot make the build root with the project's HEAD"
{
    debian_root_run "$builder" apt-get update -qq &&
    debian_root_run "$builder" env DEBIAN_FRONTEND=noninteractive \
        apt-get build-dep -y -qq /home/builder/quendrel
} </dev/null >"$log-build.log" 2>&1 || { tail -n 30 "$log-build.log"; die "cannot install the build dependencies on $release"; }
echo "build dependencies installed in $(debian_root_took "$step")"
step=$(debian_root_now)
[ ! -e "$builder/usr/bin/sudo" ] || die "sudo is installed in the build root"
unshare --net chroot "$builder" /usr/sbin/runuser -u builder -- /usr/bin/env -i \
    HOME=/home/builder USER=builder LOGNAME=builder LANG=C.UTF-8 PATH=/usr/bin:/bin \
    sh -c 'cd "$HOME/quendrel" && DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -b -us -uc' \
    </dev/null >>"$log-build.log" 2>&1 || { tail -n 40 "$log-build.log"; die "the package build failed on $release"; }
deb=$(cd "$builder/home/builder" && ls quendrel_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || die "no .deb was built on $release"
cp "$builder/home/builder/$deb" "$work/$release-$deb"
# KDE's Properties page, a package of its own, which the autopkgtest installs.
kde_deb=$(cd "$builder/home/builder" && ls quendrel-kde_*.deb 2>/dev/null | head -n 1)
[ -n "$kde_deb" ] || die "no quendrel-kde .deb was built on $release"
cp "$builder/home/builder/$kde_deb" "$work/$release-$kde_deb"
echo "built $deb with its tests, as a plain user with no network, in $(debian_root_took "$step"): $(
    grep -E 'tests passed|tests failed' "$log-build.log" | tail -n 1)"

# The release's own lintian and appstreamcli on what was built there: no
# error and no warning from lintian, no error from appstreamcli; every
# remaining tag is shown, lintian's informational and pedantic ones too.
debian_root_run "$builder" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends lintian appstream </dev/null >>"$log-build.log" 2>&1 ||
    die "cannot install lintian and appstream on $release"
debian_root_run "$builder" sh -c 'lintian --info --display-info --pedantic --fail-on error,warning /home/builder/quendrel_*.changes' </dev/null 2>&1 |
    grep -v 'running with root privileges' >"$log-lintian.txt"
lint_rc=${PIPESTATUS[0]}
sed 's/^/lintian: /' "$log-lintian.txt"
[ "$lint_rc" -eq 0 ] || die "lintian reports errors or warnings on $release"
echo "lintian ($(debian_root_run "$builder" dpkg-query -W -f '${Version}' lintian)): no errors, no warnings"
debian_root_run "$builder" sh -c \
    'appstreamcli validate --no-net /home/builder/quendrel/obj-*/desktop/example.quendrel.Quendrel.metainfo.xml' \
    </dev/null >"$log-appstream.txt" 2>&1
grep -q '^E:' "$log-appstream.txt" && { cat "$log-appstream.txt"; die "appstreamcli reports errors on $release"; }
sed 's/^/appstreamcli: /' "$log-appstream.txt"

# 2. A second fresh root, where a user installs it with apt.
step=$(debian_root_now)
echo "== $release: installing it with apt in $target (log: $log-install.log)"
debian_root_make "$release" "$target" man-db || exit 1
debian_root_mount "$target" || exit 1
cp "$builder/home/builder/$deb" "$target/tmp/$deb"
{
    debian_root_run "$target" apt-get update -qq &&
    debian_root_run "$target" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "/tmp/$deb"
} </dev/null >"$log-install.log" 2>&1 || { tail -n 30 "$log-install.log"; die "apt could not install $deb on $release"; }
debian_root_run "$target" dpkg -L quendrel | sort >"$log-files.txt"
echo "installed in $(debian_root_took "$step"): $(grep -c . "$log-files.txt") paths; recommended: $(
    debian_root_run "$target" dpkg-query -W -f '${Package} ${Version}' qt6-wayland 2>/dev/null || echo none)"

# 3. The program on a file until it holds it, then ended.
. "$root/window/tests/end_to_end_common.sh"
printf 'x\n' >"$target/root/report.txt"
DEBIAN_ROOT_ENV="QT_QPA_PLATFORM=offscreen" debian_root_run "$target" /usr/bin/quendrel -- /root/report.txt \
    </dev/null >"$log-run.log" 2>&1 &
job=$!
# The job is a subshell around chroot; the program is the process inside the
# root that runs /usr/bin/quendrel.
pid=""
# The program runs as root in the root with no runtime folder: its guard is
# in the root's /tmp/quendrel-0.
held() {
    local proc
    for proc in /proc/[0-9]*; do
        [ "$(readlink "$proc/root" 2>/dev/null)" = "$(realpath "$target")" ] &&
            [ "$(readlink "$proc/exe" 2>/dev/null)" = "$(realpath "$target")/usr/bin/quendrel" ] &&
            pid=${proc#/proc/} && break
    done
    [ -n "$pid" ] && held_by "$pid" "$target/root/report.txt" "$target/tmp/quendrel-0"
}
wait_for held || { kill "$job" 2>/dev/null; cat "$log-run.log"; die "quendrel did not hold the file on $release"; }
echo "quendrel holds the file (pid $pid)"
kill -TERM "$pid"
wait "$job"
rc=$?
[ "$rc" -eq 0 ] || { cat "$log-run.log"; die "quendrel ended with $rc on SIGTERM on $release"; }
echo "ended on SIGTERM with exit code 0"

version=$(debian_root_run "$target" /usr/bin/quendrel --version)
expected="quendrel $(sed -n '1s/^quendrel (\([0-9.]*\).*/\1/p' "$root/debian/changelog")"
[ "$version" = "$expected" ] || die "--version printed '$version', not '$expected'"
echo "--version: $version"
debian_root_run "$target" env MANWIDTH=80 man quendrel >"$log-man.txt" 2>&1 ||
    { cat "$log-man.txt"; die "man quendrel failed on $release"; }
grep -q 'quendrel - show and change the modification time of a file' "$log-man.txt" ||
    die "man quendrel shows no NAME line"
echo "man quendrel: $(grep -c . "$log-man.txt") lines"

# The package's autopkgtest, with the null runner in this root (as root; it
# installs the tests' dependencies with apt), from the source tree in /tmp.
step=$(debian_root_now)
mkdir -p "$target/tmp/quendrel-source"
tar -x -f "$source_tar" -C "$target/tmp/quendrel-source" || die "cannot copy the project's HEAD"
debian_root_run "$target" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    autopkgtest </dev/null >>"$log-install.log" 2>&1 || die "cannot install autopkgtest on $release"
cp "$builder/home/builder/$kde_deb" "$target/tmp/$kde_deb"
debian_root_run "$target" autopkgtest "/tmp/$deb" "/tmp/$kde_deb" /tmp/quendrel-source -- null \
    </dev/null >"$log-autopkgtest.log" 2>&1
apt_rc=$?
awk '/@@@@ summary$/ { on = 1; next } /^autopkgtest \[/ { on = 0 } on' "$log-autopkgtest.log" |
    sed 's/^/autopkgtest: /'
[ "$apt_rc" -eq 0 ] || { tail -n 40 "$log-autopkgtest.log"; die "autopkgtest ended with $apt_rc on $release"; }
echo "autopkgtest passed in $(debian_root_took "$step")"

# 4. Purge, and look for anything of it left (quendrel-kde too, which the
# autopkgtest installed).
step=$(debian_root_now)
debian_root_run "$target" dpkg -L quendrel-kde >>"$log-files.txt" 2>/dev/null
debian_root_run "$target" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq quendrel quendrel-kde \
    </dev/null >>"$log-install.log" 2>&1 || die "apt-get purge failed on $release"
state=$(debian_root_run "$target" dpkg-query -W -f '${db:Status-Status}' quendrel 2>/dev/null)
[ "$state" = "not-installed" ] || [ -z "$state" ] || die "after the purge dpkg says: $state"
left=""
while read -r path; do
    [ -e "$target$path" ] && [ ! -d "$target$path" ] && left="$left $path"
done <"$log-files.txt"
[ -z "$left" ] || die "files of the package left after the purge:$left"
# man-db's own cache of formatted pages (var/cache/man) is left out: man
# wrote it when the page was read above, and man-db's daily job removes it.
named=$(cd "$target" && find . -xdev \( -path ./proc -o -path ./sys -o -path ./dev -o -path ./tmp \
    -o -path ./var/cache/man -o -path ./root/report.txt \) -prune -o -iname '*quendrel*' -print)
[ -z "$named" ] || die "left after the purge: $named"
echo "purged in $(debian_root_took "$step"): no file of it left"

echo "== $release: $(debian_root_run "$target" dpkg-query -W -f '${Package} ${Version} ' 'libqt6core6*' 2>/dev/null)"
echo "== $release: total $(debian_root_took "$started")"
echo "fresh-debian-package: $release passed"
