#!/bin/bash
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's command line as a table. --help and --version answer with no
# display at all and start no window; so does an option the program does not
# know or an ambiguous part of one, with two lines on standard error and
# status 2, as GNU programs do; --show and --set take several files, --set
# all or none; "--" and the first argument that is no option name the file,
# which the program then holds; a file that cannot be opened gives one line
# on standard error, in one language, and the program keeps running with its
# box.
# Usage: command_line.sh <path of the quendrel program> <version>
# (LOCPATH names the folder with the test locales: de_DE, fr_FR, es_ES and C.UTF-8.)
set -u
. "$(dirname "$0")/../../window/tests/end_to_end_common.sh"
program=$1
version=$2

work=$(mktemp -d)
app_pid=""
end_all_on_exit "$work"
cd "$work" || fail "no work folder"
# None of the caller's displays, sessions or Qt settings; Qt's offscreen
# platform where a window opens, none where the program must find no display.
own_session offscreen "$work/runtime"

# No display of any kind, and no platform chosen: a window could not open.
# (The runtime folder is the script's own, where no Wayland socket is.) A
# program that opened one anyway is ended after a minute, and the case fails.
# The locale variables are the first argument's ("-": C.UTF-8) and no others.
headless() {
    local locale=$1
    shift
    [ "$locale" = - ] && locale=LC_ALL=C.UTF-8
    # shellcheck disable=SC2086  # one assignment a word
    env -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES -u LANG -u LANGUAGE $locale timeout -k 5 60 "$program" "$@"
}

usage='Usage: quendrel [FILE]\n       quendrel -- FILE\n       quendrel --show FILE...\n       quendrel --set '"'"'DATE TIME'"'"' FILE...\nShow the modification time of FILE in a window, and change it.\n\n  --show     print the date, the time and the star date of each FILE,\n             one a line, as the window shows them, and exit\n  --set '"'"'DATE TIME'"'"'  write DATE TIME as the modification time of each\n             FILE, read as the window reads its edit row, print what\n             was written as --show does, and exit; when any FILE cannot\n             be stamped, none is\n  --in-sentences  with --show or --set, say why nothing was done in a\n             sentence on standard error, as the window says it\n  --help     show this help and exit\n  --version  show the version and exit\n  --         take the arguments after it as FILEs, whatever their names\n\nWith several FILEs, --show and --set print each FILE'"'"'s name and a colon\nbefore its lines. The window opens the first FILE; further ones are\nignored. An argument that begins with a dash is an option, unless --\ncomes before it or it is a lone -, which names the file -.'
usage_de='Aufruf: quendrel [DATEI]\n        quendrel -- DATEI\n        quendrel --show DATEI...\n        quendrel --set '"'"'DATUM ZEIT'"'"' DATEI...\nZeigt die Änderungszeit von DATEI in einem Fenster und ändert sie.\n\n  --show     Datum, Uhrzeit und Sternzeit jeder DATEI ausgeben, je eines in\n             einer Zeile, wie das Fenster sie zeigt, und beenden\n  --set '"'"'DATUM ZEIT'"'"'  DATUM ZEIT als Änderungszeit jeder DATEI setzen,\n             gelesen wie das Fenster seine Bearbeitungszeile liest, das\n             Gesetzte wie --show ausgeben und beenden; kann eine DATEI\n             nicht gesetzt werden, wird keine gesetzt\n  --in-sentences  bei --show und --set in einem Satz auf der\n             Standardfehlerausgabe sagen, warum nichts getan wurde, wie\n             das Fenster es sagt\n  --help     diese Hilfe zeigen und beenden\n  --version  die Version zeigen und beenden\n  --         die Argumente danach als DATEIEN nehmen, wie sie auch heißen\n\nBei mehreren DATEIEN geben --show und --set vor den Zeilen jeder DATEI ihren\nNamen und einen Doppelpunkt aus. Das Fenster öffnet die erste DATEI; weitere\nbleiben außer Acht. Ein Argument, das mit einem Bindestrich beginnt, ist eine\nOption, außer -- steht davor oder es ist ein einzelner Bindestrich -, der die\nDatei - nennt.'
# French puts a no-break space before ':', ';', '!' and '?'.
nbsp=$(printf '\302\240')
# glibc's French for a missing file, which its releases word differently: as
# this system's C library words it (perl is essential on Debian).
french_not_found=$(LANG=fr_FR.UTF-8 LC_ALL= LANGUAGE= perl -e \
    'use POSIX qw(setlocale LC_ALL); use locale; setlocale(LC_ALL, ""); $! = 2; print "$!"')
