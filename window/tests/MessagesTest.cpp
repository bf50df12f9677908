// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The error box, the lines on standard error and what a screen reader reads,
// in the user's language: English by default, German, French or Spanish
// where the user's messages are; Qt's own texts in the same language. French
// puts a no-break space (U+00A0) before ':', '?' and '!' and inside « ».
#include <QAccessible>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "AboutBox.h"
#include "ErrorBox.h"
#include "FailureText.h"
#include "StampFile.h"
#include "Translations.h"
#include "WindowControls.h"
#include "WindowFixture.h"

namespace {

// Sets (or, with nothing, unsets) an environment variable while it lives.
class Variable {
public:
    Variable(const char* name, std::optional<std::string> value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            saved_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~Variable()
    {
        if (saved_)
            setenv(name_, saved_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

// The languages, most wanted first: LANGUAGE's list unless the locale is the
// plain C locale, then the locale of LC_ALL, else LC_MESSAGES, else LANG.
TEST(MessagesLanguages, LanguageFirstThenLcAllThenLcMessagesThenLang)
{
    using L = QLocale::Language;
    struct Case {
        std::optional<std::string> language, all, messages, lang;
        QList<L> languages;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, "de_DE.UTF-8", {QLocale::German}},
        {std::nullopt, std::nullopt, "de_AT.UTF-8", "en_US.UTF-8", {QLocale::German}},
        {std::nullopt, "en_US.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", {QLocale::English}},
        {std::nullopt, "C.UTF-8", std::nullopt, "de_DE.UTF-8", {QLocale::C}},
        {"", "", "", "de_CH.UTF-8", {QLocale::German}},  // an empty variable counts as unset
        {std::nullopt, std::nullopt, std::nullopt, "POSIX", {QLocale::C}},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, {QLocale::C}},
        // LANGUAGE, as Plasma sets it, comes first, in its order.
        {"de:en", std::nullopt, std::nullopt, "en_US.UTF-8", {QLocale::German, QLocale::English, QLocale::English}},
        {"en_US:de", std::nullopt, std::nullopt, "de_DE.UTF-8", {QLocale::English, QLocale::German, QLocale::German}},
        {"fr::de_AT", "de_DE.UTF-8", std::nullopt, std::nullopt, {QLocale::French, QLocale::German, QLocale::German}},
        {"C:x:de", std::nullopt, std::nullopt, "en_GB.UTF-8", {QLocale::German, QLocale::English}},
        {"de", std::nullopt, std::nullopt, "C.UTF-8", {QLocale::German, QLocale::C}},
        // ... except in the plain C locale, as the C library has it.
        {"de:en", "C", std::nullopt, "de_DE.UTF-8", {QLocale::C}},
        {"de", std::nullopt, std::nullopt, std::nullopt, {QLocale::C}},
    };
    for (const Case& c : cases) {
        const Variable language("LANGUAGE", c.language), all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages),
            lang("LANG", c.lang);
        QList<L> got;
        for (const QLocale& locale : quendrel::messagesLanguages())
            got.append(locale.language());
        EXPECT_EQ(got, c.languages) << c.language.value_or("-") << ' ' << c.all.value_or("-") << ' '
                                    << c.messages.value_or("-") << ' ' << c.lang.value_or("-");
    }
}

// The first language that the program speaks wins: English needs no
// translation, German, French and Spanish have one, Italian has none.
TEST(MessagesLanguages, TheFirstLanguageSpokenIsLoaded)
{
    const QLocale german(QLocale::German, QLocale::Germany), english(QLocale::English, QLocale::UnitedStates),
        french(QLocale::French, QLocale::Canada), spanish(QLocale::Spanish, QLocale::Mexico),
        italian(QLocale::Italian, QLocale::Italy);
    struct Case {
        QList<QLocale> languages;
        bool translated;
        const char* notFound;
    };
    const Case cases[] = {
        {{german, english}, true, "nicht gefunden"},
        {{italian, german}, true, "nicht gefunden"},
        {{french, german}, true, "introuvable"},
        {{italian, spanish}, true, "no se encuentra"},
        {{english, german}, false, "not found"},
        {{italian}, false, "not found"},
        {{QLocale::c(), german}, false, "not found"},
    };
    for (const Case& c : cases) {
        quendrel::Translations translations;
        EXPECT_EQ(translations.load(c.languages), c.translated);
        EXPECT_EQ(translations.translate("FailureText", "not found"), QString::fromUtf8(c.notFound));
    }
}

// The languages with a translation, as a desktop of each names them.
const QLocale kGerman(QLocale::German, QLocale::Germany);
const QLocale kFrench(QLocale::French, QLocale::France);
const QLocale kSpanish(QLocale::Spanish, QLocale::Spain);

// A text in English and in each translation.
struct InEachLanguage {
    const char* english;
    const char* german;
    const char* french;
    const char* spanish;

