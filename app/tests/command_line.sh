#!/bin/bash
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's command line as a table. --help and --version answer with no
# display at all and start no window; "--" and any other first argument name
# the file, which the program then holds; a file that cannot be opened gives
# one line on standard error, and the program keeps running with its box.
# Usage: command_line.sh <path of the quendrel program> <version>
set -u
. "$(dirname "$0")/../../window/tests/end_to_end_common.sh"
program=$1
version=$2

work=$(mktemp -d)
app_pid=""
end_all_on_exit "$work"
cd "$work" || fail "no work folder"
# None of the caller's displays, sessions or Qt settings; Qt's offscreen
# platform where a window opens, none where the program must find no display.
own_session offscreen "$work/runtime"

# No display of any kind, and no platform chosen: a window could not open.
# (The runtime folder is the script's own, where no Wayland socket is.) A
# program that opened one anyway is ended after a minute, and the case fails.
headless() {
    env -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 timeout -k 5 60 "$program" "$@"
}

usage='Usage: quendrel [FILE]\n       quendrel -- FILE\nShow the modification time of FILE in a window, and change it.\n\n  --help     show this help and exit\n  --version  show the version and exit\n  --         take the next argument as FILE, whatever its name\n\nAny other first argument is FILE; further arguments are ignored.'

# Arguments | exit status | standard output | standard error
while IFS='|' read -r args status out err; do
    # shellcheck disable=SC2086  # the table's arguments are split on purpose
    headless $args >"$work/out" 2>"$work/err" </dev/null
    got=$?
    [ "$got" = "$status" ] || fail "'$args' ended with $got, not $status: $(cat "$work/err")"
    [ "$(cat "$work/out")" = "$(printf '%b' "$out")" ] || fail "'$args' printed: $(cat "$work/out")"
    [ "$(cat "$work/err")" = "$err" ] || fail "'$args' said on standard error: $(cat "$work/err")"
done <<TABLE
--help|0|$usage|
--help extra words|0|$usage|
--version|0|quendrel $version|
--version --help|0|quendrel $version|
file.txt|1||quendrel: cannot connect to a display (X11 or Wayland)
-- --help|1||quendrel: cannot connect to a display (X11 or Wayland)
TABLE

# A display named but not there, on X11 and on Wayland, ends the same way:
# one line, status 1, no abort and no core.
printf 'x' >"$work/file.txt"
for platform in xcb wayland; do
    headless_on() { env DISPLAY=:"$((70000 + $$ % 1000))" WAYLAND_DISPLAY=quendrel-none QT_QPA_PLATFORM="$platform" \
        LC_ALL=C.UTF-8 timeout -k 5 60 "$program" "$@"; }
    headless_on file.txt >"$work/out" 2>"$work/err" </dev/null
    got=$?
    [ "$got" = 1 ] || fail "no display on $platform: ended with $got: $(cat "$work/err")"
    [ "$(cat "$work/err")" = "quendrel: cannot connect to a display (X11 or Wayland)" ] ||
        fail "no display on $platform: standard error said: $(cat "$work/err")"
done

# A closed standard output is an error, not a silent success.
headless --version >&- 2>/dev/null && fail "--version with standard output closed ended with 0"

# Arguments that name a file: the program holds the file named in the last column.
start() {
    QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 "$program" "$@" >"$work/app.out" 2>"$work/app.err" </dev/null &
    app_pid=$!
}
stop() {
    stop_and_wait "$app_pid" "the program"
    local status=$?
    app_pid=""
    [ "$status" = 0 ] || fail "the program ended with $status on SIGTERM: $(cat "$work/app.err")"
}
for name in --help --version -style -- -platform; do
    printf 'x' >"$work/$name"
    touch -m -d '2024-05-06 07:08:10' "$work/$name"
done
while IFS='|' read -r args file; do
    # shellcheck disable=SC2086
    start $args
    held() { held_by "$app_pid" "$work/$file"; }
    wait_for held || fail "'$args' did not open $file: $(cat "$work/app.err")"
    stop
    [ -s "$work/app.out" ] && fail "'$args' printed: $(cat "$work/app.out")"
done <<'TABLE'
-- --help|--help
-- --version|--version
-- --|--
-style|-style
-- -style|-style
-platform offscreen|-platform
TABLE

# A path that cannot be opened: one line on standard error naming it, quoted
# so that a line break in it cannot forge a second line, with the system's reason.
bad=$'missing\nquendrel: forged \xff'
start -- "$bad"
said() { grep -q '^quendrel:' "$work/app.err"; }
wait_for said || fail "nothing on standard error for a missing file"
sleep 0.5  # a second line, were there one, would be out by now
stop
expected="quendrel: cannot open 'missing'\$'\\n''quendrel: forged '\$'\\377': No such file or directory"
# Qt may add notes of its own; ours is the one line that names the program.
[ "$(grep '^quendrel:' "$work/app.err")" = "$expected" ] || fail "standard error said: $(cat -A "$work/app.err")"

echo "command line: all cases passed"