usage_fr='Usage'"$nbsp"': quendrel [FICHIER]\n        quendrel -- FICHIER\n        quendrel --show FICHIER...\n        quendrel --set '"'"'DATE HEURE'"'"' FICHIER...\nAffiche la date de modification de FICHIER dans une fenêtre et permet de la\nchanger.\n\n  --show     affiche la date, l’heure et la date stellaire de chaque FICHIER,\n             chacune sur sa ligne, comme la fenêtre les montre, puis quitte\n  --set '"'"'DATE HEURE'"'"'  écrit DATE HEURE comme date de modification de chaque\n             FICHIER, lue comme la fenêtre lit sa ligne de saisie, affiche ce\n             qui a été écrit comme le fait --show, puis quitte'"$nbsp"'; si un\n             FICHIER ne peut pas être changé, aucun ne l’est\n  --in-sentences  avec --show ou --set, dit en une phrase sur la sortie\n             d’erreur pourquoi rien n’a été fait, comme le dit la fenêtre\n  --help     affiche cette aide et quitte\n  --version  affiche la version et quitte\n  --         prend les arguments qui suivent comme FICHIERS, quels que soient\n             leurs noms\n\nAvec plusieurs FICHIERS, --show et --set affichent le nom de chaque FICHIER\nsuivi d’un deux-points avant ses lignes. La fenêtre ouvre le premier\nFICHIER'"$nbsp"'; les suivants sont ignorés. Un argument qui commence par un tiret\nest une option, sauf si -- le précède ou s’il s’agit d’un tiret seul, -, qui\ndésigne le fichier nommé -.'
usage_es='Uso: quendrel [ARCHIVO]\n     quendrel -- ARCHIVO\n     quendrel --show ARCHIVO...\n     quendrel --set '"'"'FECHA HORA'"'"' ARCHIVO...\nMuestra la fecha de modificación de ARCHIVO en una ventana y permite cambiarla.\n\n  --show     muestra la fecha, la hora y la fecha estelar de cada ARCHIVO,\n             cada una en su línea, tal como las muestra la ventana, y termina\n  --set '"'"'FECHA HORA'"'"'  escribe FECHA HORA como fecha de modificación de cada\n             ARCHIVO, leída como la ventana lee su fila de edición, muestra\n             lo escrito como lo hace --show y termina; si algún ARCHIVO no\n             se puede cambiar, no se cambia ninguno\n  --in-sentences  con --show o --set, dice en una frase en la salida de\n             error por qué no se hizo nada, como lo dice la ventana\n  --help     muestra esta ayuda y termina\n  --version  muestra la versión y termina\n  --         toma los argumentos que siguen como ARCHIVOS, sean cuales sean\n             sus nombres\n\nCon varios ARCHIVOS, --show y --set muestran el nombre de cada ARCHIVO y dos\npuntos antes de sus líneas. La ventana abre el primer ARCHIVO; los demás se\nignoran. Un argumento que empieza por un guion es una opción, salvo que lo\npreceda -- o que sea un guion solo, -, que nombra el archivo -.'
try='\nTry '"'"'quendrel --help'"'"' for more information.'
try_de='\nWeitere Informationen mit '"'"'quendrel --help'"'"'.'
try_fr='\nSaisissez '"'"'quendrel --help'"'"' pour plus d’informations.'
try_es='\nPruebe '"'"'quendrel --help'"'"' para más información.'
no_display='quendrel: cannot connect to a display (X11 or Wayland)'

