#!/bin/bash
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on real file systems, made here as root: loop images (ext4,
# xfs, btrfs, and the read-only erofs and squashfs), tmpfs, a read-only bind
# mount, FUSE (exfat-fuse, fusefat, ntfs-3g, bindfs) and sshfs to an sshd of
# the test's own on 127.0.0.1; and under stand-ins for the locking rules of
# NFS and SMB, whose clients this machine's kernel may lack (a library
# preloaded into the program). One table says which cases each takes:
#   a  --set lands: the file gets the asked time, its access time and its
#      contents stay as they were (where the file system lets the access
#      time stay);
#   b  a time the file system cannot hold (31.12.2099 where times end in
#      2038) fails with the reason, and the file keeps its previous times;
#   c  while a window shows the file, nothing holds it: another program's
#      flock succeeds, --show reads it, a second writer (--set) is refused,
#      the window keeps no descriptor on it and the medium unmounts;
#   d  a read-only medium: --show reads its files, --set and the window
#      name the read-only file system, also for a file without a write bit.
# A file system whose tools or kernel support are missing is skipped with the
# reason; as a plain user the whole test is skipped (status 77). Every mount
# is undone and every process ended, however the test ends.
# Usage: real_file_systems.sh <path of the quendrel program> <lock stand-in library>
set -u
. "$(dirname "$0")/../../window/tests/end_to_end_common.sh"
# Absolute: the test works in a folder of its own.
program=$(realpath "$1")
stand_in=$(realpath "$2")

if [ "$(id -u)" != 0 ]; then
    echo "SKIP: only root can make and mount file systems"
    exit 77
fi

work=$(mktemp -d)
mounts=()      # mount points, in the order they were made
app_pid=""     # the window, while one runs
made_run_sshd=""
clean_up() {
    [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null
    unmount_all
    [ -n "$made_run_sshd" ] && rmdir /run/sshd 2>/dev/null
    end_all "$work"
}
trap clean_up EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
cd "$work" || fail "no work folder"
own_session offscreen "$work/runtime"
export TZ=UTC LC_ALL=C.UTF-8
unset LANG LC_MESSAGES LC_TIME

# Undoes every mount, the last first. A mount that will not go is detached
# lazily, so that nothing stays mounted, and reported. Loop devices of the
# images go when their last user does (FUSE daemons end a moment after
# their unmount): they are waited for.
unmount_all() {
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        mountpoint -q "${mounts[i]}" || continue
        umount "${mounts[i]}" 2>/dev/null || {
            echo "could not unmount ${mounts[i]}; detached it lazily" >&2
            umount -l "${mounts[i]}"
        }
    done
    mounts=()
    loops_gone() { ! losetup -l -n -O BACK-FILE 2>/dev/null | grep -qF "$work/"; }
    wait_for loops_gone || echo "loop devices of $work are still attached" >&2
}

# --- The program, and what it said -----------------------------------------
preload=()     # the environment of the program under a stand-in
run() {
    env "${preload[@]}" timeout -k 5 60 "$program" "$@" >"$work/out" 2>"$work/err" </dev/null
}
said() { cat "$work/err"; }
# The first two lines of --show or --set: the date and the time.
shown() { head -n 2 "$work/out" | tr '\n' ' '; }

# --- Failures are collected: each row goes on to its end --------------------
row=""
failures=()
bad() {
    echo "FAIL [$row]: $*"
    failures+=("$row: $*")
    return 1
}

# --- Set-up ------------------------------------------------------------------
# Each set_up_NAME makes the row's file system and sets `dir` (where the
# program finds the files) and, where it is served from another folder,
# `backing` (the server's side of the same files); `mounted` says whether
# `dir` is a mount point the row may unmount. On a missing tool or kernel
# feature it sets `why` and returns 1: the row is skipped.
dir=""
backing=""
mounted=""
why=""

need_tool() {
    command -v "$1" >/dev/null 2>&1 && return 0
    why="$1 is not installed ($2)"
    return 1
}
need_fs() {
    grep -qw "$1" /proc/filesystems && return 0
    modprobe -q "$1" 2>/dev/null
    grep -qw "$1" /proc/filesystems && return 0
    why="the kernel has no $1 file system"
    return 1
}
# A loop device is had when one takes a file: root of a user namespace (a
# build machine's) finds a free one but may not set it up.
need_loop() {
    local device
    [ -f "$work/loop-probe" ] || truncate -s 1M "$work/loop-probe"
    device=$(losetup -f --show "$work/loop-probe" 2>/dev/null) && losetup -d "$device" && return 0
    why="no loop device can be had"
    return 1
}
need_fuse() {
    [ -c /dev/fuse ] && need_fs fuse && return 0
    why=${why:-"no /dev/fuse"}
    return 1
}

# mount ARGUMENTS... at the row's own mount point, made fresh.
mount_here() {
    local at=$work/mnt/$row$suffix
    mkdir -p "$at"
    "$@" "$at" >"$work/mount.log" 2>&1 || fail "[$row] ${*:1:3} failed: $(cat "$work/mount.log")"
    mountpoint -q "$at" || fail "[$row] $1 mounted nothing on $at: $(cat "$work/mount.log")"
    mounts+=("$at")
    dir=$at
    mounted=1
}
suffix=""

# An image of SIZE MiB (sparse) made by MKFS... and mounted as TYPE.
image() {
    local type=$1 size=$2 img=$work/$row$suffix.img
    shift 2
    truncate -s "${size}M" "$img"
    "$@" "$img" >"$work/mkfs.log" 2>&1 || fail "[$row] $* failed: $(cat "$work/mkfs.log")"
    mount_here mount -t "$type" -o loop "$img"
}

set_up_ext4() { need_tool mkfs.ext4 e2fsprogs && need_fs ext4 && need_loop && image ext4 16 mkfs.ext4 -q -I 256; }
# 128-byte inodes keep whole seconds, up to January 2038.
set_up_ext4_128() { need_tool mkfs.ext4 e2fsprogs && need_fs ext4 && need_loop && image ext4 16 mkfs.ext4 -q -I 128; }
# mkfs.xfs makes no file system under 300 MiB; the image is sparse.
set_up_xfs() { need_tool mkfs.xfs xfsprogs && need_fs xfs && need_loop && image xfs 300 mkfs.xfs -q; }
# Without bigtime, xfs keeps times up to January 2038.
set_up_xfs_nobigtime() {
    need_tool mkfs.xfs xfsprogs && need_fs xfs && need_loop && image xfs 300 mkfs.xfs -q -m bigtime=0
}
set_up_btrfs() { need_tool mkfs.btrfs btrfs-progs && need_fs btrfs && need_loop && image btrfs 128 mkfs.btrfs -q; }
set_up_tmpfs() { mount_here mount -t tmpfs -o size=4m tmpfs; }
set_up_exfat_fuse() {
    need_tool mount.exfat-fuse exfat-fuse && need_tool mkfs.exfat exfatprogs && need_fuse && need_loop &&
        image exfat-fuse 16 mkfs.exfat
}
# fusefat mounts read-only unless told rw+.
set_up_fusefat() {
    need_tool fusefat fusefat && need_tool mkfs.fat dosfstools && need_fuse || return 1
    truncate -s 16M "$work/$row.img"
    mkfs.fat "$work/$row.img" >"$work/mkfs.log" 2>&1 || fail "[$row] mkfs.fat failed: $(cat "$work/mkfs.log")"
    mount_here fusefat -o rw+ "$work/$row.img"
}
set_up_ntfs_3g() {
    need_tool ntfs-3g ntfs-3g && need_tool mkfs.ntfs ntfs-3g && need_fuse && need_loop &&
        image ntfs-3g 16 mkfs.ntfs -q -F -Q
}
set_up_bindfs() {
    need_tool bindfs bindfs && need_fuse || return 1
    backing=$work/$row-source
    mkdir -p "$backing"
    mount_here bindfs "$backing"
}

# The read-only media are made from a folder with the files already in it:
# plain.txt, and no-write-bit.txt without any write bit.
read_only_source() {
    local source=$work/$row-source
    mkdir -p "$source"
    printf 'plain\n' >"$source/plain.txt"
    printf 'no write bit\n' >"$source/no-write-bit.txt"
    chmod a-w "$source/no-write-bit.txt"
    touch -d "$ro_time" "$source/plain.txt" "$source/no-write-bit.txt"
    echo "$source"
}
ro_time='2021-03-05 14:22:36'
set_up_erofs() {
    need_tool mkfs.erofs erofs-utils && need_fs erofs && need_loop || return 1
    local source
    source=$(read_only_source)
    mkfs.erofs "$work/$row.img" "$source" >"$work/mkfs.log" 2>&1 ||
        fail "[$row] mkfs.erofs failed: $(cat "$work/mkfs.log")"
    mount_here mount -t erofs -o loop,ro "$work/$row.img"
}
set_up_squashfs() {
    need_tool mksquashfs squashfs-tools && need_fs squashfs && need_loop || return 1
    local source
    source=$(read_only_source)
    mksquashfs "$source" "$work/$row.img" -quiet -noappend >"$work/mkfs.log" 2>&1 ||
        fail "[$row] mksquashfs failed: $(cat "$work/mkfs.log")"
    mount_here mount -t squashfs -o loop,ro "$work/$row.img"
}
# A folder of a writable file system, mounted again read-only: the mount,
# not the file system, refuses writes.
set_up_ro_bind() {
    local source
    source=$(read_only_source)
    mount_here mount --bind "$source"
    mount -o remount,bind,ro "$dir" 2>"$work/mount.log" || fail "[$row] remount read-only failed: $(cat "$work/mount.log")"
}

# --- sshfs to an sshd of the test's own ---------------------------------------
# The server runs with its own host key, client key and configuration, on a
# free loopback port, for all sshfs rows; root logs in with the client key.
sshd_port=""
start_sshd() {
    [ -n "$sshd_port" ] && return 0
    local ssh=$work/ssh used
    mkdir -p "$ssh"
    ssh-keygen -q -t ed25519 -N '' -f "$ssh/host_key" || fail "ssh-keygen failed"
    ssh-keygen -q -t ed25519 -N '' -f "$ssh/client_key" || fail "ssh-keygen failed"
    cp "$ssh/client_key.pub" "$ssh/authorized_keys"
    # sshd insists on its privilege separation folder.
    if [ ! -d /run/sshd ]; then
        mkdir -m 755 /run/sshd && made_run_sshd=1
    fi
    for _ in 1 2 3 4 5; do
        # Ports in use, from the kernel's table (hexadecimal).
        used=$(awk 'NR > 1 { split($2, a, ":"); print a[2] }' /proc/net/tcp /proc/net/tcp6 2>/dev/null)
        sshd_port=$((20000 + (RANDOM * 32768 + RANDOM) % 40000))
        grep -qx "$(printf '%04X' "$sshd_port")" <<<"$used" && continue
        cat >"$ssh/sshd_config" <<EOF
ListenAddress 127.0.0.1:$sshd_port
HostKey $ssh/host_key
AuthorizedKeysFile $ssh/authorized_keys
PermitRootLogin prohibit-password
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
PidFile none
Subsystem sftp internal-sftp
EOF
        printf '[127.0.0.1]:%s %s\n' "$sshd_port" "$(cat "$ssh/host_key.pub")" >"$ssh/known_hosts"
        "$(command -v sshd)" -D -e -f "$ssh/sshd_config" >"$ssh/sshd.log" 2>&1 &
        sshd_pid=$!
        listening() {
            kill -0 "$sshd_pid" 2>/dev/null || return 0
            awk -v port="$(printf '%04X' "$sshd_port")" '$2 == "0100007F:" port && $4 == "0A" { found = 1 } END { exit !found }' /proc/net/tcp
        }
        wait_for listening
        kill -0 "$sshd_pid" 2>/dev/null && return 0
        wait "$sshd_pid" 2>/dev/null
    done
    fail "sshd did not start: $(cat "$ssh/sshd.log")"
}
# sshfs of folder $1 on the server, with its caches off: by design they hide
# changes on the far side for up to 20 seconds.
sshfs_of() {
    local ssh=$work/ssh
    backing=$1
    mount_here sshfs -F /dev/null -o "port=$sshd_port,IdentityFile=$ssh/client_key" \
        -o "UserKnownHostsFile=$ssh/known_hosts,GlobalKnownHostsFile=/dev/null" \
        -o StrictHostKeyChecking=yes,BatchMode=yes \
        -o dir_cache=no,attr_timeout=0,entry_timeout=0 "root@127.0.0.1:$backing"
}
need_sshfs() {
    need_tool sshfs sshfs && need_tool sshd openssh-server && need_tool ssh openssh-client &&
        need_tool ssh-keygen openssh-client && need_fuse
}
set_up_sshfs() {
    need_sshfs || return 1
    start_sshd
    mkdir -p "$work/$row-served"
    sshfs_of "$work/$row-served"
}
# sshfs served from an xfs without bigtime: the server cannot hold 2099.
set_up_sshfs_xfs_nobigtime() {
    need_sshfs && need_tool mkfs.xfs xfsprogs && need_fs xfs && need_loop || return 1
    start_sshd
    suffix=-served
    image xfs 300 mkfs.xfs -q -m bigtime=0
    suffix=""
    sshfs_of "$dir"
}

# The stand-ins: a plain folder, the program run with the library preloaded.
# On NFS, an exclusive flock needs a descriptor open for writing.
set_up_nfs_stand_in() {
    dir=$work/$row-share
    mkdir -p "$dir"
    preload=(LD_PRELOAD="$stand_in" QUENDREL_LOCK_NFS_SHARE="$dir"
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")
}
# On SMB, a lock is a mandatory byte-range lock: others' reads and writes of
# the file fail while it stands. Every lock outside the runtime folder is
# logged; row_done checks the log.
set_up_smb_stand_in() {
    dir=$work/$row-share
    mkdir -p "$dir"
    preload=(LD_PRELOAD="$stand_in" QUENDREL_LOCK_LOG="$work/locks.log"
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")
    : >"$work/locks.log"
}

# --- The cases -----------------------------------------------------------------
# A new file FILE in the row's folder (written on the server's side where
# there is one, so that it has the fractions of seconds that the far side
# keeps) with the access and modification time $2, and the stamps as the
# program's side sees them: $atime and $mtime.
new_file() {
    local where=${backing:-$dir}
    printf 'contents of %s in %s\n' "$1" "$row" >"$work/contents"
    cp "$work/contents" "$where/$1" || { bad "cannot write $1"; return 1; }
    touch -d "$2" "$where/$1" || { bad "touch cannot set the times of $1"; return 1; }
    file=$dir/$1
    atime=$(stat -c %x "$file")
    mtime=$(stat -c %y "$file")
    # Some FUSE file systems ignore a touch of one time only: both are set above.
    case $atime in "${2:0:10}"*) ;; *) bad "the file system did not keep the access time of the touch: $atime"; return 1 ;; esac
}

case_a() {
    new_file lands.txt '2001-02-03 04:05:06.123456789' || return 1
    run --set '06.03.2022 10:11:13' "$file" || { bad "a: --set ended with $?: $(said)"; return 1; }
    [ "$(shown)" = "06.03.2022 10:11:12 " ] || bad "a: --set printed: $(cat "$work/out")"
    local got
    got=$(stat -c %y "$file")
    [ "$got" = "2022-03-06 10:11:12.000000000 +0000" ] || bad "a: the modification time is $got"
    got=$(stat -c %x "$file")
    if [ "$access" = follows ]; then
        [ "$got" = "2022-03-06 10:11:12.000000000 +0000" ] || bad "a: the access time is $got, not the new time"
    else
        [ "$got" = "$atime" ] || bad "a: the access time changed from $atime to $got"
    fi
    # Read last: reading may change the access time.
    cmp -s "$file" "$work/contents" || bad "a: the contents changed"
    run --show "$file" || { bad "a: --show ended with $?: $(said)"; return 1; }
    [ "$(shown)" = "06.03.2022 10:11:12 " ] || bad "a: --show printed: $(cat "$work/out")"
}

case_b() {
    new_file not-held.txt '2021-03-05 14:22:37.123456789' || return 1
    local server_before="" got
    [ -n "$backing" ] && server_before=$(stat -c '%X %Y' "$backing/not-held.txt")
    run --set '31.12.2099 23:59:58' "$file"
    got=$?
    [ "$got" = 1 ] || bad "b: --set of a time not held ended with $got: $(said)"
    case $(said) in
        "quendrel: cannot set the modification time of '$file': this file system cannot hold that time"*) ;;
        *) bad "b: --set of a time not held said: $(said)" ;;
    esac
    echo "[$row] b: $(said)"
    got=$(stat -c %y "$file")
    [ "$got" = "$mtime" ] || bad "b: the modification time is $got, not the previous $mtime"
    got=$(stat -c %x "$file")
    [ "$got" = "$atime" ] || bad "b: the access time changed from $atime to $got"
    # The server keeps fractions that the protocol cannot carry: they may go,
    # the seconds stay.
    if [ -n "$backing" ]; then
        got=$(stat -c '%X %Y' "$backing/not-held.txt")
        [ "$got" = "$server_before" ] || bad "b: on the server the times went from $server_before to $got (seconds)"
    fi
}

