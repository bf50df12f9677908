<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AboutBox</name>
    <message>
        <source>Quendrel web site</source>
        <translation>Website von Quendrel</translation>
    </message>
    <message>
        <source>Opens %1 in the web browser</source>
        <translation>Öffnet %1 im Webbrowser</translation>
    </message>
    <message>
        <source>Quendrel program icon</source>
        <translation>Programmsymbol von Quendrel</translation>
    </message>
    <message>
        <source>A lime clock face over a black file page</source>
        <translation>Ein hellgrünes Zifferblatt über einer schwarzen Dateiseite</translation>
    </message>
    <message>
        <source>Star picture</source>
        <translation>Bild eines Sterns</translation>
    </message>
    <message>
        <source>A lime star on a black disc</source>
        <translation>Ein hellgrüner Stern auf einer schwarzen Scheibe</translation>
    </message>
    <message>
        <source>Info</source>
        <extracomment>The about box&apos;s title, as the main window&apos;s button names it.</extracomment>
        <translation>Info</translation>
    </message>
    <message>
        <source>Copyright © 2026 the Quendrel developers</source>
        <translation>Copyright © 2026 die Entwickler von Quendrel</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>unrecognized option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>invalid option -- %1</source>
        <translation>ungültige Option -- %1</translation>
    </message>
    <message>
        <source>option %1 doesn&apos;t allow an argument</source>
        <translation>Option %1 erlaubt kein Argument</translation>
    </message>
    <message>
        <source>Try &apos;quendrel --help&apos; for more information.</source>
        <translation>Weitere Informationen mit &apos;quendrel --help&apos;.</translation>
    </message>
    <message>
        <source>option %1 requires an argument</source>
        <translation>Option %1 verlangt ein Argument</translation>
    </message>
    <message>
        <source>option %1 needs a FILE</source>
        <translation>Option %1 braucht eine DATEI</translation>
    </message>
    <message>
        <source>Usage: quendrel [FILE]
       quendrel -- FILE
       quendrel --show FILE
       quendrel --set &apos;DATE TIME&apos; FILE
Show the modification time of FILE in a window, and change it.

  --show     print the date, the time and the star date of FILE,
             one a line, as the window shows them, and exit
  --set &apos;DATE TIME&apos;  write DATE TIME as the modification time of FILE,
             read as the window reads its edit row, print what was
             written as --show does, and exit
  --in-sentences  with --show or --set, say why nothing was done in a
             sentence on standard error, as the window says it
  --help     show this help and exit
  --version  show the version and exit
  --         take the next argument as FILE, whatever its name

FILE is the first argument that is not an option; further ones are ignored.
An argument that begins with a dash is an option, unless -- comes before
it or it is a lone -, which names the file -.
</source>
        <translation>Aufruf: quendrel [DATEI]
        quendrel -- DATEI
        quendrel --show DATEI
        quendrel --set &apos;DATUM ZEIT&apos; DATEI
Zeigt die Änderungszeit von DATEI in einem Fenster und ändert sie.

  --show     Datum, Uhrzeit und Sternzeit von DATEI ausgeben, je eines in
             einer Zeile, wie das Fenster sie zeigt, und beenden
  --set &apos;DATUM ZEIT&apos;  DATUM ZEIT als Änderungszeit von DATEI setzen,
             gelesen wie das Fenster seine Bearbeitungszeile liest, das
             Gesetzte wie --show ausgeben und beenden
  --in-sentences  bei --show und --set in einem Satz auf der
             Standardfehlerausgabe sagen, warum nichts getan wurde, wie
             das Fenster es sagt
  --help     diese Hilfe zeigen und beenden
  --version  die Version zeigen und beenden
  --         das nächste Argument als DATEI nehmen, wie es auch heißt

DATEI ist das erste Argument, das keine Option ist; weitere bleiben außer Acht.
Ein Argument, das mit einem Bindestrich beginnt, ist eine Option, außer --
steht davor oder es ist ein einzelner Bindestrich -, der die Datei - nennt.
</translation>
    </message>