# Locale variables | arguments | exit status | standard output | standard error
while IFS='|' read -r locale args status out err; do
    # shellcheck disable=SC2086  # the table's arguments are split on purpose
    headless "$locale" $args >"$work/out" 2>"$work/err" </dev/null
    got=$?
    [ "$got" = "$status" ] || fail "'$args' under $locale ended with $got, not $status: $(cat "$work/err")"
    [ "$(cat "$work/out")" = "$(printf '%b' "$out")" ] || fail "'$args' under $locale printed: $(cat "$work/out")"
    [ "$(cat "$work/err")" = "$(printf '%b' "$err")" ] ||
        fail "'$args' under $locale said on standard error: $(cat "$work/err")"
done <<TABLE
-|--help|0|$usage|
-|--help extra words|0|$usage|
-|file.txt --help|0|$usage|
-|--he|0|$usage|
-|--version|0|quendrel $version|
-|--version --help|0|quendrel $version|
-|--vers|0|quendrel $version|
-|file.txt|1||$no_display
-|-- --help|1||$no_display
-|-- -v|1||$no_display
-|-|1||$no_display
-|-v|2||quendrel: invalid option -- 'v'$try
-|-vx file.txt|2||quendrel: invalid option -- 'v'$try
-|-style|2||quendrel: invalid option -- 's'$try
-|--bogus|2||quendrel: unrecognized option '--bogus'$try
-|file.txt --bogus=1 --help|2||quendrel: unrecognized option '--bogus=1'$try
-|---|2||quendrel: unrecognized option '---'$try
-|--help=all|2||quendrel: option '--help' doesn't allow an argument$try
-|--vers=1|2||quendrel: option '--version' doesn't allow an argument$try
LANG=de_DE.UTF-8|--help|0|$usage_de|
LANGUAGE=it:de LANG=fr_FR.UTF-8|--help|0|$usage_de|
LANGUAGE=en:de LANG=de_DE.UTF-8|--help|0|$usage|
LANG=it_IT.UTF-8|--help|0|$usage|
LANG=fr_FR.UTF-8|--help|0|$usage_fr|
LANGUAGE=es LANG=fr_FR.UTF-8|--help|0|$usage_es|
LANG=es_ES.UTF-8|--help|0|$usage_es|
LANG=de_DE.UTF-8|--version|0|quendrel $version|
LANG=de_DE.UTF-8|-v|2||quendrel: ungültige Option -- 'v'$try_de
LANG=de_DE.UTF-8|--bogus|2||quendrel: unbekannte Option '--bogus'$try_de
LANG=de_DE.UTF-8|--help=all|2||quendrel: Option '--help' erlaubt kein Argument$try_de
LANG=de_DE.UTF-8|file.txt|1||quendrel: keine Verbindung zu einer Anzeige möglich (X11 oder Wayland)
LANG=fr_FR.UTF-8|-v|2||quendrel: option non valide -- 'v'$try_fr
LANG=fr_FR.UTF-8|--bogus|2||quendrel: option non reconnue '--bogus'$try_fr
LANG=fr_FR.UTF-8|--help=all|2||quendrel: l’option '--help' ne prend pas d’argument$try_fr
LANG=fr_FR.UTF-8|--show|2||quendrel: l’option '--show' demande un FICHIER$try_fr
LANG=fr_FR.UTF-8|file.txt|1||quendrel: impossible de se connecter à un affichage (X11 ou Wayland)
LANG=es_ES.UTF-8|-v|2||quendrel: opción no válida -- 'v'$try_es
LANG=es_ES.UTF-8|--bogus|2||quendrel: opción no reconocida '--bogus'$try_es
LANG=es_ES.UTF-8|--help=all|2||quendrel: la opción '--help' no admite ningún argumento$try_es
LANG=es_ES.UTF-8|--set|2||quendrel: la opción '--set' requiere un argumento$try_es
LANG=es_ES.UTF-8|file.txt|1||quendrel: no se puede conectar con ninguna pantalla (X11 o Wayland)
TABLE