# Whether the window holds a lock, as it does once it has loaded its file,
# or has said why it could not load it.
window_locked() { grep -Eq "^[0-9]+: +FLOCK +ADVISORY +WRITE +$app_pid " /proc/locks; }
window_ready() { window_locked || grep -q '^quendrel:' "$work/app.log"; }
end_window() {
    local status
    [ -n "$app_pid" ] || return 0
    stop_and_wait "$app_pid" "the window"
    status=$?
    app_pid=""
    [ "$status" = 0 ] || bad "the window ended with $status on SIGTERM: $(cat "$work/app.log")"
}
case_c() {
    new_file shown.txt '2021-03-05 14:22:36' || return 1
    env "${preload[@]}" "$program" "$file" >"$work/app.log" 2>&1 </dev/null &
    app_pid=$!
    wait_for window_ready
    window_locked || { bad "c: the window took no lock: $(cat "$work/app.log")"; end_window; return 1; }
    run --set '06.03.2022 10:11:13' "$file"
    local got=$?
    [ "$got" = 1 ] || bad "c: a second writer (--set) ended with $got: $(said)"
    [ "$(said)" = "quendrel: cannot open '$file': another program holds it" ] ||
        bad "c: a second writer (--set) said: $(said)"
    [ "$(stat -c %y "$file")" = "$mtime" ] || bad "c: the refused --set changed the time"
    flock -n "$file" true || bad "c: another program's flock failed while the window shows the file"
    if run --show "$file"; then
        [ "$(shown)" = "05.03.2021 14:22:36 " ] || bad "c: --show printed: $(cat "$work/out")"
    else
        bad "c: --show ended with $? while the window shows the file: $(said)"
    fi
    # No descriptor of the window on the medium, and no lock of anyone on the file.
    local fd target held=""
    for fd in /proc/"$app_pid"/fd/*; do
        target=$(readlink "$fd") || continue
        case $target in "$dir"/*) held="$held $target" ;; esac
    done
    [ -z "$held" ] || bad "c: the window holds descriptors on the medium:$held"
    local device inode
    device=$(printf '%02x:%02x' "$(stat -c %Hd "$file")" "$(stat -c %Ld "$file")")
    inode=$(stat -c %i "$file")
    ! grep -E " $device:$inode " /proc/locks | grep -q . ||
        bad "c: the file is locked: $(grep -E " $device:$inode " /proc/locks)"
    if [ -n "$mounted" ]; then
        if umount "$dir" 2>"$work/umount.err"; then
            kill -0 "$app_pid" 2>/dev/null || bad "c: the window ended when its medium went: $(cat "$work/app.log")"
        else
            bad "c: the medium does not unmount while the window shows the file: $(cat "$work/umount.err")"
        fi
    fi
    end_window
}

# The reason of a read-only file system: the C library's words for EROFS,
# as the command line gives the system's errors, or the window's own. It
# comes first, before a missing write bit, since the medium is what the user
# can change.
read_only_line() {
    case $1 in
        "quendrel: cannot open '$2': Read-only file system" | \
            "quendrel: cannot open '$2': it is on a read-only file system") return 0 ;;
        *) return 1 ;;
    esac
}
case_d() {
    local name got
    for name in plain.txt no-write-bit.txt; do
        file=$dir/$name
        if run --show "$file"; then
            [ "$(shown)" = "05.03.2021 14:22:36 " ] || bad "d: --show of $name printed: $(cat "$work/out")"
        else
            bad "d: --show of $name ended with $?: $(said)"
        fi
        run --set '06.03.2022 10:11:13' "$file"
        got=$?
        [ "$got" = 1 ] || bad "d: --set of $name ended with $got: $(said)"
        read_only_line "$(said)" "$file" || bad "d: --set of $name said: $(said)"
    done
    # The window refuses them too, with the same reason (the line on standard
    # error beside its box).
    for name in plain.txt no-write-bit.txt; do
        file=$dir/$name
        "$program" "$file" >"$work/app.log" 2>&1 </dev/null &
        app_pid=$!
        wait_for grep -q '^quendrel:' "$work/app.log"
        read_only_line "$(grep '^quendrel:' "$work/app.log")" "$file" ||
            bad "d: the window on $name said: $(cat "$work/app.log")"
        end_window
    done
}

# After a row: the SMB stand-in's log names no lock outside the runtime folder.
row_done() {
    if [ -s "$work/locks.log" ]; then
        bad "the program took locks on files of the share: $(sort -u "$work/locks.log" | tr '\n' ';')"
    fi
    rm -f "$work/locks.log"
}

# --- The table -------------------------------------------------------------------
# Row | cases | the access time after a write: kept, or "follows" where the
# file system sets it to the new modification time whatever it is given
# (fusefat keeps one time for both).
started=$(date +%s%N)
passed=0
skipped=()
failed_rows=()
while IFS='|' read -r row cases access <&3; do
    dir="" backing="" mounted="" why="" preload=()
    row_started=$(date +%s%N)
    if ! "set_up_${row//-/_}"; then
        echo "SKIP [$row]: $why"
        skipped+=("$row")
        continue
    fi
    before=${#failures[@]}
    for c in $cases; do "case_$c"; done
    row_done
    unmount_all
    took=$((($(date +%s%N) - row_started) / 1000000))
    if [ "${#failures[@]}" = "$before" ]; then
        echo "PASS [$row] ($cases) in $took ms"
        passed=$((passed + 1))
    else
        echo "FAILED [$row] ($cases) in $took ms"
        failed_rows+=("$row")
    fi
done 3<<'TABLE'
ext4|a c|kept
ext4-128|a b c|kept
xfs|a c|kept
xfs-nobigtime|a b c|kept
btrfs|a c|kept
tmpfs|a c|kept
erofs|d|
squashfs|d|
ro-bind|d|
exfat-fuse|a c|kept
fusefat|a c|follows
ntfs-3g|a c|kept
bindfs|a c|kept
sshfs|a c|kept
sshfs-xfs-nobigtime|a b c|kept
nfs-stand-in|a c|kept
smb-stand-in|a c|kept
TABLE

took=$((($(date +%s%N) - started) / 1000000))
echo "real file systems in $took ms: $passed passed, ${#failed_rows[@]} failed, ${#skipped[@]} skipped"
[ "${#failed_rows[@]}" = 0 ] || { echo "Failed: ${failed_rows[*]}"; printf '  %s\n' "${failures[@]}"; exit 1; }
[ "$passed" = 0 ] && exit 77
exit 0
