// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The error box in the user's language: English by default, German where the
// user's messages are German, Qt's own texts in the same language.
#include <QAccessible>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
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
// translation, German has one, French has none.
TEST(MessagesLanguages, TheFirstLanguageSpokenIsLoaded)
{
    const QLocale german(QLocale::German, QLocale::Germany), english(QLocale::English, QLocale::UnitedStates),
        french(QLocale::French, QLocale::France);
    struct Case {
        QList<QLocale> languages;
        bool translated;
        const char* notFound;
    };
    const Case cases[] = {
        {{german, english}, true, "nicht gefunden"},
        {{french, german}, true, "nicht gefunden"},
        {{english, german}, false, "not found"},
        {{french}, false, "not found"},
        {{QLocale::c(), german}, false, "not found"},
    };
    for (const Case& c : cases) {
        quendrel::Translations translations;
        EXPECT_EQ(translations.load(c.languages), c.translated);
        EXPECT_EQ(translations.translate("FailureText", "not found"), QString::fromUtf8(c.notFound));
    }
}

struct BoxCase {
    int reason;
    const char* english;
    const char* german;
};

// Each reason a load can fail for, as the error box says it.
const BoxCase kBoxCases[] = {
    {ENOENT, "Cannot open “/d/a.txt”: not found.", "„/d/a.txt“ kann nicht geöffnet werden: nicht gefunden."},
    {EISDIR, "Cannot open “/d/a.txt”: it is a folder.", "„/d/a.txt“ kann nicht geöffnet werden: es ist ein Ordner."},
    {stamp::kNotRegularFile, "Cannot open “/d/a.txt”: it is not a regular file.",
     "„/d/a.txt“ kann nicht geöffnet werden: es ist keine reguläre Datei."},
    {stamp::kNoWriteBit, "Cannot open “/d/a.txt”: it has no write permission bit, so it counts as read-only.",
     "„/d/a.txt“ kann nicht geöffnet werden: sie hat kein Schreibrecht und gilt daher als schreibgeschützt."},
    {stamp::kHeldByAnother, "Cannot open “/d/a.txt”: another program holds it.",
     "„/d/a.txt“ kann nicht geöffnet werden: ein anderes Programm hält sie."},
    {EACCES, "Cannot open “/d/a.txt”: permission denied.",
     "„/d/a.txt“ kann nicht geöffnet werden: Zugriff verweigert."},
    {stamp::kNotOwner, "Cannot open “/d/a.txt”: you are not its owner, and only the owner may change its time.",
     "„/d/a.txt“ kann nicht geöffnet werden: Sie sind nicht ihr Eigentümer, und nur der Eigentümer darf ihre "
     "Zeit ändern."},
    {EROFS, "Cannot open “/d/a.txt”: it is on a read-only file system.",
     "„/d/a.txt“ kann nicht geöffnet werden: sie liegt auf einem schreibgeschützten Dateisystem."},
    {stamp::kImmutable, "Cannot open “/d/a.txt”: it is immutable.",
     "„/d/a.txt“ kann nicht geöffnet werden: sie ist unveränderlich."},
    {stamp::kAppendOnly, "Cannot open “/d/a.txt”: it is append-only.",
     "„/d/a.txt“ kann nicht geöffnet werden: sie darf nur verlängert werden."},
    {stamp::kStampOutOfRange, "Cannot read the modification time of “/d/a.txt”: it lies outside 1980 to 2107.",
     "Die Änderungszeit von „/d/a.txt“ kann nicht gelesen werden: sie liegt außerhalb von 1980 bis 2107."},
};

QString boxText(int reason)
{
    return quendrel::errorBoxText(quendrel::FailureText::loadMessage(QStringLiteral("/d/a.txt"), reason, reason == stamp::kStampOutOfRange));
}

TEST(LoadFailureText, NamesTheFileAndTheReasonInEnglishAndInGerman)
{
    for (const BoxCase& c : kBoxCases)
        EXPECT_EQ(boxText(c.reason), QString::fromUtf8(c.english)) << c.reason;
    {
        quendrel::Translations german;
        ASSERT_TRUE(german.install(QLocale(QLocale::German, QLocale::Germany)));
        for (const BoxCase& c : kBoxCases)
            EXPECT_EQ(boxText(c.reason), QString::fromUtf8(c.german)) << c.reason;
    }
    // The translations leave the application with the object that held them.
    EXPECT_EQ(boxText(ENOENT), QString::fromUtf8(kBoxCases[0].english));
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Undo"));
}