# --show and --set: the window's texts and rules, with no display. Each case
# starts from the same files stamped 2021-03-05 14:22:37 UTC, readonly.txt
# without a write bit; the last two columns are the times of stamp.txt and
# other.txt afterwards.
for name in stamp.txt other.txt -odd.txt 'two words.txt' readonly.txt; do printf 'x' >"$work/$name"; done
chmod a-w "$work/readonly.txt"
before=$(TZ=UTC date -d '2021-03-05 14:22:37' +%s)
set_line() { printf "quendrel: cannot set the modification time of 'stamp.txt': %s" "$1"; }
old='2021-03-05 14:22:37'
shown='05.03.2021\n02:22:36 PM\nStardate: -301816.292873972'
written='06.03.2022\n10:11:12 AM\nStardate: -300814.717468998'
new='2022-03-06 10:11:12'
missing="quendrel: cannot open 'nowhere.txt': No such file or directory"
while IFS='|' read -r locale args status out err after other_after; do
    for name in stamp.txt other.txt -odd.txt 'two words.txt' readonly.txt; do TZ=UTC touch -m -d @"$before" "$work/$name"; done
    eval "set -- $args"
    TZ=UTC headless "$locale" "$@" >"$work/out" 2>"$work/err" </dev/null
    got=$?
    [ "$got" = "$status" ] || fail "'$args' under $locale ended with $got, not $status: $(cat "$work/err")"
    [ "$(cat "$work/out")" = "$(printf '%b' "$out")" ] || fail "'$args' under $locale printed: $(cat "$work/out")"
    [ "$(cat "$work/err")" = "$(printf '%b' "$err")" ] ||
        fail "'$args' under $locale said on standard error: $(cat "$work/err")"
    [ "$(TZ=UTC date -d @"$(stat -c %Y "$work/stamp.txt")" '+%F %T')" = "$after" ] ||
        fail "'$args' under $locale left stamp.txt at $(stat -c %y "$work/stamp.txt")"
    [ "$(TZ=UTC date -d @"$(stat -c %Y "$work/other.txt")" '+%F %T')" = "$other_after" ] ||
        fail "'$args' under $locale left other.txt at $(stat -c %y "$work/other.txt")"
