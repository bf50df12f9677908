#!/bin/bash
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Launch benchmark for Quendrel.
#
# 1. Launch to the map and to the first paint: quendrel started on a file (so
#    the stamp is loaded and shown) against two baselines built by this script
#    in the same run: an empty frameless Qt window, and a frameless Qt window
#    that shows one line of text (the floor of any program that shows text: it
#    looks up and loads a font, which the empty one never does). All run as
#    whole processes under the same X server with
#    bench/bare_window/exit_after_paint.cpp preloaded, which notes when the
#    window is mapped and when its first paint is done, and ends the program
#    one second after that paint, so that no program needs an option of its
#    own. Runs alternate between the programs; the script prints, for each,
#    the median and the interquartile range of the time from the start to the
#    map and to the first paint, and of the peak memory (maximum resident set
#    size), then the ratios of quendrel against both baselines, with the goal
#    of 1.05 against the text window.
# 2. Idle wake-ups: quendrel showing a file, left alone, is traced with strace
#    for a few seconds, counting the calls that wait for events (poll, ppoll,
#    epoll_wait, select, ...) that returned. A window with no timer running
#    blocks in them and wakes for nothing; the empty window is traced the same
#    way for comparison.
# 3. Time to end: quendrel showing a file is sent SIGTERM once it holds the
#    file; the time from the signal to the process's end, on this X server and,
#    where weston is installed, natively on Wayland under a headless weston.
#
# Usage: bench/launch.sh [RUNS]          (default 15 runs of each program)
# Environment:
#   QUENDREL_BUILD_DIR  the project's build folder (default: build/); the
#                       project is built there first with scripts/build.sh
#   QUENDREL_BIN        measure this executable instead (no project build)
#   QUENDREL_BEFORE_BIN also measure this executable (an older build of
#                       quendrel), alternating with the others in the same run,
#                       so that "before" and "after" meet the same load
#   BENCH_PLATFORM      xcb (default, under a private Xvfb) or offscreen
#   LINGER_MS           how long each program stays after its first paint
#                       (default 1000)
#   IDLE_SECONDS        length of the idle trace (default 5)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-15}
idle_seconds=${IDLE_SECONDS:-5}
linger_ms=${LINGER_MS:-1000}
platform=${BENCH_PLATFORM:-xcb}
case $platform in
    xcb | offscreen) ;;
    *) echo "BENCH_PLATFORM is xcb or offscreen, not $platform" >&2; exit 2 ;;
esac
build=${QUENDREL_BUILD_DIR:-$root/build}

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# Tools: installed with apt-get when missing (the script runs as root on the
# project's machines).
need() {
    local tool=$1 package=$2
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "installing $package for $tool" >&2
        local sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
            "$package" </dev/null >/dev/null
    fi
}
need cmake cmake
need strace strace
need timeout coreutils
[ -x /usr/bin/time ] || need /usr/bin/time time
if [ "$platform" != offscreen ]; then
    need Xvfb xvfb
    need xdotool xdotool
fi

# The program under measurement.
if [ -n "${QUENDREL_BIN:-}" ]; then
    quendrel=$QUENDREL_BIN
else
    echo "building quendrel in $build" >&2
    QUENDREL_BUILD_DIR=$build "$root/scripts/build.sh" >&2
    quendrel=$build/app/quendrel
fi
[ -x "$quendrel" ] || { echo "no quendrel executable at $quendrel" >&2; exit 1; }
before=${QUENDREL_BEFORE_BIN:-}
if [ -n "$before" ]; then
    [ -x "$before" ] || { echo "no quendrel executable at $before" >&2; exit 1; }
fi

# The two baseline windows and the preloaded library, same compiler, Release.
echo "building the baseline windows" >&2
cmake -S "$root/bench/bare_window" -B "$work/bare" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/bare" --parallel "$(nproc)" >/dev/null
bare=$work/bare/bare_window
text=$work/bare/text_window
preload=$work/bare/libexit_after_paint.so

# The display: a private Xvfb on a free display number, or Qt's offscreen
# platform; whatever display, session or Qt settings the caller has are
# dropped (window/tests/end_to_end_common.sh).
. "$root/window/tests/end_to_end_common.sh"
own_session "$platform" "$work/runtime"
if [ "$platform" != offscreen ]; then
    exec 3>"$work/display"
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 3>&-
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$work/display")"
fi

