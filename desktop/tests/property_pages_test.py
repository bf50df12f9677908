# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Loads the "Modification time" extension of Nemo, Caja and Thunar, each with
its file manager's installed Python binding, and builds its Properties page
for real files under an Xvfb of its own, with the program on PATH, in English
(en_US.UTF-8), German, French and Spanish (de_DE.UTF-8, fr_FR.UTF-8 and
es_ES.UTF-8, where LOCPATH holds the locales). For
each file manager and language: no page for a folder, a remote file, two files
or none; for a regular file a page that shows what `quendrel --show` prints,
writes an edited date and time with Apply and then shows what was written
(the file's time checked), and shows the program's reason, with the file left
as it was, for a text that cannot be read; for a read-only file the reason
alone, no edit boxes; and where the program is missing, why it cannot run.
A file manager whose binding is not installed is left out; exits 77 (skipped)
where none is, or where there is no Xvfb.

Usage: property_pages_test.py SHARE_FOLDER PROGRAM
(SHARE_FOLDER holds BINDING/extensions/quendrel_properties.py,
quendrel/properties/quendrel_page.py and locale/, as PREFIX/share does.)
"""
import calendar
import importlib
import locale
import os
import shutil
import subprocess
import sys
import tempfile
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
# The page's own texts, and a word of the program's reasons, in each language.
TEXTS = {
    "en_US.UTF-8": {"title": "Modification time", "labels": ["_Date:", "_Time:"], "apply": "_Apply",
                    "changed": "Modification time changed.", "cannot run": "cannot run quendrel: ",
                    "unread": "cannot set the modification time of", "refused": "read-only"},
    "de_DE.UTF-8": {"title": "Änderungszeit", "labels": ["_Datum:", "_Uhrzeit:"], "apply": "_Anwenden",
                    "changed": "Änderungszeit geändert.", "cannot run": "quendrel kann nicht gestartet werden: ",
                    "unread": "kann nicht gesetzt werden", "refused": "schreibgeschützt"},
    # French puts a no-break space before the colon.
    "fr_FR.UTF-8": {"title": "Date de modification", "labels": ["_Date\u00a0:", "_Heure\u00a0:"], "apply": "_Appliquer",
                    "changed": "La date de modification a été changée.",
                    "cannot run": "impossible de lancer quendrel\u00a0: ",
                    "unread": "impossible de changer la date de modification de", "refused": "lecture seule"},
    "es_ES.UTF-8": {"title": "Fecha de modificación", "labels": ["_Fecha:", "_Hora:"], "apply": "_Aplicar",
                    "changed": "Se ha cambiado la fecha de modificación.",
                    "cannot run": "no se puede ejecutar quendrel: ",
                    "unread": "no se puede cambiar la fecha de modificación de", "refused": "solo lectura"},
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
    from gi.repository import GObject, Gio, Gtk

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

    def settle():
        while Gtk.events_pending():
            Gtk.main_iteration()

    regular = f"{work}/-name with spaces ü.txt"
    refused = f"{work}/read-only.txt"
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

    shown = parts([info(regular)])
    if shown is None:
        return failures + ["a regular file gets no page"]
    tab, page = shown
    window = Gtk.Window()
    window.add(page.get_parent() or page)
    window.show_all()
    settle()
    if tab != texts["title"]:
        failures.append(f"the tab reads {tab!r}, not {texts['title']!r}")
    labels = [child.get_label() for child in reversed(page.get_children())
              if isinstance(child, Gtk.Label) and child.get_use_underline()]
    if labels != texts["labels"]:
        failures.append(f"the edit boxes are named {labels}, not {texts['labels']}")
    if page.apply_button.get_label() != texts["apply"]:
        failures.append(f"the button reads {page.apply_button.get_label()!r}, not {texts['apply']!r}")

    def stamp_shown():
        return [page.date_entry.get_text(), page.time_entry.get_text(), page.star_date_label.get_text()]

    status, printed, _ = program_run("--show", "--", regular)
    if status != 0 or printed[0] != "05.03.2021" or stamp_shown() != printed:
        failures.append(f"the page shows {stamp_shown()}, --show printed {printed} (status {status})")

    # Edited and applied: the file takes the time (the two-second step), and
    # the page shows what was written, as --show shows it now.
    page.date_entry.set_text("06.03.2022")
    page.time_entry.set_text("10:11:13")
    page.apply_button.clicked()
    settle()
    written = calendar.timegm((2022, 3, 6, 10, 11, 12))
    if os.stat(regular).st_mtime != written:
        failures.append(f"Apply left the file at {os.stat(regular).st_mtime}, not {written}")
    _, printed, _ = program_run("--show", "--", regular)
    if printed[0] != "06.03.2022" or stamp_shown() != printed:
        failures.append(f"after Apply the page shows {stamp_shown()}, --show prints {printed}")
    if page.message_label.get_text() != texts["changed"]:
        failures.append(f"after Apply the page says {page.message_label.get_text()!r}")

    # A date that cannot be read, applied with Enter: the program's reason,
    # the file as it was, the edit boxes as typed.
    page.date_entry.set_text("99.99.2022")
    page.time_entry.activate()
    settle()
    status, _, reason = program_run("--set", f"99.99.2022 {page.time_entry.get_text()}", "--", regular)
    if status != 1 or texts["unread"] not in reason or page.message_label.get_text() != reason:
        failures.append(f"an unread date shows {page.message_label.get_text()!r}, "
                        f"the program said {reason!r} (status {status})")
    if os.stat(regular).st_mtime != written or page.date_entry.get_text() != "99.99.2022":
        failures.append("an unread date changed the file or the edit box")
    window.destroy()

    # A file that the program refuses: its reason alone.
    shown = parts([info(refused)])
    status, _, reason = program_run("--show", "--", refused)
    if shown is None:
        failures.append("a read-only file gets no page")
    else:
        widgets = shown[1].get_children()
        texts_shown = [w.get_text() for w in widgets if isinstance(w, Gtk.Label)]
        if status != 1 or texts["refused"] not in reason or texts_shown != [reason] or len(widgets) != 1:
            failures.append(f"a read-only file's page shows {texts_shown} ({len(widgets)} widgets), "
                            f"the program said {reason!r} (status {status})")
    if os.stat(refused).st_mtime != BEFORE:
        failures.append("the read-only file's time changed")

    # No program on PATH: why it cannot run.
    os.environ["PATH"] = f"{work}/nowhere"
    shown = parts([info(regular)])
    said = "" if shown is None else shown[1].message_label.get_text()
    if not said.startswith(texts["cannot run"]):
        failures.append(f"without the program the page says {said!r}")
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

    work = tempfile.mkdtemp()
    # The program as `quendrel`, first on PATH.
    os.mkdir(f"{work}/bin")
    os.symlink(program, f"{work}/bin/quendrel")
    xvfb, display = start_xvfb()
    failures = []
    try:
        if not display:
            failures.append("Xvfb did not start")
        languages = list(TEXTS)
        for language in list(languages)[1:]:
            if not os.path.isdir(os.path.join(os.environ.get("LOCPATH", "/nonexistent"), language)):
                print(f"SKIP {language}: not in LOCPATH")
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
