#!/bin/bash
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the README's two set-up commands as a newcomer meets them: mmdebstrap
# makes a fresh minimal root of a Debian release (the minbase variant, with
# sudo and git), and in it a user who may use sudo clones the project (its
# committed HEAD) and runs scripts/lib/newcomer.sh: the run command on a file
# until the program holds it, then the test command. It prints the times, how
# many packages each command installed, the test counts and the fuzz summary,
# and exits non-zero when a step fails. The root lives in mmdebstrap's own
# namespaces and goes with them, whatever way the script ends: nothing stays
# mounted or running. Runs as root or as a plain user with subordinate ids
# (mmdebstrap --mode=unshare); reaches only Debian's package archive. Slow
# (tens of minutes), so it is not part of the test command.
#
# Usage: scripts/fresh-debian.sh RELEASE [COMMAND...]    (bookworm or trixie)
#   COMMAND                    runs that in the clone instead of the two
#                              commands (e.g. ./scripts/cross-test.sh arm64)
#   QUENDREL_FRESH_COMMIT=REV  takes that commit of the project instead of
#                              HEAD (to compare with an earlier state)
#   QUENDREL_FRESH_ONLY=run    stops after the run command
#   QUENDREL_FRESH_USER=root   runs both commands as root instead
#   QUENDREL_FRESH_COPY=1      copies the commit in as a source tarball brings
#                              it (no .git, and no git in the root) instead of
#                              cloning it
#   QUENDREL_FRESH_KEEP=1      keeps the root afterwards, as the tarball
#                              build-roots/RELEASE-fresh.tar
#   QUENDREL_FRESH_ENV="NAME=VALUE ..."
#                              adds these variables to the environment the
#                              commands start in (e.g. QT_QPA_PLATFORM=wayland)
#   QUENDREL_FRESH_LANG=VALUE  the LANG they start with (default C.UTF-8);
#                              "none": no LANG and no LC_* at all
#   QUENDREL_FRESH_SESSION=x11|wayland
#                              runs them inside a desktop session of the
#                              user's: an Xvfb or a headless Weston installed
#                              in the root and started as the user, named by
#                              DISPLAY or WAYLAND_DISPLAY, with the user's
#                              XDG_RUNTIME_DIR and XDG_SESSION_TYPE; the server
#                              must still run when the commands are over
# The logs are build-roots/RELEASE-fresh.log (mmdebstrap's and the summary),
# RELEASE-fresh-run.log and RELEASE-fresh-test.log (the commands'); apt's
# downloads are kept in build-roots/cache/RELEASE for the next run.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
release=${1:-}
shift
# shellcheck source=scripts/lib/archive.sh
. "$root/scripts/lib/archive.sh"
archive_sources fresh-debian "$release"
commit=${QUENDREL_FRESH_COMMIT:-HEAD}
user=${QUENDREL_FRESH_USER:-newcomer}
session=${QUENDREL_FRESH_SESSION:-}
fresh_lang=${QUENDREL_FRESH_LANG:-C.UTF-8}
case $session in
    "") server="" ;;
    x11) server=xvfb ;;
    wayland) server=weston ;;
    *) echo "fresh-debian: QUENDREL_FRESH_SESSION is x11 or wayland, not $session" >&2; exit 2 ;;
esac
case ${QUENDREL_FRESH_ONLY:-} in
    "") ;;
    run) [ $# -eq 0 ] && set -- run ;;
    *) echo "fresh-debian: QUENDREL_FRESH_ONLY is run, not $QUENDREL_FRESH_ONLY" >&2; exit 2 ;;
esac
git -C "$root" rev-parse -q --verify "$commit^{commit}" >/dev/null ||
    { echo "fresh-debian: no commit $commit" >&2; exit 1; }

