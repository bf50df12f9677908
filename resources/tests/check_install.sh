#!/bin/sh
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build tree into a temporary staging folder (DESTDIR) and checks
# that the program, its desktop entry and its themed icons arrive there, and
# that the desktop entry passes desktop-file-validate.
# Usage: check_install.sh BUILD_DIR SOURCE_DIR EXPECT_PROGRAM(0|1)
set -u
build=$1
source=$2
expect_program=$3

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! DESTDIR="$stage" cmake --install "$build" --prefix /usr >"$stage.log" 2>&1; then
    cat "$stage.log"; rm -f "$stage.log"
    echo "FAIL: cmake --install failed"; exit 1
fi
rm -f "$stage.log"
root="$stage/usr"

if [ "$expect_program" = 1 ]; then
    [ -x "$root/bin/quendrel" ] || fail "bin/quendrel is not installed"
fi

entry="$root/share/applications/quendrel.desktop"
if [ -f "$entry" ]; then
    if command -v desktop-file-validate >/dev/null 2>&1; then
        out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $out"
        # It reports hints and warnings on stdout with status 0; keep them out too.
        [ -z "$out" ] || fail "desktop-file-validate: $out"
    else
        fail "desktop-file-validate is not installed (Debian package desktop-file-utils)"
    fi
    grep -qx 'Exec=quendrel -- %f' "$entry" || fail "the entry does not start quendrel with a file after --"
    grep -qx 'Icon=quendrel' "$entry" || fail "the entry does not name the icon quendrel"
    # Naming a type would make Quendrel its default where nothing else opens it.
    ! grep -q '^MimeType=' "$entry" || fail "the entry names file types: $(grep '^MimeType=' "$entry")"
else
    fail "share/applications/quendrel.desktop is not installed"
fi

# Beside the program: AppStream metadata, the manual page, the file managers'
# actions (Dolphin's a plain file, as a service menu in the system's folders
# is), each passing the file after --, and the German, French and Spanish of
# each, or of those that QUENDREL_PO_LANGUAGES names (a build without the
# translations names none: then nothing translated is installed).
languages=${QUENDREL_PO_LANGUAGES-de es fr}
if [ "$expect_program" = 1 ]; then
    for file in share/metainfo/example.quendrel.Quendrel.metainfo.xml share/man/man1/quendrel.1 \
                share/nemo/actions/quendrel.nemo_action share/kio/servicemenus/quendrel-servicemenu.desktop \
                share/nautilus-python/extensions/quendrel.py share/file-manager/actions/quendrel.desktop; do
        [ -f "$root/$file" ] || fail "$file is not installed"
    done
    for lang in de fr es; do
        for file in share/man/$lang/man1/quendrel.1 share/locale/$lang/LC_MESSAGES/quendrel.mo; do
            case " $languages " in
                *" $lang "*) [ -f "$root/$file" ] || fail "$file is not installed" ;;
                *) [ ! -e "$root/$file" ] || fail "$file is installed by a build without $lang" ;;
            esac
        done
    done
    [ ! -x "$root/share/kio/servicemenus/quendrel-servicemenu.desktop" ] || fail "the Dolphin action is executable"
    # Language | the entry's generic name | the actions' name | the metadata's summary
    while IFS='|' read -r lang generic action summary; do
        case " $languages " in
            *" $lang "*) ;;
            *)
                ! grep -q "\[$lang\]=" "$root/share/applications/quendrel.desktop" ||
                    fail "the entry has $lang texts from a build without $lang"
                continue ;;
        esac
        grep -qx "GenericName\[$lang\]=$generic" "$root/share/applications/quendrel.desktop" ||
            fail "the entry's GenericName[$lang] is not $generic"
        for file in share/nemo/actions/quendrel.nemo_action share/kio/servicemenus/quendrel-servicemenu.desktop \
                    share/file-manager/actions/quendrel.desktop; do
            grep -qx "Name\[$lang\]=$action" "$root/$file" || fail "$file: Name[$lang] is not $action"
        done
        grep -qF "<summary xml:lang=\"$lang\">$summary</summary>" \
            "$root/share/metainfo/example.quendrel.Quendrel.metainfo.xml" ||
            fail "the metadata's $lang summary is not $summary"
        grep -q '^\.SH' "$root/share/man/$lang/man1/quendrel.1" || fail "share/man/$lang/man1/quendrel.1 has no section"
    done <<'TABLE'
de|Dateizeit-Editor|Änderungszeit ändern…|Die Änderungszeit einer Datei anzeigen und ändern
fr|Éditeur de dates de fichiers|Changer la date de modification…|Afficher et changer la date de modification d’un fichier
es|Editor de fechas de archivos|Cambiar la fecha de modificación…|Mostrar y cambiar la fecha de modificación de un archivo
TABLE
    grep -qx 'Exec=quendrel -- %F' "$root/share/nemo/actions/quendrel.nemo_action" ||
        fail "the Nemo action does not pass the file after --"
    grep -qx 'Exec=quendrel -- %f' "$root/share/kio/servicemenus/quendrel-servicemenu.desktop" ||
        fail "the Dolphin action does not pass the file after --"
    grep -qx 'Exec=quendrel -- %f' "$root/share/file-manager/actions/quendrel.desktop" ||
        fail "the Caja and PCManFM-Qt action does not pass the file after --"
fi

# Each size of the icon, identical to the picture drawn for that size.
for pair in 32:quendrel.png 48:quendrel-48.png 64:quendrel-64.png 96:quendrel-96.png \
            128:quendrel-128.png 256:quendrel-256.png; do
    size=${pair%%:*}
    icon="$root/share/icons/hicolor/${size}x${size}/apps/quendrel.png"
    if [ -f "$icon" ]; then
        cmp -s "$icon" "$source/${pair#*:}" || fail "$icon differs from ${pair#*:}"
        # The PNG header's width and height (bytes 16 to 23) match the folder.
        dims=$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')
        want="0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))"
        [ "$dims" = "$want" ] || fail "$icon is not ${size}x${size} ($dims)"
    else
        fail "share/icons/hicolor/${size}x${size}/apps/quendrel.png is not installed"
    fi
done

# The scalable icon, the drawing that every size above comes from.
svg="$root/share/icons/hicolor/scalable/apps/quendrel.svg"
if [ -f "$svg" ]; then
    cmp -s "$svg" "$source/quendrel.svg" || fail "$svg differs from quendrel.svg"
    grep -q '<svg xmlns="http://www.w3.org/2000/svg"' "$svg" || fail "$svg is no SVG picture"
else
    fail "share/icons/hicolor/scalable/apps/quendrel.svg is not installed"
fi

[ "$failures" -eq 0 ] || exit 1
echo "installed files are complete"
