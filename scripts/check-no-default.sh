#!/bin/sh
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that Quendrel's desktop entry makes it the default program for no
# file type, and that it is still a program that GIO starts on a file (what
# a file manager's "Open with" offers). The desktop where this is asked holds
# only that entry (the program installed alone) and the system's MIME
# database:
#  1. update-desktop-database finds no MIME type in the entry;
#  2. GIO (gio mime) names Quendrel the default for none of the types the
#     MIME database knows (subclasses take their parents' programs there);
#  3. xdg-mime query default names it for none of a table of common types;
#  4. gio launch starts it on a file, which it passes after --.
# A stand-in entry that does claim text/plain shows first that the same
# desktop does report defaults, so the checks cannot pass for want of one.
# Usage: check-no-default.sh ROOT   (ROOT/usr/share/applications/quendrel.desktop;
#                                    / for the installed package)
set -eu
root=${1:?usage: check-no-default.sh ROOT}
entry="$root/usr/share/applications/quendrel.desktop"
[ -f "$entry" ] || { echo "FAIL: no $entry"; exit 1; }
for tool in gio xdg-mime update-desktop-database; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done
mime_types=/usr/share/mime/types
[ -s "$mime_types" ] || { echo "FAIL: no MIME database ($mime_types)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A stand-in for the program, first in PATH (GIO offers only entries whose
# program it finds): it writes down its arguments.
mkdir -p "$work/bin"
cat >"$work/bin/quendrel" <<EOF
#!/bin/sh
printf '%s\n' "\$@" >"$work/arguments"
EOF
chmod 0755 "$work/bin/quendrel"

# A desktop of its own in $work/DESK: no user or system settings, no
# mimeapps.list, the applications folder given, the system's MIME database.
make_desktop() {
    mkdir -p "$work/$1/data/applications" "$work/$1/home" "$work/$1/config"
    ln -s /usr/share/mime "$work/$1/data/mime"
    cp "$2" "$work/$1/data/applications/"
    update-desktop-database "$work/$1/data/applications"
}
in_desktop() {
    desk=$work/$1
    shift
    env -i PATH="$work/bin:/usr/bin:/bin" HOME="$desk/home" LANG=C.UTF-8 \
        XDG_DATA_HOME="$desk/home/.local/share" XDG_DATA_DIRS="$desk/data" \
        XDG_CONFIG_HOME="$desk/config" XDG_CONFIG_DIRS="$desk/config" "$@"
}
# The desktop-file id GIO or xdg-mime gives as TYPE's default, or nothing.
gio_default() {
    in_desktop "$1" gio mime "$2" 2>/dev/null | sed -n '1s/^Default application for .*: //p'
}
xdg_default() { in_desktop "$1" xdg-mime query default "$2" 2>/dev/null || true; }

# The stand-in that claims text/plain: its desktop must name it the default
# for text/plain (both tools) and for a subclass of it (GIO).
cat >"$work/probe.desktop" <<EOF
[Desktop Entry]
Type=Application
Name=Probe
Exec=quendrel %f
MimeType=text/plain;
EOF
make_desktop probe "$work/probe.desktop"
[ "$(gio_default probe text/plain)" = probe.desktop ] &&
    [ "$(gio_default probe text/x-csrc)" = probe.desktop ] &&
    [ "$(xdg_default probe text/plain)" = probe.desktop ] || {
    echo "FAIL: the test desktop does not report a stand-in's defaults (gio: $(gio_default probe text/plain)," \
        "xdg-mime: $(xdg_default probe text/plain))"
    exit 1
}

make_desktop alone "$entry"
claimed=$(grep -v '^\[MIME Cache\]' "$work/alone/data/applications/mimeinfo.cache" || true)
[ -z "$claimed" ] || fail "the desktop entry claims MIME types: $(echo "$claimed" | tr '\n' ' ')"

taken=""
while read -r type; do
    [ "$(gio_default alone "$type")" != quendrel.desktop ] || taken="$taken $type"
done <"$mime_types"
if [ -n "$taken" ]; then
    fail "GIO makes Quendrel the default for $(echo $taken | wc -w) MIME types:$taken"
else
    echo "GIO: Quendrel is the default for none of $(grep -c . "$mime_types") MIME types"
fi

taken=""
for type in application/octet-stream text/plain text/html text/x-csrc text/x-python \
        text/markdown application/json application/x-shellscript application/pdf \
        application/zip image/png image/jpeg audio/mpeg video/mp4 inode/directory; do
    [ "$(xdg_default alone "$type")" != quendrel.desktop ] || taken="$taken $type"
done
[ -z "$taken" ] || fail "xdg-mime makes Quendrel the default for:$taken"

# gio launch starts the entry the way a file manager's "Open with" does.
printf 'x\n' >"$work/-file"
in_desktop alone gio launch "$work/alone/data/applications/quendrel.desktop" "$work/-file" >/dev/null 2>&1 ||
    fail "gio launch cannot start the desktop entry"
i=0
while [ ! -s "$work/arguments" ] && [ "$i" -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
arguments=$(tr '\n' ' ' <"$work/arguments" 2>/dev/null || true)
[ "$arguments" = "-- $work/-file " ] || fail "gio launch passed '$arguments', not '-- $work/-file'"

[ "$failures" -eq 0 ] || exit 1
echo "No file type taken over: GIO and xdg-mime name Quendrel the default for none; gio launch starts it on a file."