work=${QUENDREL_ROOTS:-$root/build-roots}
mkdir -p "$work"
log=$work/$release-fresh.log
scratch=$(mktemp -d "$work/fresh.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
# What goes into the root (in) and what comes out of it (out).
mkdir "$scratch/in" "$scratch/out"
trap 'exit 130' INT
trap 'exit 143' TERM

# The project as committed: a bundle to clone from, or a tree as a source
# tarball has it.
if [ -n "${QUENDREL_FRESH_COPY:-}" ]; then
    git -C "$root" archive -o "$scratch/in/project.tar" "$commit" || exit 1
    packages=sudo
else
    from=$root
    refs="HEAD $(git -C "$root" symbolic-ref -q HEAD || echo HEAD)"
    if [ "$commit" != HEAD ]; then
        # Another commit, as the branch "fresh" of a copy, so the project's
        # own branches stay untouched.
        from=$scratch/copy.git
        git clone -q --bare "$root" "$from" &&
            git -C "$from" update-ref refs/heads/fresh "$(git -C "$root" rev-parse "$commit^{commit}")" &&
            git -C "$from" symbolic-ref HEAD refs/heads/fresh || exit 1
        refs="HEAD refs/heads/fresh"
    fi
    # shellcheck disable=SC2086  # $refs: two names
    git -C "$from" bundle create "$scratch/in/project.bundle" $refs >/dev/null 2>&1 || exit 1
    packages=sudo,git
fi
[ -z "$server" ] || packages=$packages,$server
cp "$root/scripts/lib/newcomer.sh" "$scratch/in/newcomer.sh"
echo "project: $(git -C "$root" log -1 --format='%h %s' "$commit")"

# Everything inside runs from one hook script, as root of the root's
# namespace; the variables below reach it through the environment. For a
# plain user that root is another user, who may not read or write the user's
# files: what it needs is synced into the root's /tmp/fresh, what it leaves
# for us (the summary, the commands' logs, its exit status) is synced out of
# /tmp/fresh-out.
if [ "$fresh_lang" = none ]; then lang_word=""; else lang_word="LANG=$fresh_lang"; fi
export FRESH_USER=$user FRESH_SERVER=$server FRESH_LANG_WORD=$lang_word FRESH_ENV=${QUENDREL_FRESH_ENV:-}
cat >"$scratch/in/hook.sh" <<'EOF'
#!/bin/bash
# The customize hook: $1 is the root; the arguments after it are newcomer.sh's.
set -u
dir=$1
shift
in=$dir/tmp/fresh
out=$dir/tmp/fresh-out
home=/root
if [ "$FRESH_USER" != root ]; then
    chroot "$dir" useradd --create-home --shell /bin/bash "$FRESH_USER" || exit 1
    echo "$FRESH_USER ALL=(ALL) NOPASSWD: ALL" >"$dir/etc/sudoers.d/$FRESH_USER"
    chmod 0440 "$dir/etc/sudoers.d/$FRESH_USER"
    home=/home/$FRESH_USER
fi
as_user() {
    chroot "$dir" /usr/sbin/runuser -u "$FRESH_USER" -- /usr/bin/env -i HOME="$home" USER="$FRESH_USER" \
        LOGNAME="$FRESH_USER" $FRESH_LANG_WORD PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin \
        $session_words $FRESH_ENV sh -c 'cd "$HOME" && exec "$@"' sh "$@"
}
session_words=""
if [ -f "$in/project.tar" ]; then
    mkdir -p "$dir$home/quendrel"
    tar -x -f "$in/project.tar" -C "$dir$home/quendrel" || exit 1
    chroot "$dir" chown -R "$FRESH_USER:" "$home/quendrel"
else
    install -m 0644 "$in/project.bundle" "$dir/tmp/quendrel.bundle"
    as_user git clone -q /tmp/quendrel.bundle quendrel || exit 1
fi
install -m 0755 "$in/newcomer.sh" "$dir/tmp/newcomer.sh"

if [ -n "$FRESH_SERVER" ]; then
    uid=$(chroot "$dir" id -u "$FRESH_USER")
    runtime=/run/user/$uid
    mkdir -p "$dir$runtime" "$dir/tmp/.X11-unix"
    chmod 0700 "$dir$runtime"
    chmod 1777 "$dir/tmp/.X11-unix"
    chroot "$dir" chown "$FRESH_USER:" "$runtime"
    if [ "$FRESH_SERVER" = xvfb ]; then
        as_user sh -c 'exec Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>/tmp/session-display' \
            </dev/null >/dev/null 2>&1 &
        ready() { [ -s "$dir/tmp/session-display" ]; }
    else
        as_user env XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --socket=wayland-0 \
            --idle-time=0 </dev/null >/dev/null 2>&1 &
        ready() { [ -S "$dir$runtime/wayland-0" ]; }
    fi
    server_pid=$!
    for _ in $(seq 120); do ready && break; sleep 0.5; done
    ready || { echo "the $FRESH_SERVER session did not start"; exit 1; }
    if [ "$FRESH_SERVER" = xvfb ]; then
        session_words="DISPLAY=:$(head -n 1 "$dir/tmp/session-display") XDG_SESSION_TYPE=x11 XDG_RUNTIME_DIR=$runtime"
    else
        session_words="WAYLAND_DISPLAY=wayland-0 XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR=$runtime"
    fi
fi
echo "as $FRESH_USER, ${FRESH_LANG_WORD:-no LANG}, with: ${session_words:-no session} ${FRESH_ENV:-}"
as_user /tmp/newcomer.sh "$@" 2>&1 | tee "$out/summary"
rc=${PIPESTATUS[0]}
# The commands' own logs, to go out of the root before it goes.
for name in run test; do
    [ ! -f "$dir$home/$name.log" ] || cp "$dir$home/$name.log" "$out/$name.log"
done
if [ -n "$FRESH_SERVER" ]; then
    if kill -0 "$server_pid" 2>/dev/null && ready; then
        echo "session: the $FRESH_SERVER server still runs"
        kill "$server_pid"
    else
        echo "session: the $FRESH_SERVER server has gone"
        rc=1
    fi
fi
exit $rc
EOF
# apt's downloads are kept between runs in build-roots/cache/RELEASE: apt
# checks each kept package against the archive's index before it takes it.
cache=$work/cache/$release
mkdir -p "$cache"

# The command's words, quoted for the hook's shell.
words=""
[ $# -eq 0 ] || words=$(printf ' %q' "$@")
output=/dev/null
[ -z "${QUENDREL_FRESH_KEEP:-}" ] || output=$work/$release-fresh.tar
echo "== $release: a fresh root with $packages, checked as $user (log: $log)"
SECONDS=0
# The hook's status is kept in the root until its outputs are out: a hook
# that fails ends mmdebstrap at once.
# shellcheck disable=SC2016  # $1 in a hook is mmdebstrap's: the root
mmdebstrap --mode=unshare --variant=minbase --include="$packages" --skip=output/mknod \
    --skip=essential/unlink \
    --setup-hook='mkdir -p "$1/var/cache/apt/archives"' \
    --setup-hook="sync-in $cache /var/cache/apt/archives" \
    --customize-hook='mkdir "$1/tmp/fresh" "$1/tmp/fresh-out"' \
    --customize-hook="sync-in $scratch/in /tmp/fresh" \
    --customize-hook="bash \"\$1/tmp/fresh/hook.sh\" \"\$1\"$words; echo \$? >\"\$1/tmp/fresh-out/status\"" \
    --customize-hook="sync-out /tmp/fresh-out $scratch/out" \
    --customize-hook="sync-out /var/cache/apt/archives $cache" \
    --customize-hook='exit "$(cat "$1/tmp/fresh-out/status")"' \
    "$release" "$output" \
    "$main_source" "$updates_source" "$security_source" \
    >"$log" 2>&1
rc=$?
for name in run test; do
    [ ! -f "$scratch/out/$name.log" ] || cp "$scratch/out/$name.log" "$work/$release-fresh-$name.log"
done
cat "$scratch/out/summary" 2>/dev/null
# On failure the summary names the step; mmdebstrap's own errors follow,
# or the end of its log when the hook never ran.
[ $rc -eq 0 ] || {
    if [ -s "$scratch/out/summary" ]; then grep '^E: ' "$log"; else tail -n 30 "$log"; fi
    echo "fresh-debian: $release FAILED after $SECONDS s (log: $log)" >&2
    exit 1
}
echo "fresh-debian: $release passed in $SECONDS s"
