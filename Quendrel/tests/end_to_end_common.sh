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