    // English for the C locale and for every language without a translation.
    QString in(const QLocale& language) const
    {
        switch (language.language()) {
        case QLocale::German: return QString::fromUtf8(german);
        case QLocale::French: return QString::fromUtf8(french);
        case QLocale::Spanish: return QString::fromUtf8(spanish);
        default: return QString::fromUtf8(english);
        }
    }
};

struct BoxCase {
    int reason;
    InEachLanguage text;
};

// Each reason a load can fail for, as the error box says it.
const BoxCase kBoxCases[] = {
    {ENOENT,
     {"Cannot open “/d/a.txt”: not found.", "„/d/a.txt“ kann nicht geöffnet werden: nicht gefunden.",
      "Impossible d’ouvrir «\u00a0/d/a.txt\u00a0»\u00a0: introuvable.", "No se puede abrir «/d/a.txt»: no se encuentra."}},
    {EISDIR,
     {"Cannot open “/d/a.txt”: it is a folder.", "„/d/a.txt“ kann nicht geöffnet werden: es ist ein Ordner.",
      "Impossible d’ouvrir «\u00a0/d/a.txt\u00a0»\u00a0: c’est un dossier.", "No se puede abrir «/d/a.txt»: es una carpeta."}},
    {stamp::kNotRegularFile,
     {"Cannot open “/d/a.txt”: it is not a regular file.",
      "„/d/a.txt“ kann nicht geöffnet werden: es ist keine reguläre Datei.",
      "Impossible d’ouvrir «\u00a0/d/a.txt\u00a0»\u00a0: ce n’est pas un fichier ordinaire.",
      "No se puede abrir «/d/a.txt»: no es un archivo normal."}},
    {stamp::kNoWriteBit,
     {"Cannot open “/d/a.txt”: it has no write permission bit, so it counts as read-only.",
      "„/d/a.txt“ kann nicht geöffnet werden: sie hat kein Schreibrecht und gilt daher als schreibgeschützt.",
      "Impossible d’ouvrir «\u00a0/d/a.txt\u00a0»\u00a0: il n’a aucun droit d’écriture et compte donc comme en lecture "
      "seule.",
      "No se puede abrir «/d/a.txt»: no tiene ningún permiso de escritura, así que se considera de solo lectura."}},
    {stamp::kHeldByAnother,
     {"Cannot open “/d/a.txt”: another program holds it.",
      "„/d/a.txt“ kann nicht geöffnet werden: ein anderes Programm hält sie.",
      "Impossible d’ouvrir «\u00a0/d/a.txt\u00a0»\u00a0: un autre programme le verrouille.",
      "No se puede abrir «/d/a.txt»: otro programa lo tiene bloqueado."}},
    {EACCES,
     {"Cannot open “/d/a.txt”: permission denied.", "„/d/a.txt“ kann nicht geöffnet werden: Zugriff verweigert.",
      "Impossible d’ouvrir «\u00a0/d/a.txt\u00a0»\u00a0: permission refusée.",
      "No se puede abrir «/d/a.txt»: permiso denegado."}},
    {stamp::kNotOwner,
     {"Cannot open “/d/a.txt”: you are not its owner, and only the owner may change its time.",
      "„/d/a.txt“ kann nicht geöffnet werden: Sie sind nicht ihr Eigentümer, und nur der Eigentümer darf ihre "
      "Zeit ändern.",
      "Impossible d’ouvrir «\u00a0/d/a.txt\u00a0»\u00a0: vous n’en êtes pas le propriétaire, et seul le propriétaire "
      "peut en changer la date.",
      "No se puede abrir «/d/a.txt»: no es su propietario, y solo el propietario puede cambiar su fecha."}},
    {EROFS,
     {"Cannot open “/d/a.txt”: it is on a read-only file system.",
      "„/d/a.txt“ kann nicht geöffnet werden: sie liegt auf einem schreibgeschützten Dateisystem.",
      "Impossible d’ouvrir «\u00a0/d/a.txt\u00a0»\u00a0: il se trouve sur un système de fichiers en lecture seule.",
      "No se puede abrir «/d/a.txt»: está en un sistema de archivos de solo lectura."}},
    {stamp::kImmutable,
     {"Cannot open “/d/a.txt”: it is immutable.", "„/d/a.txt“ kann nicht geöffnet werden: sie ist unveränderlich.",
      "Impossible d’ouvrir «\u00a0/d/a.txt\u00a0»\u00a0: il est immuable.", "No se puede abrir «/d/a.txt»: es inmutable."}},
    {stamp::kAppendOnly,
     {"Cannot open “/d/a.txt”: it is append-only.",
      "„/d/a.txt“ kann nicht geöffnet werden: sie darf nur verlängert werden.",
      "Impossible d’ouvrir «\u00a0/d/a.txt\u00a0»\u00a0: il n’accepte que des ajouts.",
      "No se puede abrir «/d/a.txt»: solo admite que se le añadan datos."}},
    {stamp::kStampOutOfRange,
     {"Cannot read the modification time of “/d/a.txt”: it lies outside 1980 to 2107.",
      "Die Änderungszeit von „/d/a.txt“ kann nicht gelesen werden: sie liegt außerhalb von 1980 bis 2107.",
      "Impossible de lire la date de modification de «\u00a0/d/a.txt\u00a0»\u00a0: elle n’est pas comprise entre 1980 "
      "et 2107.",
      "No se puede leer la fecha de modificación de «/d/a.txt»: está fuera del intervalo de 1980 a 2107."}},
};

QString boxText(int reason)
{
    return quendrel::errorBoxText(quendrel::FailureText::loadMessage(QStringLiteral("/d/a.txt"), reason, reason == stamp::kStampOutOfRange));
}

TEST(LoadFailureText, NamesTheFileAndTheReasonInEachLanguage)
{
    for (const BoxCase& c : kBoxCases)
        EXPECT_EQ(boxText(c.reason), c.text.in(QLocale::c())) << c.reason;
    for (const QLocale& language : {kGerman, kFrench, kSpanish}) {
        SCOPED_TRACE(language.name().toStdString());
        quendrel::Translations translations;
        ASSERT_TRUE(translations.install(language));
        for (const BoxCase& c : kBoxCases)
            EXPECT_EQ(boxText(c.reason), c.text.in(language)) << c.reason;
    }
    // The translations leave the application with the object that held them.
    EXPECT_EQ(boxText(ENOENT), kBoxCases[0].text.in(QLocale::c()));
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Undo"));
}

TEST(LoadFailureText, ALanguageWithoutATranslationShowsEnglish)
{
    quendrel::Translations english, italian;
    EXPECT_FALSE(english.install(QLocale(QLocale::English, QLocale::UnitedStates)));
    EXPECT_FALSE(italian.install(QLocale(QLocale::Italian, QLocale::Italy)));
    EXPECT_EQ(boxText(ENOENT), kBoxCases[0].text.in(QLocale::c()));
}

// The decoding errors in the user's language; Qt's own texts, such as the
// line edits' context menu, come in that language as well.
TEST(LoadFailureText, TheDecodingErrorsAndQtsOwnTextsInEachLanguage)
{
    const auto decodingError = [](const char* message) {
        try {
            throw stamp::EConvertError(message);
        } catch (...) {
            return quendrel::errorBoxText(quendrel::currentExceptionMessage());
        }
    };
    const InEachLanguage dateError = {"Invalid argument to date encode.", "Ungültiges Argument für Datumskodierung.",
                                      "Argument non valide pour le codage de la date.",
                                      "Argumento no válido al codificar la fecha."};
    const InEachLanguage timeError = {"Invalid argument to time encode.", "Ungültiges Argument für Zeitkodierung.",
                                      "Argument non valide pour le codage de l’heure.",
                                      "Argumento no válido al codificar la hora."};
    const InEachLanguage undo = {"&Undo", "&Rückgängig", "&Annuler", "&Deshacer"};
    EXPECT_EQ(decodingError(stamp::kDateEncodeError), dateError.in(QLocale::c()));
    for (const QLocale& language :
         {QLocale(QLocale::German, QLocale::Austria), QLocale(QLocale::French, QLocale::Belgium),
          QLocale(QLocale::Spanish, QLocale::Argentina)}) {
        SCOPED_TRACE(language.name().toStdString());
        quendrel::Translations translations;
        ASSERT_TRUE(translations.install(language));
        EXPECT_EQ(decodingError(stamp::kDateEncodeError), dateError.in(language));
        EXPECT_EQ(decodingError(stamp::kTimeEncodeError), timeError.in(language));
        EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"), undo.in(language))
            << "Qt's translation is missing from " << QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString();
    }
}

class TranslatedWindowTest : public WindowFixture {};

TEST_F(TranslatedWindowTest, AFailedLoadSaysWhyInTheUsersLanguage)
{
    const std::string path = pathIn("fehlt.txt");
    const QString shown = QString::fromStdString(path);
    const struct {
        QLocale language;
        QString text;
    } cases[] = {
        {kGerman, QString::fromUtf8("„%1“ kann nicht geöffnet werden: nicht gefunden.").arg(shown)},
        {kFrench, QString::fromUtf8("Impossible d’ouvrir «\u00a0%1\u00a0»\u00a0: introuvable.").arg(shown)},
        {kSpanish, QString::fromUtf8("No se puede abrir «%1»: no se encuentra.").arg(shown)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language.name().toStdString());
        quendrel::Translations translations;
        ASSERT_TRUE(translations.install(c.language));
        watch_.boxes.clear();
        start(path);
        ASSERT_EQ(watch_.boxes.size(), 1u);
        EXPECT_EQ(watch_.boxes[0].title, "quendrel");
        EXPECT_EQ(watch_.boxes[0].text, c.text);
        EXPECT_EQ(watch_.boxes[0].icon, QMessageBox::Critical);
        EXPECT_EQ(watch_.boxes[0].buttons, QMessageBox::Ok);
        window_.reset();
    }
}

// The system's reasons in a language: the C library's catalogue of it, read
// whatever LANGUAGE says, which is set back after; English for a language it
// has no catalogue of, and for a value it has no words for.
TEST(SystemReasons, InTheLanguageAskedForElseInEnglish)
{
    const Variable language("LANGUAGE", "fr:de");
    struct Case {
        std::optional<QLocale> language;  // nothing: English, as made by default
        const char* notFound;
    };
    const Case cases[] = {
        {std::nullopt, "No such file or directory"},
        {QLocale(QLocale::German, QLocale::Germany), "Datei oder Verzeichnis nicht gefunden"},
        // No de_AT locale among the test's: read in German's main one, de_DE.
        {QLocale(QLocale::German, QLocale::Austria), "Datei oder Verzeichnis nicht gefunden"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "No such file or directory"},
        {QLocale(QLocale::Kalaallisut, QLocale::Greenland), "No such file or directory"},  // no catalogue
    };
    for (const Case& c : cases) {
        const quendrel::SystemReasons reasons = c.language ? quendrel::SystemReasons(*c.language) : quendrel::SystemReasons();
        EXPECT_EQ(reasons.text(ENOENT), QString::fromUtf8(c.notFound)) << (c.language ? c.language->name().toStdString() : "-");
        EXPECT_EQ(reasons.text(4000), QStringLiteral("Unknown error 4000"));
        EXPECT_STREQ(std::getenv("LANGUAGE"), "fr:de");
    }
}

// Sets the process's locale from the environment, as the program's start and
// Qt's application object do, while it lives.
class ProcessLocale {
public:
    ProcessLocale() : saved_(std::setlocale(LC_ALL, nullptr)) { ok_ = std::setlocale(LC_ALL, "") != nullptr; }
    ~ProcessLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    bool ok() const { return ok_; }

private:
    std::string saved_;
    bool ok_ = false;
};

// The C library's reason for errno value ERROR in locale NAME (found through
// LOCPATH, as the program finds it).
static std::string systemReason(const char* name, int error)
{
    const locale_t locale = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) return std::string("no locale ") + name;
    std::string reason = strerror_l(error, locale);
    freelocale(locale);
    return reason;
}

// Every line on standard error and every error box speaks one language, the
// one the program chose for its own words: our words through the
// translation, the system's reasons as the C library words them in that
// language, whatever the process's locale and LANGUAGE would have the C
// library choose. A text that cannot be read gives a line too.
TEST_F(TranslatedWindowTest, EveryLineAndBoxSpeaksTheProgramsLanguage)
{
    const std::string missing = pathIn("fehlt.txt");
    const std::string file = makeFile("datei.txt", {2021, 3, 5, 12, 0, 0});
    const std::string nbsp = "\u00a0";
    const std::vector<std::string> english = {
        "quendrel: cannot open '" + missing + "': No such file or directory",
        "quendrel: cannot set the modification time of '" + file + "': '05.03.2021 99:99:99' is not a date and time",
        "Cannot open “" + missing + "”: not found.",
        "Cannot open “/d/a.txt”: Input/output error.",
    };
    const std::vector<std::string> german = {
        "quendrel: '" + missing + "' kann nicht geöffnet werden: Datei oder Verzeichnis nicht gefunden",
        "quendrel: Änderungszeit von '" + file +
            "' kann nicht gesetzt werden: '05.03.2021 99:99:99' ist keine gültige Angabe von Datum und Uhrzeit",
        "„" + missing + "“ kann nicht geöffnet werden: nicht gefunden.",
        "„/d/a.txt“ kann nicht geöffnet werden: Eingabe-/Ausgabefehler.",
    };
    // glibc's French for a missing file changed between its releases: the
    // reason as this system's C library words it.
    const std::string frenchNotFound = systemReason("fr_FR.UTF-8", ENOENT);
    const std::vector<std::string> french = {
        "quendrel: impossible d’ouvrir '" + missing + "'" + nbsp + ": " + frenchNotFound,
        "quendrel: impossible de changer la date de modification de '" + file + "'" + nbsp +
            ": '05.03.2021 99:99:99' n’est pas une date et une heure valides",
        "Impossible d’ouvrir «" + nbsp + missing + nbsp + "»" + nbsp + ": introuvable.",
        "Impossible d’ouvrir «" + nbsp + "/d/a.txt" + nbsp + "»" + nbsp + ": Erreur d'entrée/sortie.",
    };
    const std::vector<std::string> spanish = {
        "quendrel: no se puede abrir '" + missing + "': No existe el fichero o el directorio",
        "quendrel: no se puede cambiar la fecha de modificación de '" + file +
            "': '05.03.2021 99:99:99' no es una fecha y hora válidas",
        "No se puede abrir «" + missing + "»: no se encuentra.",
        "No se puede abrir «/d/a.txt»: Error de entrada/salida.",
    };
    struct Case {
        std::optional<std::string> language, all, lang;
        const std::vector<std::string>& expected;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, "en_US.UTF-8", english},
        {std::nullopt, std::nullopt, "fr_FR.UTF-8", french},
        {std::nullopt, "es_ES.UTF-8", "de_DE.UTF-8", spanish},
        // LANGUAGE first: Italian has none, German is next.
        {"it", std::nullopt, "de_DE.UTF-8", german},
        {"it:de", "fr_FR.UTF-8", std::nullopt, german},
        {"en:de", std::nullopt, "de_DE.UTF-8", english},
        {std::nullopt, "de_DE.UTF-8", std::nullopt, german},
        // The reasons in the program's language, whatever the process's locale.
        {"es", std::nullopt, "fr_FR.UTF-8", spanish},
        {"fr", std::nullopt, "es_ES.UTF-8", french},
        // C.UTF-8 lets LANGUAGE count, as the C library does; plain C does not.
        {"de", std::nullopt, "C.UTF-8", german},
        {"fr", std::nullopt, "C", english},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language.value_or("-") + ' ' + c.all.value_or("-") + ' ' + c.lang.value_or("-"));
        const Variable language("LANGUAGE", c.language), all("LC_ALL", c.all), messages("LC_MESSAGES", std::nullopt),
            lang("LANG", c.lang);
        const ProcessLocale process;
        ASSERT_TRUE(process.ok()) << "a locale is missing: the quendrel_locales test makes it in the folder LOCPATH names";
        quendrel::Translations translations;
        EXPECT_EQ(translations.load(quendrel::messagesLanguages()), &c.expected != &english);
        translations.install();
        std::vector<std::string> said;
        watch_.boxes.clear();
        for (const std::string& path : {missing, file}) {
            make(path).show();
            watch_.settle();
            if (path == file) {
                const WindowControls ui(*window_);
                ui.newTime->setText(QStringLiteral("99:99:99"));
                QTest::keyClick(ui.newTime, Qt::Key_Return);
            }
            const std::vector<std::string> lines = failureLines();
            said.insert(said.end(), lines.begin(), lines.end());
        }
        for (const SeenBox& box : watch_.boxes)
            said.push_back(box.text.toStdString());
        said.push_back(boxText(EIO).toStdString());
        EXPECT_EQ(said, c.expected);
        window_.reset();
    }
}