done <<TABLE
LANG=en_US.UTF-8|--show stamp.txt|0|$shown||$old|$old
LANG=de_DE.UTF-8|--sh stamp.txt|0|05.03.2021\n14:22:36\nSternzeit: -301816,292873972||$old|$old
LANG=de_DE.UTF-8|--set '06.03.2022 10:11:13' stamp.txt|0|06.03.2022\n10:11:12\nSternzeit: -300814,717468998||$new|$old
LANG=fr_FR.UTF-8|--show stamp.txt|0|05.03.2021\n14:22:36\nDate stellaire$nbsp: -301816,292873972||$old|$old
LANG=es_ES.UTF-8|--set '06.03.2022 10:11:13' stamp.txt|0|06.03.2022\n10:11:12\nFecha estelar: -300814,717468998||$new|$old
LANGUAGE=de LC_ALL=en_US.UTF-8|--show stamp.txt|0|05.03.2021\n02:22:36 PM\nSternzeit: -301816.292873972||$old|$old
LANG=en_US.UTF-8|--set '3/6/2022 10:11:13 PM' stamp.txt|0|03.06.2022\n10:11:12 PM\nStardate: -300569.67982355||2022-06-03 22:11:12|$old
LANG=en_US.UTF-8|--set='06.03.2022 10:11:13' -- -odd.txt|0|$written||$old|$old
LANG=en_US.UTF-8|--show -- -odd.txt|0|$shown||$old|$old
LANG=de_DE.UTF-8|--set '99.99.2022 10:11' stamp.txt|1||quendrel: Änderungszeit von 'stamp.txt' kann nicht gesetzt werden: '99.99.2022 10:11' ist keine gültige Angabe von Datum und Uhrzeit|$old|$old
LANG=fr_FR.UTF-8|--set '99.99.2022 10:11' stamp.txt|1||quendrel: impossible de changer la date de modification de 'stamp.txt'$nbsp: '99.99.2022 10:11' n’est pas une date et une heure valides|$old|$old
LANG=es_ES.UTF-8|--set '01.01.2100 00:00:00' stamp.txt|1||quendrel: no se puede cambiar la fecha de modificación de 'stamp.txt': la fecha está fuera del intervalo de 1980 a 2099|$old|$old
-|--set '14:22:36' stamp.txt|1||$(set_line "'14:22:36' is not a date and time")|$old|$old
-|--set '01.01.2100 00:00:00' stamp.txt|1||$(set_line 'the date lies outside 1980 to 2099')|$old|$old
-|--show nowhere.txt|1||$missing|$old|$old
LANG=de_DE.UTF-8|--set '01.01.2020 00:00:00' nowhere.txt|1||quendrel: 'nowhere.txt' kann nicht geöffnet werden: Datei oder Verzeichnis nicht gefunden|$old|$old
LANG=fr_FR.UTF-8|--show nowhere.txt|1||quendrel: impossible d’ouvrir 'nowhere.txt'$nbsp: $french_not_found|$old|$old
LANG=es_ES.UTF-8|--show nowhere.txt|1||quendrel: no se puede abrir 'nowhere.txt': No existe el fichero o el directorio|$old|$old
LANG=en_US.UTF-8|--show stamp.txt -- -odd.txt 'two words.txt'|0|stamp.txt:\n$shown\n\n-odd.txt:\n$shown\n\n'two words.txt':\n$shown||$old|$old
LANG=en_US.UTF-8|--show stamp.txt nowhere.txt other.txt|1|stamp.txt:\n$shown\n\nother.txt:\n$shown|$missing|$old|$old
LANG=en_US.UTF-8|--show other.txt other.txt|0|other.txt:\n$shown\n\nother.txt:\n$shown||$old|$old
LANG=en_US.UTF-8|--set '06.03.2022 10:11:13' stamp.txt other.txt|0|stamp.txt:\n$written\n\nother.txt:\n$written||$new|$new
LANG=en_US.UTF-8|--set '06.03.2022 10:11:13' other.txt ./other.txt|0|other.txt:\n$written\n\n./other.txt:\n$written||$old|$new
-|--set '06.03.2022 10:11:13' stamp.txt nowhere.txt other.txt|1||$missing|$old|$old
-|--set '06.03.2022 10:11:13' readonly.txt stamp.txt nowhere.txt|1||quendrel: cannot open 'readonly.txt': it has no write permission bit, so it counts as read-only\n$missing|$old|$old
-|--set 06.03.2022 10:11:13 stamp.txt other.txt|1||quendrel: cannot open '10:11:13': No such file or directory|$old|$old
-|--set '06.03.2022 99:11:13' stamp.txt other.txt|1||quendrel: '06.03.2022 99:11:13' is not a date and time|$old|$old
-|--set '01.01.2100 00:00:00' stamp.txt other.txt|1||quendrel: '01.01.2100 00:00:00': the date lies outside 1980 to 2099|$old|$old
-|--set 'then' nowhere.txt stamp.txt|1||$missing\nquendrel: 'then' is not a date and time|$old|$old
-|--set|2||quendrel: option '--set' requires an argument$try|$old|$old
-|--show|2||quendrel: option '--show' needs a FILE$try|$old|$old
-|--set '01.01.2020 00:00:00'|2||quendrel: option '--set' needs a FILE$try|$old|$old
-|--s stamp.txt|2||quendrel: option '--s' is ambiguous; possibilities: '--show' '--set'$try|$old|$old
-|stamp.txt --s=%2 other.txt|2||quendrel: option '--s=%2' is ambiguous; possibilities: '--show' '--set'$try|$old|$old
LANG=de_DE.UTF-8|--s stamp.txt|2||quendrel: Option '--s' ist nicht eindeutig; möglich wären: '--show' '--set'$try_de|$old|$old
-|--show=1 stamp.txt|2||quendrel: option '--show' doesn't allow an argument$try|$old|$old
LANG=en_US.UTF-8|--in-sentences --show stamp.txt|0|$shown||$old|$old
-|--show nowhere.txt --in|1||Cannot open “nowhere.txt”: not found|$old|$old
-|--in-sentences --set '99.99.2022 10:11' stamp.txt|1||Not written: the date and time cannot be read.|$old|$old
LANG=de_DE.UTF-8|--in-sentences --set '01.01.2100 00:00:00' stamp.txt|1||Nicht gesetzt: die Zeit der Datei kann nicht gesetzt werden: das Datum liegt außerhalb von 1980 bis 2099.|$old|$old
LANG=de_DE.UTF-8|--in-sentences --set '01.01.2020 00:00:00' nowhere.txt|1||Nicht gesetzt: die Zeit der Datei kann nicht gesetzt werden: nicht gefunden.|$old|$old
-|--in-sentences=1 --show stamp.txt|2||quendrel: option '--in-sentences' doesn't allow an argument$try|$old|$old
TABLE
# A file that another Quendrel has open for stamping is refused: its guard in
# the runtime folder is taken (here by flock), and the good file named with
# it keeps its time too. A lock on the file itself keeps nobody out, and
# reading is never refused.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR" "$XDG_RUNTIME_DIR/quendrel"
TZ=UTC touch -m -d @"$before" "$work/stamp.txt" "$work/other.txt"
guard=$(guard_of "$work/stamp.txt")
# Each locker becomes the sleep that holds its lock, so that ending it frees the lock.
(exec 9>"$guard" && flock 9 && exec sleep 30) &
locker=$!
(exec 9<"$work/stamp.txt" && flock 9 && exec sleep 30) &
file_locker=$!
# Taken: another lock keeps a probe out. (/proc/locks would name the flock
# process that took the lock and has ended, and under a PID namespace, as on
# build machines, a lock whose taker has ended is not listed.)
locked() { ! flock -n -x "$1" true; }
wait_for eval 'locked "$guard" && locked "$work/stamp.txt"' ||
    fail "flock did not take the guard and the file"
