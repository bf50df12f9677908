<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AboutBox</name>
    <message>
        <source>Quendrel web site</source>
        <translation>Sitio web de Quendrel</translation>
    </message>
    <message>
        <source>Opens %1 in the web browser</source>
        <translation>Abre %1 en el navegador web</translation>
    </message>
    <message>
        <source>Quendrel program icon</source>
        <translation>Icono del programa Quendrel</translation>
    </message>
    <message>
        <source>A lime clock face over a black file page</source>
        <translation>Una esfera de reloj verde lima sobre una página de archivo negra</translation>
    </message>
    <message>
        <source>Star picture</source>
        <translation>Imagen de una estrella</translation>
    </message>
    <message>
        <source>A lime star on a black disc</source>
        <translation>Una estrella verde lima sobre un disco negro</translation>
    </message>
    <message>
        <source>Info</source>
        <extracomment>The about box&apos;s title, as the main window&apos;s button names it.</extracomment>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Copyright © 2026 the Quendrel developers</source>
        <translation>Copyright © 2026 los autores de Quendrel</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>unrecognized option %1</source>
        <translation>opción no reconocida %1</translation>
    </message>
    <message>
        <source>invalid option -- %1</source>
        <translation>opción no válida -- %1</translation>
    </message>
    <message>
        <source>option %1 doesn&apos;t allow an argument</source>
        <translation>la opción %1 no admite ningún argumento</translation>
    </message>
    <message>
        <source>Try &apos;quendrel --help&apos; for more information.</source>
        <translation>Pruebe &apos;quendrel --help&apos; para más información.</translation>
    </message>
    <message>
        <source>option %1 requires an argument</source>
        <translation>la opción %1 requiere un argumento</translation>
    </message>
    <message>
        <source>option %1 needs a FILE</source>
        <translation>la opción %1 necesita un ARCHIVO</translation>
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
        <translation type="vanished">Uso: quendrel [ARCHIVO]
     quendrel -- ARCHIVO
     quendrel --show ARCHIVO
     quendrel --set &apos;FECHA HORA&apos; ARCHIVO
Muestra la fecha de modificación de ARCHIVO en una ventana y permite cambiarla.

  --show     muestra la fecha, la hora y la fecha estelar de ARCHIVO, cada una
             en su línea, tal como las muestra la ventana, y termina
  --set &apos;FECHA HORA&apos;  escribe FECHA HORA como fecha de modificación de ARCHIVO,
             leída como la ventana lee su fila de edición, muestra lo escrito
             como lo hace --show y termina
  --help     muestra esta ayuda y termina
  --version  muestra la versión y termina
  --         toma el argumento siguiente como ARCHIVO, sea cual sea su nombre

ARCHIVO es el primer argumento que no es una opción; los demás se ignoran.
Un argumento que empieza por un guion es una opción, salvo que lo preceda --
o que sea un guion solo, -, que nombra el archivo -.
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
        <translation>Uso: quendrel [ARCHIVO]
     quendrel -- ARCHIVO
     quendrel --show ARCHIVO
     quendrel --set &apos;FECHA HORA&apos; ARCHIVO
Muestra la fecha de modificación de ARCHIVO en una ventana y permite cambiarla.

  --show     muestra la fecha, la hora y la fecha estelar de ARCHIVO, cada una
             en su línea, tal como las muestra la ventana, y termina
  --set &apos;FECHA HORA&apos;  escribe FECHA HORA como fecha de modificación de ARCHIVO,
             leída como la ventana lee su fila de edición, muestra lo escrito
             como lo hace --show y termina
  --in-sentences  con --show o --set, dice en una frase en la salida de
             error por qué no se hizo nada, como lo dice la ventana
  --help     muestra esta ayuda y termina
  --version  muestra la versión y termina
  --         toma el argumento siguiente como ARCHIVO, sea cual sea su nombre

ARCHIVO es el primer argumento que no es una opción; los demás se ignoran.
Un argumento que empieza por un guion es una opción, salvo que lo preceda --
o que sea un guion solo, -, que nombra el archivo -.
</translation>
    </message>
</context>
<context>
    <name>ErrorBox</name>
    <message>
        <source>Invalid argument to date encode</source>
        <translation>Argumento no válido al codificar la fecha</translation>
    </message>
    <message>
        <source>Invalid argument to time encode</source>
        <translation>Argumento no válido al codificar la hora</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Error desconocido</translation>
    </message>
