// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace quendrel {

QLocale messagesLocale()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = qgetenv(variable);
        if (value.isEmpty())
            continue;
        // "de_DE.UTF-8", "de_AT@euro", "C.UTF-8", "POSIX": QLocale reads the
        // language and territory and leaves the rest.
        if (value == "POSIX")
            return QLocale::c();
        return QLocale(QString::fromLatin1(value));
    }
    return QLocale::c();
}

Translations::~Translations()
{
    if (installed_) {
        QCoreApplication::removeTranslator(&qt_);
        QCoreApplication::removeTranslator(&own_);
    }
}

bool Translations::install(const QLocale& locale)
{
    if (locale.language() == QLocale::C || locale.language() == QLocale::English)
        return false;
    if (!own_.load(locale, QStringLiteral("quendrel"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        return false;
    QCoreApplication::installTranslator(&own_);
    // Qt's translation may be missing (a separate package): the program's
    // own texts are translated all the same.
    if (qt_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt_);
    installed_ = true;
    return true;
}

}  // namespace quendrel
