<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AboutBox</name>
    <message>
        <source>Quendrel web site</source>
        <translation>Site web de Quendrel</translation>
    </message>
    <message>
        <source>Opens %1 in the web browser</source>
        <translation>Ouvre %1 dans le navigateur web</translation>
    </message>
    <message>
        <source>Quendrel program icon</source>
        <translation>Icône du programme Quendrel</translation>
    </message>
    <message>
        <source>A lime clock face over a black file page</source>
        <translation>Un cadran d’horloge vert citron sur une page de fichier noire</translation>
    </message>
    <message>
        <source>Star picture</source>
        <translation>Image d’une étoile</translation>
    </message>
    <message>
        <source>A lime star on a black disc</source>
        <translation>Une étoile vert citron sur un disque noir</translation>
    </message>
    <message>
        <source>Info</source>
        <extracomment>The about box&apos;s title, as the main window&apos;s button names it.</extracomment>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Copyright © 2026 the Quendrel developers</source>
        <translation>Copyright © 2026 les développeurs de Quendrel</translation>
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
        <translation>option non reconnue %1</translation>
    </message>
    <message>
        <source>invalid option -- %1</source>
        <translation>option non valide -- %1</translation>
    </message>
    <message>
        <source>option %1 doesn&apos;t allow an argument</source>
        <translation>l’option %1 ne prend pas d’argument</translation>
    </message>
    <message>
        <source>Try &apos;quendrel --help&apos; for more information.</source>
        <translation>Saisissez &apos;quendrel --help&apos; pour plus d’informations.</translation>
    </message>
    <message>
        <source>option %1 requires an argument</source>
        <translation>l’option %1 requiert un argument</translation>
    </message>
    <message>
        <source>option %1 needs a FILE</source>
        <translation>l’option %1 demande un FICHIER</translation>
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
  --help     show this help and exit
  --version  show the version and exit
  --         take the next argument as FILE, whatever its name

FILE is the first argument that is not an option; further ones are ignored.
An argument that begins with a dash is an option, unless -- comes before
it or it is a lone -, which names the file -.
</source>
        <translation type="vanished">Usage&#xa0;: quendrel [FICHIER]
        quendrel -- FICHIER
        quendrel --show FICHIER
        quendrel --set &apos;DATE HEURE&apos; FICHIER
Affiche la date de modification de FICHIER dans une fenêtre et permet de la
changer.

  --show     affiche la date, l’heure et la date stellaire de FICHIER, chacune
             sur sa ligne, comme la fenêtre les montre, puis quitte
  --set &apos;DATE HEURE&apos;  écrit DATE HEURE comme date de modification de FICHIER,
             lue comme la fenêtre lit sa ligne de saisie, affiche ce qui a
             été écrit comme le fait --show, puis quitte
  --help     affiche cette aide et quitte
  --version  affiche la version et quitte
  --         prend l’argument suivant comme FICHIER, quel que soit son nom

FICHIER est le premier argument qui n’est pas une option&#xa0;; les suivants sont
ignorés. Un argument qui commence par un tiret est une option, sauf si -- le
précède ou s’il s’agit d’un tiret seul, -, qui désigne le fichier nommé -.
</translation>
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
        <translation>Usage&#xa0;: quendrel [FICHIER]
        quendrel -- FICHIER
        quendrel --show FICHIER
        quendrel --set &apos;DATE HEURE&apos; FICHIER
Affiche la date de modification de FICHIER dans une fenêtre et permet de la
changer.

  --show     affiche la date, l’heure et la date stellaire de FICHIER, chacune
             sur sa ligne, comme la fenêtre les montre, puis quitte
  --set &apos;DATE HEURE&apos;  écrit DATE HEURE comme date de modification de FICHIER,
             lue comme la fenêtre lit sa ligne de saisie, affiche ce qui a
             été écrit comme le fait --show, puis quitte
  --in-sentences  avec --show ou --set, dit en une phrase sur la sortie
             d’erreur pourquoi rien n’a été fait, comme le dit la fenêtre
  --help     affiche cette aide et quitte
  --version  affiche la version et quitte
  --         prend l’argument suivant comme FICHIER, quel que soit son nom

FICHIER est le premier argument qui n’est pas une option&#xa0;; les suivants sont
ignorés. Un argument qui commence par un tiret est une option, sauf si -- le
précède ou s’il s’agit d’un tiret seul, -, qui désigne le fichier nommé -.
</translation>
    </message>
</context>
<context>
    <name>ErrorBox</name>
    <message>
        <source>Invalid argument to date encode</source>
        <translation>Argument non valide pour le codage de la date</translation>
    </message>
    <message>
        <source>Invalid argument to time encode</source>
        <translation>Argument non valide pour le codage de l’heure</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