TEST(LoadFailureText, OnlyGermanHasATranslation)
{
    quendrel::Translations english, french;
    EXPECT_FALSE(english.install(QLocale(QLocale::English, QLocale::UnitedStates)));
    EXPECT_FALSE(french.install(QLocale(QLocale::French, QLocale::France)));
    EXPECT_EQ(boxText(ENOENT), QString::fromUtf8(kBoxCases[0].english));
}

// The decoding errors keep their German wording; Qt's own texts, such as the
// line edits' context menu, come in German as well.
TEST(LoadFailureText, TheDecodingErrorsAndQtsOwnTextsInGerman)
{
    const auto decodingError = [](const char* message) {
        try {
            throw stamp::EConvertError(message);
        } catch (...) {
            return quendrel::errorBoxText(quendrel::currentExceptionMessage());
        }
    };
    EXPECT_EQ(decodingError(stamp::kDateEncodeError), "Invalid argument to date encode.");
    quendrel::Translations german;
    ASSERT_TRUE(german.install(QLocale(QLocale::German, QLocale::Austria)));
    EXPECT_EQ(decodingError(stamp::kDateEncodeError), QString::fromUtf8("Ungültiges Argument für Datumskodierung."));
    EXPECT_EQ(decodingError(stamp::kTimeEncodeError), QString::fromUtf8("Ungültiges Argument für Zeitkodierung."));
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"), QString::fromUtf8("&Rückgängig"))
        << "Qt's German translation is missing from " << QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString();
}

class GermanWindowTest : public WindowFixture {};