TZ=UTC headless - --set '01.01.2020 00:00:00' other.txt stamp.txt >"$work/out" 2>"$work/err" </dev/null
got=$?
TZ=UTC headless - --show stamp.txt >"$work/shown" 2>&1 </dev/null || fail "--show of a held file: $(cat "$work/shown")"
kill "$locker"
wait "$locker" 2>/dev/null
[ "$got" = 1 ] || fail "--set on a held file ended with $got"
[ "$(cat "$work/err")" = "quendrel: cannot open 'stamp.txt': another program holds it" ] ||
    fail "--set on a held file said: $(cat "$work/err")"
[ "$(stat -c %Y "$work/stamp.txt")" = "$before" ] || fail "--set on a held file changed its time"
[ "$(stat -c %Y "$work/other.txt")" = "$before" ] || fail "--set with a held file changed the other file's time"
# With the guard free, the file that another program locks is stamped.
TZ=UTC headless - --set '01.01.2020 00:00:00' stamp.txt >"$work/out" 2>"$work/err" </dev/null ||
    fail "--set on a file that another program locks: $(cat "$work/err")"
kill "$file_locker"
wait "$file_locker" 2>/dev/null
TZ=UTC touch -m -d @"$before" "$work/stamp.txt"

# --set has every file open at once, each with its guard: a list longer than the soft limit of open
# files is stamped all the same (where the hard limit leaves room for it).
mkdir "$work/many"
for i in $(seq 200); do : >"$work/many/photo-$i.jpg"; done
if [ "$(ulimit -Hn)" = unlimited ] || [ "$(ulimit -Hn)" -ge 300 ]; then
    (cd "$work/many" && ulimit -Sn 64 && TZ=UTC headless - --set '06.03.2022 10:11:13' photo-*.jpg) \
        >"$work/out" 2>"$work/err" </dev/null
    got=$?
    [ "$got" = 0 ] || fail "--set on 200 files under a limit of 64 open files ended with $got: $(head -n3 "$work/err")"
    [ "$(stat -c %Y "$work"/many/photo-*.jpg | sort -u)" = "$(TZ=UTC date -d '2022-03-06 10:11:12' +%s)" ] ||
        fail "--set on 200 files under a limit of 64 open files left some unstamped"
fi

