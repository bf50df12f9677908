#!/bin/bash
# Launch benchmark for Quendrel.
#
# 1. Launch to a painted window: quendrel started on a file (so the stamp is
#    loaded and shown) against a bare Qt window program built by this script in
#    the same run, both as whole processes under the same X server. Each
#    process ends right after its first paint: bench/bare_window/
#    exit_after_paint.cpp is preloaded into both, so neither program needs an
#    option of its own. Runs alternate between the two programs; the script
#    prints the median wall time and the median peak memory (maximum resident
#    set size) of each, and their ratios against the goal of 1.2.
# 2. Idle wake-ups: quendrel showing a file, left alone, is traced with strace
#    for a few seconds, counting the calls that wait for events (poll, ppoll,
#    epoll_wait, select, ...) that returned. A window with no timer running
#    blocks in them and wakes for nothing; the bare window is traced the same
#    way for comparison.
#
# Usage: bench/launch.sh [RUNS]          (default 15 runs of each program)
# Environment:
#   QUENDREL_BUILD_DIR  the project's build folder (default: build/); the
#                       project is built there first with scripts/build.sh
#   QUENDREL_BIN        measure this executable instead (no project build)
#   BENCH_PLATFORM      xcb (default, under a private Xvfb) or offscreen
#   IDLE_SECONDS        length of the idle trace (default 5)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-15}
idle_seconds=${IDLE_SECONDS:-5}
platform=${BENCH_PLATFORM:-xcb}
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
    quendrel=$build/QuendrelP/quendrel
fi
[ -x "$quendrel" ] || { echo "no quendrel executable at $quendrel" >&2; exit 1; }

# The bare window and the exit-after-paint library, same compiler, Release.
echo "building the bare window" >&2
cmake -S "$root/bench/bare_window" -B "$work/bare" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/bare" --parallel "$(nproc)" >/dev/null
bare=$work/bare/bare_window
preload=$work/bare/libexit_after_paint.so

# The display: a private Xvfb on a free display number, or Qt's offscreen platform.
if [ "$platform" = offscreen ]; then
    export QT_QPA_PLATFORM=offscreen
else
    exec 3>"$work/display"
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 3>&-
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$work/display")"
    export QT_QPA_PLATFORM=xcb
fi
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The file whose stamp quendrel shows.
file=$work/stamped.txt
echo "a file to stamp" >"$file"
touch -d "2024-03-05 14:07:08" "$file"

# One measured launch: prints "milliseconds kilobytes"; fails when the program
# did not paint or did not end cleanly.
launch() {
    rm -f "$work/mark" "$work/rss"
    local start end status=0
    start=$EPOCHREALTIME
    BENCH_PAINT_MARK=$work/mark timeout 30 /usr/bin/time -f %M -o "$work/rss" \
        env LD_PRELOAD="$preload" "$@" >/dev/null 2>>"$work/stderr" || status=$?
    end=$EPOCHREALTIME
    if [ "$status" -ne 0 ] || [ ! -s "$work/mark" ]; then
        echo "run of $* failed (status $status, painted: $(cat "$work/mark" 2>/dev/null || echo no))" >&2
        tail -n 5 "$work/stderr" >&2
        return 1
    fi
    awk -v s="$start" -v e="$end" -v m="$(tail -n1 "$work/rss")" \
        'BEGIN { printf "%.2f %d\n", (e - s) * 1000, m }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Warm the caches (libraries, fonts) once for each, then alternate.
launch "$bare" >/dev/null
launch "$quendrel" "$file" >/dev/null
: >"$work/bare.txt"; : >"$work/quendrel.txt"
for _ in $(seq "$runs"); do
    launch "$bare" >>"$work/bare.txt"
    launch "$quendrel" "$file" >>"$work/quendrel.txt"
done

bare_ms=$(cut -d' ' -f1 "$work/bare.txt" | median)
bare_kb=$(cut -d' ' -f2 "$work/bare.txt" | median)
q_ms=$(cut -d' ' -f1 "$work/quendrel.txt" | median)
q_kb=$(cut -d' ' -f2 "$work/quendrel.txt" | median)

echo "Launch to the first paint, $runs runs each, medians (platform $QT_QPA_PLATFORM):"
awk -v bm="$bare_ms" -v bk="$bare_kb" -v qm="$q_ms" -v qk="$q_kb" 'BEGIN {
    printf "  %-24s %9.1f ms %9d KiB\n", "bare Qt window", bm, bk
    printf "  %-24s %9.1f ms %9d KiB\n", "quendrel with a file", qm, qk
    tr = qm / bm; mr = qk / bk
    printf "  ratio time   %.2f (goal <= 1.20: %s)\n", tr, tr <= 1.2 ? "met" : "NOT met"
    printf "  ratio memory %.2f (goal <= 1.20: %s)\n", mr, mr <= 1.2 ? "met" : "NOT met"
}'
echo "  painted: $(cat "$work/mark")"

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
idle_trace "bare Qt window" "$bare"
idle_trace "quendrel with a file" "$quendrel" "$file"
