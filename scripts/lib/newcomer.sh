#!/bin/bash
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs inside a fresh root made by scripts/fresh-debian.sh, as the user who
# tries the project, in the project's folder ($HOME/quendrel):
#  1. the README's run command on a file, with QT_QPA_PLATFORM=offscreen,
#     until the program holds the file, then ends it with SIGTERM;
#  2. the README's test command (left out with "run" as the first argument).
# Prints how long each took and how many packages each installed, and exits
# non-zero when one fails. With a command as arguments instead, runs that in
# the project's folder (e.g. ./scripts/cross-test.sh), timed the same way.
set -u
cd "$HOME/quendrel" || exit 1
limit=${QUENDREL_FRESH_RUN_LIMIT:-3600}
installed() { dpkg-query -W -f '${db:Status-Status}\n' | grep -cx installed; }

if [ $# -gt 0 ] && [ "$1" != run ]; then
    before=$(installed)
    echo "== $*"
    SECONDS=0
    "$@" </dev/null
    rc=$?
    echo "$*: $([ $rc -eq 0 ] && echo passed || echo FAILED) in $SECONDS s, installing $(($(installed) - before)) packages"
    exit $rc
fi

# 1. The run command, until the program holds the file.
. window/tests/end_to_end_common.sh
file=$HOME/report.txt
printf 'x\n' >"$file"
before=$(installed)
echo "== ./scripts/run.sh $file"
SECONDS=0
QT_QPA_PLATFORM=offscreen ./scripts/run.sh "$file" </dev/null >"$HOME/run.log" 2>&1 &
pid=$!
until held_by "$pid" "$file"; do
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        echo "run command: FAILED, ended with $? before holding the file"
        tail -n 30 "$HOME/run.log"
        exit 1
    fi
    if [ "$SECONDS" -ge "$limit" ]; then
        kill "$pid"
        echo "run command: FAILED, no hold on the file within $limit s"
        exit 1
    fi
    sleep 1
done
held_after=$SECONDS
kill -TERM "$pid"
wait "$pid"
rc=$?
grep '^install-deps:\|^E: ' "$HOME/run.log"
if [ "$rc" -ne 0 ]; then
    echo "run command: FAILED, the program ended with $rc on SIGTERM"
    exit 1
fi
echo "run command: passed in $held_after s (held the file, ended with 0 on SIGTERM), installing $(($(installed) - before)) packages"
[ "${1:-}" = run ] && exit 0

# 2. The test command.
before=$(installed)
echo "== ./scripts/test.sh"
SECONDS=0
./scripts/test.sh </dev/null >"$HOME/test.log" 2>&1
rc=$?
grep '^install-deps:\|^E: ' "$HOME/test.log"
grep -E '^== (Release|Sanitizer)|tests passed|tests failed out of|^The following tests|^[[:space:]]+[0-9]+ - .*\((Failed|Timeout|Not Run|Skipped)\)|^fuzz_.*executions|^All checks passed|^FAILED' "$HOME/test.log"
[ "$rc" -eq 0 ] || tail -n 40 "$HOME/test.log"
echo "test command: $([ $rc -eq 0 ] && echo passed || echo FAILED) in $SECONDS s, installing $(($(installed) - before)) packages more"
echo "tools: $(g++ --version | head -n 1); $(clang++ --version 2>/dev/null | head -n 1); Qt $(dpkg-query -W -f '${Version}' qt6-base-dev 2>/dev/null)"
exit $rc
