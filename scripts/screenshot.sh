#!/bin/bash
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes docs/screenshot.png: the main window showing a file's stamp, taken in
# a private Xvfb with ImageMagick's import (installed here when missing).
# With a scale (QT_SCALE_FACTOR for the program, as on a screen set to 200 %),
# the default output is docs/screenshot-SCALE00.png, e.g. docs/screenshot-200.png;
# with a language (de, fr, es: the window under that language's locale, such
# as fr_FR.UTF-8), docs/screenshot-LANG.png or docs/screenshot-LANG-SCALE00.png.
# English is shown under en_GB.UTF-8. The window tests compare the window as
# they draw it with these pictures (LanguagesTest.cpp).
# Usage: scripts/screenshot.sh [path of the quendrel program] [output PNG] [scale] [language]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-${QUENDREL_BUILD_DIR:-$root/build}/app/quendrel}
scale=${3:-1}
language=${4:-}
name=screenshot${language:+-$language}
if [ "$scale" = 1 ]; then
    output=${2:-$root/docs/$name.png}
else
    output=${2:-$root/docs/$name-$(awk -v s="$scale" 'BEGIN { printf "%d", s * 100 }').png}
fi
case $language in
"") locale=en_GB.UTF-8 ;;
*_*) locale=$language.UTF-8 ;;
*) locale=${language}_$(echo "$language" | tr '[:lower:]' '[:upper:]').UTF-8 ;;
esac
[ -x "$program" ] || { echo "build the program first (scripts/build.sh)" >&2; exit 1; }
program=$(realpath "$program")  # the program runs from another folder

if ! command -v import >/dev/null; then
    if [ "$(id -u)" -eq 0 ]; then as_root=""; else as_root="sudo"; fi
    $as_root apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $as_root apt-get install -y -qq --no-install-recommends imagemagick </dev/null
fi
. "$root/window/tests/end_to_end_common.sh"
work=$(mktemp -d)
end_all_on_exit "$work"
# The locales in a folder of the script's own, as the tests make theirs.
"$root/scripts/gen-locales.sh" "$work/locales"
export LOCPATH="$work/locales"
# The program runs on the private Xvfb on X11, whatever display, session or
# Qt settings the caller has.
own_session xcb "$work/runtime"

screen=800x600x24
[ "$scale" = 1 ] || screen=1920x1200x24
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" 2>/dev/null &
wait_for test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"

mkdir -p "$work/Documents"
file="$work/Documents/report.txt"
printf 'report\n' >"$file"
TZ=UTC touch -m -d '2026-12-16 14:30:20' "$file"

# The path shown is the one given; start from the folder so it reads short.
(cd "$work" && exec env QT_SCALE_FACTOR="$scale" LC_ALL="$locale" TZ=UTC "$program" Documents/report.txt) &
app_pid=$!
window=""
find_window() { window=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n1); [ -n "$window" ]; }
wait_for find_window || fail "no window appeared"
sleep 1  # let the first paint finish

mkdir -p "$(dirname "$output")"
import -window "$window" "png:$output"
# The program ends before its server does.
stop_and_wait "$app_pid" "the program" || true
echo "wrote $output"
