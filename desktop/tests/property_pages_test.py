# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Loads the "Modification time" extension of Nemo, Caja and Thunar, each with
its file manager's installed Python binding, and builds its Properties page
for real files under an Xvfb of its own, with the program on PATH, in English
(en_US.UTF-8), German, French and Spanish (de_DE.UTF-8, fr_FR.UTF-8 and
es_ES.UTF-8, where LOCPATH holds the locales). For
each file manager and language: no page for a folder, a remote file, two files
or none; for a regular file a page that runs the program without blocking its
main loop (a program held back by the test leaves the loop running, and the
page shows the stamp once it answers), follows the file (a time set from
outside shows in the boxes the user has not typed in, and Apply looks at the
file first, so a stale box is never written back), and after Apply says how
it went in one sentence: what was written, the program's own sentence on why
not, or the page's own where the program is missing, hangs or dies; the edit
boxes keep their size. A read-only file shows its stamp (reading is never
refused), and Apply gives the program's reason, not selected, wrapped within
the page. Besides, the page and the program choose
the same language under a table of environments.
A file manager whose binding is not installed is left out; exits 77 (skipped)
where none is, or where there is no Xvfb. Languages that QUENDREL_PO_LANGUAGES
leaves out (a build without the translations) are left out too.

Usage: property_pages_test.py SHARE_FOLDER PROGRAM
(SHARE_FOLDER holds BINDING/extensions/quendrel_properties.py,
quendrel/properties/quendrel_page.py, quendrel/quendrel_language.py and
locale/, as PREFIX/share does.)
"""
import calendar
import importlib
import locale
import os
import shutil
import subprocess
import sys
import tempfile
import time
import types

# Loading the extensions must leave no __pycache__ beside them: as root, Python
# would write one into /usr/share, which no package owns.
sys.dont_write_bytecode = True

# File manager | its binding's extension folder | GObject namespace | version
FILE_MANAGERS = {
    "Nemo": ("nemo-python", "Nemo", "3.0"),
    "Caja": ("caja-python", "Caja", "2.0"),
    "Thunar": ("thunarx-python", "Thunarx", "3.0"),
}
# The page's own texts, and the sentences it shows, in each language ({path}:
# the file's; {date} {time}: as --show prints the file's stamp after Apply).
TEXTS = {
    "en_US.UTF-8": {
        "title": "Modification time", "labels": ["_Date:", "_Time:"], "apply": "_Apply",
        "written": "Written: {date} {time}.",
        "unread": "Not written: the date and time cannot be read.",
        "outside": "Not written: the file's time cannot be set: the date lies outside 1980 to 2099.",
        "gone": "Not written: the file's time cannot be set: not found.",
        "missing": "Not written: the program quendrel cannot be found.",
        "hangs": "Not written: the program quendrel did not answer in time.",
        "dies": "Not written: the program quendrel ended unexpectedly.",
        "refused": "Not written: the file's time cannot be set: "
                   "it has no write permission bit, so it counts as read-only.",
        "not shown": "The modification time cannot be shown: the program quendrel cannot be found.",
    },
    "de_DE.UTF-8": {
        "title": "Änderungszeit", "labels": ["_Datum:", "_Uhrzeit:"], "apply": "_Anwenden",
        "written": "Gesetzt: {date} {time}.",
        "unread": "Nicht gesetzt: Datum und Uhrzeit können nicht gelesen werden.",
        "outside": "Nicht gesetzt: die Zeit der Datei kann nicht gesetzt werden: "
                   "das Datum liegt außerhalb von 1980 bis 2099.",
        "gone": "Nicht gesetzt: die Zeit der Datei kann nicht gesetzt werden: nicht gefunden.",
        "missing": "Nicht gesetzt: das Programm quendrel wurde nicht gefunden.",
        "hangs": "Nicht gesetzt: das Programm quendrel hat nicht rechtzeitig geantwortet.",
        "dies": "Nicht gesetzt: das Programm quendrel wurde unerwartet beendet.",
        "refused": "Nicht gesetzt: die Zeit der Datei kann nicht gesetzt werden: "
                   "sie hat kein Schreibrecht und gilt daher als schreibgeschützt.",
        "not shown": "Die Änderungszeit kann nicht angezeigt werden: das Programm quendrel wurde nicht gefunden.",
    },
    # French puts a no-break space before the colon.
    "fr_FR.UTF-8": {
        "title": "Date de modification", "labels": ["_Date\u00a0:", "_Heure\u00a0:"], "apply": "_Appliquer",
        "written": "Appliqué\u00a0: {date} {time}.",
        "unread": "Non appliqué\u00a0: la date et l’heure sont illisibles.",
        "outside": "Non appliqué\u00a0: la date du fichier ne peut pas être changée\u00a0: "
                   "la date n’est pas comprise entre 1980 et 2099.",
        "gone": "Non appliqué\u00a0: la date du fichier ne peut pas être changée\u00a0: introuvable.",
        "missing": "Non appliqué\u00a0: le programme quendrel est introuvable.",
        "hangs": "Non appliqué\u00a0: le programme quendrel n’a pas répondu à temps.",
        "dies": "Non appliqué\u00a0: le programme quendrel s’est arrêté de façon inattendue.",
        "refused": "Non appliqué\u00a0: la date du fichier ne peut pas être changée\u00a0: "
                   "il n’a aucun droit d’écriture et compte donc comme en lecture seule.",
        "not shown": "La date de modification ne peut pas être affichée\u00a0: le programme quendrel est introuvable.",
    },
    "es_ES.UTF-8": {
        "title": "Fecha de modificación", "labels": ["_Fecha:", "_Hora:"], "apply": "_Aplicar",
        "written": "Aplicado: {date} {time}.",
        "unread": "No aplicado: no se pueden leer la fecha y la hora.",
        "outside": "No aplicado: no se puede cambiar la fecha del archivo: "
                   "la fecha está fuera del intervalo de 1980 a 2099.",
        "gone": "No aplicado: no se puede cambiar la fecha del archivo: no se encuentra.",
        "missing": "No aplicado: no se encuentra el programa quendrel.",
        "hangs": "No aplicado: el programa quendrel no respondió a tiempo.",
        "dies": "No aplicado: el programa quendrel terminó de forma inesperada.",
        "refused": "No aplicado: no se puede cambiar la fecha del archivo: "
                   "no tiene ningún permiso de escritura, así que se considera de solo lectura.",
        "not shown": "No se puede mostrar la fecha de modificación: no se encuentra el programa quendrel.",
    },
}
# Every file starts at this stamp (UTC; the cases run with TZ=UTC).
BEFORE = calendar.timegm((2021, 3, 5, 14, 22, 37))


def program_run(*arguments):
    """(status, standard output lines, standard error) of the program on PATH,
    run directly, in the case's environment."""
    run = subprocess.run(["quendrel", *arguments], capture_output=True, text=True, timeout=60, check=False)
    return run.returncode, run.stdout.splitlines(), run.stderr.strip()


