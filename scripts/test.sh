#!/bin/sh
# Installs what is missing (the test tools too) and runs every check, failing
# when any of them fails:
#  1. the test suite built in Release (build/, or $QUENDREL_BUILD_DIR);
#  2. the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer
#     (build-asan/, or $QUENDREL_ASAN_DIR; benchmarks left out);
#  3. each fuzz target for a short budget ($QUENDREL_FUZZ_SECONDS, default 20 s;
#     build-fuzz/); scripts/fuzz-long.sh fuzzes longer.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" test
"$root/scripts/gen-locales.sh"

failed=""

echo "== Release build and tests"
# The tests and benchmarks are named: scripts/run.sh may have built build/ without them.
"$root/scripts/build.sh" -DQUENDREL_BUILD_TESTS=ON -DQUENDREL_BUILD_BENCHMARKS=ON
(cd "${QUENDREL_BUILD_DIR:-$root/build}" && ctest --output-on-failure --timeout 600 </dev/null) ||
    failed="$failed release-tests"

echo "== Sanitizer build and tests"
# Findings stop the program; leaks are reported at exit. The suppressions cover
# third-party libraries only (see the file).
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0"
asan=${QUENDREL_ASAN_DIR:-$root/build-asan}
QUENDREL_BUILD_DIR="$asan" "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUENDREL_SANITIZE=ON -DQUENDREL_BUILD_BENCHMARKS=OFF
(cd "$asan" && ctest --output-on-failure --timeout 900 </dev/null) || failed="$failed sanitizer-tests"

echo "== Fuzzing"
"$root/scripts/fuzz.sh" "${QUENDREL_FUZZ_SECONDS:-20}" || failed="$failed fuzzing"

if [ -n "$failed" ]; then
    echo "FAILED:$failed"
    exit 1
fi
echo "All checks passed: Release tests, sanitizer tests, fuzzing."
