#!/bin/bash
# Starts the program in its own Xvfb on a temporary file, types a new time
# into the "New time" box, clicks "&Get it!" and checks the file's
# modification time; then clicks "&Exit" and checks that the program ended
# and let go of the file.
# Usage: x11_end_to_end.sh <path of the quendrel program>
set -u
. "$(dirname "$0")/end_to_end_common.sh"
program=$1

for tool in Xvfb xdotool flock stat; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
    echo "SKIP: the de_DE.UTF-8 locale is missing (scripts/gen-locales.sh makes it)"
    exit 77
fi

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"

file="$work/stamp me.txt"
printf 'contents stay\n' >"$file"
TZ=UTC touch -m -d '2026-12-16 14:30:20' "$file"
expected=$(TZ=UTC date -d '2026-12-16 09:10:12' +%s)

env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb LC_ALL=de_DE.UTF-8 TZ=UTC "$program" "$file" >"$work/app.log" 2>&1 &
app_pid=$!

window=""
find_window() { window=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n1); [ -n "$window" ]; }
wait_for find_window || fail "no window appeared: $(cat "$work/app.log")"
held() { held_by "$app_pid" "$file"; }
wait_for held || fail "the file was not opened"
flock -n -x "$file" true && fail "the lock does not keep out another program that locks"
sleep 0.5  # let the first paint finish before the input

xdotool windowfocus --sync "$window" 2>/dev/null || true
# "New time" box (Edit4: 232,88 121 x 21): replace its text.
xdotool mousemove --window "$window" 290 98 click 1
sleep 0.3
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 '09:10:12'
sleep 0.3
# "&Get it!" (52,0 114 x 14 in the window).
xdotool mousemove --window "$window" 109 7 click 1
written() { [ "$(stat -c %Y "$file")" = "$expected" ]; }
wait_for written || fail "modification time is $(stat -c %Y "$file"), expected $expected"
[ "$(cat "$file")" = "contents stay" ] || fail "the file's contents changed"

# "&Exit" (168,0 114 x 14).
xdotool mousemove --window "$window" 225 7 click 1
ended() { ! kill -0 "$app_pid" 2>/dev/null; }
wait_for ended || fail "the program did not end after \"&Exit\""
wait "$app_pid"
rc=$?
app_pid=""
[ "$rc" -eq 0 ] || fail "exit code $rc: $(cat "$work/app.log")"
flock -n -x "$file" true || fail "the file is still held after the program ended"
echo "PASS"