</context>
<context>
    <name>ErrorBox</name>
    <message>
        <source>Invalid argument to date encode</source>
        <translation>Ungültiges Argument für Datumskodierung</translation>
    </message>
    <message>
        <source>Invalid argument to time encode</source>
        <translation>Ungültiges Argument für Zeitkodierung</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>FailureText</name>
    <message>
        <source>cannot connect to a display (X11 or Wayland)</source>
        <translation>keine Verbindung zu einer Anzeige möglich (X11 oder Wayland)</translation>
    </message>
    <message>
        <source>not found</source>
        <translation>nicht gefunden</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>it has no write permission bit, so it counts as read-only</source>
        <translation>sie hat kein Schreibrecht und gilt daher als schreibgeschützt</translation>
    </message>
    <message>
        <source>another program holds it</source>
        <translation>ein anderes Programm hält sie</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>you are not its owner, and only the owner may change its time</source>
        <translation>Sie sind nicht ihr Eigentümer, und nur der Eigentümer darf ihre Zeit ändern</translation>
    </message>
    <message>
        <source>it is on a read-only file system</source>
        <translation>sie liegt auf einem schreibgeschützten Dateisystem</translation>
    </message>
    <message>
        <source>a part of its path is not a folder</source>
        <translation>ein Teil ihres Pfades ist kein Ordner</translation>
    </message>
    <message>
        <source>its name is too long</source>
        <translation>ihr Name ist zu lang</translation>
    </message>
    <message>
        <source>its path has too many symbolic links</source>
        <translation>ihr Pfad enthält zu viele symbolische Verknüpfungen</translation>
    </message>
    <message>
        <source>its name is not valid</source>
        <translation>ihr Name ist ungültig</translation>
    </message>
    <message>
        <source>it lies outside 1980 to 2107</source>
        <translation>sie liegt außerhalb von 1980 bis 2107</translation>
    </message>
    <message>
        <source>the date lies outside 1980 to 2099</source>
        <translation>das Datum liegt außerhalb von 1980 bis 2099</translation>
    </message>
    <message>
        <source>the local time zone cannot be worked out</source>
        <translation>die lokale Zeitzone lässt sich nicht ermitteln</translation>
    </message>
    <message>
        <source>the path names another file now</source>
        <translation>der Pfad nennt jetzt eine andere Datei</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>unbekannter Fehler</translation>
    </message>
    <message>
        <source>Cannot read the modification time of “%1”: %2</source>
        <translation>Die Änderungszeit von „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot open “%1”: %2</source>
        <translation>„%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>cannot read the time of %1: %2</source>
        <translation>Änderungszeit von %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 is not a date and time</source>
        <translation>%1 ist keine gültige Angabe von Datum und Uhrzeit</translation>
    </message>
    <message>
        <source>cannot set the modification time of %1: %2 is not a date and time</source>
        <translation>Änderungszeit von %1 kann nicht gesetzt werden: %2 ist keine gültige Angabe von Datum und Uhrzeit</translation>
    </message>
    <message>
        <source>cannot set the modification time of %1: %2</source>
        <translation>Änderungszeit von %1 kann nicht gesetzt werden: %2</translation>
    </message>
    <message>
        <source>cannot set the modification time: no file is open</source>
        <translation>Änderungszeit kann nicht gesetzt werden: keine Datei ist geöffnet</translation>
    </message>
    <message>
        <source>this file system cannot hold that time</source>
        <translation>dieses Dateisystem kann diese Zeit nicht halten</translation>
    </message>
    <message>
        <source>this file system cannot hold that time, and the file&apos;s previous time could not be put back</source>
        <translation>dieses Dateisystem kann diese Zeit nicht halten, und die vorige Zeit der Datei ließ sich nicht wiederherstellen</translation>
    </message>
    <message>
        <source>this file system cannot hold that time, and the file&apos;s previous time came back to the whole second only</source>
        <translation>dieses Dateisystem kann diese Zeit nicht halten, und die vorige Zeit der Datei kam nur auf die volle Sekunde zurück</translation>
    </message>
    <message>
        <source>another program changed the file meanwhile</source>
        <translation>ein anderes Programm hat die Datei inzwischen geändert</translation>
    </message>
    <message>
        <source>it is immutable</source>
        <translation>sie ist unveränderlich</translation>
    </message>
    <message>
        <source>it is append-only</source>
        <translation>sie darf nur verlängert werden</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Not written!</source>
        <translation>Nicht gesetzt!</translation>
    </message>
    <message>
        <source>Not written: the date and time cannot be read.</source>
        <translation>Nicht gesetzt: Datum und Uhrzeit können nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Written: %1 %2.</source>
        <translation>Gesetzt: %1 %2.</translation>
    </message>
    <message>
        <source>%1 (not found)</source>
        <translation>%1 (nicht gefunden)</translation>
    </message>
    <message>
        <source>Original date</source>
        <translation>Ursprüngliches Datum</translation>
    </message>
    <message>
        <source>Original time</source>
        <translation>Ursprüngliche Uhrzeit</translation>
    </message>
    <message>
        <source>New date</source>
        <translation>Neues Datum</translation>
    </message>
    <message>
        <source>New time</source>
        <translation>Neue Uhrzeit</translation>
    </message>
    <message>
        <source>Not written: no file is open.</source>
        <translation>Nicht gesetzt: keine Datei ist geöffnet.</translation>
    </message>
    <message>
        <source>Not written: the file&apos;s time cannot be set: %1.</source>
        <translation>Nicht gesetzt: die Zeit der Datei kann nicht gesetzt werden: %1.</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>No opened File</source>
        <extracomment>The path line before any file is shown.</extracomment>
        <translation>Keine Datei geöffnet</translation>
    </message>
    <message>
        <source>Original:</source>
        <extracomment>The caption of the row that shows the file&apos;s time (read-only).</extracomment>
        <translation>Bisher:</translation>
    </message>
    <message>
        <source>Edit:</source>
        <extracomment>The caption of the row where the new date and time are typed.</extracomment>
        <translation>Neu:</translation>
    </message>
    <message>
        <source>Stardate?</source>
        <extracomment>The star-date line before a file&apos;s time is shown.</extracomment>
        <translation>Sternzeit?</translation>
    </message>
    <message>
        <source>&amp;Get it!</source>
        <extracomment>The button that writes the edited date and time to the file; &quot;&amp;&quot; marks its Alt letter.</extracomment>
        <translation>&amp;Setzen</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <extracomment>The button that quits; &quot;&amp;&quot; marks its Alt letter.</extracomment>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <extracomment>The button that opens the about box; &quot;&amp;&quot; marks its Alt letter.</extracomment>
        <translation>&amp;Info</translation>
    </message>
</context>
<context>
    <name>StarDate</name>
    <message>
        <source>Stardate: %1</source>
        <extracomment>The star-date line; %1 is the star date, such as -301816.292873972.</extracomment>
        <translation>Sternzeit: %1</translation>
    </message>
</context>
</TS>
