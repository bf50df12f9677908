#!/bin/bash
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Ctrl+O opens a file whose name is not UTF-8, as a drop of it does. The
# program runs in its own Xvfb with Qt's desktop-portal theme, so that Ctrl+O
# asks the desktop's file chooser on the session bus; there the test's own
# portal (file_chooser_portal.py) chooses a file named "caf\xe9" (Latin-1), as
# a desktop's dialog hands it over: a file URL, percent-encoded byte for byte.
# The program must then hold that very file, let go of the one it showed
# before, and write a typed time to it with "&Get it!".
# Usage: x11_open_dialog.sh <path of the quendrel program>
set -u
. "$(dirname "$0")/end_to_end_common.sh"
program=$1
here=$(cd "$(dirname "$0")" && pwd)

for tool in Xvfb xdotool dbus-daemon flock stat; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
/usr/bin/python3 -c 'import dbus, dbus.mainloop.glib, gi.repository.GLib' 2>/dev/null ||
    { echo "SKIP: the Python bindings of D-Bus and GLib are not installed"; exit 77; }
compgen -G '/usr/lib/*/qt6/plugins/platformthemes/libqxdgdesktopportal.so' >/dev/null ||
    { echo "SKIP: Qt's desktop-portal theme (qt6-xdgdesktopportal-platformtheme) is not installed"; exit 77; }

work=$(mktemp -d)
app_pid=""
end_all_on_exit "$work"
own_session xcb "$work/runtime"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
wait_for test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"
# A session bus of the test's own, where the portal is the test's.
dbus-daemon --session --nofork --address="unix:path=$XDG_RUNTIME_DIR/bus" --print-address=3 \
    3>"$work/bus" 2>"$work/bus.log" &
wait_for test -s "$work/bus" || fail "the session bus did not start: $(cat "$work/bus.log")"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/bus"

mkdir "$work/files"
first="$work/files/first.txt"
chosen="$work/files/caf"$'\xe9'
printf 'first\n' >"$first"
printf 'chosen\n' >"$chosen"
TZ=UTC touch -m -d '2021-03-05 14:22:36' "$first" "$chosen"
before=$(stat -c %Y "$first")
/usr/bin/python3 "$here/file_chooser_portal.py" "$chosen" "$work/portal.log" "$work/portal.ready" \
    2>"$work/portal.err" &
wait_for test -e "$work/portal.ready" || fail "the portal did not start: $(cat "$work/portal.err")"

QT_QPA_PLATFORMTHEME=xdgdesktopportal LC_ALL=C.UTF-8 TZ=UTC "$program" "$first" >"$work/app.log" 2>&1 &
app_pid=$!
held() { held_by "$app_pid" "$1"; }
wait_for held "$first" || fail "the program did not open the first file: $(cat "$work/app.log")"
window=""
find_window() { window=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n1); [ -n "$window" ]; }
wait_for find_window || fail "no window appeared: $(cat "$work/app.log")"
sleep 0.5  # the first paint before the input

timeout 10 xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+o
wait_for held "$chosen" ||
    fail "Ctrl+O did not open the chosen file; the portal was asked $(wc -l <"$work/portal.log") times: $(cat "$work/app.log")"
[ "$(cat "$work/portal.log")" = "Open File" ] || fail "the portal was asked: $(cat "$work/portal.log")"
flock -n -x "$first" true || fail "the first file is still held"
grep '^quendrel:' "$work/app.log" && fail "the program said something went wrong"

# The held file is the one "&Get it!" writes: the "New time" box
# (232,88 121 x 21) gets a time, then "&Get it!" (52,0 114 x 14) is clicked.
timeout 10 xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool mousemove --window "$window" 290 98 click 1
sleep 0.3
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 '09:10:12'
sleep 0.3
xdotool mousemove --window "$window" 109 7 click 1
expected=$(TZ=UTC date -d '2021-03-05 09:10:12' +%s)
written() { [ "$(stat -c %Y "$chosen")" = "$expected" ]; }
wait_for written || fail "the chosen file's time is $(stat -c %Y "$chosen"), not $expected: $(cat "$work/app.log")"
[ "$(stat -c %Y "$first")" = "$before" ] || fail "the first file's time changed"

stop_and_wait "$app_pid" "the program"
app_pid=""
printf "Ctrl+O: the file named %s opened and took a time\n" "caf\\xe9"