</context>
<context>
    <name>FailureText</name>
    <message>
        <source>cannot connect to a display (X11 or Wayland)</source>
        <translation>no se puede conectar con ninguna pantalla (X11 o Wayland)</translation>
    </message>
    <message>
        <source>not found</source>
        <translation>no se encuentra</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es una carpeta</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>it has no write permission bit, so it counts as read-only</source>
        <translation>no tiene ningún permiso de escritura, así que se considera de solo lectura</translation>
    </message>
    <message>
        <source>another program holds it</source>
        <translation>otro programa lo tiene bloqueado</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>permiso denegado</translation>
    </message>
    <message>
        <source>you are not its owner, and only the owner may change its time</source>
        <translation>no es su propietario, y solo el propietario puede cambiar su fecha</translation>
    </message>
    <message>
        <source>it is on a read-only file system</source>
        <translation>está en un sistema de archivos de solo lectura</translation>
    </message>
    <message>
        <source>a part of its path is not a folder</source>
        <translation>una parte de su ruta no es una carpeta</translation>
    </message>
    <message>
        <source>its name is too long</source>
        <translation>su nombre es demasiado largo</translation>
    </message>
    <message>
        <source>its path has too many symbolic links</source>
        <translation>su ruta tiene demasiados enlaces simbólicos</translation>
    </message>
    <message>
        <source>its name is not valid</source>
        <translation>su nombre no es válido</translation>
    </message>
    <message>
        <source>it lies outside 1980 to 2107</source>
        <translation>está fuera del intervalo de 1980 a 2107</translation>
    </message>
    <message>
        <source>the date lies outside 1980 to 2099</source>
        <translation>la fecha está fuera del intervalo de 1980 a 2099</translation>
    </message>
    <message>
        <source>the local time zone cannot be worked out</source>
        <translation>no se puede determinar la zona horaria local</translation>
    </message>
    <message>
        <source>the path names another file now</source>
        <translation>la ruta designa ahora otro archivo</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>error desconocido</translation>
    </message>
    <message>
        <source>Cannot read the modification time of “%1”: %2</source>
        <translation>No se puede leer la fecha de modificación de «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot open “%1”: %2</source>
        <translation>No se puede abrir «%1»: %2</translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation>no se puede abrir %1: %2</translation>
    </message>
    <message>
        <source>cannot read the time of %1: %2</source>
        <translation>no se puede leer la fecha de modificación de %1: %2</translation>
    </message>
    <message>
        <source>%1 is not a date and time</source>
        <translation>%1 no es una fecha y hora válidas</translation>
    </message>
    <message>
        <source>cannot set the modification time of %1: %2 is not a date and time</source>
        <translation>no se puede cambiar la fecha de modificación de %1: %2 no es una fecha y hora válidas</translation>
    </message>
    <message>
        <source>cannot set the modification time of %1: %2</source>
        <translation>no se puede cambiar la fecha de modificación de %1: %2</translation>
    </message>
    <message>
        <source>cannot set the modification time: no file is open</source>
        <translation>no se puede cambiar la fecha de modificación: no hay ningún archivo abierto</translation>
    </message>
    <message>
        <source>this file system cannot hold that time</source>
        <translation>este sistema de archivos no puede guardar esa fecha</translation>
    </message>
    <message>
        <source>this file system cannot hold that time, and the file&apos;s previous time could not be put back</source>
        <translation>este sistema de archivos no puede guardar esa fecha, y no se pudo restablecer la fecha anterior del archivo</translation>
    </message>
    <message>
        <source>it is immutable</source>
        <translation>es inmutable</translation>
    </message>
    <message>
        <source>it is append-only</source>
        <translation>solo admite que se le añadan datos</translation>
    </message>
    <message>
        <source>this file system cannot hold that time, and the file&apos;s previous time came back to the whole second only</source>
        <translation>este sistema de archivos no puede guardar esa fecha, y la fecha anterior del archivo solo se pudo restablecer al segundo</translation>
    </message>
    <message>
        <source>another program changed the file meanwhile</source>
        <translation>otro programa modificó el archivo mientras tanto</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Not written!</source>
        <translation>¡No aplicado!</translation>
    </message>
    <message>
        <source>Not written: the date and time cannot be read.</source>
        <translation>No aplicado: no se pueden leer la fecha y la hora.</translation>
    </message>
    <message>
        <source>Written: %1 %2.</source>
        <translation>Aplicado: %1 %2.</translation>
    </message>
    <message>
        <source>%1 (not found)</source>
        <translation>%1 (no se encuentra)</translation>
    </message>
    <message>
        <source>Original date</source>
        <translation>Fecha actual</translation>
    </message>
    <message>
        <source>Original time</source>
        <translation>Hora actual</translation>
    </message>
    <message>
        <source>New date</source>
        <translation>Nueva fecha</translation>
    </message>
    <message>
        <source>New time</source>
        <translation>Nueva hora</translation>
    </message>
    <message>
        <source>Not written: no file is open.</source>
        <translation>No aplicado: no hay ningún archivo abierto.</translation>
    </message>
    <message>
        <source>Not written: the file&apos;s time cannot be set: %1.</source>
        <translation>No aplicado: no se puede cambiar la fecha del archivo: %1.</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Abrir archivo</translation>
    </message>
    <message>
        <source>No opened File</source>
        <extracomment>The path line before any file is shown.</extracomment>
        <translation>Ningún archivo abierto</translation>
    </message>
    <message>
        <source>Original:</source>
        <extracomment>The caption of the row that shows the file&apos;s time (read-only).</extracomment>
        <translation>Actual:</translation>
    </message>
    <message>
        <source>Edit:</source>
        <extracomment>The caption of the row where the new date and time are typed.</extracomment>
        <translation>Nueva:</translation>
    </message>
    <message>
        <source>Stardate?</source>
        <extracomment>The star-date line before a file&apos;s time is shown.</extracomment>
        <translation>¿Fecha estelar?</translation>
    </message>
    <message>
        <source>&amp;Get it!</source>
        <extracomment>The button that writes the edited date and time to the file; &quot;&amp;&quot; marks its Alt letter.</extracomment>
        <translation>&amp;Aplicar</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <extracomment>The button that quits; &quot;&amp;&quot; marks its Alt letter.</extracomment>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <extracomment>The button that opens the about box; &quot;&amp;&quot; marks its Alt letter.</extracomment>
        <translation>A&amp;cerca de</translation>
    </message>
</context>
<context>
    <name>StarDate</name>
    <message>
        <source>Stardate: %1</source>
        <extracomment>The star-date line; %1 is the star date, such as -301816.292873972.</extracomment>
        <translation>Fecha estelar: %1</translation>
    </message>
</context>
</TS>
