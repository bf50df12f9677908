// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's texts in the user's language: its own translation and Qt's
// (the line edits' context menu, the standard buttons), for the first of the
// user's messages languages that the program speaks; English where there is
// none.
#pragma once

#include <QList>
#include <QLocale>
#include <QTranslator>

namespace quendrel {

// The user's messages languages, most wanted first, as the C library and
// desktop programs choose them from the environment: the messages locale is
// LC_ALL, else LC_MESSAGES, else LANG; the C locale when none is set. Unless
// that is the C (or POSIX) locale, the list LANGUAGE names (such as "de:en")
// comes before it. Read from the variables themselves, so that a language
// whose locale is not installed still counts. Entries that name no language
// are left out; the list is never empty.
QList<QLocale> messagesLanguages();

// Holds the program's translation and Qt's, and installs them in the
// application; each leaves the application as it goes (QTranslator's
// destructor removes an installed translator).
class Translations {
public:
    // Loads the translation for the first of `languages` that the program
    // speaks: English (its own texts, which need none) or one it has a
    // translation for. True when that is a translation; false for English,
    // and then nothing is loaded. Needs no application object.
    bool load(const QList<QLocale>& languages);
    // Installs what load() loaded, and Qt's own translation for the same
    // language where it is there; needs the application object.
    void install();
    // Both, for one language.
    bool install(const QLocale& locale);

    // A text of the program's in the loaded language, the text itself where
    // there is none; for use before the application object exists.
    QString translate(const char* context, const char* text) const;

private:
    QTranslator own_;
    QTranslator qt_;
    QLocale language_;
    bool loaded_ = false;
    bool installed_ = false;
};

}  // namespace quendrel
