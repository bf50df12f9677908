# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the end-to-end scripts; sourced, not run.

fail() { echo "FAIL: $*"; exit 1; }

# Runs every program the script starts from here on, on a display of the
# script's own, with Qt's platform $1 (xcb under its Xvfb, wayland under its
# Weston, offscreen for none) and the runtime folder $2, made here: whatever
# display, desktop session, session bus or Qt settings the caller has are
# dropped, so that none of them picks another platform, reaches the caller's
# desktop or changes how the window looks. The script names its display
# (DISPLAY, WAYLAND_DISPLAY) once its server is up. The caller's locale stays
# (the scripts set the one each program runs in), less LANGUAGE, which would
# override the language of its messages.
own_session() {
    local name
    while read -r name; do
        case $name in QT_*) unset "$name" ;; esac
    done < <(compgen -e)
    unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET XDG_SESSION_TYPE XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP \
        DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID AT_SPI_BUS_ADDRESS LANGUAGE
    export QT_QPA_PLATFORM=$1 XDG_RUNTIME_DIR=$2
    if ! mkdir -p "$XDG_RUNTIME_DIR" || ! chmod 700 "$XDG_RUNTIME_DIR"; then
        fail "cannot make the runtime folder $XDG_RUNTIME_DIR"
    fi
    # A bus address where none listens: unset, the bus library could look for
    # one in the desktop's usual places or start one for the X display.
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/no-bus"
}

# For the script's EXIT trap: ends every process the script started in the
# background (SIGTERM, then SIGKILL for any left two seconds later), so that
# no wait on one can hang, and removes the folder $1. Safe under set -e.
end_all() {
    local pids pid alive=""
    pids=$(jobs -p)
    if [ -n "$pids" ]; then
        # shellcheck disable=SC2086  # one word a process
        kill $pids 2>/dev/null || true
        for _ in $(seq 20); do
            alive=""
            for pid in $pids; do kill -0 "$pid" 2>/dev/null && alive="$alive $pid"; done
            [ -z "$alive" ] && break
            sleep 0.1
        done
        # shellcheck disable=SC2086
        [ -z "$alive" ] || kill -KILL $alive 2>/dev/null || true
        wait 2>/dev/null || true
    fi
    rm -rf "$1"
}
# The traps of a script that starts processes and works in folder $1: on its
# end, however it comes (a failure, SIGINT, SIGTERM, SIGHUP), end_all.
end_all_on_exit() {
    # shellcheck disable=SC2064  # the folder is fixed now
    trap "end_all '$1'" EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    trap 'exit 129' HUP
}

# Sends SIGTERM to background process $1 and waits for its end, for up to a
# minute; fails, naming it $2, if it is still there then.
stop_and_wait() {
    kill "$1" 2>/dev/null
    gone() { ! kill -0 "$1" 2>/dev/null; }
    wait_for gone "$1" || fail "$2 did not end on SIGTERM"
    wait "$1" 2>/dev/null
}

# Polls a command for up to a minute (a loaded machine may start a sanitizer
# build slowly).
wait_for() {
    for _ in $(seq 600); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# The guard through which a Quendrel keeps a second writer of file $1 out: a
# small file named after the file's device and inode (in hexadecimal) in its
# runtime folder, or in folder $2 where given (the folder as seen from here,
# for a program in another root). Nothing is held on the file itself.
guard_of() {
    local device inode folder=${2:-}
    device=$(stat -L -c %D "$1") && inode=$(stat -L -c %i "$1") || return 1
    if [ -z "$folder" ]; then
        if [ -n "${XDG_RUNTIME_DIR:-}" ]; then folder=$XDG_RUNTIME_DIR/quendrel; else folder=/tmp/quendrel-$(id -u); fi
    fi
    printf '%s/%s-%x.lock\n' "$folder" "$device" "$inode"
}

# Whether process $1 has file $2 open for stamping (its guard in folder $3
# where given): whether it holds the file's guard, read from /proc/locks, so
# that polling never takes a lock itself (a probing flock could make the
# program's own, and so its load, fail).
held_by() {
    local guard inode
    guard=$(guard_of "$2" "${3:-}") && inode=$(stat -c %i "$guard" 2>/dev/null) || return 1
    grep -Eq "FLOCK +ADVISORY +WRITE +$1 +[0-9a-f]+:[0-9a-f]+:$inode " /proc/locks
}

# Whether no program has file $1 open for stamping: its guard is gone, or free.
released() {
    local guard
    guard=$(guard_of "$1") || return 1
    [ ! -e "$guard" ] || flock -n -x "$guard" true
}

# Waits for the program ($app_pid, its output in $work/app.log) to end after
# $1 (what ended it, for the messages) and checks that it ended with status 0
# and let go of file $2.
expect_end() {
    local rc
    wait_for eval '! kill -0 "$app_pid" 2>/dev/null' || fail "the program did not end after $1"
    wait "$app_pid"
    rc=$?
    app_pid=""
    [ "$rc" -eq 0 ] || fail "exit code $rc after $1: $(cat "$work/app.log")"
    released "$2" || fail "the file is still open for stamping after the program ended after $1"
}

# Sends signal $1 to the program and checks that it ends as expect_end does,
# well before the three seconds after which it would end itself, whatever its
# teardown were doing. Prints how long the end took.
end_by_signal() {
    local started took
    started=$(date +%s%N)
    kill -"$1" "$app_pid"
    expect_end "SIG$1" "$2"
    took=$((($(date +%s%N) - started) / 1000000))
    echo "SIG$1: ended $took ms after the signal"
    [ "$took" -lt 2500 ] || fail "the program took $took ms to end after SIG$1: its teardown hung"
}
