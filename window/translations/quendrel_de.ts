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
        <source>the file system kept another time</source>
        <translation>das Dateisystem hat eine andere Zeit behalten</translation>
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
        <translation>%1 ist kein gültiges Datum und Zeit</translation>
    </message>
    <message>
        <source>cannot set the modification time of %1: %2 is not a date and time</source>
        <translation>Änderungszeit von %1 kann nicht gesetzt werden: %2 ist kein gültiges Datum und Zeit</translation>
    </message>
    <message>
        <source>cannot set the modification time of %1: %2</source>
        <translation>Änderungszeit von %1 kann nicht gesetzt werden: %2</translation>
    </message>
    <message>
        <source>cannot set the modification time: no file is open</source>
        <translation>Änderungszeit kann nicht gesetzt werden: keine Datei ist geöffnet</translation>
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
</context>
</TS>
