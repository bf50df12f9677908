#!/bin/bash
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the Debian package for another architecture and runs it there
# under qemu's user emulator, each in a fresh minimal root of the release (the
# foreign architecture is added inside the roots only, never to this
# machine's dpkg):
#  1. a build root with the architecture added: the cross build dependencies
#     installed (`apt-get build-dep -a ARCH -Pcross,nocheck`), then
#     `dpkg-buildpackage -a ARCH -Pcross,nocheck -us -uc` from the project's
#     committed HEAD, as a plain user with no network. The build runs no
#     program of ARCH: the root has no emulator, and none is registered with
#     the kernel (binfmt_misc) that could run one unseen;
#  2. a second root with the architecture added and qemu-user-static, where
#     apt installs the built .deb (its ARCH dependencies too);
#  3. `quendrel --version` under qemu, then the program on a file with
#     QT_QPA_PLATFORM=offscreen until it holds the file (/proc/locks), ended
#     with SIGTERM.
# Prints how long each step took and exits non-zero when a step fails. Needs
# root and the debootstrap package; reaches only Debian's package archive.
# Slow (many minutes), so it is not part of the test command.
#
# Usage: scripts/cross-package.sh [ARCH [RELEASE]]   (default: arm64 bookworm)
#   ARCH: a Debian architecture that the release has cross compilers for
#   (arm64, armhf, i386, ppc64el, riscv64, s390x ...)
#   QUENDREL_FRESH_KEEP=1   keeps the roots (unmounted) for a look afterwards
# Work folder: build-roots/ (git-ignored); the downloaded packages are kept in
# build-roots/cache/RELEASE/ for the next run, the logs and the built .deb in
# build-roots/.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/lib/debian-root.sh"

arch=${1:-arm64}
release=${2:-bookworm}
die() { echo "cross-package: $*" >&2; exit 1; }
debian_root_preflight cross-package "$release"
command -v dpkg-architecture >/dev/null || die "needs dpkg-architecture: apt-get install dpkg-dev"
[ "$arch" != "$(dpkg --print-architecture)" ] || die "$arch is this machine's own architecture: use scripts/fresh-debian-package.sh"
gnu_type=$(dpkg-architecture -a"$arch" -qDEB_HOST_GNU_TYPE 2>/dev/null) || die "unknown architecture '$arch'"
# The emulator that runs the built program: qemu names a few processors
# otherwise than GNU does.
cpu=$(dpkg-architecture -a"$arch" -qDEB_HOST_GNU_CPU 2>/dev/null)
case $cpu in
    i[3-6]86) cpu=i386 ;;
    powerpc64le) cpu=ppc64le ;;
    powerpc64) cpu=ppc64 ;;
    powerpc) cpu=ppc ;;
esac
qemu=/usr/bin/qemu-$cpu-static

work="$root/build-roots"
builder="$work/$release-cross-$arch-build-$$"
target="$work/$release-cross-$arch-install-$$"
log="$work/$release-cross-$arch"
mkdir -p "$work"
export DEBIAN_ROOT_CACHE="$work/cache"
source_tar="$work/$release-cross-$arch-source-$$.tar"
trap 'debian_root_finish "$builder" "$target"; rm -f "$source_tar"' EXIT
git -C "$root" archive -o "$source_tar" HEAD || die "cannot take the project's HEAD"
echo "source: $(git -C "$root" log -1 --format='%h %s' HEAD)"
started=$(debian_root_now)
debian_root_check_network || exit 1

# 1. The cross build, in a root of its own with ARCH added.
step=$(debian_root_now)
echo "== $release: cross-building for $arch ($gnu_type) in $builder (log: $log-build.log)"
debian_root_make_builder "$release" "$builder" "$source_tar" || die "cannot make the build root with the project's HEAD"
{
    debian_root_run "$builder" dpkg --add-architecture "$arch" &&
    debian_root_run "$builder" apt-get update -qq &&
    debian_root_run "$builder" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "crossbuild-essential-$arch" &&
    debian_root_run "$builder" env DEBIAN_FRONTEND=noninteractive \
        apt-get build-dep -y -qq -a "$arch" -Pcross,nocheck /home/builder/quendrel
} </dev/null >"$log-build.log" 2>&1 || { tail -n 30 "$log-build.log"; die "cannot install the cross build dependencies for $arch on $release"; }
emulators=$(cd "$builder" && ls usr/bin/qemu-* usr/libexec/qemu-binfmt 2>/dev/null)
[ -z "$emulators" ] || die "the build root has an emulator: $emulators"
# A handler the kernel knows runs foreign programs in every root, this one too.
for handler in /proc/sys/fs/binfmt_misc/*; do
    case $handler in */register | */status | *'*') continue ;; esac
    head -n 1 "$handler" | grep -qx enabled &&
        die "the kernel runs foreign programs through $(basename "$handler") ($(sed -n 's/^interpreter //p' "$handler")): disable it (update-binfmts --disable), so the build shows it needs no emulator"
