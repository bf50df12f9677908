// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window in English and in every language that the program has a
// catalogue for (those built into it, so a new language is tested too): each
// language's Alt letters differ, its captions, buttons and notices (and the
// about box's lines) fit their places, and the window looks as its picture in docs/ shows it
// (scripts/screenshot.sh takes those pictures of the real program). Run at
// the scale of the screen (QT_SCALE_FACTOR), 100 % and 200 % among them.
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QKeySequence>
#include <QPixmap>
#include <QRegularExpression>
#include <QSet>

#include <locale.h>

#include <algorithm>
#include <cmath>

#include "AboutBox.h"
#include "StampText.h"
#include "Translations.h"
#include "WindowControls.h"
#include "WindowFixture.h"

namespace {

// "" for English, then the languages of the catalogues built in ("de", ...).
QStringList windowLanguages()
{
    QStringList languages = {QString()};
    for (const QString& name : QDir(QStringLiteral(":/i18n")).entryList({QStringLiteral("quendrel_*.qm")}))
        languages.append(name.mid(9, name.size() - 9 - 3));
    return languages;
}

// The language's locale as a desktop of it would have it: English as en_GB
// (the 24-hour clock and the decimal point), the others in their main country.
std::string localeOf(const QString& language)
{
    if (language.isEmpty())
        return "en_GB.UTF-8";
    return QLocale(language).name().toStdString() + ".UTF-8";
}

// A caption without its "&", as it shows.
QString shown(const QString& text)
{
    QString plain = text;
    return plain.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

class LanguagesTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        saved_ = stamp::currentSettings();
    }
    void TearDown() override
    {
        stamp::setCurrentSettings(saved_);
        WindowFixture::TearDown();
    }

    // Installs the language's catalogue (none for English); false when the
    // program has none for it.
    bool speak(quendrel::Translations& translations, const QString& language)
    {
        if (language.isEmpty())
            return true;
        return translations.install(QLocale(language));
    }

    stamp::RegionalSettings saved_;
};

TEST(WindowLanguages, GermanFrenchAndSpanishAreBuiltIn)
{
    const QStringList languages = windowLanguages();
    for (const char* language : {"de", "fr", "es"})
        EXPECT_TRUE(languages.contains(QLatin1String(language))) << language;
}

// Alt plus the underlined letter clicks a command button: within one language
// no two buttons share a letter, and each has one.
TEST_F(LanguagesTest, EachLanguageGivesEachButtonAnAltLetterOfItsOwn)
{
    for (const QString& language : windowLanguages()) {
        SCOPED_TRACE(language.toStdString());
        quendrel::Translations translations;
        ASSERT_TRUE(speak(translations, language));
        const WindowControls ui(start());
        QSet<QKeySequence> letters;
        for (CommandButton* button : {ui.applyButton, ui.exitButton, ui.infoButton}) {
            const QKeySequence letter = QKeySequence::mnemonic(button->text());
            EXPECT_FALSE(letter.isEmpty()) << button->text().toStdString();
            EXPECT_EQ(button->shortcut(), letter);
            letters.insert(letter);
        }
        EXPECT_EQ(letters.size(), 3) << ui.applyButton->text().toStdString() << " / "
                                     << ui.exitButton->text().toStdString() << " / "
                                     << ui.infoButton->text().toStdString();
        window_.reset();
    }
}

// No text is cut: each caption within its round label's ends (half the
// label's height on each side), each button's caption and notice within the
// button, the longest star date within its bar, the first path line within
// the window.
TEST_F(LanguagesTest, EachLanguageFitsItsTextsIntoTheirPlaces)
{
    for (const QString& language : windowLanguages()) {
        SCOPED_TRACE(language.toStdString());
        quendrel::Translations translations;
        ASSERT_TRUE(speak(translations, language));
        MainWindow& window = start();
        const WindowControls ui(window);
        const auto fits = [](const QWidget* place, const QString& text, int room) {
            const int width = QFontMetrics(place->font()).horizontalAdvance(shown(text));
            EXPECT_LE(width, room) << text.toStdString() << " in " << place->objectName().toStdString();
        };
        for (RoundLabel* caption : {ui.originalCaption, ui.newCaption})
            fits(caption, caption->text(), caption->width() - caption->height());
        // The star date farthest from zero, with the most digits.
        const QString starDate = quendrel::translatedStarDate(
            QString::fromStdString(stamp::starDateText(stamp::DateTimeValue(29221.0))));
        fits(ui.starDate, starDate, ui.starDate->width() - ui.starDate->height());
        fits(ui.starDate, ui.starDate->text(), ui.starDate->width() - ui.starDate->height());
        // A margin of two pixels each side, the button's border when it shows a notice.
        for (CommandButton* button : {ui.applyButton, ui.exitButton, ui.infoButton})
            fits(button, button->text(), button->width() - 4);
        fits(ui.applyButton, QCoreApplication::translate("MainWindow", "Not written!"), ui.applyButton->width() - 4);
        // The info button runs past the window's edge: its caption is centred
        // on the button and must end before the edge.
        const int infoRoom = 2 * (window.width() - ui.infoButton->mapTo(&window, QPoint()).x() - ui.infoButton->width() / 2);
        fits(ui.infoButton, ui.infoButton->text(), std::min(ui.infoButton->width() - 4, infoRoom - 4));
        fits(ui.pathLabel, ui.pathLabel->text(), window.width() - ui.pathLabel->x());
        // The about box's lines end within its panel.
        AboutBox box;
        const auto* panel = box.findChild<QFrame*>(QStringLiteral("panel"));
        ASSERT_NE(panel, nullptr);
        for (const char* name : {"productName", "version", "copyright"}) {
            const auto* line = panel->findChild<QLabel*>(QLatin1String(name));
            ASSERT_NE(line, nullptr) << name;
            fits(line, line->text(), panel->contentsRect().right() + 1 - line->x());
        }
        window_.reset();
    }
}