# The file whose stamp quendrel shows.
file=$work/stamped.txt
echo "a file to stamp" >"$file"
touch -d "2024-03-05 14:07:08" "$file"

# One measured launch: prints "map_ms paint_ms kilobytes cpu_ms", the times
# from the start to the map and to the end of the first paint, the peak memory
# and the processor time of the whole run (user and system, in steps of 10 ms;
# less disturbed than the wall time by other work on the machine); fails when
# the program did not paint or did not end cleanly.
launch() {
    rm -f "$work/mark" "$work/rss"
    local start status=0
    start=$EPOCHREALTIME
    BENCH_PAINT_MARK=$work/mark BENCH_LINGER_MS=$linger_ms \
        timeout 30 /usr/bin/time -f '%M %U %S' -o "$work/rss" \
        env LD_PRELOAD="$preload" "$@" >/dev/null 2>>"$work/stderr" || status=$?
    if [ "$status" -ne 0 ] || ! grep -q '^paint ' "$work/mark" 2>/dev/null; then
        echo "run of $* failed (status $status, painted: $(head -n1 "$work/mark" 2>/dev/null || echo no))" >&2
        tail -n 5 "$work/stderr" >&2
        return 1
    fi
    local kb user sys
    read -r kb user sys < <(tail -n1 "$work/rss")
    awk -v s="$start" -v m="$kb" -v c="$(awk -v u="$user" -v y="$sys" 'BEGIN { print (u + y) * 1000 }')" '
        $1 == "map" { map = $2 } $1 == "paint" { paint = $2 }
        END { printf "%.2f %.2f %d %.0f\n", (map - s) * 1000, (paint - s) * 1000, m, c }' "$work/mark"
}

# Median and interquartile range of one column of numbers: "median q1 q3".
stats() {
    sort -n | awk '
        function at(p,   i, f) { i = 1 + p * (NR - 1); f = int(i); return v[f] + (i - f) * (v[f + 1] - v[f]) }
        { v[NR] = $1 } END { v[NR + 1] = v[NR]; printf "%s %s %s\n", at(0.5), at(0.25), at(0.75) }'
}

names=("empty Qt window" "text Qt window" "quendrel with a file")
programs=("$bare" "$text" "$quendrel")
keys=(empty text quendrel)
if [ -n "$before" ]; then
    names+=("quendrel before")
    programs+=("$before")
    keys+=(before)
fi
args_of() { case $1 in quendrel|before) echo "$file" ;; esac; }

# Warm the caches (libraries, fonts) once for each, then alternate.
for i in "${!programs[@]}"; do
    # shellcheck disable=SC2046
    launch "${programs[$i]}" $(args_of "${keys[$i]}") >/dev/null
    : >"$work/${keys[$i]}.txt"
done
for _ in $(seq "$runs"); do
    for i in "${!programs[@]}"; do
        # shellcheck disable=SC2046
        launch "${programs[$i]}" $(args_of "${keys[$i]}") >>"$work/${keys[$i]}.txt"
    done
done

declare -A med
echo "Launch, $runs runs each, medians [interquartile range] (platform $QT_QPA_PLATFORM, peak memory ${linger_ms} ms after the first paint):"
printf '  %-22s %24s %24s %26s %22s\n' "" "to the map (ms)" "to the first paint (ms)" "peak memory (KiB)" "processor time (ms)"
for i in "${!programs[@]}"; do
    key=${keys[$i]}
    line=""
    for col in 1 2 3 4; do
        read -r m q1 q3 < <(cut -d' ' -f"$col" "$work/$key.txt" | stats)
        med[$key.$col]=$m
        if [ "$col" -ge 3 ]; then
            line+=$(printf ' %9.0f [%6.0f-%6.0f]' "$m" "$q1" "$q3")
        else
            line+=$(printf ' %8.1f [%6.1f-%6.1f]' "$m" "$q1" "$q3")
        fi
    done
    printf '  %-22s%s\n' "${names[$i]}" "$line"
done
ratios() {
    local key=$1 base=$2 label=$3
    awk -v n="$label" -v m="${med[$key.1]}" -v p="${med[$key.2]}" -v k="${med[$key.3]}" \
        -v c="${med[$key.4]}" -v bm="${med[$base.1]}" -v bp="${med[$base.2]}" -v bk="${med[$base.3]}" \
        -v bc="${med[$base.4]}" 'BEGIN {
        printf "  %-36s map %.3f  first paint %.3f  memory %.3f  processor %.3f\n", n, m / bm, p / bp, k / bk, c / bc }'
}
echo "Ratios of the medians:"
for key in quendrel before; do
    [ -n "${med[$key.1]:-}" ] || continue
    name="quendrel"; [ "$key" = before ] && name="quendrel before"
    ratios "$key" text "$name / text window"
    ratios "$key" empty "$name / empty window"
