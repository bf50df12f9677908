# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The language of Quendrel's texts in the file managers: the GNOME Files
# extension's menu item and the Properties page of Nemo, Caja and Thunar.
# Both read it from here, and it is the program's own rule (messagesLanguages()
# and Translations::load() in window/Translations.cpp), so that the page and
# the `quendrel --show` and `--set` it runs speak one language:
#   the messages locale is LC_ALL, else LC_MESSAGES, else LANG, read from the
#   environment (a locale that is not installed counts all the same); where
#   none is set, or it is the plain C locale (C or POSIX), the texts are
#   English. Otherwise the languages of LANGUAGE ("de:en"; entries that name
#   no language, such as C.UTF-8, left out) come first, then the messages
#   locale, and the first of them that is English or has a catalogue wins;
#   English where none does.
# Installed as PREFIX/share/quendrel/quendrel_language.py; no GTK, so that
# GNOME Files' GTK 4 and the others' GTK 3 can both load it.
import gettext
import os
import re


def _is_c_locale(name):
    """"C", "C.UTF-8", "POSIX": no language."""
    return name in ("C", "POSIX") or name.startswith("C.")


def _language_code(name):
    """The language part of a locale name ("de" of "de_AT.UTF-8@euro"), or
    None where the name is none."""
    match = re.fullmatch(r"([A-Za-z]{2,3})([_-][A-Za-z0-9]+)?(\.[^@]*)?(@.*)?", name)
    return match.group(1).lower() if match else None


def messages_languages(environ):
    """The candidates in order, as locale names; empty for the C locale."""
    messages_locale = next((environ[v] for v in ("LC_ALL", "LC_MESSAGES", "LANG") if environ.get(v)), "")
    if not messages_locale or messages_locale in ("C", "POSIX"):
        return []
    languages = [name for name in environ.get("LANGUAGE", "").split(":")
                 if name and not _is_c_locale(name) and _language_code(name)]
    return languages + [messages_locale]


class Language:
    """The language chosen. `name` is as the environment gave it
    ("de_DE.UTF-8"), None for English; `translation` gives its texts;
    `program_language` is the LANGUAGE under which the program makes the same
    choice whatever catalogues it has: the language itself, "en" for English,
    None in the C locale (where the program speaks English and reads no
    LANGUAGE)."""

    def __init__(self, name, translation, program_language):
        self.name = name
        self.translation = translation
        self.program_language = program_language


def choose(domain, locale_dir, environ=None):
    """The language of the catalogue `domain` in locale_dir that the rule
    above chooses from environ (the process's environment by default)."""
    environ = os.environ if environ is None else environ
    candidates = messages_languages(environ)
    for name in candidates:
        if _language_code(name) in (None, "en"):
            break
        if gettext.find(domain, locale_dir, languages=[name]):
            return Language(name, gettext.translation(domain, locale_dir, languages=[name]), name)
    return Language(None, gettext.NullTranslations(), "en" if candidates else None)
