#!/bin/bash
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program in its own Xvfb on a temporary file, types a new time
# into the "New time" box, clicks "&Get it!" and checks the file's
# modification time, the flash and that no bell rang; then clicks "&Exit" and
# checks that the program ended and let go of the file.
# Then starts it again on the file, sets the file's time from outside and
# checks that "&Get it!" on the untouched boxes keeps that time (the window
# followed); replaces the file the way editors save (a new file renamed over
# it) and checks that the window took up the new file and a typed time goes
# there.
# Last, starts it on the file once more and drops a file on it whose time
# cannot be read, from a drag source as a file manager would drag it; after
# the error box, a click on "&Get it!" must ring the bell and write nothing to
# either file.
# Usage: x11_end_to_end.sh <path of the quendrel program> [<path of the drag source>]
# (without the drag source, a test program built with the tests, the drop is
# left out).
set -u
. "$(dirname "$0")/end_to_end_common.sh"
program=$1
drag_source=${2:-}

for tool in Xvfb xdotool xwd xkbevd xkbbell flock stat od; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
# The locale comes from the system or from the folder LOCPATH names.
if [ "$(LC_ALL=de_DE.UTF-8 locale charmap 2>/dev/null)" != UTF-8 ]; then
    echo "SKIP: the de_DE.UTF-8 locale is missing (the quendrel_locales test makes it)"
    exit 77
fi

work=$(mktemp -d)
app_pid=""
# Whatever ends the script ends the server, the program and every helper.
end_all_on_exit "$work"
# Every program here runs on this script's Xvfb, on X11.
own_session xcb "$work/runtime"

# -noreset: by default the server resets when its last client leaves, and
# drops every client whose connection it has accepted but not yet set up; a
# listener still connecting as a short client (xkbbell, xdotool) leaves would
# then fail to open the display.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
wait_for test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"

# xkbevd runs a command for each bell on the display, chosen by the bell's
# name. The program's bells have none and add a line to $work/bells; the
# test's own bells are named, so they are never taken for the program's:
# "listening" touches $work/listening, markN touches $work/markN. xkbevd rings
# a bell named ImAlive as it starts; that one is ignored.
{
    echo 'Bell(ImAlive) ignore'
    printf 'Bell(listening) shell "touch %s/listening"\n' "$work"
    for n in $(seq 9); do printf 'Bell(mark%d) shell "touch %s/mark%d"\n' "$n" "$work" "$n"; done
    printf 'Bell() shell "echo rang >>%s/bells"\n' "$work"
} >"$work/bells.cfg"
touch "$work/bells"
xkbevd -cfg "$work/bells.cfg" >"$work/xkbevd.log" 2>&1 &
bell_pid=$!
bells() { wc -l <"$work/bells"; }
# xkbevd hears bells only once it has connected and asked for them, at a
# moment this script cannot see: ring until one is heard.
listening() {
    kill -0 "$bell_pid" 2>/dev/null || fail "xkbevd ended: $(cat "$work/xkbevd.log")"
    xkbbell listening
    sleep 0.2
    [ -e "$work/listening" ]
}
wait_for listening || fail "xkbevd hears no bell: $(cat "$work/xkbevd.log")"
# Rings the next named bell and waits until xkbevd has run its command: the
# server hands bells to xkbevd in order, so every bell rung before it has
# then been counted in $work/bells.
marks=0
bells_settled() {
    marks=$((marks + 1))
    [ "$marks" -le 9 ] || fail "more marks than $work/bells.cfg names"
    xkbbell "mark$marks"
    marked() { [ -e "$work/mark$marks" ]; }
    wait_for marked || fail "xkbevd did not hear mark$marks: $(cat "$work/xkbevd.log")"
}

file="$work/stamp me.txt"
printf 'contents stay\n' >"$file"
TZ=UTC touch -m -d '2026-12-16 14:30:20' "$file"
expected=$(TZ=UTC date -d '2026-12-16 09:10:12' +%s)

window=""
start_program() {
    LC_ALL=de_DE.UTF-8 TZ=UTC "$program" "$file" >"$work/app.log" 2>&1 &
    app_pid=$!
    find_window() { window=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n1); [ -n "$window" ]; }
    wait_for find_window || fail "no window appeared: $(cat "$work/app.log")"
    held() { held_by "$app_pid" "$file"; }
    wait_for held || fail "the file was not opened"
    sleep 0.5  # let the first paint finish before the input
}

