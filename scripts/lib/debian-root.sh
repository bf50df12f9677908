# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Fresh minimal Debian roots for checks that must start from a bare system.
# Sourced by bash scripts, not run; needs root, debootstrap and chroot.
#
#   debian_root_known RELEASE       whether RELEASE is one this file can make
#   debian_root_preflight NAME RELEASE
#                                   the checks a fresh-root script makes first
#                                   (a known release, root, debootstrap); exits
#                                   with a message from NAME when one fails
#   debian_root_check_network       whether Debian's package archive answers
#   debian_root_make RELEASE DIR [PACKAGE...]
#                                   makes a minimal root of RELEASE in DIR
#                                   (the main, updates and security archives),
#                                   with the extra packages named; the
#                                   downloaded packages are kept in
#                                   $DEBIAN_ROOT_CACHE/RELEASE/ when it is set
#   debian_root_mount DIR           mounts /proc, /sys, /dev/pts and /dev/shm
#                                   inside (and the package cache, when set)
#   debian_root_add_user DIR USER   adds USER, who may run anything with sudo
#                                   without a password
#   debian_root_run DIR CMD...      runs CMD inside as root
#   debian_root_run_as DIR USER CMD...
#                                   runs CMD inside as USER, in USER's home
#   debian_root_cleanup             ends what still runs inside the roots made
#                                   here and unmounts everything mounted here
#
# Sourcing sets an EXIT trap that calls debian_root_cleanup, and makes SIGINT,
# SIGTERM and SIGHUP exit through it, so nothing stays mounted however the
# script ends. A script with a trap of its own calls debian_root_cleanup in it.
# Commands inside get a clean environment (PATH, HOME, USER, LANG=C.UTF-8)
# plus the NAME=VALUE words in DEBIAN_ROOT_ENV; DEBIAN_ROOT_LANG names another
# LANG, and set empty it leaves LANG out (no locale variable at all).

DEBIAN_ROOT_MIRROR=${DEBIAN_ROOT_MIRROR:-http://deb.debian.org/debian}
DEBIAN_ROOT_SECURITY=${DEBIAN_ROOT_SECURITY:-http://deb.debian.org/debian-security}
DEBIAN_ROOT_CACHE=${DEBIAN_ROOT_CACHE:-}
DEBIAN_ROOT_ENV=${DEBIAN_ROOT_ENV:-}
_debian_root_mounts=()
_debian_root_dirs=()

debian_root_known() {
    case $1 in
        bookworm | trixie) return 0 ;;
        *) return 1 ;;
    esac
}

debian_root_preflight() {
    local name=$1 release=$2
    debian_root_known "$release" || {
        echo "$name: unknown release '${release}': give bookworm or trixie" >&2
        exit 1
    }
    [ "$(id -u)" -eq 0 ] || { echo "$name: needs root (debootstrap, chroot and mounts)" >&2; exit 1; }
    command -v debootstrap >/dev/null || { echo "$name: needs debootstrap: apt-get install debootstrap" >&2; exit 1; }
}

debian_root_check_network() {
    local probe
    probe=$(mktemp)
    if ! timeout 60 /usr/lib/apt/apt-helper download-file \
            "$DEBIAN_ROOT_MIRROR/dists/stable/Release" "$probe" >/dev/null 2>&1; then
        rm -f "$probe"
        echo "debian-root: cannot reach Debian's package archive ($DEBIAN_ROOT_MIRROR): no network?" >&2
        return 1
    fi
    rm -f "$probe"
}

