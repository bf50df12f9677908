#!/bin/sh
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the translation template po/quendrel.pot anew from the English sources
# of everything Quendrel shows outside its window, and merges it into every
# catalogue po/LANG.po (msgmerge: a changed English text comes back fuzzy or
# untranslated, and shows in English until it is translated again):
#   the desktop entry and the file-manager actions (Name, GenericName, Comment,
#   Keywords, Tooltip), the AppStream metadata (with AppStream's ITS rules),
#   the GNOME Files extension's menu item, the Properties page of Nemo, Caja
#   and Thunar and that of KDE (i18n() calls), and the manual page (po4a).
# The window's own texts are Qt's, in window/translations/ (lupdate).
# `cmake --build build --target update_translations` runs this and lupdate.
#
# Usage: update-po.sh           update po/ (a file whose content stays the same
#                               is left alone, so no date-only changes)
#        update-po.sh --check   change nothing; fail when po/ is not up to date
#                               with the sources, or a catalogue does not compile
# QUENDREL_METAINFO_ITS names the ITS rules (default: AppStream's).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
check=""
case ${1:-} in
    --check) check=yes ;;
    "") ;;
    *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac
its=${QUENDREL_METAINFO_ITS:-/usr/share/gettext/its/metainfo.its}
for tool in xgettext msgcat msgmerge msgfmt po4a; do
    command -v "$tool" >/dev/null || {
        echo "update-po: $tool is missing (Debian packages gettext and po4a)" >&2; exit 1; }
done
[ -r "$its" ] || { echo "update-po: no ITS rules at $its (Debian package appstream)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The sources, named relative to the top of the tree, as the template shows them.
cd "$root"
desktop_files="resources/quendrel.desktop desktop/quendrel.nemo_action
    desktop/quendrel-file-manager-action.desktop desktop/quendrel-servicemenu.desktop"
metainfo=desktop/example.quendrel.Quendrel.metainfo.xml.in
extensions="desktop/nautilus/quendrel.py desktop/properties/quendrel_page.py"
kde_page=desktop/kde/modificationtimeplugin.cpp
manpage=desktop/quendrel.1.in

# One template, built up source by source (xgettext -j joins each to it; each
# run writes the header anew, from the same options).
pot=$work/all.pot
set -- --from-code=UTF-8 --add-comments=TRANSLATORS: --package-name=Quendrel \
    --copyright-holder="the Quendrel developers" --msgid-bugs-address=developers@quendrel.example
# shellcheck disable=SC2086  # the list of desktop files splits on blanks
xgettext "$@" -L Desktop --keyword=Tooltip -o "$pot" $desktop_files
xgettext "$@" -j --its="$its" -o "$pot" "$metainfo"
# shellcheck disable=SC2086  # the list of extensions splits on blanks
xgettext "$@" -j -L Python -o "$pot" $extensions
# KDE's page: only its i18n() texts, whose placeholders are %1, %2...
xgettext "$@" -j -L C++ --kde --keyword= --keyword=i18n -o "$pot" "$kde_page"
# po4a splits the page into its paragraphs, titles and table entries; with no
# language named it writes the template alone.
printf '[po4a_paths] %s\n[type: man] %s\n' "$work/man.pot" "$manpage" >"$work/po4a.cfg"
if ! po4a --no-translations --master-charset UTF-8 "$work/po4a.cfg" >"$work/po4a.log" 2>&1; then
    cat "$work/po4a.log" >&2
    echo "update-po: po4a failed on $manpage" >&2
    exit 1
fi
xgettext "$@" -j -L PO -o "$pot" "$work/man.pot"
# xgettext's header, with its placeholder title, gives way to one of ours.
{
    echo "# Quendrel's texts outside its window: desktop entry, file-manager actions,"
    echo "# file manager extensions, AppStream metadata and manual page."
    echo "# SPDX-FileCopyrightText: 2026 the Quendrel developers"
    echo "# SPDX-License-Identifier: GPL-3.0-or-later"
    echo "#"
    sed '1,/^#, fuzzy$/{/^#, fuzzy$/!d}' "$pot"
} >"$work/quendrel.pot"

# What a catalogue says. An update rewrites a file whose text changed in more
# than the template's date; the check looks at the texts alone, without source
# locations, comments, line wrapping, order and entries no longer used, which
# change with every edit nearby and with the version of the tools.
content() {
    if [ -n "$check" ]; then
        msgcat --no-location --no-wrap --sort-output "$1" |
            grep -v -e '^#[.:|~ ]' -e '^#$' -e '^"POT-Creation-Date:'
    else
        grep -v '^"POT-Creation-Date:' "$1"
    fi
}
stale=""
# Puts a new version of a file in place, where its content changed.
settle() { # NEW TARGET
    if [ -f "$2" ] && [ "$(content "$1")" = "$(content "$2")" ]; then
        return 0
    fi
    if [ -n "$check" ]; then
        stale="$stale $2"
    else
        cp "$1" "$2"
        echo "updated $2"
    fi
}
settle "$work/quendrel.pot" po/quendrel.pot

failed=""
for po in po/*.po; do
    [ -e "$po" ] || continue
    msgmerge --quiet --previous -o "$work/merged.po" "$po" "$work/quendrel.pot"
    settle "$work/merged.po" "$po"
    # The count of translated, fuzzy and untranslated texts, or the errors.
    if msgfmt --check --statistics -o /dev/null "$po" 2>"$work/msgfmt.log"; then
        echo "$po: $(cat "$work/msgfmt.log")"
    else
        cat "$work/msgfmt.log" >&2
        failed="$failed $po"
    fi
done

if [ -n "$failed" ]; then
    echo "update-po: these catalogues do not compile:$failed" >&2
    exit 1
fi
if [ -n "$stale" ]; then
    echo "update-po: not up to date with the sources:$stale" >&2
    echo "update-po: run  cmake --build build --target update_translations  (or scripts/update-po.sh)" >&2
    exit 1
fi
