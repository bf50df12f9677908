#!/bin/bash
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the README's two set-up commands as a newcomer meets them: makes a
# fresh minimal root of a Debian release with debootstrap, adds a user who may
# use sudo, clones the project (its committed HEAD) there, then as that user
#  1. runs ./scripts/run.sh on a file with QT_QPA_PLATFORM=offscreen until the
#     program holds the file, and ends it with SIGTERM;
#  2. runs ./scripts/test.sh.
# Prints how long each step took, how many packages each command installed,
# the test counts and the fuzz summary, and exits non-zero when a step fails.
# Needs root and the debootstrap package; reaches only Debian's package
# archive. Slow (tens of minutes), so it is not part of the test command.
#
# Usage: scripts/fresh-debian.sh RELEASE        (bookworm or trixie)
#   QUENDREL_FRESH_COMMIT=REV  takes that commit of the project instead of
#                              HEAD (to compare with an earlier state)
#   QUENDREL_FRESH_ONLY=run    stops after the run command
#   QUENDREL_FRESH_USER=root   runs both commands as root instead
#   QUENDREL_FRESH_COPY=1      copies the committed HEAD in as a source tarball
#                              brings it (no .git, and no git in the root)
#                              instead of cloning it
#   QUENDREL_FRESH_KEEP=1      keeps the root (unmounted) for a look afterwards
#   QUENDREL_FRESH_ENV="NAME=VALUE ..."
#                              adds these variables to the environment both
#                              commands start in (e.g. QT_QPA_PLATFORM=wayland)
#   QUENDREL_FRESH_LANG=VALUE  the LANG both commands start with (default
#                              C.UTF-8); "none": no LANG and no LC_* at all
#   QUENDREL_FRESH_SESSION=x11|wayland
#                              runs both commands inside a desktop session of
#                              the user's: installs Xvfb or Weston in the root,
#                              starts it as the user and gives the commands its
#                              DISPLAY, or its WAYLAND_DISPLAY, with the user's
#                              XDG_RUNTIME_DIR (/run/user/UID) and
#                              XDG_SESSION_TYPE; the server must still run
#                              when the test command is over
# Work folder: build-roots/ (git-ignored); the downloaded packages are kept in
# build-roots/cache/RELEASE/ for the next run, the logs in build-roots/.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/lib/debian-root.sh"

release=${1:-}
commit=${QUENDREL_FRESH_COMMIT:-HEAD}
only=${QUENDREL_FRESH_ONLY:-}
user=${QUENDREL_FRESH_USER:-newcomer}
session=${QUENDREL_FRESH_SESSION:-}
fresh_lang=${QUENDREL_FRESH_LANG:-C.UTF-8}
case $session in
    "" | x11 | wayland) ;;
    *) echo "fresh-debian: QUENDREL_FRESH_SESSION is x11 or wayland, not $session" >&2; exit 1 ;;
esac
case $only in
    "" | run) ;;
    *) echo "fresh-debian: QUENDREL_FRESH_ONLY is run, not $only" >&2; exit 1 ;;
esac
git -C "$root" rev-parse -q --verify "$commit^{commit}" >/dev/null ||
    { echo "fresh-debian: no commit $commit" >&2; exit 1; }
# How long the run command may take to install, build and hold the file.
run_limit=${QUENDREL_FRESH_RUN_LIMIT:-3600}

die() { echo "fresh-debian: $*" >&2; exit 1; }
debian_root_preflight fresh-debian "$release"

work="$root/build-roots"
dir="$work/$release-$$"
log="$work/$release"
mkdir -p "$work"
export DEBIAN_ROOT_CACHE="$work/cache"
finish() {
    debian_root_finish "$dir"
    rm -rf "$dir.bundle" "$dir.git"
}
trap finish EXIT
started=$(debian_root_now)

debian_root_check_network || exit 1

step=$(debian_root_now)
echo "== $release: making a minimal root in $dir"
if [ -n "${QUENDREL_FRESH_COPY:-}" ]; then
    debian_root_make "$release" "$dir" sudo || exit 1
else
    debian_root_make "$release" "$dir" sudo git || exit 1
fi
debian_root_mount "$dir" || exit 1
echo "root made in $(debian_root_took "$step")"