# The colour of a pixel of the window as "R G B", read from an xwd dump
# (header fields big-endian; 32 bits a pixel, in the dump's byte order).
pixel() {
    # A dump of each shell's own: the flash watch samples beside the script.
    local shot="$work/shot.$BASHPID.xwd"
    xwd -silent -id "$window" >"$shot" || return 1
    # The header's first 20 fields in one read: a loaded machine samples the
    # label only as often as it can start the programs that read it.
    local fields header order bits line colours offset
    read -r -a fields <<<"$(od -An -t u4 --endian=big -N 80 "$shot" | tr '\n' ' ')"
    header=${fields[0]} order=${fields[7]} bits=${fields[11]} line=${fields[12]} colours=${fields[19]}
    [ "$bits" = 32 ] || fail "xwd gives $bits bits a pixel; only 32 are read"
    offset=$((header + colours * 12 + $2 * line + $1 * 4))
    set -- $(od -An -t u1 -j "$offset" -N 4 "$shot")
    if [ "$order" = 0 ]; then echo "$3 $2 $1"; else echo "$2 $3 $4"; fi
}
# "&Get it!" spans 52,0 to 166,14 in the window; its text starts further
# right, so 60,7 shows the label's own colour: lime, fuchsia while it flashes.
label_colour() { pixel 60 7; }
# Samples the label's colour in the background for two seconds from its first
# sample, and returns once that is taken, so that the click that follows falls
# within the watch however slowly the machine starts it; $work/flash appears
# if the label turned fuchsia meanwhile.
watch_flash() {
    rm -f "$work/flash" "$work/watching"
    (
        end=""
        while [ -z "$end" ] || [ "${EPOCHREALTIME//[!0-9]/}" -lt "$end" ]; do
            [ "$(label_colour)" = "255 0 255" ] && { touch "$work/flash"; break; }
            [ -n "$end" ] || { end=$((${EPOCHREALTIME//[!0-9]/} + 2000000)); touch "$work/watching"; }
        done
        touch "$work/watching"
    ) &
    flash_pid=$!
    wait_for test -e "$work/watching" || fail "the flash watch took no sample"
}
click_get_it() { xdotool mousemove --window "$window" 109 7 click 1; }

start_program
flock -n -x "$file" true || fail "another program cannot lock the shown file"
[ "$(label_colour)" = "0 255 0" ] || fail "\"&Get it!\" is $(label_colour) before any click, not lime"

# "New time" box (newTime: 232,88 121 x 21): replace its text.
type_time() {
    timeout 10 xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool mousemove --window "$window" 290 98 click 1
    sleep 0.3
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 30 "$1"
    sleep 0.3
}
type_time '09:10:12'
# "&Get it!" (52,0 114 x 14 in the window).
bells_settled
bells_before=$(bells)
watch_flash
click_get_it
written() { [ "$(stat -c %Y "$file")" = "$expected" ]; }
wait_for written || fail "modification time is $(stat -c %Y "$file"), expected $expected"
[ "$(cat "$file")" = "contents stay" ] || fail "the file's contents changed"
wait "$flash_pid"
# The watch must see a flash that happens, or its silence later proves nothing.
# A loaded machine may miss the 150 ms of one; a few more clicks write the same.
for _ in 1 2 3 4; do
    [ -e "$work/flash" ] && break
    watch_flash
    click_get_it
    wait "$flash_pid"
done
[ -e "$work/flash" ] || fail "no flash seen after a write that worked"
bells_settled
[ "$(bells)" = "$bells_before" ] || fail "the bell rang after a write that worked"

# "&Exit" (168,0 114 x 14).
xdotool mousemove --window "$window" 225 7 click 1
expect_end '"&Exit"' "$file"

# Another program changes the shown file: the window follows. First its time
# is set from a terminal: "&Get it!" on the untouched boxes then writes that
# time, not the one the window showed before.
start_program
TZ=UTC touch -m -d '2022-06-01 10:00:00' "$file"
outside_time=$(stat -c %Y "$file")
sleep 1  # the window shows an outside change within a second
bells_settled
bells_before=$(bells)
click_get_it
sleep 0.5
[ "$(stat -c %Y "$file")" = "$outside_time" ] || fail "\"&Get it!\" wrote back the stale time: $(stat -c %Y "$file"), expected $outside_time"
bells_settled
[ "$(bells)" = "$bells_before" ] || fail "the bell rang after \"&Get it!\" on a file touched from outside"

# Then an editor saves it by a rename: the window takes up the new file, and a
# typed time goes there.
printf 'v2\n' >"$work/.tmp"
TZ=UTC touch -m -d '2025-06-07 08:09:10' "$work/.tmp"
mv "$work/.tmp" "$file"
held() { held_by "$app_pid" "$file"; }
wait_for held || fail "the program did not take up the file saved over the shown one"
released() { ! ls -l /proc/"$app_pid"/fd/ 2>/dev/null | grep -q "(deleted)"; }
wait_for released || fail "the program still holds the replaced file"

type_time '11:12:14'
watch_flash
click_get_it
new_expected=$(TZ=UTC date -d '2025-06-07 11:12:14' +%s)
written_new() { [ "$(stat -c %Y "$file")" = "$new_expected" ]; }
wait_for written_new || fail "the saved file's time is $(stat -c %Y "$file"), expected $new_expected"
[ "$(cat "$file")" = "v2" ] || fail "the new file's contents changed"
wait "$flash_pid"
new_time=$new_expected

stop_and_wait "$app_pid" "the program"
app_pid=""

if [ -n "$drag_source" ]; then
    # A failed drop: a file stamped 1975, dragged onto the window showing $file.
    start_program
    old_file="$work/old.txt"
    printf 'old\n' >"$old_file"
    TZ=UTC touch -m -d '1975-06-01 08:00:00' "$old_file"
    old_file_time=$(stat -c %Y "$old_file")
    "$drag_source" "$old_file" >"$work/drag.log" 2>&1 &
    drag_pid=$!
    find_source() { xdotool search --onlyvisible --pid "$drag_pid" >/dev/null 2>&1; }
    wait_for find_source || fail "the drag source did not appear: $(cat "$work/drag.log")"
    sleep 0.5
    # Press, let the drag start, then move over to the window in steps and hover
    # there until it has answered that it takes the file, as a hand would.
    xdotool mousemove 740 540 mousedown 1
    sleep 0.5
    for step in 1 2 3 4 5 6; do
        xdotool mousemove $((740 - step * 70)) $((540 - step * 40))
        sleep 0.2
    done
    for step in 0 1 2 3 4 5; do
        xdotool mousemove --window "$window" $((200 + step)) 150
        sleep 0.2
    done
    xdotool mouseup 1
    dropped() { grep -q '^dropped' "$work/drag.log"; }
    wait_for dropped || fail "the drag did not end: $(cat "$work/drag.log")"
    # The error box: a second window of the program, closed with Return.
    box=""
    find_box() { box=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -vx "$window" | head -n1); [ -n "$box" ]; }
    wait_for find_box || fail "no error box after the failed drop: $(cat "$work/app.log") / $(cat "$work/drag.log")"
    # The program speaks German here (LC_ALL), on standard error too.
    grep -q "^quendrel: Änderungszeit von '$old_file' kann nicht gelesen werden: " "$work/app.log" || fail "no line on standard error: $(cat "$work/app.log")"
    # The window has read the dropped file's name from the drag source by now;
    # until then the source must stay, as a file manager does.
    stop_and_wait "$drag_pid" "the drag source"
    timeout 10 xdotool windowfocus --sync "$box" key Return 2>/dev/null || xdotool key Return
    box_gone() { ! xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -vqx "$window"; }
    wait_for box_gone || fail "the error box did not close"
    held_old() { held_by "$app_pid" "$old_file"; }
    held_old || fail "the dropped file is not held"

    bells_before=$(bells)
    rang() { [ "$(bells)" -gt "$bells_before" ]; }
    click_get_it
    wait_for rang || fail "no bell after \"&Get it!\" with nothing typed after a failed drop"
    [ "$(stat -c %Y "$old_file")" = "$old_file_time" ] || fail "the dropped file's time changed to $(stat -c %Y "$old_file")"
    [ "$(stat -c %Y "$file")" = "$new_time" ] || fail "the file shown before got a time: $(stat -c %Y "$file")"

    stop_and_wait "$app_pid" "the program"
    app_pid=""
else
    echo "no drag source given: the failed drop is left out"
fi

# Starts ended by SIGTERM and SIGINT, each promptly.
for signal in TERM INT TERM INT; do
    start_program
    end_by_signal "$signal" "$file"
done
echo "PASS"
