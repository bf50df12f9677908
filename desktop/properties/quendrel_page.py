# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The "Modification time" page of a file manager's Properties dialog, shared by
# the extensions for Nemo, Caja and Thunar (each a few lines that wrap the page
# in its file manager's own page type). The page holds no rules of its own: it
# shows what `quendrel --show` prints and writes through `quendrel --set`, the
# installed program, so that it reads and writes exactly as the window does,
# and it shows the program's own sentence when that fails.
# The program runs beside the file manager's main loop (Gio.Subprocess), never
# in it: a file on a slow mount leaves the file manager free meanwhile.
# Installed as PREFIX/share/quendrel/properties/quendrel_page.py; GTK 3.
import os
import types

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gio, GLib, Gtk  # noqa: E402

PROGRAM = "quendrel"
# The longest a --show or --set may take before the page gives up waiting for
# it; both normally answer at once.
TIMEOUT_SECONDS = 30

# PREFIX/share/quendrel, which holds this page (in properties/) and the
# language rule of the file manager extensions.
SHARE_QUENDREL = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir))


def _load_language_rule():
    """quendrel_language.py of PREFIX/share/quendrel, read as its source (so
    that no compiled copy is left in the system's folders)."""
    path = os.path.join(SHARE_QUENDREL, "quendrel_language.py")
    module = types.ModuleType("quendrel_language")
    module.__file__ = path
    with open(path, encoding="utf-8") as source:
        exec(compile(source.read(), path, "exec"), vars(module))
    return module


# The page's texts come from Quendrel's gettext catalogue in PREFIX/share/locale,
# in the language that quendrel_language.py chooses; the program it runs is
# told the same language (LANGUAGE), so its sentences speak the page's.
LANGUAGE = _load_language_rule().choose(
    "quendrel", os.path.normpath(os.path.join(SHARE_QUENDREL, os.pardir, "locale")))


def _(text):
    """text in the page's language, where the catalogue has it."""
    return LANGUAGE.translation.gettext(text)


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


class Outcome:
    """What a run of the program came to: `lines`, the three lines it printed,
    when it succeeded; else `sentence`, its own sentence on why not, or None
    where it gave none, and then `reason`, the page's words for what went
    wrong."""

    def __init__(self, lines=None, sentence=None, reason=None):
        self.lines = lines
        self.sentence = sentence
        self.reason = reason


def run_program(arguments, done):
    """Starts the program with arguments and returns at once; done(Outcome) is
    called from the main loop when it has answered, failed to start, or not
    answered within TIMEOUT_SECONDS. Returns a Gio.Cancellable: once it is
    cancelled, done is not called."""
    cancellable = Gio.Cancellable()
    launcher = Gio.SubprocessLauncher.new(Gio.SubprocessFlags.STDOUT_PIPE | Gio.SubprocessFlags.STDERR_PIPE)
    if LANGUAGE.program_language is not None:
        launcher.setenv("LANGUAGE", LANGUAGE.program_language, True)
    state = {"timer": 0, "timed_out": False}

    def answer(outcome):
        if state["timer"]:
            GLib.source_remove(state["timer"])
            state["timer"] = 0
        if not cancellable.is_cancelled():
            done(outcome)
        return GLib.SOURCE_REMOVE

    try:
        process = launcher.spawnv([PROGRAM, "--in-sentences", *arguments])
    except GLib.Error as error:
        reason = _("the program quendrel cannot be found") \
            if error.matches(GLib.spawn_error_quark(), GLib.SpawnError.NOENT) \
            else _("the program quendrel cannot be started")
        GLib.idle_add(answer, Outcome(reason=reason))
        return cancellable

    def give_up():
        # A program that hangs (on a mount that no longer answers, say) is
        # killed where it can be, and left to the system where it cannot.
        state["timer"] = 0
        if not cancellable.is_cancelled():
            state["timed_out"] = True
            process.force_exit()
            cancellable.cancel()
            done(Outcome(reason=_("the program quendrel did not answer in time")))
        return GLib.SOURCE_REMOVE

    def finished(_process, result):
        if state["timed_out"]:
            return
        try:
            _ok, out, err = process.communicate_finish(result)
        except GLib.Error:
            # Cancelled (the page has gone, and answer() tells nobody), or
            # the pipes failed.
            answer(Outcome(reason=_("the program quendrel ended unexpectedly")))
            return
        out = out.get_data().decode("utf-8", "replace") if out else ""
        err = err.get_data().decode("utf-8", "replace").strip() if err else ""
        lines = out.splitlines()
        if process.get_if_exited() and process.get_exit_status() == 0 and len(lines) == 3:
            answer(Outcome(lines=lines))
        elif process.get_if_exited() and process.get_exit_status() == 1 and err:
            answer(Outcome(sentence=err))
        else:
            answer(Outcome(reason=_("the program quendrel ended unexpectedly")))

    state["timer"] = GLib.timeout_add_seconds(TIMEOUT_SECONDS, give_up)
    process.communicate_async(None, cancellable, finished)
    return cancellable


