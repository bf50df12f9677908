#!/bin/sh
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails unless every catalogue is complete: no text untranslated, unfinished
# or fuzzy. A text left so would show in English in the middle of another
# language.
#   check-catalogues.sh ts FILE.ts...      the window's catalogues (Qt's format)
#   check-catalogues.sh po FILE.po...      the catalogues of po/ (gettext's)
#   check-catalogues.sh ts-current LUPDATE SOURCES FILE.ts...
#                                          the window's catalogues as lupdate
#                                          would bring them up to date with the
#                                          sources that the file SOURCES lists
#                                          (one a line): a text new in the
#                                          sources counts as untranslated
# The build runs the first two on every catalogue (a build fails on an
# incomplete one); the test quendrel_catalogues_complete runs the third.
set -eu
kind=${1:-}
[ $# -ge 2 ] || { echo "usage: $0 ts|po FILE... | ts-current LUPDATE SOURCES FILE..." >&2; exit 2; }
shift
failed=""

# A .ts file's messages that are unfinished, or finished with no text.
check_ts() { # FILE [NAME]
    name=${2:-$1}
    count=$(grep -c -e '<translation type="unfinished"' -e '<translation></translation>' -e '<translation/>' "$1" || true)
    if [ "$count" != 0 ]; then
        echo "$name: $count text(s) untranslated or unfinished" >&2
        failed="$failed $name"
    fi
}

case $kind in
ts)
    for ts in "$@"; do check_ts "$ts"; done
    ;;
po)
    for po in "$@"; do
        # "70 translated messages, 2 fuzzy translations, 1 untranslated message."
        statistics=$(LC_ALL=C msgfmt --statistics -o /dev/null "$po" 2>&1)
        case $statistics in
        *fuzzy* | *untranslated*)
            echo "$po: $statistics" >&2
            failed="$failed $po"
            ;;
        esac
    done
    ;;
ts-current)
    lupdate=$1
    sources=$2
    shift 2
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    for ts in "$@"; do
        copy="$work/$(basename "$ts")"
        cp "$ts" "$copy"
        if ! "$lupdate" -silent -locations none "@$sources" -ts "$copy" >"$work/lupdate.log" 2>&1; then
            cat "$work/lupdate.log" >&2
            echo "$ts: lupdate failed" >&2
            failed="$failed $ts"
            continue
        fi
        check_ts "$copy" "$ts"
    done
    ;;
*)
    echo "usage: $0 ts|po FILE... | ts-current LUPDATE SOURCES FILE..." >&2
    exit 2
    ;;
esac

if [ -n "$failed" ]; then
    echo "check-catalogues: incomplete:$failed" >&2
    echo "check-catalogues: translate what is left (cmake --build build --target update_translations brings every catalogue up to date first)" >&2
    exit 1
fi