</context>
<context>
    <name>FailureText</name>
    <message>
        <source>cannot connect to a display (X11 or Wayland)</source>
        <translation>impossible de se connecter à un affichage (X11 ou Wayland)</translation>
    </message>
    <message>
        <source>not found</source>
        <translation>introuvable</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>c’est un dossier</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it has no write permission bit, so it counts as read-only</source>
        <translation>il n’a aucun droit d’écriture et compte donc comme en lecture seule</translation>
    </message>
    <message>
        <source>another program holds it</source>
        <translation>un autre programme le verrouille</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>permission refusée</translation>
    </message>
    <message>
        <source>you are not its owner, and only the owner may change its time</source>
        <translation>vous n’en êtes pas le propriétaire, et seul le propriétaire peut en changer la date</translation>
    </message>
    <message>
        <source>it is on a read-only file system</source>
        <translation>il se trouve sur un système de fichiers en lecture seule</translation>
    </message>
    <message>
        <source>a part of its path is not a folder</source>
        <translation>une partie de son chemin n’est pas un dossier</translation>
    </message>
    <message>
        <source>its name is too long</source>
        <translation>son nom est trop long</translation>
    </message>
    <message>
        <source>its path has too many symbolic links</source>
        <translation>son chemin comporte trop de liens symboliques</translation>
    </message>
    <message>
        <source>its name is not valid</source>
        <translation>son nom n’est pas valide</translation>
    </message>
    <message>
        <source>it lies outside 1980 to 2107</source>
        <translation>elle n’est pas comprise entre 1980 et 2107</translation>
    </message>
    <message>
        <source>the date lies outside 1980 to 2099</source>
        <translation>la date n’est pas comprise entre 1980 et 2099</translation>
    </message>
    <message>
        <source>the local time zone cannot be worked out</source>
        <translation>le fuseau horaire local ne peut pas être déterminé</translation>
    </message>
    <message>
        <source>the path names another file now</source>
        <translation>le chemin désigne désormais un autre fichier</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>erreur inconnue</translation>
    </message>
    <message>
        <source>Cannot read the modification time of “%1”: %2</source>
        <translation>Impossible de lire la date de modification de «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot open “%1”: %2</source>
        <translation>Impossible d’ouvrir «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation>impossible d’ouvrir %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>cannot read the time of %1: %2</source>
        <translation>impossible de lire la date de modification de %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 is not a date and time</source>
        <translation>%1 n’est pas une date et une heure valides</translation>
    </message>
    <message>
        <source>cannot set the modification time of %1: %2 is not a date and time</source>
        <translation>impossible de changer la date de modification de %1&#xa0;: %2 n’est pas une date et une heure valides</translation>
    </message>
    <message>
        <source>cannot set the modification time of %1: %2</source>
        <translation>impossible de changer la date de modification de %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>cannot set the modification time: no file is open</source>
        <translation>impossible de changer la date de modification&#xa0;: aucun fichier n’est ouvert</translation>
    </message>
    <message>
        <source>this file system cannot hold that time</source>
        <translation>ce système de fichiers ne peut pas conserver cette date</translation>
    </message>
    <message>
        <source>this file system cannot hold that time, and the file&apos;s previous time could not be put back</source>
        <translation>ce système de fichiers ne peut pas conserver cette date, et l’ancienne date du fichier n’a pas pu être rétablie</translation>
    </message>
    <message>
        <source>it is immutable</source>
        <translation>il est immuable</translation>
    </message>
    <message>
        <source>it is append-only</source>
        <translation>il n’accepte que des ajouts</translation>
    </message>
    <message>
        <source>this file system cannot hold that time, and the file&apos;s previous time came back to the whole second only</source>
        <translation>ce système de fichiers ne peut pas conserver cette date, et l’ancienne date du fichier n’a pu être rétablie qu’à la seconde près</translation>
    </message>
    <message>
        <source>another program changed the file meanwhile</source>
        <translation>un autre programme a modifié le fichier entre-temps</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Not written!</source>
        <translation>Non appliqué&#xa0;!</translation>
    </message>
    <message>
        <source>Not written: the date and time cannot be read.</source>
        <translation>Non appliqué&#xa0;: la date et l’heure sont illisibles.</translation>
    </message>
    <message>
        <source>Written: %1 %2.</source>
        <translation>Appliqué&#xa0;: %1 %2.</translation>
    </message>
    <message>
        <source>%1 (not found)</source>
        <translation>%1 (introuvable)</translation>
    </message>
    <message>
        <source>Original date</source>
        <translation>Date actuelle</translation>
    </message>
    <message>
        <source>Original time</source>
        <translation>Heure actuelle</translation>
    </message>
    <message>
        <source>New date</source>
        <translation>Nouvelle date</translation>
    </message>
    <message>
        <source>New time</source>
        <translation>Nouvelle heure</translation>
    </message>
    <message>
        <source>Not written: no file is open.</source>
        <translation>Non appliqué&#xa0;: aucun fichier n’est ouvert.</translation>
    </message>
    <message>
        <source>Not written: the file&apos;s time cannot be set: %1.</source>
        <translation>Non appliqué&#xa0;: la date du fichier ne peut pas être changée&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Ouvrir un fichier</translation>
    </message>
    <message>
        <source>No opened File</source>
        <extracomment>The path line before any file is shown.</extracomment>
        <translation>Aucun fichier ouvert</translation>
    </message>
    <message>
        <source>Original:</source>
        <extracomment>The caption of the row that shows the file&apos;s time (read-only).</extracomment>
        <translation>Actuelle&#xa0;:</translation>
    </message>
    <message>
        <source>Edit:</source>
        <extracomment>The caption of the row where the new date and time are typed.</extracomment>
        <translation>Nouvelle&#xa0;:</translation>
    </message>
    <message>
        <source>Stardate?</source>
        <extracomment>The star-date line before a file&apos;s time is shown.</extracomment>
        <translation>Date stellaire&#xa0;?</translation>
    </message>
    <message>
        <source>&amp;Get it!</source>
        <extracomment>The button that writes the edited date and time to the file; &quot;&amp;&quot; marks its Alt letter.</extracomment>
        <translation>&amp;Appliquer</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <extracomment>The button that quits; &quot;&amp;&quot; marks its Alt letter.</extracomment>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <extracomment>The button that opens the about box; &quot;&amp;&quot; marks its Alt letter.</extracomment>
        <translation>À &amp;propos</translation>
    </message>
</context>
<context>
    <name>StarDate</name>
    <message>
        <source>Stardate: %1</source>
        <extracomment>The star-date line; %1 is the star date, such as -301816.292873972.</extracomment>
        <translation>Date stellaire&#xa0;: %1</translation>
    </message>
</context>
</TS>
