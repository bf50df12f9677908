// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's texts in the user's language: its own translation and Qt's
// (the line edits' context menu, the standard buttons), for the language of
// the user's messages; English where there is none.
#pragma once

#include <QLocale>
#include <QTranslator>

namespace quendrel {

// The locale of the user's messages as the C library chooses it from the
// environment: LC_ALL, else LC_MESSAGES, else LANG; the C locale (English)
// when none is set. Read from the variables themselves, so that a language
// whose locale is not installed still counts.
QLocale messagesLocale();

// Holds the installed translators; removes them when it goes.
class Translations {
public:
    Translations() = default;
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // Installs the program's translation for `locale` and, when there is
    // one, Qt's own for the same language. False when the program has none
    // for it: its texts then stay English, and so do Qt's.
    bool install(const QLocale& locale);

private:
    QTranslator own_;
    QTranslator qt_;
    bool installed_ = false;
};

}  // namespace quendrel
