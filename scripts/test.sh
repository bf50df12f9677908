#!/bin/sh
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing (the test tools too) and runs every check, failing
# when any of them fails:
#  1. the test suite built in Release (the "release" preset, build/);
#  2. the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer
#     (the "sanitize" preset, build-asan/; benchmarks left out);
#  3. each fuzz target for a short budget ($QUENDREL_FUZZ_SECONDS, default 20 s;
#     build-fuzz/); scripts/fuzz-long.sh fuzzes longer;
#  4. the Debian package: built and checked by scripts/check-package.sh.
# The presets are in CMakePresets.json, for use at the keyboard too:
#   cmake --preset sanitize && cmake --build --preset sanitize && ctest --preset sanitize
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" test
# The locales the tests need are made in each build folder by the suite itself.
# The tests run in the presets' own folders.
unset QUENDREL_BUILD_DIR
cd "$root"

failed=""

echo "== Release build and tests"
# The tests, the benchmarks and the translations of po/ are named:
# scripts/run.sh may have built build/ without them.
"$root/scripts/build.sh" release -DQUENDREL_BUILD_TESTS=ON -DQUENDREL_BUILD_BENCHMARKS=ON \
    -DQUENDREL_PO_TRANSLATIONS=ON
ctest --preset release </dev/null || failed="$failed release-tests"

echo "== Sanitizer build and tests"
# The test preset sets the sanitizers' options and the leak suppressions.
"$root/scripts/build.sh" sanitize -DQUENDREL_PO_TRANSLATIONS=ON
ctest --preset sanitize </dev/null || failed="$failed sanitizer-tests"

echo "== Fuzzing"
"$root/scripts/fuzz.sh" "${QUENDREL_FUZZ_SECONDS:-20}" || failed="$failed fuzzing"

echo "== Debian package"
"$root/scripts/check-package.sh" </dev/null || failed="$failed package"

if [ -n "$failed" ]; then
    echo "FAILED:$failed"
    exit 1
fi
echo "All checks passed: Release tests, sanitizer tests, fuzzing, package."
