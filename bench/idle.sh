#!/bin/bash
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Idle wake-ups of the window that follows a file.
#
# quendrel is started under a private Xvfb on a file three folders down
# ($work/a/b/c/doc.txt) and left alone; the script counts how often its
# threads went to sleep and woke again (the context switches of every
# thread, from /proc/PID/task/*/status) over three spells of IDLE_SECONDS:
#   quiet    nothing happens anywhere;
#   above    a file is made and deleted ten times a second in each folder
#            above the file's folder ($work, a, a/b): no news for the window;
#   beside   the same in the file's own folder (a/b/c): no news either, but
#            the folder's watch is told of it.
# A window that polls wakes in every spell; one that waits for the kernel
# wakes only where it is told of something.
#
# Usage: bench/idle.sh
# Environment:
#   QUENDREL_BIN        the executable to measure (default: build/app/quendrel,
#                       built with scripts/build.sh when missing)
#   QUENDREL_BEFORE_BIN also measure this executable (an older build), in
#                       the same run
#   IDLE_SECONDS        length of each spell (default 20)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${IDLE_SECONDS:-20}
quendrel=${QUENDREL_BIN:-$root/build/app/quendrel}
if [ -z "${QUENDREL_BIN:-}" ] && [ ! -x "$quendrel" ]; then
    "$root/scripts/build.sh" >&2
fi
[ -x "$quendrel" ] || { echo "no quendrel executable at $quendrel" >&2; exit 1; }
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is needed (apt-get install xvfb xdotool)" >&2; exit 1; }
done

work=$(mktemp -d)
. "$root/window/tests/end_to_end_common.sh"
own_session xcb "$work/runtime"
end_all_on_exit "$work"

exec 3>"$work/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 >"$work/xvfb.log" 2>&1 &
exec 3>&-
wait_for test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"

mkdir -p "$work/a/b/c"
file=$work/a/b/c/doc.txt
echo "a file to stamp" >"$file"

# The context switches of all threads of process $1 so far.
switches() {
    cat /proc/"$1"/task/*/status 2>/dev/null |
        awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { n += $2 } END { print n + 0 }'
}

# Makes and deletes a file ten times a second in each folder given, until
# killed.
stir() {
    while :; do
        for folder in "$@"; do
            : >"$folder/stir.tmp"
            rm -f "$folder/stir.tmp"
        done
        sleep 0.1
    done
}

# One spell: prints the wake-ups of process $1 over $seconds, with stir
# running in the folders given after it (none: quiet).
spell() {
    local pid=$1 stirrer="" before after
    shift
    if [ $# -gt 0 ]; then
        stir "$@" &
        stirrer=$!
    fi
    before=$(switches "$pid")
    sleep "$seconds"
    after=$(switches "$pid")
    if [ -n "$stirrer" ]; then
        kill "$stirrer"
        wait "$stirrer" 2>/dev/null || true
    fi
    echo $((after - before))
}

measure() {
    local name=$1 program=$2 pid quiet above beside
    "$program" "$file" >"$work/$name.log" 2>&1 &
    pid=$!
    timeout 30 xdotool search --sync --onlyvisible --pid "$pid" >/dev/null 2>&1 ||
        fail "$name showed no window"
    # Start-up work (fonts, the first paint, the first look) is done by then.
    sleep 2
    quiet=$(spell "$pid")
    above=$(spell "$pid" "$work" "$work/a" "$work/a/b")
    beside=$(spell "$pid" "$work/a/b/c")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    printf '  %-18s %8d %8d %8d\n' "$name" "$quiet" "$above" "$beside"
}

echo "Wake-ups (context switches of all threads) in ${seconds} s:"
printf '  %-18s %8s %8s %8s\n' "" quiet above beside
[ -n "${QUENDREL_BEFORE_BIN:-}" ] && measure "quendrel before" "$QUENDREL_BEFORE_BIN"
measure quendrel "$quendrel"
