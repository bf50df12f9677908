// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's texts in the user's language: its own translation and Qt's
// (the line edits' context menu, the standard buttons), and the system's
// reasons in its error lines and boxes, for the first of the user's messages
// languages that the program speaks; English where there is none.
#pragma once

#include <QList>
#include <QLocale>
#include <QTranslator>

#include "FailureText.h"

namespace quendrel {

// The user's messages languages, most wanted first, as the C library and
// desktop programs choose them from the environment: the messages locale is
// LC_ALL, else LC_MESSAGES, else LANG; the C locale when none is set. Unless
// that is the plain C (or POSIX) locale, the list LANGUAGE names (such as
// "de:en") comes before it; C.UTF-8 counts as a locale like any other here,
// as it does for the C library. Read from the variables themselves, so that a language
// whose locale is not installed still counts. Entries that name no language
// are left out; the list is never empty.
QList<QLocale> messagesLanguages();

// The star-date line of the stamp handling ("Stardate: -301816.29") in the
// language of the installed translation ("Sternzeit: -301816,29" under
// German with German numbers): the word is the program's, the number keeps
// the regional settings. Any other text comes back as it is.
QString translatedStarDate(const QString& starDateText);

// Holds the program's translation and Qt's, and installs them in the
// application; each leaves the application as it goes (QTranslator's
// destructor removes an installed translator).
class Translations {
public:
    Translations() = default;
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // Loads the translation for the first of `languages` that the program
    // speaks: English (its own texts, which need none) or one it has a
    // translation for. True when that is a translation; false for English,
    // and then nothing is loaded. With a translation it reads the system's
    // reasons in the same language (SystemReasons: before the program starts
    // other threads). Needs no application object.
    bool load(const QList<QLocale>& languages);
    // Installs what load() loaded, and Qt's own translation for the same
    // language where it is there, and has the error texts use the system's
    // reasons in that language; needs the application object.
    void install();
    // Both, for one language.
    bool install(const QLocale& locale);

    // A text of the program's in the loaded language, the text itself where
    // there is none; for use before the application object exists.
    QString translate(const char* context, const char* text) const;

private:
    QTranslator own_;
    QTranslator qt_;
    SystemReasons reasons_;
    QLocale language_;
    bool loaded_ = false;
    bool installed_ = false;
};

}  // namespace quendrel
