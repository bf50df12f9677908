#!/bin/sh
# Generates the locales that the tests read regional settings from.
set -eu
if [ "$(id -u)" -eq 0 ]; then as_root=""; else as_root="sudo"; fi
for loc in de_DE en_US; do
    if ! locale -a 2>/dev/null | grep -qix "$loc\.utf-\?8"; then
        $as_root localedef -i "$loc" -f UTF-8 "$loc.UTF-8"
    fi
done
