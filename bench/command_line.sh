#!/bin/bash
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Command-line benchmark: quendrel --show and --set against stat and touch on
# the same files, as whole processes, with no display.
#
# For one file and for 1,000 files named in one call, each program runs RUNS
# times, the programs taking turns so that each meets the same load; the
# script prints, for each, the median and the interquartile range of the wall
# time and the median peak memory (maximum resident set size), and the ratio
# of quendrel's median to that of stat or touch. The files are empty and lie
# in a temporary folder; --set and touch write the same date and time.
#
# Usage: bench/command_line.sh [RUNS]      (default 21 runs of each)
# Environment:
#   QUENDREL_BUILD_DIR  the project's build folder (default: build/); the
#                       program is built there first
#   QUENDREL_BIN        measure this executable instead (no build)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-21}
build=${QUENDREL_BUILD_DIR:-$root/build}
if [ -n "${QUENDREL_BIN:-}" ]; then
    quendrel=$QUENDREL_BIN
else
    cmake --build "$build" -j2 --target quendrel >/dev/null
    quendrel=$build/app/quendrel
fi
[ -x "$quendrel" ] || { echo "no program at $quendrel" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "GNU time (/usr/bin/time, package time) is needed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/files"
for i in $(seq -w 1 1000); do : >"$work/files/photo-$i.jpg"; done
cd "$work/files"
one=(photo-0001.jpg)
all=(photo-*.jpg)
# The same stamp for both writers, in the form each reads.
export LC_ALL=C.UTF-8 TZ=UTC
stamp='05.03.2021 14:22:36'
touch_stamp='2021-03-05 14:22:36'

# Runs a command once with its output thrown away; prints the wall time in
# microseconds and the peak memory in KiB. A failing run ends the benchmark.
measure() {
    local started ended
    started=${EPOCHREALTIME//[!0-9]/}
    /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null 2>"$work/err" ||
        { echo "failed: $* ($(cat "$work/err"))" >&2; exit 1; }
    ended=${EPOCHREALTIME//[!0-9]/}
    echo "$((ended - started)) $(tail -n1 "$work/rss")"
}

# The median, first and third quartile of numbers, one a line.
quartiles() {
    sort -n | awk '{ v[NR] = $1 } END { printf "%d %d %d\n", v[int((NR + 1) / 2)], v[int((NR + 3) / 4)], v[int((3 * NR + 1) / 4)] }'
}

# compare LABEL NAME1 COMMAND1... -- NAME2 COMMAND2...: both in turns, RUNS
# times each, then their figures and the ratio of the first to the second.
compare() {
    local label=$1 name1=$2 name2
    shift 2
    local first=() second=()
    while [ "$1" != -- ]; do first+=("$1"); shift; done
    shift
    name2=$1
    shift
    second=("$@")
    : >"$work/a"
    : >"$work/b"
    measure "${first[@]}" >/dev/null   # warm the caches once
    measure "${second[@]}" >/dev/null
    for _ in $(seq "$runs"); do
        measure "${first[@]}" >>"$work/a"
        measure "${second[@]}" >>"$work/b"
    done
    local a b ra rb
    read -r -a a <<<"$(cut -d' ' -f1 "$work/a" | quartiles)"
    read -r -a b <<<"$(cut -d' ' -f1 "$work/b" | quartiles)"
    ra=$(cut -d' ' -f2 "$work/a" | quartiles | cut -d' ' -f1)
    rb=$(cut -d' ' -f2 "$work/b" | quartiles | cut -d' ' -f1)
    printf '%s\n' "$label"
    awk -v n="$name1" -v m="${a[0]}" -v q1="${a[1]}" -v q3="${a[2]}" -v r="$ra" \
        'BEGIN { printf "  %-18s median %8.2f ms  (IQR %.2f-%.2f)  peak memory %6d KiB\n", n, m / 1000, q1 / 1000, q3 / 1000, r }'
    awk -v n="$name2" -v m="${b[0]}" -v q1="${b[1]}" -v q3="${b[2]}" -v r="$rb" \
        'BEGIN { printf "  %-18s median %8.2f ms  (IQR %.2f-%.2f)  peak memory %6d KiB\n", n, m / 1000, q1 / 1000, q3 / 1000, r }'
    awk -v a="${a[0]}" -v b="${b[0]}" 'BEGIN { printf "  ratio %.1f\n", a / b }'
}

echo "quendrel: $quendrel; $runs runs each; $(nproc) processors, load $(cut -d' ' -f1-3 /proc/loadavg)"
compare "--show, one file" "quendrel --show" "$quendrel" --show "${one[@]}" -- "stat" stat "${one[@]}"
compare "--set, one file" "quendrel --set" "$quendrel" --set "$stamp" "${one[@]}" -- "touch -m -d" touch -m -d "$touch_stamp" "${one[@]}"
compare "--show, ${#all[@]} files in one call" "quendrel --show" "$quendrel" --show "${all[@]}" -- "stat" stat "${all[@]}"
compare "--set, ${#all[@]} files in one call" "quendrel --set" "$quendrel" --set "$stamp" "${all[@]}" -- "touch -m -d" touch -m -d "$touch_stamp" "${all[@]}"
