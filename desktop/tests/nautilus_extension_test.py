# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Loads the GNOME Files extension with the installed Nautilus 4.0 bindings and
checks its menu: one item for one regular local file, which on activation
starts the program with the file after "--"; no item for a folder, a remote
file or two files. Exits 77 (skipped) where the bindings are not installed.

Usage: nautilus_extension_test.py EXTENSION_FILE
"""
import importlib.machinery
import os
import shutil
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


def main():
    # Loaded from its file as GNOME Files loads it, under a name of its own.
    loader = importlib.machinery.SourceFileLoader("quendrel_extension", sys.argv[1])
    extension = types.ModuleType(loader.name)
    loader.exec_module(extension)
    providers = [v for v in vars(extension).values()
                 if isinstance(v, type) and issubclass(v, Nautilus.MenuProvider) and v is not Nautilus.MenuProvider]
    assert len(providers) == 1, f"expected one menu provider, found {providers}"
    provider = providers[0]()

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
        label = items[0].get_property("label")
        if label != "Change modification time…":
            failures.append(f"the item reads {label!r}")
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

    shutil.rmtree(work)
    for failure in failures:
        print(f"FAIL: {failure}")
    if failures:
        sys.exit(1)
    print("PASS")


main()