def run_case(share, file_manager, language, work):
    """The checks for one file manager in one language, in this process; returns
    the failures."""
    binding, namespace, version = FILE_MANAGERS[file_manager]
    # The file manager sets its locale from the environment before it loads extensions.
    locale.setlocale(locale.LC_ALL, "")
    import gi

    gi.require_version("Gtk", "3.0")
    gi.require_version(namespace, version)
    from gi.repository import GLib, GObject, Gio, Gtk

    FileManager = importlib.import_module(f"gi.repository.{namespace}")

    class FakeFileInfo(GObject.Object, FileManager.FileInfo):
        """What the file manager hands an extension for one selected item."""

        def __init__(self, location):
            super().__init__()
            self.location = location

        def do_get_uri_scheme(self):
            return self.location.get_uri_scheme()

        def do_get_location(self):
            return self.location

    def info(path):
        return FakeFileInfo(Gio.File.new_for_path(path))

    # The extension, loaded from its file as the binding loads it (an import
    # that sets __file__), under a name of its own.
    extension_file = f"{share}/{binding}/extensions/quendrel_properties.py"
    extension = types.ModuleType("quendrel_properties")
    extension.__file__ = extension_file
    with open(extension_file, encoding="utf-8") as source:
        exec(compile(source.read(), extension_file, "exec"), vars(extension))
    providers = [v for v in vars(extension).values() if isinstance(v, type)
                 and issubclass(v, FileManager.PropertyPageProvider) and v is not FileManager.PropertyPageProvider]
    if len(providers) != 1:
        return [f"expected one property page provider, found {providers}"]
    provider = providers[0]()
    texts = TEXTS[language]
    failures = []

    # The program as the page finds it: a script first on PATH that runs the
    # real one, or holds it back until the gate file is there, or stands for
    # a program that dies.
    real_program = shutil.which("quendrel")
    program_folder = f"{work}/program"
    os.mkdir(program_folder)
    gate = f"{work}/gate"
    scripts = {
        "real": f'exec "{real_program}" "$@"',
        "held": f'while [ ! -e "{gate}" ]; do sleep 0.05; done\nexec "{real_program}" "$@"',
        "dies": "kill -KILL $$",
    }
    path_with_program = f"{program_folder}:" + os.environ["PATH"]

    def use_program(kind):
        """Puts the program of that kind on PATH; None for no program at all."""
        if kind is None:
            os.environ["PATH"] = f"{work}/nowhere"
            return
        with open(f"{program_folder}/quendrel.new", "w") as script:
            script.write(f"#!/bin/sh\n{scripts[kind]}\n")
        os.chmod(f"{program_folder}/quendrel.new", 0o755)
        os.rename(f"{program_folder}/quendrel.new", f"{program_folder}/quendrel")
        os.environ["PATH"] = path_with_program

    use_program("real")

    # The file managers' pages made so far: held as the file manager holds them
    # (Thunar's, a widget, takes its content with it when it goes).
    pages_made = []

    def parts(files):
        """The tab's text and the page's widget of the one page for files, or None."""
        pages = provider.get_property_pages(files) or []
        if len(pages) != 1:
            if pages:
                failures.append(f"{len(pages)} pages, not one")
            return None
        page = pages[0]
        pages_made.append(page)
        if isinstance(page, Gtk.Bin):
            return page.props.label, page.get_child()
        return page.props.label.get_text(), page.props.page

    # The main loop's turns, counted by a timer of the test's own: they go on
    # while the page waits for the program.
    turns = [0]

    def turn():
        turns[0] += 1
        return GLib.SOURCE_CONTINUE

    GLib.timeout_add(10, turn)

    def run_loop_until(condition, seconds=60):
        """Runs the main loop until condition() holds; False when it did not
        within seconds (a bound for a broken page, not a measure of speed)."""
        deadline = time.monotonic() + seconds
        while not condition():
            if time.monotonic() > deadline:
                return False
            GLib.MainContext.default().iteration(True)
        return True

    def settle():
        """Runs the main loop until nothing is pending, a few times over: the
        layout of what just changed comes some turns later on a busy machine."""
        context = GLib.MainContext.default()
        for _ in range(5):
            while context.pending():
                context.iteration(False)
            time.sleep(0.02)

    def window_with(page):
        window = Gtk.Window()
        window.add(page.get_parent() or page)
        window.show_all()
        return window

    regular = f"{work}/-name with spaces ü.txt"
    # A deep path, so that the reason is long.
    refused = f"{work}/{'a deep folder/' * 12}read-only.txt"
    os.makedirs(os.path.dirname(refused))
    for path in (regular, refused):
        with open(path, "w") as file:
            file.write("x")
        os.utime(path, (BEFORE, BEFORE))
    os.chmod(refused, 0o444)
    os.mkdir(f"{work}/folder")

    for name, files in [
        ("a folder", [info(f"{work}/folder")]),
        ("a remote file", [FakeFileInfo(Gio.File.new_for_uri("sftp://host/report.txt"))]),
        ("two files", [info(regular), info(refused)]),
        ("no file", []),
    ]:
        if provider.get_property_pages(files):
            failures.append(f"{name} gets a page")

    # The page of a regular file, made while the program is held back: the
    # page is there at once, and the main loop runs while it waits.
    use_program("held")
    shown = parts([info(regular)])
    if shown is None:
        return failures + ["a regular file gets no page"]
    tab, page = shown
    window = window_with(page)
    turns_before = turns[0]
    if not run_loop_until(lambda: turns[0] >= turns_before + 20, 10) or not page.busy \
            or page.date_entry.get_text() or page.date_entry.is_sensitive():
        failures.append(f"while the program is held back the main loop turned {turns[0] - turns_before} "
                        f"times, the page shows {page.date_entry.get_text()!r}, busy {page.busy}")
    open(gate, "w").close()
    if not run_loop_until(lambda: not page.busy):
        return failures + ["the page did not take the program's answer"]
    if tab != texts["title"]:
        failures.append(f"the tab reads {tab!r}, not {texts['title']!r}")
    labels = [child.get_label() for child in reversed(page.stamp_grid.get_children())
              if isinstance(child, Gtk.Label) and child.get_use_underline()]
    if labels != texts["labels"]:
        failures.append(f"the edit boxes are named {labels}, not {texts['labels']}")
    if page.apply_button.get_label() != texts["apply"]:
        failures.append(f"the button reads {page.apply_button.get_label()!r}, not {texts['apply']!r}")

    def stamp_of(shown_page):
        return [shown_page.date_entry.get_text(), shown_page.time_entry.get_text(),
                shown_page.star_date_label.get_text()]

    def stamp_shown():
        return stamp_of(page)

    def stamp_printed(path):
        """The file's stamp as --show prints it."""
        return program_run("--show", "--", path)[1]

    def stamp_now():
        return stamp_printed(regular)

    printed = stamp_now()
    if printed[0] != "05.03.2021" or stamp_shown() != printed:
        failures.append(f"the page shows {stamp_shown()}, --show printed {printed}")
    settle()
    box_width = page.date_entry.get_allocated_width()

    # Apply through a program held back: the loop runs, Apply waits.
    os.remove(gate)
    page.date_entry.set_text("06.03.2022")
    page.time_entry.set_text("10:11:13")
    page.apply_button.clicked()
    turns_before = turns[0]
    run_loop_until(lambda: turns[0] >= turns_before + 20, 10)
    if not page.busy or page.apply_button.get_sensitive():
        failures.append(f"while the program is held back Apply is done (busy {page.busy}) or can be clicked again")
    open(gate, "w").close()
    run_loop_until(lambda: not page.busy)
    use_program("real")
    written = calendar.timegm((2022, 3, 6, 10, 11, 12))
    printed = stamp_now()
    if os.stat(regular).st_mtime != written or stamp_shown() != printed:
        failures.append(f"Apply left the file at {os.stat(regular).st_mtime}, not {written}, "
                        f"and the page shows {stamp_shown()}, --show prints {printed}")

    # Following the file: a time set from outside shows by itself.
    outside = calendar.timegm((2023, 7, 8, 9, 10, 12))
    os.utime(regular, (outside, outside))
    printed = stamp_now()
    if not run_loop_until(lambda: stamp_shown() == printed and not page.busy, 10):
        failures.append(f"after a change from outside the page shows {stamp_shown()}, --show prints {printed}")
    # Only the time typed, and the file changed again before the page heard of
    # it: Apply writes the date the file has now, not the one the box showed.
    page.time_entry.set_text("11:00:00")
    later = calendar.timegm((2024, 1, 2, 3, 4, 6))
    os.utime(regular, (later, later))
    page.time_entry.activate()
    run_loop_until(lambda: not page.busy)
    expected = calendar.timegm((2024, 1, 2, 11, 0, 0))
    if os.stat(regular).st_mtime != expected:
        failures.append(f"Apply after a change from outside wrote {os.stat(regular).st_mtime}, not {expected}")
    # A box the user typed in keeps the text; the other follows the file.
    run_loop_until(lambda: not page.busy)
    page.date_entry.set_text("09.09.2023")
    os.utime(regular, (outside, outside))
    printed = stamp_now()
    if not run_loop_until(lambda: stamp_shown()[2] == printed[2] and not page.busy, 10) \
            or stamp_shown()[:2] != ["09.09.2023", printed[1]]:
        failures.append(f"with the date typed, a change from outside shows {stamp_shown()}, not {printed}")

    # Each outcome of Apply in its sentence. The program on PATH | what is done
    # before | date | time | the sentence | the file's time after (None: as before).
    def remove_file():
        os.remove(regular)
        # The page may hear of the removal first: Apply says why all the same.
        run_loop_until(lambda: not page.busy, 10)

    def set_timeout(seconds):
        extension.quendrel_page.TIMEOUT_SECONDS = seconds

    run_loop_until(lambda: not page.busy)
    os.utime(regular, (BEFORE, BEFORE))
    printed = stamp_now()
    run_loop_until(lambda: stamp_shown()[2] == printed[2] and not page.busy, 10)
    for name, program, before, date_text, time_text, sentence, after in [
        ("written", "real", None, "06.03.2022", "10:11:13", "written", written),
        ("unread", "real", None, "99.99.2022", "10:11:13", "unread", None),
        ("outside", "real", None, "01.01.2100", "00:00:00", "outside", None),
        ("missing", None, None, "06.03.2022", "10:11:13", "missing", None),
        ("dies", "dies", None, "06.03.2022", "10:11:13", "dies", None),
        ("hangs", "held", lambda: (os.remove(gate), set_timeout(1)), "06.03.2022", "10:11:13", "hangs", None),
        ("gone", "real", remove_file, "06.03.2022", "10:11:13", "gone", "gone"),
    ]:
        before_time = os.stat(regular).st_mtime
        use_program(program)
        if before:
            before()
        page.date_entry.set_text(date_text)
        page.time_entry.set_text(time_text)
        page.apply_button.clicked()
        if not run_loop_until(lambda: not page.busy):
            failures.append(f"{name}: the page still waits")
        use_program("real")
        set_timeout(30)
        said = page.message_label.get_text()
        want = texts[sentence].format(date=page.date_entry.get_text(), time=page.time_entry.get_text())
        after_time = os.stat(regular).st_mtime if os.path.exists(regular) else "gone"
        if said != want or after_time != (before_time if after is None else after):
            failures.append(f"{name}: the page says {said!r}, not {want!r}; the file's time is {after_time}")
        if sentence != "written" and page.date_entry.get_text() != date_text:
            failures.append(f"{name}: the date box shows {page.date_entry.get_text()!r}, not what was typed")
        settle()
        if page.date_entry.get_allocated_width() != box_width:
            failures.append(f"{name}: the date box is {page.date_entry.get_allocated_width()} px wide, "
                            f"not {box_width} px")
    window.destroy()

    # A file that the program will not stamp: its stamp shows all the same,
    # and Apply gives the reason, not selected, wrapped within the page.
    shown = parts([info(refused)])
    if shown is None:
        failures.append("a read-only file gets no page")
    else:
        page = shown[1]
        window = window_with(page)
        run_loop_until(lambda: not page.busy)
        if stamp_of(page) != stamp_printed(refused):
            failures.append(f"a read-only file's page shows {stamp_of(page)}, not {stamp_printed(refused)}")
        page.date_entry.set_text("06.03.2022")
        page.apply_button.clicked()
        run_loop_until(lambda: not page.busy)
        want = texts["refused"]
        if page.message_label.get_text() != want:
            failures.append(f"Apply on a read-only file says {page.message_label.get_text()!r}, not {want!r}")
        if page.message_label.get_selectable() or page.message_label.get_selection_bounds()[0]:
            failures.append("the reason can take the focus and shows selected")
        natural_width = page.get_preferred_width()[1]
        if natural_width > 500:
            failures.append(f"the reason widens the page to {natural_width} px")
        window.destroy()
    if os.stat(refused).st_mtime != BEFORE:
        failures.append("the read-only file's time changed")

    # No program on PATH: the page says so.
    with open(regular, "w") as file:
        file.write("x")
    use_program(None)
    shown = parts([info(regular)])
    said = ""
    if shown is not None:
        run_loop_until(lambda: not shown[1].busy)
        said = shown[1].message_label.get_text()
    if said != texts["not shown"]:
        failures.append(f"without the program the page says {said!r}, not {texts['not shown']!r}")
    return failures