// The window as the program shows it on a file, in each language under that
// language's locale, is the picture in docs/: screenshot.png and
// screenshot-LANG.png at 100 %, screenshot-200.png and screenshot-LANG-200.png
// at 200 %. English, German, French and Spanish must have theirs; a language
// added since may come without (a translator adds its two catalogues alone).
// QUENDREL_SAVE_SCREENSHOTS=FOLDER saves the pictures drawn there.
TEST_F(LanguagesTest, EachLanguageLooksAsItsPictureInDocs)
{
    const qreal ratio = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    if (ratio != 1 && ratio != 2)
        GTEST_SKIP() << "docs/ holds the window at 100 % and 200 % only";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(pathIn("Documents"))));
    makeFile("Documents/report.txt", {2026, 12, 16, 14, 30, 20});
    // The path shown is the one given, as the screenshots start the program
    // from the folder.
    const QString oldFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(pathIn(""))));
    const QStringList pictured = {QString(), QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("es")};
    for (const QString& language : windowLanguages()) {
        SCOPED_TRACE(language.toStdString());
        QString name = QStringLiteral("screenshot");
        if (!language.isEmpty())
            name += QLatin1Char('-') + language;
        if (ratio == 2)
            name += QStringLiteral("-200");
        name += QStringLiteral(".png");
        const QString picturePath = QStringLiteral(QUENDREL_DOCS_DIR "/") + name;
        const bool saving = qEnvironmentVariableIsSet("QUENDREL_SAVE_SCREENSHOTS");
        if (!saving && !pictured.contains(language) && !QFile::exists(picturePath))
            continue;
        const locale_t locale = newlocale(LC_ALL_MASK, localeOf(language).c_str(), static_cast<locale_t>(nullptr));
        ASSERT_NE(locale, static_cast<locale_t>(nullptr))
            << localeOf(language) << " is missing: the quendrel_locales test makes it in the folder LOCPATH names";
        stamp::setCurrentSettings(stamp::RegionalSettings::fromLocale(locale));
        freelocale(locale);
        quendrel::Translations translations;
        ASSERT_TRUE(speak(translations, language));
        MainWindow& window = start("Documents/report.txt");
        const QImage drawn = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (saving)
            drawn.save(qEnvironmentVariable("QUENDREL_SAVE_SCREENSHOTS") + QLatin1Char('/') + name);
        const QImage picture = QImage(picturePath).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(picture.isNull()) << "docs/" << name.toStdString() << " is missing (scripts/screenshot.sh)";
        ASSERT_EQ(drawn.size(), picture.size()) << name.toStdString();
        // Pixel for pixel, but for a little give in the grey of smoothed
        // glyph edges between font renderers, and for the text cursor in the
        // focused edit box, which blinks: a picture may hold it or not.
        const WindowControls ui(window);
        const QRect inEdit = ui.newDate->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QRect cursor = QRect(ui.newDate->mapTo(&window, inEdit.topLeft()), inEdit.size()).adjusted(-1, -1, 1, 1);
        // In device pixels.
        const QRect cursorPixels((QPointF(cursor.topLeft()) * ratio).toPoint(),
                                 (QPointF(cursor.topLeft() + QPoint(cursor.width(), cursor.height())) * ratio).toPoint() -
                                     QPoint(1, 1));
        int differing = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                if (cursorPixels.contains(x, y))
                    continue;
                const QRgb a = drawn.pixel(x, y), b = picture.pixel(x, y);
                if (std::abs(qRed(a) - qRed(b)) > 48 || std::abs(qGreen(a) - qGreen(b)) > 48 ||
                    std::abs(qBlue(a) - qBlue(b)) > 48)
                    ++differing;
            }
        EXPECT_EQ(differing, 0) << "pixels differ from docs/" << name.toStdString();
        window_.reset();
    }
    QDir::setCurrent(oldFolder);
}

}  // namespace
