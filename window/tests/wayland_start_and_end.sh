#!/bin/bash
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program natively on Wayland, under a headless Weston with its
# own runtime folder and socket, on a file named like a Qt option ("-style")
# and with a second argument, which is ignored.
# Checks that it runs on the Wayland platform plugin, holds the file, and
# ends cleanly (exit code 0, file released) on SIGTERM; then five more times,
# by SIGTERM or SIGINT, each promptly.
# Usage: wayland_start_and_end.sh <path of the quendrel program>
set -u
. "$(dirname "$0")/end_to_end_common.sh"
program=$(realpath "$1")

for tool in weston flock; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
weston_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket="quendrel-test-$$"
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 >"$work/weston.log" 2>&1 &
weston_pid=$!
wait_for test -S "$XDG_RUNTIME_DIR/$socket" || fail "weston did not start: $(tail -n 20 "$work/weston.log")"

mkdir "$work/files"
cd "$work/files" || fail "no work folder"
printf 'x' >./-style
touch -m -d '2024-05-06 07:08:10' ./-style
printf 'y' >./second

env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" "$program" -style second >"$work/app.log" 2>&1 &
app_pid=$!

held() { held_by "$app_pid" ./-style; }
wait_for held || fail "the file was not opened; program log: $(cat "$work/app.log"); weston log: $(tail -n 20 "$work/weston.log")"
flock -n -x ./-style true && fail "the lock does not keep out another program that locks"
flock -n -x ./second true || fail "the second argument was opened as well"
grep -q 'libqwayland' "/proc/$app_pid/maps" || fail "the Wayland platform plugin is not loaded"
grep -q 'libqxcb\.so' "/proc/$app_pid/maps" && fail "the X11 platform plugin is loaded"

end_by_signal TERM ./-style

# Five more starts, each ended by SIGTERM or SIGINT once it holds the file.
for signal in TERM INT TERM INT TERM; do
    env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" "$program" -style >"$work/app.log" 2>&1 &
    app_pid=$!
    wait_for held || fail "the file was not opened: $(cat "$work/app.log")"
    end_by_signal "$signal" ./-style
done
echo "PASS"