# Environments | the language the page and the program choose: the same rule.
LANGUAGE_CASES = [
    ({"LANG": "de_DE.UTF-8"}, "de"),
    ({"LANGUAGE": "en:de", "LANG": "de_DE.UTF-8"}, "en"),
    ({"LANGUAGE": "sw:de", "LANG": "sw_KE.UTF-8"}, "de"),
    ({"LANGUAGE": "de", "LANG": "C"}, "en"),
    ({"LANGUAGE": "de", "LC_ALL": "C.UTF-8"}, "de"),
    ({"LANGUAGE": "C.UTF-8:de", "LANG": "en_US.UTF-8"}, "de"),
    ({"LC_MESSAGES": "de_AT.UTF-8", "LANG": "en_US.UTF-8"}, "de"),
    ({"LC_ALL": "en_GB.UTF-8", "LC_MESSAGES": "de_DE.UTF-8"}, "en"),
    ({}, "en"),
]


def check_languages(share, program):
    """Under each environment of LANGUAGE_CASES, the language the page's rule
    chooses and the one the program speaks by itself; the failures."""
    path = f"{share}/quendrel/quendrel_language.py"
    rule = types.ModuleType("quendrel_language")
    with open(path, encoding="utf-8") as source:
        exec(compile(source.read(), path, "exec"), vars(rule))
    failures = []
    for environment, expected in LANGUAGE_CASES:
        page_language = rule.choose("quendrel", f"{share}/locale", environment).name
        page_language = "en" if page_language is None else page_language[:2]
        env = {k: v for k, v in os.environ.items() if k != "LANGUAGE" and k != "LANG" and not k.startswith("LC_")}
        env.update(environment)
        run = subprocess.run([program, "--in-sentences", "--show", "--", "/nonexistent/file"], env=env,
                             capture_output=True, text=True, timeout=60, check=False)
        # The program's own sentence is its last line: Qt may warn of a
        # locale that is not UTF-8 before it (Qt 6.8 does, under C).
        said = (run.stderr.strip().splitlines() or [""])[-1]
        program_language = {"Cannot open “/nonexistent/file”: not found": "en",
                            "„/nonexistent/file“ kann nicht geöffnet werden: nicht gefunden": "de"}.get(said, said)
        if (page_language, program_language) != (expected, expected):
            failures.append(f"under {environment} the page speaks {page_language!r}, the program "
                            f"{program_language!r}, not {expected!r}")
    return failures


