#!/bin/sh
# Installs what is missing, builds, and runs every test through CTest.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/gen-locales.sh"
"$root/scripts/build.sh"
cd "${QUENDREL_BUILD_DIR:-$root/build}"
ctest --output-on-failure --timeout 600 </dev/null
