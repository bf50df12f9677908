#!/bin/sh
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Generates the locales that the tests and the screenshots read regional
# settings and languages from (de_DE, en_US, en_GB, fr_FR, es_ES and ms_MY, a
# 12-hour clock without designators, in UTF-8), with localedef from the Debian
# package "locales".
#   gen-locales.sh          into the system (as root, through sudo otherwise),
#                           for programs started by hand (scripts/screenshot.sh)
#   gen-locales.sh FOLDER [--big-endian|--little-endian]
#                           into FOLDER, as any user and without touching the
#                           system: programs find them there when LOCPATH names
#                           FOLDER. The test suite makes its own so, in its
#                           build folder (the quendrel_locales test), in the
#                           byte order of the machine the tests run on, which a
#                           cross build may not share with the build machine;
#                           C.UTF-8 is made there too, since the system's has
#                           the build machine's byte order.
set -eu
locales="de_DE en_US en_GB fr_FR es_ES ms_MY"
if [ $# -ge 1 ]; then
    dir=$1
    byte_order=${2:-}
    mkdir -p "$dir"
    for loc in $locales C; do
        [ -f "$dir/$loc.UTF-8/LC_CTYPE" ] && continue
        # Made beside and moved into place, so a reader never sees half of it.
        rm -rf "$dir/.$loc.UTF-8"
        localedef $byte_order -i "$loc" -f UTF-8 "$dir/.$loc.UTF-8"
        rm -rf "$dir/$loc.UTF-8"
        mv "$dir/.$loc.UTF-8" "$dir/$loc.UTF-8"
    done
    exit 0
fi
if [ "$(id -u)" -eq 0 ]; then as_root=""; else as_root="sudo"; fi
for loc in $locales; do
    if ! locale -a 2>/dev/null | grep -qix "$loc\.utf-\?8"; then
        $as_root localedef -i "$loc" -f UTF-8 "$loc.UTF-8"
    fi
done
