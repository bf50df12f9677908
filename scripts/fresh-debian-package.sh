#!/bin/bash
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian packages as Debian's build machines, its CI and a user of
# a fresh system meet them, on one release, from the committed HEAD:
#  1. scripts/build-package.sh: sbuild builds them with the test suite, with
#     no network, and lintian finds no error and no warning;
#  2. scripts/check-installed.sh: apt installs quendrel in a fresh root, the
#     program holds a file and ends on SIGTERM, --version and the manual page
#     are right, and purging it and quendrel-kde leaves nothing;
#  3. scripts/run-autopkgtest.sh: the autopkgtest (debian/tests) passes in a
#     minimal testbed (the desktop entry, the actions, AppStream and the
#     default for no file type are checked there).
# Prints the time of each step. Slow (many minutes), so it is not part of the
# test command.
#
# Usage: scripts/fresh-debian-package.sh RELEASE     (bookworm or trixie)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
release=${1:-}
started=$(date +%s)
folder=$("$root/scripts/build-package.sh" "$release")
"$root/scripts/check-installed.sh" "$release" "$folder"
"$root/scripts/run-autopkgtest.sh" "$release" "$folder"
echo "fresh-debian-package: $release passed in $(($(date +%s) - started)) s"