home=/root
if [ "$user" != root ]; then
    debian_root_add_user "$dir" "$user" || die "cannot add the user $user"
    home="/home/$user"
fi
as_user() {
    if [ "$user" = root ]; then debian_root_run "$dir" "$@"; else debian_root_run_as "$dir" "$user" "$@"; fi
}
if [ -n "${QUENDREL_FRESH_COPY:-}" ]; then
    # The project as committed, unpacked as from a source tarball.
    mkdir -p "$dir$home/quendrel"
    git -C "$root" archive "$commit" | tar -x -C "$dir$home/quendrel" || die "cannot copy the project's $commit"
    [ "$user" = root ] || chroot "$dir" chown -R "$user:" "$home/quendrel"
    echo "copied without git: $(git -C "$root" log -1 --format='%h %s' "$commit")"
else
    # The project as committed, cloned there as the user would, from a bundle
    # of the branch; another commit is bundled as the branch "fresh" of a
    # bare copy, so the project's own branches and tags stay untouched.
    from=$root
    refs="HEAD $(git -C "$root" symbolic-ref -q HEAD || echo HEAD)"
    if [ "$commit" != HEAD ]; then
        from=$dir.git
        git clone -q --bare "$root" "$from" &&
            git -C "$from" update-ref refs/heads/fresh "$(git -C "$root" rev-parse "$commit^{commit}")" &&
            git -C "$from" symbolic-ref HEAD refs/heads/fresh || die "cannot copy the commit $commit"
        refs="HEAD refs/heads/fresh"
    fi
    # shellcheck disable=SC2086  # $refs: two names
    git -C "$from" bundle create "$dir.bundle" $refs >/dev/null 2>&1 || die "cannot bundle the project's $commit"
    install -m 0644 "$dir.bundle" "$dir/tmp/quendrel.bundle"
    as_user git clone -q /tmp/quendrel.bundle quendrel 2>/dev/null || die "git clone in the root failed"
    echo "cloned $(git -C "$root" log -1 --format='%h %s' "$commit")"
fi

# The environment the commands start in: the locale, a session, more variables.
if [ "$fresh_lang" = none ]; then export DEBIAN_ROOT_LANG=""; else export DEBIAN_ROOT_LANG=$fresh_lang; fi
session_words=""
session_pid=""
if [ -n "$session" ]; then
    step=$(debian_root_now)
    case $session in
        x11) server=xvfb ;;
        wayland) server=weston ;;
    esac
    echo "== $release: a $session session of $user's ($server; log: $log-session.log)"
    debian_root_run "$dir" sh -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$1"' \
        sh "$server" </dev/null >"$log-session.log" 2>&1 || die "cannot install $server in the root (log: $log-session.log)"
    uid=$(chroot "$dir" id -u "$user") || die "no user id for $user"
    runtime="/run/user/$uid"
    mkdir -p "$dir$runtime"
    chmod 700 "$dir$runtime"
    chroot "$dir" chown "$user:" "$runtime"
    session_ready() { [ -s "$dir/tmp/session-display" ] || [ -S "$dir$runtime/wayland-0" ]; }
    if [ "$session" = x11 ]; then
        # A free display number, as the tests' own servers take theirs.
        mkdir -p "$dir/tmp/.X11-unix"
        chmod 1777 "$dir/tmp/.X11-unix"
        as_user sh -c 'exec Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>/tmp/session-display' \
            </dev/null >>"$log-session.log" 2>&1 &
    else
        as_user env XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --socket=wayland-0 --idle-time=0 \
            </dev/null >>"$log-session.log" 2>&1 &
    fi
    session_pid=$!
    for _ in $(seq 120); do session_ready && break; sleep 0.5; done
    session_ready || die "the $session server did not start (log: $log-session.log)"
    if [ "$session" = x11 ]; then
        session_words="DISPLAY=:$(head -n1 "$dir/tmp/session-display") XDG_SESSION_TYPE=x11 XDG_RUNTIME_DIR=$runtime"
    else
        session_words="WAYLAND_DISPLAY=wayland-0 XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR=$runtime"
    fi
    echo "session up in $(debian_root_took "$step"): $session_words"