done
awk -v p="${med[quendrel.2]}" -v bp="${med[text.2]}" -v k="${med[quendrel.3]}" -v bk="${med[text.3]}" 'BEGIN {
    ok = p / bp <= 1.05 && k / bk <= 1.05
    printf "  goal: at most 1.05 of the text window in time to the first paint and in memory: %s\n", ok ? "met" : "NOT met" }'
echo "  painted: $(head -n1 "$work/mark")"

# Idle wake-ups: start the program without the preload, let it settle, trace it.
idle_trace() {
    local name=$1; shift
    "$@" >/dev/null 2>>"$work/stderr" &
    local pid=$!
    # Wait for the window to be mapped, then for the start-up to settle.
    if [ "$platform" != offscreen ]; then
        timeout 30 xdotool search --sync --onlyvisible --pid "$pid" >/dev/null 2>&1 || true
    fi
    sleep 2
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "  $name ended before the idle trace" >&2
        return 1
    fi
    timeout -s INT "$idle_seconds" strace -f -qq -p "$pid" -o "$work/strace.$name" \
        -e trace=poll,ppoll,select,pselect6,epoll_wait,epoll_pwait,nanosleep,clock_nanosleep \
        2>/dev/null || true
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    # A wake-up is a waiting call that returned; calls still blocked when the
    # trace ended never return in it. Attaching restarts the blocked calls,
    # which strace shows as restart_syscall and does not count here.
    local wakeups timeouts
    wakeups=$(grep -v 'restart_syscall' "$work/strace.$name" | grep -cE '(\) += |resumed>.* = )' || true)
    timeouts=$(grep -cE '= 0 \(Timeout\)' "$work/strace.$name" || true)
    awk -v n="$name" -v w="$wakeups" -v t="$timeouts" -v s="$idle_seconds" \
        'BEGIN { printf "  %-24s %5d wake-ups in %d s (%.1f/s), %d of them timeouts\n", n, w, s, w / s, t }'
}

echo "Idle for ${idle_seconds} s after start-up, waits that returned (strace -f):"
idle_trace "empty Qt window" "$bare"
idle_trace "text Qt window" "$text"
idle_trace "quendrel with a file" "$quendrel" "$file"

# Time to end: SIGTERM once the file is held, until the process has ended.
end_times() {
    local runs_left=$1; shift
    local pid started
    while [ "$runs_left" -gt 0 ]; do
        "$@" "$file" >/dev/null 2>>"$work/stderr" &
        pid=$!
        for _ in $(seq 300); do grep -q "FLOCK.* $pid " /proc/locks && break; sleep 0.01; done
        started=$EPOCHREALTIME
        kill -TERM "$pid"
        while kill -0 "$pid" 2>/dev/null && [ -z "$(awk -v p="$pid" '$1 == p && $3 == "Z"' "/proc/$pid/stat" 2>/dev/null)" ]; do
            sleep 0.002
        done
        wait "$pid" 2>/dev/null
        awk -v s="$started" -v e="$EPOCHREALTIME" 'BEGIN { printf "%.1f\n", (e - s) * 1000 }'
        runs_left=$((runs_left - 1))
    done
}
echo "Time from SIGTERM to the end, $runs runs, median [interquartile range]:"
read -r m q1 q3 < <(end_times "$runs" "$quendrel" | stats)
printf '  %-24s %8.1f ms [%.1f-%.1f]\n' "quendrel ($QT_QPA_PLATFORM)" "$m" "$q1" "$q3"
if command -v weston >/dev/null; then
    weston --no-config --backend=headless-backend.so --socket=bench-wayland --idle-time=0 >"$work/weston.log" 2>&1 &
    weston_pid=$!
    for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/bench-wayland" ] && break; sleep 0.05; done
    read -r m q1 q3 < <(end_times "$runs" env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=bench-wayland "$quendrel" | stats)
    printf '  %-24s %8.1f ms [%.1f-%.1f]\n' "quendrel (wayland)" "$m" "$q1" "$q3"
    kill "$weston_pid" 2>/dev/null
    wait "$weston_pid" 2>/dev/null
fi
