#!/bin/sh
# Installs what is missing, builds, and starts Quendrel on the file named, if any.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
exec "${QUENDREL_BUILD_DIR:-$root/build}/QuendrelP/quendrel" "$@"
