#!/bin/sh
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages from the working tree (their own test run left
# out: the suite has run by then) and checks them as a distribution would:
# their file lists against what `cmake --install` gives (quendrel from the
# main build, quendrel-kde, KDE's Properties page, from its own build, with no
# KDE library that quendrel itself would pull in), nothing outside /usr, lintian with
# no error and no warning, desktop-file-validate on the desktop entry and the
# Dolphin action, no file type of which the entry makes Quendrel the default
# (scripts/check-no-default.sh), appstreamcli on the AppStream metadata, man on
# the pages, and the German, French and Spanish of the entry, the actions,
# the metadata, the Properties page and the manual page (shown, and failing
# where it is missing).
# Usage: check-package.sh [WORK_DIR]   (default: a temporary folder, removed after)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -ge 1 ]; then
    work=$1
    mkdir -p "$work"
else
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The release as debian/changelog gives it, which the build reads too: the
# metadata and the manual page must name this version and date.
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
release_date=$(LC_ALL=C date -d "$(dpkg-parsechangelog -l "$root/debian/changelog" -S Date | cut -d ' ' -f 2-4)" +%F)

# A clean copy of the tree, so the package is built from the sources alone and
# its output stays out of the tree: everything but .git and what .gitignore
# names (build folders, package build leftovers). No git is needed: a source
# tarball, or a machine without git, has none. A pattern with a slash is taken
# from the top of the tree, one without it anywhere; the trailing slash that
# marks a folder is dropped.
src="$work/quendrel-$version"
rm -rf "$src"
mkdir -p "$src"
set -f
set -- --anchored --exclude=./.git
while IFS= read -r pattern; do
    case $pattern in '' | '#'*) continue ;; esac
    pattern=${pattern%/}
    case $pattern in
        /*) set -- "$@" --anchored "--exclude=.$pattern" ;;
        */*) set -- "$@" --anchored "--exclude=./$pattern" ;;
        *) set -- "$@" --no-anchored "--exclude=$pattern" ;;
    esac
done <"$root/.gitignore"
set +f
tar -C "$root" -cf - "$@" . | tar -C "$src" -xf - || { echo "FAIL: cannot copy the tree to $src"; exit 1; }