TEST_F(GermanWindowTest, AFailedLoadSaysWhyInGerman)
{
    quendrel::Translations german;
    ASSERT_TRUE(german.install(QLocale(QLocale::German, QLocale::Germany)));
    const std::string path = pathIn("fehlt.txt");
    start(path);
    ASSERT_EQ(watch_.boxes.size(), 1u);
    EXPECT_EQ(watch_.boxes[0].title, "quendrel");
    EXPECT_EQ(watch_.boxes[0].text,
              QString::fromStdString("„" + path + "“ kann nicht geöffnet werden: nicht gefunden."));
    EXPECT_EQ(watch_.boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(watch_.boxes[0].buttons, QMessageBox::Ok);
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

// Every line on standard error and every error box speaks one language, the
// one the program chose for its own words: our words through the
// translation, the system's reasons as the C library words them in that
// language, whatever the process's locale and LANGUAGE would have the C
// library choose. A text that cannot be read gives a line too.
TEST_F(GermanWindowTest, EveryLineAndBoxSpeaksTheProgramsLanguage)
{
    const std::string missing = pathIn("fehlt.txt");
    const std::string file = makeFile("datei.txt", {2021, 3, 5, 12, 0, 0});
    const std::vector<std::string> english = {
        "quendrel: cannot open '" + missing + "': No such file or directory",
        "quendrel: cannot set the modification time of '" + file + "': '05.03.2021 99:99:99' is not a date and time",
        "Cannot open “" + missing + "”: not found.",
        "Cannot open “/d/a.txt”: Input/output error.",
    };
    const std::vector<std::string> german = {
        "quendrel: '" + missing + "' kann nicht geöffnet werden: Datei oder Verzeichnis nicht gefunden",
        "quendrel: Änderungszeit von '" + file +
            "' kann nicht gesetzt werden: '05.03.2021 99:99:99' ist kein gültiges Datum und Zeit",
        "„" + missing + "“ kann nicht geöffnet werden: nicht gefunden.",
        "„/d/a.txt“ kann nicht geöffnet werden: Eingabe-/Ausgabefehler.",
    };
    struct Case {
        std::optional<std::string> language, all, lang;
        bool german;
    };
    const Case cases[] = {
        // French: no translation of ours, so English, the reasons too.
        {std::nullopt, std::nullopt, "fr_FR.UTF-8", false},
        // LANGUAGE first: French has none, German is next.
        {"fr", std::nullopt, "de_DE.UTF-8", true},
        {"fr:de", "fr_FR.UTF-8", std::nullopt, true},
        {"en:de", std::nullopt, "de_DE.UTF-8", false},
        {std::nullopt, "de_DE.UTF-8", std::nullopt, true},
        // C.UTF-8 lets LANGUAGE count, as the C library does; plain C does not.
        {"de", std::nullopt, "C.UTF-8", true},
        {"de", std::nullopt, "C", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language.value_or("-") + ' ' + c.all.value_or("-") + ' ' + c.lang.value_or("-"));
        const Variable language("LANGUAGE", c.language), all("LC_ALL", c.all), messages("LC_MESSAGES", std::nullopt),
            lang("LANG", c.lang);
        const ProcessLocale process;
        ASSERT_TRUE(process.ok()) << "a locale is missing: the quendrel_locales test makes it in the folder LOCPATH names";
        quendrel::Translations translations;
        EXPECT_EQ(translations.load(quendrel::messagesLanguages()), c.german);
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
        EXPECT_EQ(said, c.german ? german : english);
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
// under German: every name that stands for no text on the screen and every
// description in the user's language; a name that repeats a caption says
// what the caption shows, which stays as it is in every language.
TEST_F(GermanWindowTest, EveryAccessibleNameAndDescriptionSpeaksTheUsersLanguage)
{
    struct Row {
        const char* object;
        const char* name;
        const char* germanName;
        const char* description = "";
        const char* germanDescription = "";
    };
    const Row window[] = {
        {"MainWindow", "Quendrel", "Quendrel"},
        {"pathLabel", "No opened File", "No opened File"},
        {"originalCaption", "Original:", "Original:"},
        {"newCaption", "Edit:", "Edit:"},
        {"titleLabel", "Quendrel", "Quendrel"},
        {"starDate", "Stardate?", "Stardate?"},
        {"originalDate", "Original date", "Ursprüngliches Datum"},
        {"originalTime", "Original time", "Ursprüngliche Uhrzeit"},
        {"newDate", "New date", "Neues Datum"},
        {"newTime", "New time", "Neue Uhrzeit"},
        {"infoButton", "Info", "Info"},
        {"exitButton", "Exit", "Exit"},
        // After a click that found no file to write.
        {"applyButton", "Get it!", "Get it!", "Not written: no file is open.",
         "Nicht gesetzt: keine Datei ist geöffnet."},
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        // The notification that tells the outcome before Qt 6.8.
        {"outcomeNotification", "Not written: no file is open.", "Nicht gesetzt: keine Datei ist geöffnet."},
#endif
    };
    const Row about[] = {
        {"AboutBox", "Info", "Info"},
        {"programIcon", "Quendrel program icon", "Programmsymbol von Quendrel",
         "A lime clock face over a black file page", "Ein hellgrünes Zifferblatt über einer schwarzen Dateiseite"},
        {"productName", "Quendrel DRAVN-Version", "Quendrel DRAVN-Version"},
        {"version", "", ""},  // the version line as it shows it
        {"copyright", "Copyright © 2026 the Quendrel developers", "Copyright © 2026 the Quendrel developers"},
        {"webLink", "Quendrel web site", "Website von Quendrel", "Opens https://quendrel.example/ in the web browser",
         "Öffnet https://quendrel.example/ im Webbrowser"},
        {"starPicture", "Star picture", "Bild eines Sterns", "A lime star on a black disc",
         "Ein hellgrüner Stern auf einer schwarzen Scheibe"},
        {"okButton", "OK", "OK"},
    };
    for (const bool german : {false, true}) {
        SCOPED_TRACE(german ? "German" : "English");
        quendrel::Translations translations;
        ASSERT_EQ(translations.install(german ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c()), german);
        MainWindow& shown = start();
        const WindowControls ui(shown);
        ui.newDate->setText(QStringLiteral("16.12.2026"));
        ui.newTime->setText(QStringLiteral("10:00:00"));
        click(ui.applyButton);
        AboutBox box;
        const QString versionLine = box.findChild<QLabel*>(QStringLiteral("version"))->text();
        const auto expected = [&](const auto& rows) {
            std::map<QString, Read> read;
            for (const Row& row : rows) {
                const QString name = QString::fromUtf8(german ? row.germanName : row.name);
                read[QString::fromLatin1(row.object)] = {
                    name.isEmpty() ? versionLine : name,
                    QString::fromUtf8(german ? row.germanDescription : row.description)};
            }
            return read;
        };
        EXPECT_EQ(readBelow(&shown), expected(window));
        EXPECT_EQ(readBelow(&box), expected(about));
        window_.reset();
    }
}

}  // namespace
