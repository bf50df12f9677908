#!/bin/sh
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Shows stamps and reads the unchanged texts back, as the window does, under
# every UTF-8 locale that the C library lists as supported
# (/usr/share/i18n/SUPPORTED): each locale is made with localedef into a
# folder of its own (nothing in the system changes), and the program
# stamp_locale_round_trip (built with the tests) tries it. Prints a line for
# every locale that fails and a summary; ends with 1 when any failed. Takes
# some minutes, as it makes some three hundred locales: not part of the test
# suite.
# Usage: round-trip-locales.sh PROGRAM [FOLDER]
#   PROGRAM  the built stamp_locale_round_trip (build/stamp/tests/)
#   FOLDER   where the locales are made and kept (those already there are
#            used as they are); a temporary folder, removed at the end, by default
set -eu
[ $# -ge 1 ] || { echo "usage: $0 PROGRAM [FOLDER]" >&2; exit 2; }
program=$1
supported=${QUENDREL_SUPPORTED_LOCALES:-/usr/share/i18n/SUPPORTED}
if [ $# -ge 2 ]; then
    dir=$2
    mkdir -p "$dir"
else
    dir=$(mktemp -d)
    trap 'rm -rf "$dir"' EXIT
fi

# "de_DE.UTF-8 UTF-8" and "sr_RS@latin UTF-8" alike: the source is the name
# less ".UTF-8", the locale is named NAME.UTF-8 with the modifier after it.
# Each is made from a small source of its own that takes every category from
# the C library's source but the collation, which is POSIX's: collation is
# what takes localedef longest, and showing and reading stamps uses none of
# it (the parse compares designators by LC_CTYPE, which is the locale's own).
categories="LC_CTYPE LC_TIME LC_NUMERIC LC_MONETARY LC_MESSAGES LC_PAPER LC_NAME
    LC_ADDRESS LC_TELEPHONE LC_MEASUREMENT LC_IDENTIFICATION"
names=$(awk '$2 == "UTF-8" { print $1 }' "$supported")
made=""
for entry in $names; do
    source=$(printf '%s' "$entry" | sed 's/\.UTF-8//')
    case $source in
        *@*) name="${source%%@*}.UTF-8@${source#*@}" ;;
        *) name="$source.UTF-8" ;;
    esac
    if [ ! -f "$dir/$name/LC_CTYPE" ]; then
        {
            printf 'comment_char %%\nescape_char /\nLC_COLLATE\ncopy "POSIX"\nEND LC_COLLATE\n'
            for category in $categories; do
                printf '%s\ncopy "%s"\nEND %s\n' "$category" "$source" "$category"
            done
        } >"$dir/.source"
        # localedef warns about some of the C library's own sources: the
        # locale is made all the same (status 1). It fails on a few small
        # sources (ko_KR's): those are made whole. A locale it cannot make
        # shows as missing in the program's result.
        localedef -i "$dir/.source" -f UTF-8 "$dir/$name" >/dev/null 2>&1 || true
        [ -f "$dir/$name/LC_CTYPE" ] || localedef -i "$source" -f UTF-8 "$dir/$name" >/dev/null 2>&1 || true
    fi
    made="$made $name"
done
rm -f "$dir/.source"
# shellcheck disable=SC2086  # one argument a locale
LOCPATH=$dir "$program" $made
