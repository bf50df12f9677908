#!/bin/sh
# Configures and builds Quendrel in Release into build/ (or $QUENDREL_BUILD_DIR).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUENDREL_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
