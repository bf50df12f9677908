// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window in the locales that most desktops run, English and C among
// them: the date and time it shows are written back as they stand, a changed
// time alone is written, and a date in the regional form is read day first
// as well. The locales are made in the build folder (LOCPATH).
#include <QTest>

#include <locale.h>

#include "StampText.h"
#include "WindowControls.h"
#include "WindowFixture.h"

namespace {

class LocaleTest : public WindowFixture {};

TEST_F(LocaleTest, TheShownTextsAreWrittenBackInEveryLocale)
{
    struct Case {
        const char* locale;
        const char* shownTime;  // of the file's 13:04:07
        const char* typedTime;  // 15:00, typed as a user of the locale would
        const char* timeAfter;  // what the row shows after the write
        const char* regionalDate;  // 6 March 2021 with the regional separator
    };
    const Case cases[] = {
        {"en_US.UTF-8", "01:04:06 PM", "3:00:00 PM", "03:00:00 PM", "06/03/2021"},
        {"en_GB.UTF-8", "13:04:06", "15:00:00", "15:00:00", "06/03/2021"},
        {"C.UTF-8", "13:04:06", "15:00", "15:00:00", "06/03/2021"},
        {"fr_FR.UTF-8", "13:04:06", "15:00:00", "15:00:00", "06/03/2021"},
        {"es_ES.UTF-8", "13:04:06", "15:00:00", "15:00:00", "06/03/2021"},
        {"de_DE.UTF-8", "13:04:06", "15:00:00", "15:00:00", "06.03.2021"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const locale_t locale = newlocale(LC_ALL_MASK, c.locale, static_cast<locale_t>(nullptr));
        ASSERT_NE(locale, static_cast<locale_t>(nullptr))
            << c.locale << " is missing: the quendrel_locales test makes it in the folder LOCPATH names";
        stamp::setCurrentSettings(stamp::RegionalSettings::fromLocale(locale));
        freelocale(locale);

        const std::string path = makeFile("stamped", {2021, 3, 5, 13, 4, 7});
        MainWindow& window = start(path);
        const WindowControls ui(window);
        EXPECT_EQ(ui.newDate->text(), "05.03.2021");
        EXPECT_EQ(ui.newTime->text(), c.shownTime);

        // Unchanged, the texts give the file's time cut to the two-second step.
        click(ui.applyButton);
        EXPECT_EQ(mtimeOf(path), localSeconds({2021, 3, 5, 13, 4, 6}));

        // A new time alone.
        ui.newTime->setText(QString::fromLatin1(c.typedTime));
        QTest::keyClick(ui.newTime, Qt::Key_Return);
        EXPECT_EQ(mtimeOf(path), localSeconds({2021, 3, 5, 15, 0, 0}));
        EXPECT_EQ(ui.newDate->text(), "05.03.2021");
        EXPECT_EQ(ui.newTime->text(), c.timeAfter);

        // A date with the regional separator is read day, month, year too,
        // and the row shows what the file got.
        ui.newDate->setText(QString::fromLatin1(c.regionalDate));
        QTest::keyClick(ui.newDate, Qt::Key_Return);
        EXPECT_EQ(mtimeOf(path), localSeconds({2021, 3, 6, 15, 0, 0}));
        EXPECT_EQ(ui.newDate->text(), "06.03.2021");

        EXPECT_EQ(beeps(), 0);
        EXPECT_TRUE(watch_.boxes.empty());
        window_.reset();
    }
}

}  // namespace
