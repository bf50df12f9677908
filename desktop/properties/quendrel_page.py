# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The "Modification time" page of a file manager's Properties dialog, shared by
# the extensions for Nemo, Caja and Thunar (each a few lines that wrap the page
# in its file manager's own page type). The page holds no rules of its own: it
# shows what `quendrel --show` prints and writes through `quendrel --set`, the
# installed program, so that it reads and writes exactly as the window does.
# Installed as PREFIX/share/quendrel/properties/quendrel_page.py; GTK 3.
import gettext
import locale
import os
import subprocess

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gtk  # noqa: E402

PROGRAM = "quendrel"
# The longest a --show or --set may take before the page gives up on it; both
# normally answer at once, but the dialog waits for them.
TIMEOUT_SECONDS = 30

# The page's texts come from Quendrel's gettext catalogue in the locale folder
# of the same prefix: PREFIX/share/locale beside PREFIX/share/quendrel. The
# language is the one the file manager speaks, chosen as the C library's
# gettext chooses it: English in the C locale, else the first of LANGUAGE's
# languages that has a catalogue, else the messages locale's; English where
# none has one.
DOMAIN = "quendrel"
LOCALE_DIR = os.path.normpath(
    os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "locale"))


def _(text):
    """text in the language of the file manager, where the catalogue has it."""
    messages_locale = locale.setlocale(locale.LC_MESSAGES)
    if messages_locale in ("C", "POSIX"):
        return text
    languages = [name for name in os.environ.get("LANGUAGE", "").split(":") if name] or [messages_locale]
    return gettext.translation(DOMAIN, LOCALE_DIR, languages=languages, fallback=True).gettext(text)


def title():
    """The page's name on its tab."""
    return _("Modification time")


def stampable_path(files):
    """The local path of the one item in files when it is a regular file (or a
    link to one), else None: no page for several items, a folder, a remote file
    or anything else. files are the file manager's file infos, which all three
    give with get_uri_scheme() and get_location()."""
    if len(files) != 1 or files[0].get_uri_scheme() != "file":
        return None
    path = files[0].get_location().get_path()
    if path is None or not os.path.isfile(path):
        return None
    return path


def run_program(*arguments):
    """(True, stdout lines) when the program succeeded, else (False, the reason
    it gave on standard error, or why it could not run). It runs with the file
    manager's environment, so it speaks the user's language."""
    try:
        run = subprocess.run([PROGRAM, *arguments], capture_output=True, text=True,
                             stdin=subprocess.DEVNULL, timeout=TIMEOUT_SECONDS, check=False)
    except (OSError, subprocess.TimeoutExpired) as error:
        return False, _("cannot run quendrel: %s") % error
    lines = run.stdout.splitlines()
    if run.returncode == 0 and len(lines) == 3:
        return True, lines
    reason = run.stderr.strip()
    return False, reason or _("cannot run quendrel: %s") % f"exit status {run.returncode}"


class ModificationTimePage(Gtk.Grid):
    """The file's date and time in two edit boxes and its star date, with an
    Apply button that writes the edited date and time; or, for a file that
    Quendrel refuses, the reason alone."""

    def __init__(self, path):
        super().__init__(row_spacing=6, column_spacing=12, border_width=12)
        self.path = path
        self.date_entry = None
        self.time_entry = None
        self.star_date_label = None
        self.apply_button = None
        self.message_label = Gtk.Label(xalign=0, wrap=True, selectable=True)

        shown, result = run_program("--show", "--", path)
        if not shown:
            # A file that Quendrel would not stamp: its reason, no edit boxes.
            self.message_label.set_text(result)
            self.attach(self.message_label, 0, 0, 2, 1)
            self.show_all()
            return

        self.date_entry = Gtk.Entry(width_chars=12)
        self.time_entry = Gtk.Entry(width_chars=12)
        self.star_date_label = Gtk.Label(xalign=0, selectable=True)
        self.apply_button = Gtk.Button(label=_("_Apply"), use_underline=True, halign=Gtk.Align.END)
        self.apply_button.connect("clicked", self.apply)
        for entry in (self.date_entry, self.time_entry):
            entry.connect("activate", self.apply)
        for row, (text, entry) in enumerate([(_("_Date:"), self.date_entry), (_("_Time:"), self.time_entry)]):
            self.attach(Gtk.Label(label=text, xalign=0, use_underline=True, mnemonic_widget=entry), 0, row, 1, 1)
            self.attach(entry, 1, row, 1, 1)
        # The star date's line, as --show prints it, names itself.
        self.attach(self.star_date_label, 0, 2, 2, 1)
        self.attach(self.apply_button, 1, 3, 1, 1)
        self.attach(self.message_label, 0, 4, 2, 1)
        self.show_stamp(result)
        self.show_all()

    def show_stamp(self, lines):
        """Puts the date, time and star date that --show or --set printed in place."""
        date_text, time_text, star_date_text = lines
        self.date_entry.set_text(date_text)
        self.time_entry.set_text(time_text)
        self.star_date_label.set_text(star_date_text)

    def apply(self, _widget=None):
        """Writes the edited date and time; shows the stamp written, or the
        reason when nothing was written (the edit boxes keep what was typed)."""
        # The two texts as typed, read by the program as the window reads its edit row.
        stamp = f"{self.date_entry.get_text()} {self.time_entry.get_text()}"
        written, result = run_program("--set", stamp, "--", self.path)
        if written:
            self.show_stamp(result)
            self.message_label.set_text(_("Modification time changed."))
        else:
            self.message_label.set_text(result)


def page_for(files):
    """The page for the file manager's selection, or None where it gets none."""
    path = stampable_path(files)
    return None if path is None else ModificationTimePage(path)
