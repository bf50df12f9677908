# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# "Change modification time…" in GNOME Files' context menu for one regular
# local file; it starts Quendrel on that file, passed after "--" so that no
# name is taken for an option. Loaded by nautilus-python (Debian package
# python3-nautilus) from /usr/share/nautilus-python/extensions/.
import os
import types

import gi

gi.require_version("Nautilus", "4.0")
from gi.repository import GLib, GObject, Gio, Nautilus  # noqa: E402

PROGRAM = "quendrel"

# PREFIX/share, which holds this extension in nautilus-python/extensions.
SHARE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir))


def _load_language_rule():
    """PREFIX/share/quendrel/quendrel_language.py, the language rule that the
    Properties page of the other file managers follows too, read as its source
    (so that no compiled copy is left in the system's folders)."""
    path = os.path.join(SHARE, "quendrel", "quendrel_language.py")
    module = types.ModuleType("quendrel_language")
    module.__file__ = path
    with open(path, encoding="utf-8") as source:
        exec(compile(source.read(), path, "exec"), vars(module))
    return module


# The menu's texts come from Quendrel's gettext catalogue in PREFIX/share/locale,
# in the language that quendrel_language.py chooses (the program's own rule).
LANGUAGE = _load_language_rule().choose("quendrel", os.path.join(SHARE, "locale"))


def _(text):
    """text in the language of the menu, where the catalogue has it."""
    return LANGUAGE.translation.gettext(text)


def stampable_path(item):
    """The local path of item when it is a regular file, else None."""
    if item.get_uri_scheme() != "file" or item.get_file_type() != Gio.FileType.REGULAR:
        return None
    return item.get_location().get_path()


class QuendrelMenuProvider(GObject.GObject, Nautilus.MenuProvider):
    def get_file_items(self, files):
        if len(files) != 1:
            return []
        path = stampable_path(files[0])
        if path is None:
            return []
        item = Nautilus.MenuItem(
            name="Quendrel::ChangeModificationTime",
            label=_("Change modification time…"),
            tip=_("Show and change the modification time of this file in Quendrel"),
            icon="quendrel",
        )
        item.connect("activate", self._start, path)
        return [item]

    @staticmethod
    def _start(_item, path):
        # Without DO_NOT_REAP_CHILD, GLib reaps the program when it ends.
        GLib.spawn_async([PROGRAM, "--", path], flags=GLib.SpawnFlags.SEARCH_PATH)
