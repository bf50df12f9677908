# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Loads the GNOME Files extension with the installed Nautilus 4.0 bindings and
checks its menu: one item for one regular local file, which on activation
starts the program with the file after "--"; no item for a folder, a remote
file or two files. The item's texts are German under LANGUAGE=de and under the
locale de_DE.UTF-8 (where LOCPATH holds it), from the catalogue installed
beside the extension (PREFIX/share/locale), and English in the C locale, under
LANGUAGE=en:de, or where no catalogue lies beside it: the language rule of
PREFIX/share/quendrel/quendrel_language.py, which the program follows too. Exits 77 (skipped) where the bindings are
not installed.

Usage: nautilus_extension_test.py EXTENSION_FILE
"""
import json
import locale
import os
import shutil
import subprocess
import sys
import tempfile
import time
import types

# Loading the extension must leave no __pycache__ beside it: as root, Python
# would write one into /usr/share, which no package owns.
sys.dont_write_bytecode = True

try:
    import gi

    gi.require_version("Nautilus", "4.0")
    from gi.repository import GObject, Gio, Nautilus
except (ImportError, ValueError) as error:
    print(f"SKIP: no Nautilus 4.0 bindings (python3-nautilus): {error}")
    sys.exit(77)


class FakeFileInfo(GObject.Object, Nautilus.FileInfo):
    """What GNOME Files hands an extension for one selected item."""

    def __init__(self, uri, file_type):
        super().__init__()
        self.location = Gio.File.new_for_uri(uri)
        self.file_type = file_type

    def do_get_uri_scheme(self):
        return self.location.get_uri_scheme()

    def do_get_file_type(self):
        return self.file_type

    def do_get_location(self):
        return self.location


ENGLISH = ("Change modification time…", "Show and change the modification time of this file in Quendrel")
GERMAN = ("Änderungszeit ändern…", "Die Änderungszeit dieser Datei in Quendrel anzeigen und ändern")
FRENCH = ("Changer la date de modification…",
          "Afficher et changer la date de modification de ce fichier dans Quendrel")
SPANISH = ("Cambiar la fecha de modificación…", "Mostrar y cambiar la fecha de modificación de este archivo en Quendrel")


def load_provider(extension_file):
    """The extension's menu provider, loaded from its file as GNOME Files loads
    it (an import that sets __file__), under a name of its own."""
    extension = types.ModuleType("quendrel_extension")
    extension.__file__ = extension_file
    with open(extension_file, encoding="utf-8") as source:
        exec(compile(source.read(), extension_file, "exec"), vars(extension))
    providers = [v for v in vars(extension).values()
                 if isinstance(v, type) and issubclass(v, Nautilus.MenuProvider) and v is not Nautilus.MenuProvider]
    assert len(providers) == 1, f"expected one menu provider, found {providers}"
    return providers[0]()


def print_menu_texts(extension_file):
    """Prints the label and tip of the item for a regular file, in the language
    that the environment chooses, as GNOME Files sets its locale from it."""
    locale.setlocale(locale.LC_ALL, "")
    regular = FakeFileInfo(Gio.File.new_for_path("/tmp/report.txt").get_uri(), Gio.FileType.REGULAR)
    items = load_provider(extension_file).get_file_items([regular])
    print(json.dumps([items[0].get_property("label"), items[0].get_property("tip")]))


def menu_texts(extension_file, environment):
    """The item's label and tip under the locale variables in environment
    (none of the caller's), asked of a Python of its own."""
    env = {k: v for k, v in os.environ.items() if k != "LANGUAGE" and k != "LANG" and not k.startswith("LC_")}
    env.update(environment)
    run = subprocess.run([sys.executable, __file__, "--menu-texts", extension_file],
                         env=env, capture_output=True, text=True, timeout=60)
    if run.returncode != 0:
        return f"failed: {run.stderr.strip()}"
    return tuple(json.loads(run.stdout))


def main():
    provider = load_provider(sys.argv[1])

    work = tempfile.mkdtemp()
    # A stand-in for the program, first in PATH: it writes down its arguments.
    os.mkdir(f"{work}/bin")
    with open(f"{work}/bin/quendrel", "w") as stub:
        stub.write(f'#!/bin/sh\nprintf "%s\\n" "$@" >"{work}/arguments.part" && mv "{work}/arguments.part" "{work}/arguments"\n')
    os.chmod(f"{work}/bin/quendrel", 0o755)
    os.environ["PATH"] = f"{work}/bin:" + os.environ.get("PATH", "/usr/bin:/bin")

    path = f"{work}/-name with spaces ü.txt"
    regular = FakeFileInfo(Gio.File.new_for_path(path).get_uri(), Gio.FileType.REGULAR)
    failures = []
    for name, files in [
        ("a folder", [FakeFileInfo(Gio.File.new_for_path(work).get_uri(), Gio.FileType.DIRECTORY)]),
        ("a remote file", [FakeFileInfo("sftp://host/report.txt", Gio.FileType.REGULAR)]),
        ("two files", [regular, FakeFileInfo(Gio.File.new_for_path(f"{work}/b").get_uri(), Gio.FileType.REGULAR)]),
        ("no file", []),
    ]:
        items = provider.get_file_items(files)
        if items:
            failures.append(f"{name} gets {len(items)} menu item(s)")

    items = provider.get_file_items([regular])
    if len(items) != 1:
        failures.append(f"one regular file gets {len(items)} menu items, not one")
    else:
        items[0].activate()
        for _ in range(100):
            if os.path.exists(f"{work}/arguments"):
                break
            time.sleep(0.1)
        try:
            with open(f"{work}/arguments", encoding="utf-8") as recorded:
                arguments = recorded.read().splitlines()
        except FileNotFoundError:
            arguments = None
        if arguments != ["--", path]:
            failures.append(f"activating the item ran quendrel with {arguments}, not ['--', {path!r}]")

    # The item's language. A copy with no catalogue beside it falls back to English.
    bare = f"{work}/share/nautilus-python/extensions/quendrel.py"
    os.makedirs(os.path.dirname(bare))
    shutil.copy(sys.argv[1], bare)
    # With the language rule it reads from PREFIX/share/quendrel.
    os.makedirs(f"{work}/share/quendrel")
    shutil.copy(os.path.join(os.path.dirname(sys.argv[1]), os.pardir, os.pardir, "quendrel", "quendrel_language.py"),
                f"{work}/share/quendrel/quendrel_language.py")
    # The languages the build translated (all of them unless it says fewer);
    # the others come out in English.
    built = os.environ.get("QUENDREL_PO_LANGUAGES", "de es fr").split()
    german, french, spanish = (texts if language in built else ENGLISH
                               for language, texts in (("de", GERMAN), ("fr", FRENCH), ("es", SPANISH)))
    cases = [
        ("LANGUAGE=de", sys.argv[1], {"LANGUAGE": "de", "LC_ALL": "C.UTF-8"}, german),
        ("LANGUAGE=fr_CA", sys.argv[1], {"LANGUAGE": "fr_CA", "LC_ALL": "C.UTF-8"}, french),
        ("LANGUAGE=it:es", sys.argv[1], {"LANGUAGE": "it:es", "LC_ALL": "C.UTF-8"}, spanish),
        ("the C locale", sys.argv[1], {"LC_ALL": "C"}, ENGLISH),
        # GNOME Files itself speaks English there: C gettext reads no LANGUAGE in the C locale.
        ("the C locale with LANGUAGE=de", sys.argv[1], {"LC_ALL": "C", "LANGUAGE": "de"}, ENGLISH),
        ("LANGUAGE=de without a catalogue", bare, {"LANGUAGE": "de", "LC_ALL": "C.UTF-8"}, ENGLISH),
    ]
    # English first: the program's rule, which takes English as a language of
    # its own (C gettext would look further, as no English catalogue exists);
    # under a German locale, where the test suite made it (LOCPATH).
    if os.path.isdir(os.path.join(os.environ.get("LOCPATH", "/nonexistent"), "de_DE.UTF-8")):
        cases.append(("LANGUAGE=en:de under LANG=de_DE.UTF-8", sys.argv[1],
                      {"LANGUAGE": "en:de", "LANG": "de_DE.UTF-8"}, ENGLISH))
    # A German, French or Spanish desktop's own locale, where the test suite made it (LOCPATH).
    for desktop_locale, expected in (("de_DE.UTF-8", german), ("fr_FR.UTF-8", french), ("es_ES.UTF-8", spanish)):
        if os.path.isdir(os.path.join(os.environ.get("LOCPATH", "/nonexistent"), desktop_locale)):
            cases.append((f"the locale {desktop_locale}", sys.argv[1], {"LANG": desktop_locale}, expected))
    for name, extension_file, environment, expected in cases:
        texts = menu_texts(extension_file, environment)
        if texts != expected:
            failures.append(f"under {name} the item reads {texts}, not {expected}")

    shutil.rmtree(work)
    for failure in failures:
        print(f"FAIL: {failure}")
    if failures:
        sys.exit(1)
    print("PASS")


if len(sys.argv) == 3 and sys.argv[1] == "--menu-texts":
    print_menu_texts(sys.argv[2])
else:
    main()