# A display named but not there, on X11 and on Wayland, ends the same way:
# one line, status 1, no abort and no core.
printf 'x' >"$work/file.txt"
for platform in xcb wayland; do
    headless_on() { env DISPLAY=:"$((70000 + $$ % 1000))" WAYLAND_DISPLAY=quendrel-none QT_QPA_PLATFORM="$platform" \
        LC_ALL=C.UTF-8 timeout -k 5 60 "$program" "$@"; }
    headless_on file.txt >"$work/out" 2>"$work/err" </dev/null
    got=$?
    [ "$got" = 1 ] || fail "no display on $platform: ended with $got: $(cat "$work/err")"
    [ "$(cat "$work/err")" = "quendrel: cannot connect to a display (X11 or Wayland)" ] ||
        fail "no display on $platform: standard error said: $(cat "$work/err")"
done

# A closed standard output is an error, not a silent success.
headless --version >&- 2>/dev/null && fail "--version with standard output closed ended with 0"

# Arguments that name a file: the program holds the file named in the last column.
# The locale variables are the first argument's, as above.
start() {
    local locale=$1
    shift
    [ "$locale" = - ] && locale=LC_ALL=C.UTF-8
    # shellcheck disable=SC2086  # one assignment a word
    env -u LC_ALL -u LC_MESSAGES -u LANG -u LANGUAGE QT_QPA_PLATFORM=offscreen $locale \
        "$program" "$@" >"$work/app.out" 2>"$work/app.err" </dev/null &
    app_pid=$!
}
stop() {
    stop_and_wait "$app_pid" "the program"
    local status=$?
    app_pid=""
    [ "$status" = 0 ] || fail "the program ended with $status on SIGTERM: $(cat "$work/app.err")"
}
for name in --help --version -style -- -platform -v - file.txt; do
    printf 'x' >"$work/$name"
    touch -m -d '2024-05-06 07:08:10' "$work/$name"
done
while IFS='|' read -r args file; do
    # shellcheck disable=SC2086
    start - $args
    held() { held_by "$app_pid" "$work/$file"; }
    wait_for held || fail "'$args' did not open $file: $(cat "$work/app.err")"
    stop
    [ -s "$work/app.out" ] && fail "'$args' printed: $(cat "$work/app.out")"
done <<'TABLE'
-- --help|--help
-- --version|--version
-- --|--
-- -style|-style
-- -platform|-platform
-- -v|-v
-|-
file.txt other.txt|file.txt
file.txt -- -v|file.txt
TABLE

# A path that cannot be opened: one line on standard error naming it, quoted
# so that a line break in it cannot forge a second line, with the system's
# reason, all of it in the program's language whatever the process's locale.
bad=$'missing\nquendrel: forged \xff'
quoted="'missing'\$'\\n''quendrel: forged '\$'\\377'"
while IFS='|' read -r locale expected; do
    start "$locale" -- "$bad"
    said() { grep -q '^quendrel:' "$work/app.err"; }
    wait_for said || fail "nothing on standard error for a missing file under $locale"
    sleep 0.5  # a second line, were there one, would be out by now
    stop
    # Qt may add notes of its own; ours is the one line that names the program.
    [ "$(grep '^quendrel:' "$work/app.err")" = "$expected" ] ||
        fail "under $locale standard error said: $(cat -A "$work/app.err")"
done <<TABLE
-|quendrel: cannot open $quoted: No such file or directory
LANG=it_IT.UTF-8|quendrel: cannot open $quoted: No such file or directory
LANGUAGE=it LANG=de_DE.UTF-8|quendrel: $quoted kann nicht geöffnet werden: Datei oder Verzeichnis nicht gefunden
LANG=fr_FR.UTF-8|quendrel: impossible d’ouvrir $quoted$nbsp: $french_not_found
LANGUAGE=es LANG=fr_FR.UTF-8|quendrel: no se puede abrir $quoted: No existe el fichero o el directorio
LANG=C.UTF-8 LANGUAGE=de|quendrel: $quoted kann nicht geöffnet werden: Datei oder Verzeichnis nicht gefunden
LANG=C LANGUAGE=de|quendrel: cannot open $quoted: No such file or directory
TABLE

echo "command line: all cases passed"