done
echo "cross build dependencies installed in $(debian_root_took "$step"); no emulator in the root or the kernel"
step=$(debian_root_now)
unshare --net chroot "$builder" /usr/sbin/runuser -u builder -- /usr/bin/env -i \
    HOME=/home/builder USER=builder LOGNAME=builder LANG=C.UTF-8 PATH=/usr/bin:/bin \
    ARCH="$arch" sh -c 'cd "$HOME/quendrel" &&
        DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -a "$ARCH" -Pcross,nocheck -us -uc' \
    </dev/null >>"$log-build.log" 2>&1 || { tail -n 40 "$log-build.log"; die "the cross build for $arch failed on $release"; }
deb=$(cd "$builder/home/builder" && ls "quendrel_"*"_$arch.deb" 2>/dev/null | head -n 1)
[ -n "$deb" ] || die "no .deb for $arch was built on $release"
cp "$builder/home/builder/$deb" "$work/$release-$deb"
echo "cross-built $deb in $(debian_root_took "$step"): $(stat -c %s "$builder/home/builder/$deb") bytes"
command -v file >/dev/null && echo "the program: $(dpkg-deb --fsys-tarfile "$builder/home/builder/$deb" |
    tar -x -O ./usr/bin/quendrel | file -b - | cut -d, -f1-2)"

# 2. A second fresh root with ARCH added, where apt installs it.
step=$(debian_root_now)
echo "== $release: installing it with apt in $target (log: $log-install.log)"
debian_root_make "$release" "$target" || exit 1
debian_root_mount "$target" || exit 1
cp "$builder/home/builder/$deb" "$target/tmp/$deb"
{
    debian_root_run "$target" dpkg --add-architecture "$arch" &&
    debian_root_run "$target" apt-get update -qq &&
    debian_root_run "$target" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends qemu-user-static &&
    debian_root_run "$target" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "/tmp/$deb"
} </dev/null >"$log-install.log" 2>&1 || { tail -n 30 "$log-install.log"; die "apt could not install $deb on $release"; }
[ "$(debian_root_run "$target" dpkg-query -W -f '${Architecture}' quendrel)" = "$arch" ] ||
    die "the installed quendrel is not the $arch package"
echo "installed in $(debian_root_took "$step"): $(debian_root_run "$target" dpkg -L quendrel | grep -c .) paths, $(
    debian_root_run "$target" dpkg-query -W -f '${Installed-Size}' quendrel) KiB; qt: $(
    debian_root_run "$target" dpkg-query -W -f '${db:Status-Status} ${Package}:${Architecture} ${Version}\n' 'libqt6core6*' |
    sed -n 's/^installed //p')"

# 3. Under qemu: the version, then the program on a file until it holds it.
version=$(debian_root_run "$target" "$qemu" /usr/bin/quendrel --version) ||
    die "quendrel --version failed under $qemu"
expected="quendrel $(sed -n '1s/^quendrel (\([0-9.]*\).*/\1/p' "$root/debian/changelog")"
[ "$version" = "$expected" ] || die "--version printed '$version', not '$expected'"
echo "--version under $(basename "$qemu"): $version"

. "$root/window/tests/end_to_end_common.sh"
step=$(debian_root_now)
printf 'x\n' >"$target/root/report.txt"
DEBIAN_ROOT_ENV="QT_QPA_PLATFORM=offscreen" debian_root_run "$target" "$qemu" /usr/bin/quendrel -- /root/report.txt \
    </dev/null >"$log-run.log" 2>&1 &
job=$!
# The job is a subshell around chroot; the program is the emulator's process
# inside the root (the emulator runs the program in its own process). Newer
# releases name the emulator qemu-CPU and keep qemu-CPU-static as a link.
emulator="$(realpath "$target")$(debian_root_run "$target" readlink -f "$qemu")"
pid=""
# The program runs as root in the root with no runtime folder: its guard is
# in the root's /tmp/quendrel-0.
held() {
    local proc
    if [ -z "$pid" ]; then
        for proc in /proc/[0-9]*; do
            [ "$(readlink "$proc/root" 2>/dev/null)" = "$(realpath "$target")" ] &&
                [ "$(readlink "$proc/exe" 2>/dev/null)" = "$emulator" ] &&
                pid=${proc#/proc/} && break
        done
    fi
    [ -n "$pid" ] && held_by "$pid" "$target/root/report.txt" "$target/tmp/quendrel-0"
}
# Up to five minutes: emulated, on a loaded machine, Qt starts slowly.
until held; do
    if [ "$(( $(debian_root_now) - step ))" -gt 300 ] || ! kill -0 "$job" 2>/dev/null; then
        kill "$job" 2>/dev/null
        cat "$log-run.log"
        die "quendrel did not hold the file under $qemu on $release"
    fi
    sleep 0.1
done
echo "quendrel holds the file under $(basename "$qemu") (pid $pid) $(debian_root_took "$step") after its start: $(
    grep -E "FLOCK +ADVISORY +WRITE +$pid " /proc/locks)"
kill -TERM "$pid"
wait "$job"
rc=$?
[ "$rc" -eq 0 ] || { cat "$log-run.log"; die "quendrel ended with $rc on SIGTERM under $qemu"; }
held_by "$pid" "$target/root/report.txt" "$target/tmp/quendrel-0" && die "the file is still held after the program ended"
echo "ended on SIGTERM with exit code 0"

echo "== $release $arch: total $(debian_root_took "$started")"
echo "cross-package: $arch on $release passed"
