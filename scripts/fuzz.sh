#!/bin/sh
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets of fuzz/ (the "fuzz" preset: clang) into
# build-fuzz/ (or $QUENDREL_FUZZ_DIR) and runs each one for SECONDS (default
# 20), starting from the committed seed corpus in fuzz/corpus/<target>/. New inputs that the run
# finds go to build-fuzz/corpus/<target>/ and stay there for the next run; a
# failing input is written to build-fuzz/artifacts/. Exits non-zero when a target
# finds a crash, a sanitizer report or a broken property.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
build=${QUENDREL_FUZZ_DIR:-$root/build-fuzz}
# A folder configured from fuzz/ alone, as it once was, is configured afresh;
# the corpus it grew stays.
if [ -f "$build/CMakeCache.txt" ] && ! grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$root" "$build/CMakeCache.txt"; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
QUENDREL_BUILD_DIR=$build "$root/scripts/build.sh" fuzz
mkdir -p "$build/artifacts"
status=0
summary=""
# The targets and the longest input worth trying for each, as fuzz/CMakeLists.txt lists them.
while read -r target max_len <&3; do
    mkdir -p "$build/corpus/$target"
    log="$build/$target.log"
    echo "== $target: ${seconds} s"
    if "$build/$target" -max_total_time="$seconds" -max_len=$max_len -timeout=10 -rss_limit_mb=2048 \
            -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
            "$build/corpus/$target" "$root/fuzz/corpus/$target" </dev/null >"$log" 2>&1; then
        result=passed
    else
        result=FAILED
        status=1
        tail -n 60 "$log"
    fi
    # libFuzzer's last status line holds the coverage (cov: edges reached, ft:
    # features), the counters line how many edges the target has in all.
    last=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    edges=$(sed -n 's/^INFO: Loaded 1 modules *(\([0-9]*\) inline 8-bit counters.*/\1/p' "$log")
    line="$target: $result, ${runs:-?} executions, ${edges:-?} edges instrumented; ${last:-no status line}"
    echo "$line"
    summary="$summary$line
"
done 3<"$build/fuzz-targets.txt"
echo "== fuzz summary"
printf '%s' "$summary"
exit $status