class ModificationTimePage(Gtk.Grid):
    """The file's date and time in two edit boxes and its star date, with an
    Apply button that writes the edited date and time; or, for a file that
    Quendrel refuses, the reason alone.

    The page follows the file as the window does: a change that another
    program makes shows within a second (a file monitor; and again whenever
    the page is shown or its dialog becomes active), in the edit boxes too
    unless the user has typed there, and Apply looks at the file before it
    writes, so an untouched box never writes an old time back."""

    def __init__(self, path):
        super().__init__(row_spacing=12, border_width=12)
        self.path = path
        self.date_entry = Gtk.Entry(width_chars=12)
        self.time_entry = Gtk.Entry(width_chars=12)
        self.star_date_label = Gtk.Label(xalign=0, selectable=True)
        self.apply_button = Gtk.Button(label=_("_Apply"), use_underline=True, halign=Gtk.Align.END)
        # The stamp in a grid of its own, which keeps its size whatever the
        # message below it says.
        self.stamp_grid = Gtk.Grid(row_spacing=6, column_spacing=12, halign=Gtk.Align.START)
        for row, (text, entry) in enumerate([(_("_Date:"), self.date_entry), (_("_Time:"), self.time_entry)]):
            label = Gtk.Label(label=text, xalign=0, use_underline=True, mnemonic_widget=entry)
            self.stamp_grid.attach(label, 0, row, 1, 1)
            self.stamp_grid.attach(entry, 1, row, 1, 1)
            # What the user types stays; what the user has not touched follows the file.
            entry.connect("changed", self._typed)
            entry.connect("activate", self.apply)
        self.apply_button.connect("clicked", self.apply)
        # The star date's line, as --show prints it, names itself.
        self.stamp_grid.attach(self.star_date_label, 0, 2, 2, 1)
        self.stamp_grid.attach(self.apply_button, 1, 3, 1, 1)
        # Wraps within the page, whatever its length: a long reason does not
        # widen the dialog. Not selectable, so that it takes no focus and
        # shows unselected.
        self.message_label = Gtk.Label(xalign=0, wrap=True, max_width_chars=40, hexpand=True)
        self.attach(self.stamp_grid, 0, 0, 1, 1)
        self.attach(self.message_label, 0, 1, 1, 1)
        # The file manager may show all of the page again: the stamp, when
        # hidden, stays so.
        self.stamp_grid.show_all()
        self.stamp_grid.set_no_show_all(True)

        self.typed = set()        # the edit boxes that the user has typed in
        self.setting = False      # the page itself sets the boxes' texts
        self.has_stamp = False    # a stamp has been shown (else the reason alone)
        self.show_failure = None  # why the file could not be shown, last time it could not
        self.running = False
        self.refresh_wanted = False
        self.apply_step = None    # "look", then "write" while an Apply is under way
        self.cancellable = None   # the run under way
        self.closed = False
        self.toplevel = None
        self.toplevel_handler = 0

        # Told of every change at the path (its times included), and of a new
        # file renamed over it.
        try:
            self.monitor = Gio.File.new_for_path(path).monitor_file(Gio.FileMonitorFlags.WATCH_MOVES, None)
            self.monitor.connect("changed", self._file_changed)
        except GLib.Error:
            self.monitor = None
        self.connect("map", self._mapped)
        self.connect("destroy", self._destroyed)

        self._show_stamp(True)
        self._set_sensitive(False)
        self.show_all()
        self.refresh()

    @property
    def busy(self):
        """Whether the page still waits for the program or has a run to make."""
        return self.running or self.refresh_wanted or self.apply_step is not None

    def refresh(self, *_args):
        """Reads the file's stamp again (--show), when the page is free."""
        self.refresh_wanted = True
        self._next()

    def apply(self, _widget=None):
        """Writes the edited date and time: looks at the file first (--show),
        so that an untouched box holds its time as it is now, then writes
        (--set); shows the stamp written, or the sentence on why nothing was
        written (the edit boxes keep what was typed)."""
        if self.apply_step is not None or not self.has_stamp:
            return
        self.apply_step = "look"
        self.apply_button.set_sensitive(False)
        self._next()

    # The runs of the program, one at a time.

    def _next(self):
        if self.running or self.closed:
            return
        if self.apply_step == "look":
            self.apply_step = "write"
            self.refresh_wanted = False
            self._run(["--show", "--", self.path], self._shown)
        elif self.apply_step == "write":
            self.apply_step = None
            texts = (self.date_entry.get_text(), self.time_entry.get_text())
            # The two texts as typed, read by the program as the window reads its edit row.
            self._run(["--set", f"{texts[0]} {texts[1]}", "--", self.path],
                      lambda outcome: self._written(outcome, texts))
        elif self.refresh_wanted:
            self.refresh_wanted = False
            self._run(["--show", "--", self.path], self._shown)

    def _run(self, arguments, then):
        self.running = True

        def done(outcome):
            self.running = False
            if not self.closed:
                then(outcome)
                self._next()

        self.cancellable = run_program(arguments, done)

    def _shown(self, outcome):
        if outcome.lines:
            self._show_stamp(True)
            self._set_sensitive(True)
            self.has_stamp = True
            date_text, time_text, star_date_text = outcome.lines
            for entry, text in ((self.date_entry, date_text), (self.time_entry, time_text)):
                if entry not in self.typed:
                    self._set_text(entry, text)
            self.star_date_label.set_text(star_date_text)
            if self.show_failure is not None:
                self.show_failure = None
                self.message_label.set_text("")
            return
        # Why the file cannot be shown now, when that is news: the same reason
        # again leaves the message alone, which may say why Apply failed since.
        # A page that showed a stamp keeps its edit boxes and what was typed
        # in them; Apply then says why nothing can be written.
        sentence = outcome.sentence or _("The modification time cannot be shown: %s.") % outcome.reason
        if sentence != self.show_failure:
            self.show_failure = sentence
            self.message_label.set_text(sentence)
        if not self.has_stamp:
            self._show_stamp(False)

    def _written(self, outcome, texts):
        self.apply_button.set_sensitive(True)
        if not outcome.lines:
            self.message_label.set_text(outcome.sentence or _("Not written: %s.") % outcome.reason)
            return
        # A box typed in again meanwhile keeps the new text.
        date_text, time_text, star_date_text = outcome.lines
        for entry, typed, written in ((self.date_entry, texts[0], date_text), (self.time_entry, texts[1], time_text)):
            if entry.get_text() == typed:
                self._set_text(entry, written)
        self.star_date_label.set_text(star_date_text)
        self.show_failure = None
        self.message_label.set_text(_("Written: %(date)s %(time)s.") % {"date": date_text, "time": time_text})

    # The widgets.

    def _set_text(self, entry, text):
        self.setting = True
        entry.set_text(text)
        self.setting = False
        self.typed.discard(entry)

    def _typed(self, entry):
        if not self.setting:
            self.typed.add(entry)

    def _show_stamp(self, shown):
        self.stamp_grid.set_visible(shown)

    def _set_sensitive(self, sensitive):
        self.stamp_grid.set_sensitive(sensitive)
        # Apply waits for the write under way.
        self.apply_button.set_sensitive(sensitive and self.apply_step is None)

    # Following the file.

    def _file_changed(self, _monitor, _file, _other, event):
        # Not the hint that a writer closed the file: --show itself opens a
        # file that its owner may not read for writing, and would hear itself.
        if event != Gio.FileMonitorEvent.CHANGES_DONE_HINT:
            self.refresh()

    def _mapped(self, _widget):
        self.refresh()
        # Again whenever the dialog becomes the active window: a file on a
        # mount that tells of no changes is read afresh when the user comes back.
        toplevel = self.get_toplevel()
        if toplevel is not self.toplevel and isinstance(toplevel, Gtk.Window):
            self._forget_toplevel()
            self.toplevel = toplevel
            self.toplevel_handler = toplevel.connect(
                "notify::is-active", lambda window, _spec: window.is_active() and self.refresh())

    def _forget_toplevel(self):
        if self.toplevel is not None and self.toplevel_handler:
            self.toplevel.disconnect(self.toplevel_handler)
        self.toplevel = None
        self.toplevel_handler = 0

    def _destroyed(self, _widget):
        # A run under way finishes by itself; its answer is no longer wanted.
        self.closed = True
        if self.cancellable is not None:
            self.cancellable.cancel()
        if self.monitor is not None:
            self.monitor.cancel()
        self._forget_toplevel()


def page_for(files):
    """The page for the file manager's selection, or None where it gets none."""
    path = stampable_path(files)
    return None if path is None else ModificationTimePage(path)