echo "== Building the package"
if ! (cd "$src" && DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" \
        dpkg-buildpackage -us -uc -Pnocheck >"$work/build.log" 2>&1); then
    tail -n 40 "$work/build.log"
    echo "FAIL: dpkg-buildpackage"
    exit 1
fi
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
deb="$work/quendrel_${version}_$arch.deb"
changes="$work/quendrel_${version}_$arch.changes"
kde_deb="$work/quendrel-kde_${version}_$arch.deb"
[ -f "$deb" ] || { echo "FAIL: no $deb"; exit 1; }
[ -f "$kde_deb" ] || { echo "FAIL: no $kde_deb"; exit 1; }
echo "built $(basename "$deb") and $(basename "$kde_deb")"

echo "== File list"
dpkg-deb -c "$deb" | awk '{ print $1, $6 }' >"$work/contents"
grep -v '/$' "$work/contents" | sed 's/^[^ ]* \.//' | sort >"$work/files"
outside=$(grep -v '^/usr/' "$work/files" || true)
[ -z "$outside" ] || fail "installed outside /usr: $outside"
for file in /usr/bin/quendrel \
            /usr/share/applications/quendrel.desktop \
            /usr/share/metainfo/example.quendrel.Quendrel.metainfo.xml \
            /usr/share/man/man1/quendrel.1.gz \
            /usr/share/man/de/man1/quendrel.1.gz \
            /usr/share/locale/de/LC_MESSAGES/quendrel.mo \
            /usr/share/man/fr/man1/quendrel.1.gz \
            /usr/share/locale/fr/LC_MESSAGES/quendrel.mo \
            /usr/share/man/es/man1/quendrel.1.gz \
            /usr/share/locale/es/LC_MESSAGES/quendrel.mo \
            /usr/share/nemo/actions/quendrel.nemo_action \
            /usr/share/kio/servicemenus/quendrel-servicemenu.desktop \
            /usr/share/nautilus-python/extensions/quendrel.py \
            /usr/share/quendrel/quendrel_language.py \
            /usr/share/quendrel/properties/quendrel_page.py \
            /usr/share/nemo-python/extensions/quendrel_properties.py \
            /usr/share/caja-python/extensions/quendrel_properties.py \
            /usr/share/thunarx-python/extensions/quendrel_properties.py \
            /usr/share/file-manager/actions/quendrel.desktop \
            /usr/share/icons/hicolor/32x32/apps/quendrel.png \
            /usr/share/icons/hicolor/256x256/apps/quendrel.png \
            /usr/share/icons/hicolor/scalable/apps/quendrel.svg \
            /usr/share/doc/quendrel/copyright \
            /usr/share/doc/quendrel/changelog.gz; do
    grep -qx "$file" "$work/files" || fail "the package lacks $file"
done
# A service menu in the system's folders needs no executable bit (only one in
# the user's own folder does), and Debian installs data files without one.
grep -q '^-rw-r--r-- \./usr/share/kio/servicemenus/quendrel-servicemenu\.desktop$' "$work/contents" ||
    fail "the Dolphin action is not a plain data file (mode 644) in the package"
# The package holds exactly what `cmake --install` puts in place, besides the
# documentation that debhelper adds and the manual pages it compresses.
stage="$work/stage"
rm -rf "$stage"
DESTDIR="$stage" cmake --install "$src/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)" >/dev/null
(cd "$stage" && find . ! -type d | sed 's/^\.//; s/\.1$/.1.gz/') | sort >"$work/installed"
grep -v -e '^/usr/share/doc/quendrel/' "$work/files" >"$work/packaged"
if ! diff -u "$work/installed" "$work/packaged" >"$work/difference"; then
    fail "the package and cmake --install differ:"
    cat "$work/difference"
fi
echo "$(wc -l <"$work/files") files, all under /usr"

echo "== KDE's Properties page"
# One plug-in, where KIO looks for property-dialog plug-ins: the
# propertiesdialog folder of its Frameworks (kf5 or kf6) in Qt's plug-in
# folder; exactly what the page's own build installs.
dpkg-deb -c "$kde_deb" | awk '{ print $6 }' | grep -v '/$' | sed 's/^\.//' | sort >"$work/kde-files"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
grep -v -e '^/usr/share/doc/quendrel-kde/' "$work/kde-files" >"$work/kde-packaged"
cat "$work/kde-packaged"
grep -Eqx "/usr/lib/$multiarch/qt[56]/plugins/kf[56]/propertiesdialog/quendrel_properties\.so" "$work/kde-packaged" ||
    fail "quendrel-kde holds no plug-in in KIO's propertiesdialog folder"
kde_stage="$work/kde-stage"
rm -rf "$kde_stage"
DESTDIR="$kde_stage" cmake --install "$src/obj-kde-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)" >/dev/null
(cd "$kde_stage" && find . ! -type d | sed 's/^\.//') | sort >"$work/kde-installed"
diff -u "$work/kde-installed" "$work/kde-packaged" || fail "quendrel-kde and the page's cmake --install differ"
# quendrel pulls in no KDE Frameworks and no Qt 5; quendrel-kde needs the
# program of the same build.
depends=$(dpkg-deb -f "$deb" Depends)
case $depends in *libkf* | *libKF* | *libqt5*) fail "quendrel depends on KDE's libraries: $depends" ;; esac
kde_depends=$(dpkg-deb -f "$kde_deb" Depends)
echo "quendrel-kde depends on: $kde_depends"
case $kde_depends in *"quendrel (= $version)"*) ;; *) fail "quendrel-kde does not depend on quendrel (= $version)" ;; esac

echo "== lintian"
# Every tag, informational ones included, is shown; errors and warnings fail.
if lintian --info --display-info --fail-on error,warning "$changes" >"$work/lintian" 2>&1; then
    [ -s "$work/lintian" ] && cat "$work/lintian"
    echo "lintian: no errors, no warnings"
else
    cat "$work/lintian"
    fail "lintian reports errors or warnings"
fi

unpacked="$work/unpacked"
rm -rf "$unpacked"
dpkg-deb -x "$deb" "$unpacked"

echo "== desktop-file-validate"
entry=usr/share/applications/quendrel.desktop
out=$(desktop-file-validate "$unpacked/$entry" 2>&1) || fail "desktop-file-validate $entry: $out"
[ -z "$out" ] || fail "desktop-file-validate $entry: $out"
# Dolphin's service menu is KDE's kind of entry (Type=Service with MimeType and
# Actions, no Name of its own), a type that freedesktop.org's desktop entry
# format does not know: everything else in it must validate.
menu=usr/share/kio/servicemenus/quendrel-servicemenu.desktop
grep -qx 'Type=Service' "$unpacked/$menu" || fail "$menu is not of Type=Service"
out=$(desktop-file-validate "$unpacked/$menu" 2>&1 |
      grep -v -e 'required key "Name" in group "Desktop Entry" is not present' \
              -e 'is present in group "Desktop Entry", but the type is "Service" while this key is only valid for type "Application"' ||
      true)
