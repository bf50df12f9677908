#!/bin/sh
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and running need and is missing, builds the program
# (without the tests; the files around the window in English unless build/
# has the translations of po/ from the test command already), and starts
# Quendrel on the file named, if any.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" run
"$root/scripts/build.sh" release -DQUENDREL_BUILD_TESTS=OFF -DQUENDREL_BUILD_BENCHMARKS=OFF
exec "${QUENDREL_BUILD_DIR:-$root/build}/app/quendrel" "$@"
