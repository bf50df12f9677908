# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the end-to-end scripts; sourced, not run.

fail() { echo "FAIL: $*"; exit 1; }

# Polls a command for up to a minute (a loaded machine may start a sanitizer
# build slowly).
wait_for() {
    for _ in $(seq 600); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Whether process $1 holds its lock on file $2: read from /proc/locks, so that
# polling never takes a lock itself (a probing flock could make the program's
# own lock, and so its load, fail).
held_by() {
    local inode
    inode=$(stat -c %i "$2") || return 1
    grep -Eq "FLOCK +ADVISORY +WRITE +$1 +[0-9a-f]+:[0-9a-f]+:$inode " /proc/locks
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
    flock -n -x "$2" true || fail "the file is still held after the program ended after $1"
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