debian_root_make() {
    local release=$1 dir=$2
    shift 2
    local include="" cache_args=()
    debian_root_known "$release" || {
        echo "debian-root: unknown release '$release' (known: bookworm, trixie)" >&2
        return 1
    }
    [ $# -gt 0 ] && include="--include=$(IFS=,; echo "$*")"
    if [ -n "$DEBIAN_ROOT_CACHE" ]; then
        mkdir -p "$DEBIAN_ROOT_CACHE/$release/debootstrap"
        cache_args=(--cache-dir="$(realpath "$DEBIAN_ROOT_CACHE/$release/debootstrap")")
    fi
    mkdir -p "$dir"
    _debian_root_dirs+=("$(realpath "$dir")")
    if ! debootstrap --variant=minbase ${include:+"$include"} "${cache_args[@]}" \
            "$release" "$dir" "$DEBIAN_ROOT_MIRROR" >"$dir.debootstrap.log" 2>&1; then
        tail -n 15 "$dir.debootstrap.log" >&2
        echo "debian-root: debootstrap of $release failed (log: $dir.debootstrap.log)" >&2
        return 1
    fi
    cat >"$dir/etc/apt/sources.list" <<EOF
deb $DEBIAN_ROOT_MIRROR $release main
deb $DEBIAN_ROOT_MIRROR $release-updates main
deb $DEBIAN_ROOT_SECURITY $release-security main
EOF
    # Name resolution inside, for the package archive.
    cp -L /etc/resolv.conf "$dir/etc/resolv.conf" 2>/dev/null || true
}

_debian_root_mount() {
    local target=$1
    shift
    mkdir -p "$target"
    mount "$@" "$target" || {
        echo "debian-root: cannot mount $target" >&2
        return 1
    }
    _debian_root_mounts+=("$target")
}

debian_root_mount() {
    local dir
    dir=$(realpath "$1")
    _debian_root_mount "$dir/proc" -t proc proc || return 1
    _debian_root_mount "$dir/sys" -t sysfs sysfs || return 1
    _debian_root_mount "$dir/dev/pts" --bind /dev/pts || return 1
    _debian_root_mount "$dir/dev/shm" -t tmpfs -o mode=1777,nosuid,nodev shm || return 1
    if [ -n "$DEBIAN_ROOT_CACHE" ]; then
        # Packages that apt downloads inside are kept for the next root of
        # the same release; apt still resolves and installs everything anew.
        local release
        release=$(sed -n 's/^VERSION_CODENAME=//p' "$dir/etc/os-release")
        mkdir -p "$DEBIAN_ROOT_CACHE/$release/apt"
        _debian_root_mount "$dir/var/cache/apt/archives" \
            --bind "$(realpath "$DEBIAN_ROOT_CACHE/$release/apt")" || return 1
    fi
}

debian_root_add_user() {
    local dir=$1 user=$2
    chroot "$dir" /usr/sbin/useradd --create-home --shell /bin/bash "$user" || return 1
    echo "$user ALL=(ALL) NOPASSWD: ALL" >"$dir/etc/sudoers.d/$user"
    chmod 0440 "$dir/etc/sudoers.d/$user"
}

# A root to build the package in: made and mounted, with a plain user
# "builder" (no sudo) whose home holds the project unpacked from tar file $3
# in quendrel/.
debian_root_make_builder() {
    local release=$1 dir=$2 source_tar=$3
    debian_root_make "$release" "$dir" build-essential || return 1
    debian_root_mount "$dir" || return 1
    chroot "$dir" /usr/sbin/useradd --create-home --shell /bin/sh builder || return 1
    mkdir -p "$dir/home/builder/quendrel" &&
        tar -x -f "$source_tar" -C "$dir/home/builder/quendrel" &&
        chroot "$dir" chown -R builder: /home/builder/quendrel
}

# The LANG=VALUE word of the commands' environment, or nothing.
_debian_root_lang() {
    local lang=${DEBIAN_ROOT_LANG-C.UTF-8}
    [ -z "$lang" ] || echo "LANG=$lang"
}

debian_root_run() {
    local dir=$1
    shift
    # shellcheck disable=SC2086,SC2046  # DEBIAN_ROOT_ENV holds NAME=VALUE words
    chroot "$dir" /usr/bin/env -i HOME=/root USER=root LOGNAME=root $(_debian_root_lang) \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin $DEBIAN_ROOT_ENV \
        sh -c 'cd "$HOME" && exec "$@"' sh "$@"
}

debian_root_run_as() {
    local dir=$1 user=$2
    shift 2
    # shellcheck disable=SC2086,SC2046
    chroot "$dir" /usr/sbin/runuser -u "$user" -- /usr/bin/env -i HOME="/home/$user" \
        USER="$user" LOGNAME="$user" $(_debian_root_lang) PATH=/usr/local/bin:/usr/bin:/bin $DEBIAN_ROOT_ENV \
        sh -c 'cd "$HOME" && exec "$@"' sh "$@"
}

debian_root_cleanup() {
    local dir proc link i
    # Whatever still runs inside one of these roots was started from here.
    for dir in "${_debian_root_dirs[@]}"; do
        for proc in /proc/[0-9]*; do
            link=$(readlink "$proc/root" 2>/dev/null) || continue
            [ "$link" = "$dir" ] && kill -KILL "${proc#/proc/}" 2>/dev/null
        done
    done
    for ((i = ${#_debian_root_mounts[@]} - 1; i >= 0; i--)); do
        umount "${_debian_root_mounts[i]}" 2>/dev/null ||
            umount --lazy "${_debian_root_mounts[i]}" 2>/dev/null ||
            echo "debian-root: could not unmount ${_debian_root_mounts[i]}" >&2
    done
    _debian_root_mounts=()
}

# For the EXIT trap of a script that made roots: unmounts what is mounted,
# then removes each ROOT given, unless QUENDREL_FRESH_KEEP is set (then the
# roots stay, unmounted, for a look), and each root's debootstrap log.
debian_root_finish() {
    debian_root_cleanup
    local dir
    for dir in "$@"; do
        [ -n "${QUENDREL_FRESH_KEEP:-}" ] || rm -rf --one-file-system "$dir"
        rm -f "$dir.debootstrap.log"
    done
}

# Seconds since the epoch, and the time passed since such a moment ("12 s").
debian_root_now() { date +%s; }
debian_root_took() { echo "$(( $(date +%s) - $1 )) s"; }

trap debian_root_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