[ -z "$out" ] || fail "desktop-file-validate $menu: $out"
grep -qx 'Exec=quendrel -- %f' "$unpacked/usr/share/applications/quendrel.desktop" ||
    fail "the desktop entry does not pass the file after --"

echo "== File types"
"$root/scripts/check-no-default.sh" "$unpacked" || fail "the desktop entry takes file types over"

echo "== appstreamcli validate"
metainfo="$unpacked/usr/share/metainfo/example.quendrel.Quendrel.metainfo.xml"
if ! appstreamcli validate --no-net "$metainfo" >"$work/appstream" 2>&1; then
    # It fails on errors and on warnings alike; only errors are refused here.
    grep -q '^E:' "$work/appstream" && fail "appstreamcli reports errors"
fi
cat "$work/appstream"
grep -q "<release version=\"$version\" date=\"$release_date\"" "$metainfo" ||
    fail "the metadata does not name release $version of $release_date"

echo "== man"
# Each page renders without a warning, with its NAME line and the release.
for pair in "man1:quendrel - show and change the modification time of a file" \
            "de/man1:quendrel - die Änderungszeit einer Datei anzeigen und ändern" \
            "fr/man1:quendrel - afficher et changer la date de modification d’un fichier" \
            "es/man1:quendrel - muestra y cambia la fecha de modificación de un archivo"; do
    page="$unpacked/usr/share/man/${pair%%:*}/quendrel.1.gz"
    if ! LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" >"$work/man" 2>"$work/man-warnings"; then
        fail "man -l $page failed: $(cat "$work/man-warnings")"
    fi
    [ -s "$work/man-warnings" ] && fail "man warns on $page: $(cat "$work/man-warnings")"
    grep -q "${pair#*:}" "$work/man" || fail "$page has no NAME line ${pair#*:}"
    grep -q "quendrel $version  *$release_date" "$work/man" ||
        fail "$page does not name version $version of $release_date"
done

# The lines of each language of the desktop entry and the actions, each key
# that a file manager shows; the metadata's summary, description and caption.
for lang in de fr es; do
    echo "== $lang"
    for pair in "usr/share/applications/quendrel.desktop:Name GenericName Comment Keywords" \
                "usr/share/nemo/actions/quendrel.nemo_action:Name Comment" \
                "usr/share/file-manager/actions/quendrel.desktop:Name Tooltip" \
                "usr/share/kio/servicemenus/quendrel-servicemenu.desktop:Name"; do
        file=${pair%%:*}
        echo "/$file:"
        grep "\[$lang\]=" "$unpacked/$file" | sed 's/^/    /'
        for key in ${pair#*:}; do
            grep -q "^$key\[$lang\]=." "$unpacked/$file" || fail "/$file has no ${key}[$lang]"
        done
    done
    echo "${metainfo#"$unpacked"}:"
    grep "xml:lang=\"$lang\"" "$metainfo" | sed 's/^ */    /'
    for element in summary p caption; do
        grep -q "<$element xml:lang=\"$lang\">" "$metainfo" || fail "the metadata has no $lang $element"
    done
    # The file manager extensions' catalogue: the Properties page's tab.
    mo=usr/share/locale/$lang/LC_MESSAGES/quendrel.mo
    tab=$(msgunfmt "$unpacked/$mo" | sed -n '/^msgid "Modification time"$/{n;s/^msgstr "\(.*\)"$/\1/p}')
    echo "/$mo: Modification time = $tab"
    [ -n "$tab" ] || fail "/$mo has no $lang for the Properties page"
    # KDE's page marks its keyboard shortcuts with &, not _.
    date_label=$(msgunfmt "$unpacked/$mo" | sed -n '/^msgid "&Date:"$/{n;s/^msgstr "\(.*\)"$/\1/p}')
    echo "/$mo: &Date: = $date_label"
    [ -n "$date_label" ] || fail "/$mo has no $lang for KDE's Properties page"
    # man finds the language's page where its locale looks (-L de), in the
    # package's folder of manual pages.
    found=$(MANPATH="$unpacked/usr/share/man" man -L "$lang" -w quendrel 2>&1) || true
    [ "$found" = "$unpacked/usr/share/man/$lang/man1/quendrel.1.gz" ] ||
        fail "man -L $lang finds $found, not the $lang page"
    echo "man -L $lang quendrel:"
    MANPATH="$unpacked/usr/share/man" LC_ALL=C.UTF-8 MANWIDTH=80 man -L "$lang" quendrel 2>&1 | head -n 14 | sed 's/^/    /'
done

[ "$failures" -eq 0 ] || { echo "FAILED: $failures check(s) of the package"; exit 1; }
echo "The packages pass: file lists (quendrel-kde too), lintian, desktop-file-validate, file types, appstreamcli, man, German, French, Spanish."
