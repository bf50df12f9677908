#!/bin/sh
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds one of the project's CMake presets (CMakePresets.json):
# release (the default) into build/, sanitize into build-asan/, fuzz into
# build-fuzz/; $QUENDREL_BUILD_DIR names another folder. Further arguments go
# to the configure step (e.g. -DCMAKE_CXX_COMPILER=clang++-19).
# Usage: scripts/build.sh [PRESET [CMAKE_ARGUMENTS...]]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-release}
[ $# -gt 0 ] && shift
cd "$root"
if [ -n "${QUENDREL_BUILD_DIR:-}" ]; then
    cmake --preset "$preset" -B "$QUENDREL_BUILD_DIR" "$@" >/dev/null
    cmake --build "$QUENDREL_BUILD_DIR" --parallel "$(nproc)"
else
    cmake --preset "$preset" "$@" >/dev/null
    cmake --build --preset "$preset" --parallel "$(nproc)"
fi
