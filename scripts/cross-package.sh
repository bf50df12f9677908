#!/bin/bash
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the Debian packages for another architecture and runs them
# there under qemu's user emulator, from the committed HEAD:
#  1. scripts/build-package.sh RELEASE ARCH: sbuild cross-builds them
#     (profiles cross and nocheck) in a root with no emulator;
#  2. scripts/check-installed.sh: apt installs the ARCH package in a fresh
#     root with ARCH added, and under qemu the program tells its version and
#     holds a file until SIGTERM ends it.
# The foreign architecture is added inside the roots only, never to this
# machine's dpkg. Slow (many minutes), so it is not part of the test command.
#
# Usage: scripts/cross-package.sh [ARCH [RELEASE]]   (default: arm64 bookworm)
#   ARCH: a Debian architecture the release has cross compilers for (arm64,
#   armhf, i386, ppc64el, riscv64, s390x ...)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
arch=${1:-arm64}
release=${2:-bookworm}
[ "$arch" != "$(dpkg --print-architecture)" ] ||
    { echo "cross-package: $arch is this machine's own: use scripts/fresh-debian-package.sh" >&2; exit 2; }
# A handler that the kernel knows would run the build's foreign programs
# unseen, so the build would not show that it runs none.
for handler in /proc/sys/fs/binfmt_misc/*; do
    case $handler in */register | */status | *'*') continue ;; esac
    if head -n 1 "$handler" | grep -qx enabled; then
        echo "cross-package: the kernel runs foreign programs through $(basename "$handler"): disable it (update-binfmts --disable)" >&2
        exit 1
    fi
done
started=$(date +%s)
folder=$("$root/scripts/build-package.sh" "$release" "$arch")
"$root/scripts/check-installed.sh" "$release" "$folder"
echo "cross-package: $arch on $release passed in $(($(date +%s) - started)) s"
