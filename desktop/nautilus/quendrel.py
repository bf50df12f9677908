# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# "Change modification time…" in GNOME Files' context menu for one regular
# local file; it starts Quendrel on that file, passed after "--" so that no
# name is taken for an option. Loaded by nautilus-python (Debian package
# python3-nautilus) from /usr/share/nautilus-python/extensions/.
import gettext
import locale
import os

import gi

gi.require_version("Nautilus", "4.0")
from gi.repository import GLib, GObject, Gio, Nautilus  # noqa: E402

PROGRAM = "quendrel"

# The menu's texts come from Quendrel's gettext catalogue, installed in the
# locale folder of the same prefix: PREFIX/share/locale beside
# PREFIX/share/nautilus-python/extensions. The language is the one GNOME Files
# speaks, chosen as the C library's gettext chooses it: English in the C
# locale, else the first of LANGUAGE's languages that has a catalogue, else
# the messages locale's; English where none has one.
DOMAIN = "quendrel"
LOCALE_DIR = os.path.normpath(
    os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "locale"))


def _(text):
    """text in the language of GNOME Files' menu, where the catalogue has it."""
    messages_locale = locale.setlocale(locale.LC_MESSAGES)
    if messages_locale in ("C", "POSIX"):
        return text
    languages = [name for name in os.environ.get("LANGUAGE", "").split(":") if name] or [messages_locale]
    return gettext.translation(DOMAIN, LOCALE_DIR, languages=languages, fallback=True).gettext(text)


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