// Every name and description that the accessibility tree below `root`
// gives, by the object names of the controls: a screen reader reads these.
// Controls that give neither are left out.
struct Read {
    QString name, description;
    bool operator==(const Read&) const = default;
};
void PrintTo(const Read& read, std::ostream* out)
{
    *out << '"' << read.name.toStdString() << "\" / \"" << read.description.toStdString() << '"';
}

void readBelow(QAccessibleInterface* node, std::map<QString, Read>& read)
{
    const Read here{node->text(QAccessible::Name), node->text(QAccessible::Description)};
    if (!here.name.isEmpty() || !here.description.isEmpty())
        read[node->object()->objectName()] = here;
    for (int i = 0; i < node->childCount(); ++i)
        readBelow(node->child(i), read);
}

std::map<QString, Read> readBelow(QWidget* root)
{
    std::map<QString, Read> read;
    readBelow(QAccessible::queryAccessibleInterface(root), read);
    return read;
}

// What a screen reader reads on the window and the about box, in English and
// in each translation: every name and every description in the user's
// language; a name that repeats a caption says what the caption shows.
TEST_F(TranslatedWindowTest, EveryAccessibleNameAndDescriptionSpeaksTheUsersLanguage)
{
    const InEachLanguage none = {"", "", "", ""};
    struct Row {
        const char* object;
        InEachLanguage name;
        InEachLanguage description;
    };
    const InEachLanguage quendrel = {"Quendrel", "Quendrel", "Quendrel", "Quendrel"};
    const InEachLanguage noFileOpen = {"Not written: no file is open.", "Nicht gesetzt: keine Datei ist geöffnet.",
                                       "Non appliqué\u00a0: aucun fichier n’est ouvert.",
                                       "No aplicado: no hay ningún archivo abierto."};
    const InEachLanguage info = {"Info", "Info", "À propos", "Acerca de"};
    const Row window[] = {
        {"MainWindow", quendrel, none},
        {"pathLabel", {"No opened File", "Keine Datei geöffnet", "Aucun fichier ouvert", "Ningún archivo abierto"}, none},
        {"originalCaption", {"Original:", "Bisher:", "Actuelle\u00a0:", "Actual:"}, none},
        {"newCaption", {"Edit:", "Neu:", "Nouvelle\u00a0:", "Nueva:"}, none},
        {"titleLabel", quendrel, none},
        {"starDate", {"Stardate?", "Sternzeit?", "Date stellaire\u00a0?", "¿Fecha estelar?"}, none},
        {"originalDate", {"Original date", "Ursprüngliches Datum", "Date actuelle", "Fecha actual"}, none},
        {"originalTime", {"Original time", "Ursprüngliche Uhrzeit", "Heure actuelle", "Hora actual"}, none},
        {"newDate", {"New date", "Neues Datum", "Nouvelle date", "Nueva fecha"}, none},
        {"newTime", {"New time", "Neue Uhrzeit", "Nouvelle heure", "Nueva hora"}, none},
        {"infoButton", info, none},
        {"exitButton", {"Exit", "Beenden", "Quitter", "Salir"}, none},
        // After a click that found no file to write.
        {"applyButton", {"Get it!", "Setzen", "Appliquer", "Aplicar"}, noFileOpen},
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        // The notification that tells the outcome before Qt 6.8.
        {"outcomeNotification", noFileOpen, none},
#endif
    };
    const Row about[] = {
        {"AboutBox", info, none},
        {"programIcon",
         {"Quendrel program icon", "Programmsymbol von Quendrel", "Icône du programme Quendrel",
          "Icono del programa Quendrel"},
         {"A lime clock face over a black file page", "Ein hellgrünes Zifferblatt über einer schwarzen Dateiseite",
          "Un cadran d’horloge vert citron sur une page de fichier noire",
          "Una esfera de reloj verde lima sobre una página de archivo negra"}},
        {"productName", {"Quendrel DRAVN-Version", "Quendrel DRAVN-Version", "Quendrel DRAVN-Version",
                         "Quendrel DRAVN-Version"}, none},
        {"version", {"Version ", "Version ", "Version ", "Versión "}, none},  // and the version
        {"copyright",
         {"Copyright © 2026 the Quendrel developers", "Copyright © 2026 die Entwickler von Quendrel",
          "Copyright © 2026 les développeurs de Quendrel", "Copyright © 2026 los autores de Quendrel"},
         none},
        {"webLink", {"Quendrel web site", "Website von Quendrel", "Site web de Quendrel", "Sitio web de Quendrel"},
         {"Opens https://quendrel.example/ in the web browser", "Öffnet https://quendrel.example/ im Webbrowser",
          "Ouvre https://quendrel.example/ dans le navigateur web", "Abre https://quendrel.example/ en el navegador web"}},
        {"starPicture", {"Star picture", "Bild eines Sterns", "Image d’une étoile", "Imagen de una estrella"},
         {"A lime star on a black disc", "Ein hellgrüner Stern auf einer schwarzen Scheibe",
          "Une étoile vert citron sur un disque noir", "Una estrella verde lima sobre un disco negro"}},
        {"okButton", {"OK", "OK", "OK", "OK"}, none},
    };
    for (const QLocale& language : {QLocale::c(), kGerman, kFrench, kSpanish}) {
        SCOPED_TRACE(language.name().toStdString());
        quendrel::Translations translations;
        ASSERT_EQ(translations.install(language), language != QLocale::c());
        MainWindow& shown = start();
        const WindowControls ui(shown);
        ui.newDate->setText(QStringLiteral("16.12.2026"));
        ui.newTime->setText(QStringLiteral("10:00:00"));
        click(ui.applyButton);
        AboutBox box;
        const auto expected = [&](const auto& rows) {
            std::map<QString, Read> read;
            for (const Row& row : rows) {
                QString name = row.name.in(language);
                if (qstrcmp(row.object, "version") == 0)
                    name += QStringLiteral(QUENDREL_VERSION);
                read[QString::fromLatin1(row.object)] = {name, row.description.in(language)};
            }
            return read;
        };
        EXPECT_EQ(readBelow(&shown), expected(window));
        EXPECT_EQ(readBelow(&box), expected(about));
        window_.reset();
    }
}

}  // namespace