fi
export DEBIAN_ROOT_ENV="$session_words ${QUENDREL_FRESH_ENV:-}"
echo "== $release: both commands as $user, LANG ${DEBIAN_ROOT_LANG:-unset}, with: ${DEBIAN_ROOT_ENV:-nothing more}"

# 1. The run command, on a file, until the program holds it.
installed_count() { chroot "$dir" dpkg-query -W -f '${db:Status-Status}\n' | grep -cx installed; }
packages_before=$(installed_count)
step=$(debian_root_now)
echo "== $release: ./scripts/run.sh FILE (as $user; log: $log-run.log)"
printf 'x\n' >"$dir$home/report.txt"
[ "$user" = root ] || chroot "$dir" chown "$user:" "$home/report.txt"
cat >"$dir/tmp/run-until-held.sh" <<'EOF'
#!/bin/bash
# Starts the run command; prints its process id once the program holds the
# file, then ends it with SIGTERM and checks its exit code.
cd "$HOME/quendrel" || exit 1
. window/tests/end_to_end_common.sh
file="$HOME/report.txt"
QT_QPA_PLATFORM=offscreen ./scripts/run.sh "$file" &
pid=$!
limit=$1
start=$SECONDS
until held_by "$pid" "$file"; do
    kill -0 "$pid" 2>/dev/null || { wait "$pid"; echo "RUN: the run command ended with $? before holding the file"; exit 1; }
    [ $((SECONDS - start)) -lt "$limit" ] || { kill "$pid"; echo "RUN: no hold on the file within $limit s"; exit 1; }
    sleep 1
done
echo "RUN: the program holds the file after $((SECONDS - start)) s"
kill -TERM "$pid"
wait "$pid"
rc=$?
[ "$rc" -eq 0 ] || { echo "RUN: the program ended with exit code $rc on SIGTERM"; exit 1; }
echo "RUN: ended on SIGTERM with exit code 0"
EOF
chmod 0755 "$dir/tmp/run-until-held.sh"
as_user /tmp/run-until-held.sh "$run_limit" </dev/null >"$log-run.log" 2>&1
run_rc=$?
grep '^install-deps:\|^E: ' "$log-run.log" >&2
grep '^RUN:' "$log-run.log"
run_time=$(debian_root_took "$step")
echo "run command: $([ $run_rc -eq 0 ] && echo passed || echo FAILED) in $run_time," \
    "installing $(($(installed_count) - packages_before)) packages"
if [ $run_rc -ne 0 ]; then
    tail -n 30 "$log-run.log"
    die "the run command failed on $release (log: $log-run.log)"
fi
if [ "$only" = run ]; then
    echo "== $release: total $(debian_root_took "$started")"
    echo "fresh-debian: $release passed (the run command only)"
    exit 0
fi

# 2. The test command.
packages_before=$(installed_count)
step=$(debian_root_now)
echo "== $release: ./scripts/test.sh (as $user; log: $log-test.log)"
as_user sh -c 'cd quendrel && exec ./scripts/test.sh' </dev/null >"$log-test.log" 2>&1
test_rc=$?
test_time=$(debian_root_took "$step")
grep '^install-deps:\|^E: ' "$log-test.log" >&2
grep -E '^== (Release|Sanitizer)|tests passed|tests failed out of|^The following tests|^[[:space:]]+[0-9]+ - .*\((Failed|Timeout|Not Run|Skipped)\)|^fuzz_.*executions|^All checks passed|^FAILED' "$log-test.log"
echo "test command: $([ $test_rc -eq 0 ] && echo passed || echo FAILED) in $test_time," \
    "installing $(($(installed_count) - packages_before)) packages more"
if [ -n "$session_pid" ]; then
    if kill -0 "$session_pid" 2>/dev/null && session_ready; then
        echo "session: the $session server still runs"
    else
        echo "session: the $session server has gone"
        test_rc=1
    fi
fi

echo "== $release: $(as_user sh -c 'g++ --version | head -n 1; clang++ --version | head -n 1' 2>/dev/null | tr '\n' ';') Qt $(chroot "$dir" dpkg-query -W -f '${Version}' qt6-base-dev 2>/dev/null)"
echo "== $release: total $(debian_root_took "$started")"
[ $test_rc -eq 0 ] || die "the test command failed on $release (log: $log-test.log)"
echo "fresh-debian: $release passed"
