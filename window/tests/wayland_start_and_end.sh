#!/bin/bash
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program natively on Wayland, under a headless Weston with its
# own runtime folder and socket, on a file named like a Qt option ("-style",
# after "--", without which it would be an unknown option) and with a second
# argument, which is ignored.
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
app_pid=""
# Whatever ends the script ends the compositor and the program.
end_all_on_exit "$work"
# Every program here runs natively on this script's Weston, whose socket is
# in the script's own runtime folder.
own_session wayland "$work/runtime"
socket="quendrel-test-$$"
# --no-config: a weston.ini of the caller's (modules, a shell, Xwayland) is not read.
weston --no-config --backend=headless-backend.so --socket="$socket" --idle-time=0 >"$work/weston.log" 2>&1 &
wait_for test -S "$XDG_RUNTIME_DIR/$socket" || fail "weston did not start: $(tail -n 20 "$work/weston.log")"
export WAYLAND_DISPLAY="$socket"

mkdir "$work/files"
cd "$work/files" || fail "no work folder"
printf 'x' >./-style
touch -m -d '2024-05-06 07:08:10' ./-style
printf 'y' >./second

"$program" -- -style second >"$work/app.log" 2>&1 &
app_pid=$!

held() { held_by "$app_pid" ./-style; }
wait_for held || fail "the file was not opened; program log: $(cat "$work/app.log"); weston log: $(tail -n 20 "$work/weston.log")"
flock -n -x ./-style true || fail "another program cannot lock the shown file"
released ./second || fail "the second argument was opened as well"
grep -q 'libqwayland' "/proc/$app_pid/maps" || fail "the Wayland platform plugin is not loaded"
grep -q 'libqxcb\.so' "/proc/$app_pid/maps" && fail "the X11 platform plugin is loaded"

end_by_signal TERM ./-style

# Five more starts, each ended by SIGTERM or SIGINT once it holds the file.
for signal in TERM INT TERM INT TERM; do
    "$program" -- -style >"$work/app.log" 2>&1 &
    app_pid=$!
    wait_for held || fail "the file was not opened: $(cat "$work/app.log")"
    end_by_signal "$signal" ./-style
done
echo "PASS"