def start_xvfb():
    """An X server of the test's own, on the first free display, and its
    number once it takes connections; (None, "") when it does not start."""
    ready_read, ready_write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(ready_write), "-nolisten", "tcp", "-noreset",
                             "-screen", "0", "800x600x24"],
                            pass_fds=[ready_write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(ready_write)
    # The number and a newline come once the server is ready. The pipe is read
    # to the newline: a server whose second write finds it closed ends.
    written = b""
    while not written.endswith(b"\n"):
        part = os.read(ready_read, 64)
        if not part:
            break
        written += part
    os.close(ready_read)
    if not written.endswith(b"\n"):
        xvfb.wait()
        return None, ""
    return xvfb, written.decode().strip()


def main():
    share, program = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    import gi

    available = []
    for file_manager, (_, namespace, version) in FILE_MANAGERS.items():
        try:
            gi.require_version(namespace, version)
            available.append(file_manager)
        except ValueError as error:
            print(f"SKIP {file_manager}: no {namespace} {version} bindings: {error}")
    if not available:
        sys.exit(77)
    if shutil.which("Xvfb") is None:
        print("SKIP: no Xvfb")
        sys.exit(77)

    # The languages the build translated the page into (all of them unless
    # it says fewer): a page without its catalogue speaks English alone.
    built = os.environ.get("QUENDREL_PO_LANGUAGES", "de es fr").split()
    failures = []
    if "de" in built:
        failures = check_languages(share, program)
        print(f"the page's and the program's language: {'ok' if not failures else 'FAILED'}")
    else:
        print("SKIP the page's and the program's language: the build has no German page")

    work = tempfile.mkdtemp()
    # The program as `quendrel`, first on PATH.
    os.mkdir(f"{work}/bin")
    os.symlink(program, f"{work}/bin/quendrel")
    xvfb, display = start_xvfb()
    try:
        if not display:
            failures.append("Xvfb did not start")
        languages = list(TEXTS)
        for language in list(languages)[1:]:
            if not os.path.isdir(os.path.join(os.environ.get("LOCPATH", "/nonexistent"), language)):
                print(f"SKIP {language}: not in LOCPATH")
                languages.remove(language)
            elif language[:2] not in built:
                print(f"SKIP {language}: the build did not translate the page into it")
                languages.remove(language)
        for file_manager in available if display else []:
            for language in languages:
                case_work = tempfile.mkdtemp(dir=work)
                # None of the caller's locale, desktop or bus: the case's own.
                env = {k: v for k, v in os.environ.items()
                       if k not in ("LANGUAGE", "LANG", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS")
                       and not k.startswith("LC_")}
                env.update(LANG=language, TZ="UTC", DISPLAY=f":{display}", GDK_BACKEND="x11", NO_AT_BRIDGE="1",
                           PATH=f"{work}/bin:" + os.environ.get("PATH", "/usr/bin:/bin"),
                           XDG_RUNTIME_DIR=case_work, DBUS_SESSION_BUS_ADDRESS=f"unix:path={case_work}/no-bus")
                run = subprocess.run([sys.executable, __file__, "--case", share, file_manager, language, case_work],
                                     env=env, capture_output=True, text=True, timeout=120, check=False)
                if run.returncode != 0:
                    failures += [f"{file_manager} under {language}: {line}"
                                 for line in (run.stdout.strip() or run.stderr.strip()).splitlines()]
                print(f"{file_manager} under {language}: {'ok' if run.returncode == 0 else 'FAILED'}")
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait(timeout=30)
        shutil.rmtree(work)
    for failure in failures:
        print(f"FAIL: {failure}")
    if failures:
        sys.exit(1)
    print("PASS")


if len(sys.argv) == 6 and sys.argv[1] == "--case":
    case_failures = run_case(*sys.argv[2:])
    for case_failure in case_failures:
        print(case_failure)
    sys.exit(1 if case_failures else 0)
else:
    main()
