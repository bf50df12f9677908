#!/bin/sh
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the stamp library and its tests for other architectures with
# Debian's cross compilers and runs the tests there under qemu's user-mode
# emulation: arm64 and i386 unless ARCH names others (arm64, i386, armhf, and
# s390x, which is big-endian).
# Each goes into build-cross/ARCH/ (or $QUENDREL_CROSS_DIR/ARCH/), GoogleTest
# built first from the sources that Debian's googletest package installs in
# /usr/src/googletest. The window is not built: its Qt would have to be the
# target's too. Installs the packages that are missing (apt-get as root,
# through sudo otherwise). Exits non-zero when a build or a test fails.
# Usage: scripts/cross-test.sh [ARCH...]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${QUENDREL_CROSS_DIR:-$root/build-cross}
[ $# -gt 0 ] || set -- arm64 i386
jobs=$(nproc)
[ "$jobs" -gt 2 ] && jobs=2

# Debian's names for each architecture: GNU triplet, compiler package, qemu.
triplet() {
    case $1 in
        arm64) echo aarch64-linux-gnu ;;
        i386) echo i686-linux-gnu ;;
        armhf) echo arm-linux-gnueabihf ;;
        s390x) echo s390x-linux-gnu ;;
        *) echo "cross-test: unknown architecture '$1' (arm64, i386, armhf, s390x)" >&2; exit 2 ;;
    esac
}
processor() {
    case $1 in arm64) echo aarch64 ;; i386) echo i686 ;; armhf) echo armv7l ;; s390x) echo s390x ;; esac
}
qemu() {
    case $1 in
        arm64) echo qemu-aarch64-static ;; i386) echo qemu-i386-static ;; armhf) echo qemu-arm-static ;;
        s390x) echo qemu-s390x-static ;;
    esac
}

missing=""
# The tests make their locales from the sources that the package "locales"
# brings. Boost is headers only and the same on every architecture: the cross
# compilers read the build machine's from /usr/include.
for package in cmake make googletest libboost-dev qemu-user-static locales; do
    dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -qx installed || missing="$missing $package"
done
for arch in "$@"; do
    package=g++-$(triplet "$arch")
    dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -qx installed || missing="$missing $package"
done
if [ -n "$missing" ]; then
    echo "== installing:$missing"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends $missing
fi

status=0
summary=""
for arch in "$@"; do
    host=$(triplet "$arch")
    sysroot=/usr/$host
    dir=$out/$arch
    mkdir -p "$dir"
    toolchain=$dir/toolchain.cmake
    cat >"$toolchain" <<EOF
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR $(processor "$arch"))
set(CMAKE_C_COMPILER $host-gcc)
set(CMAKE_CXX_COMPILER $host-g++)
set(CMAKE_FIND_ROOT_PATH $sysroot $dir/prefix)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR $(qemu "$arch");-L;$sysroot)
EOF
    echo "== $arch: GoogleTest"
    started=$(date +%s)
    if [ ! -f "$dir/prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
        cmake -S /usr/src/googletest -B "$dir/googletest" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$dir/prefix" >/dev/null
        cmake --build "$dir/googletest" --parallel "$jobs" >/dev/null
        cmake --install "$dir/googletest" >/dev/null
    fi
    echo "== $arch: the stamp library and its tests"
    cmake -S "$root" -B "$dir/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_PREFIX_PATH="$dir/prefix" -DQUENDREL_BUILD_GUI=OFF -DQUENDREL_BUILD_TESTS=ON \
        -DQUENDREL_BUILD_BENCHMARKS=OFF >/dev/null
    if ! cmake --build "$dir/build" --parallel "$jobs" >"$dir/build.log" 2>&1; then
        tail -n 40 "$dir/build.log"
        summary="$summary$arch: BUILD FAILED (see $dir/build.log)
"
        status=1
        continue
    fi
    built=$(date +%s)
    echo "== $arch: tests under $(qemu "$arch")"
    # Debian 12's qemu-i386 (7.2) loses the forked child of a dynamically linked
    # i386 program (it hangs or dies right after the fork), so the stamp tests
    # that fork a second process are left out there (the owner test forks only
    # when run as root, the unreadable file's only when not).
    exclude='^$'
    if [ "$arch" = i386 ] && "$(qemu "$arch")" --version | grep -q 'version 7\.'; then
        exclude='^StampFileTest\.(OnlyTheOwnerOrRootOpensAFileForStamping|AFileItsOwnerMayNotReadIsStamped|ShownProgramsRunAndRunningOnesAreStamped)$'
    fi
    if (cd "$dir/build" && ctest --output-on-failure --timeout 600 -E "$exclude" >"$dir/ctest.log" 2>&1); then
        result=passed
    else
        result=FAILED
        status=1
        grep -E "(Failed|Not Run|Timeout|Exception)" "$dir/ctest.log" || true
    fi
    finished=$(date +%s)
    counts=$(grep -E "tests passed, [0-9]+ tests failed out of" "$dir/ctest.log" || echo "no ctest summary")
    line="$arch: $result; $counts; build $((built - started)) s, tests $((finished - built)) s (log: $dir/ctest.log)"
    [ "$exclude" = '^$' ] || line="$line; left out: $exclude"
    echo "$line"
    summary="$summary$line
"
done
echo "== cross-test summary"
printf '%s' "$summary"
exit $status
