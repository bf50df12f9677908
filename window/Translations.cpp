// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace quendrel {
namespace {

bool isCLocale(const QByteArray& name)
{
    // "C", "C.UTF-8", "POSIX": no language, the program's own texts.
    return name == "C" || name.startsWith("C.") || name == "POSIX";
}

// The locales in which the C library sets LANGUAGE aside: the plain C locale
// (POSIX is its other name), not C.UTF-8.
bool setsLanguageAside(const QByteArray& name)
{
    return name == "C" || name == "POSIX";
}

bool speaksNoLanguage(const QLocale& locale)
{
    return locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage;
}

}  // namespace

QList<QLocale> messagesLanguages()
{
    QByteArray locale;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = qgetenv(variable);
        if (!locale.isEmpty())
            break;
    }
    if (locale.isEmpty() || setsLanguageAside(locale))
        return {QLocale::c()};
    QList<QLocale> languages;
    // "de_DE.UTF-8", "de_AT@euro", "de": QLocale reads the language and
    // territory and leaves the rest.
    for (const QByteArray& entry : qgetenv("LANGUAGE").split(':')) {
        const QLocale language(QString::fromLatin1(entry));
        if (!entry.isEmpty() && !isCLocale(entry) && !speaksNoLanguage(language))
            languages.append(language);
    }
    languages.append(QLocale(QString::fromLatin1(locale)));
    return languages;
}

QString translatedStarDate(const QString& starDateText)
{
    // As stamp::starDateText words it.
    static const QLatin1String english("Stardate: ");
    if (!starDateText.startsWith(english))
        return starDateText;
    //: The star-date line; %1 is the star date, such as -301816.292873972.
    return QCoreApplication::translate("StarDate", "Stardate: %1").arg(starDateText.mid(english.size()));
}

bool Translations::load(const QList<QLocale>& languages)
{
    for (const QLocale& language : languages) {
        if (speaksNoLanguage(language) || language.language() == QLocale::English)
            return false;
        if (own_.load(language, QStringLiteral("quendrel"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
            language_ = language;
            loaded_ = true;
            reasons_ = SystemReasons(language);
            return true;
        }
    }
    return false;
}

Translations::~Translations()
{
    // The translators leave the application by themselves; the reasons too.
    if (FailureText::systemReasonsInUse() == &reasons_)
        FailureText::useSystemReasons(nullptr);
}

void Translations::install()
{
    if (!loaded_ || installed_)
        return;
    QCoreApplication::installTranslator(&own_);
    FailureText::useSystemReasons(&reasons_);
    // Qt's translation may be missing (a separate package): the program's
    // own texts are translated all the same.
    if (qt_.load(language_, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt_);
    installed_ = true;
}

bool Translations::install(const QLocale& locale)
{
    if (!load({locale}))
        return false;
    install();
    return true;
}

QString Translations::translate(const char* context, const char* text) const
{
    const QString translated = loaded_ ? own_.translate(context, text) : QString();
    return translated.isEmpty() ? QString::fromUtf8(text) : translated;
}

}  // namespace quendrel
