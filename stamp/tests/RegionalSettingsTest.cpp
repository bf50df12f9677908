// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The regional settings made from locales and locale items, and the process-wide instance.
#include "StampText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace stamp {
namespace {

// A locale object of its own; the process's locale stays as it is.
class NamedLocale {
public:
    // newlocale with LC_ALL_MASK and a null base builds the whole locale from the named data
    // alone. On failure it gives (locale_t)0, which get() passes on and ASSERT_LOCALE checks, so
    // the destructor frees only a locale that was made.
    explicit NamedLocale(const char* name) : locale_(newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr))) {}
    ~NamedLocale() {
        if (locale_ != static_cast<locale_t>(nullptr)) freelocale(locale_);
    }
    // Copying is deleted so each locale is freed exactly once, by the one object that made it.
    NamedLocale(const NamedLocale&) = delete;
    NamedLocale& operator=(const NamedLocale&) = delete;
    locale_t get() const { return locale_; }

private:
    locale_t locale_;
};

// The name is joined to the message by literal concatenation, so it must be a string literal.
#define ASSERT_LOCALE(loc, name) \
    ASSERT_NE((loc).get(), static_cast<locale_t>(nullptr)) << name " is missing: the quendrel_locales test makes it in the folder LOCPATH names"

// Day count plus day fraction, as the stamp code builds a DateTimeValue. A failed conversion is
// reported but still returns the sum, with the failed part left at zero.
DateTimeValue march5th2021(int hour, int minute, int second) {
    DateTimeValue days = 0, fraction = 0;
    EXPECT_TRUE(daysFromDate(2021, 3, 5, days));
    EXPECT_TRUE(fractionFromTime(static_cast<std::uint16_t>(hour), static_cast<std::uint16_t>(minute),
                                 static_cast<std::uint16_t>(second), 0, fraction));
    return days + fraction;
}

// Empty designators put the German settings on the 24-hour clock, and the comma radix shows in the
// stardate text. The parse takes one-digit day and month, no seconds, and the two-digit year 21
// read against 2024 as 2021.
TEST(RegionalSettings, FromGermanLocale) {
    const NamedLocale de("de_DE.UTF-8");
    ASSERT_LOCALE(de, "de_DE.UTF-8");
    RegionalSettings s = RegionalSettings::fromLocale(de.get());
    EXPECT_EQ(s.dateSeparator, '.');
    EXPECT_EQ(s.timeSeparator, ':');
    EXPECT_EQ(s.decimalSeparator, ',');
    EXPECT_EQ(s.morningDesignator, "");
    EXPECT_EQ(s.afternoonDesignator, "");
    EXPECT_EQ(s.hourLeadingZero, 1);
    EXPECT_NE(s.clock, 0);
    EXPECT_EQ(s.timePattern(), "hh:mm:ss");
    s.datePattern = "dd.mm.yyyy";  // as while the window is shown
    EXPECT_EQ(formatStamp(march5th2021(13, 4, 6), s), "05.03.2021 13:04:06");
    EXPECT_EQ(starDateText(36526, s), "Stardate: -322992,470910323");
    EXPECT_EQ(parseStamp("5.3.21 7:05", s, 2024), march5th2021(7, 5, 0));
}

// Both designators are given, so the clock is 12-hour with the designator after the time: 13:04:06
// shows as 01:04:06 PM. The date is read by datePattern, day first, so 05/03/2021 is 5 March, and
// a lowercase pm turns 1 into 13.
TEST(RegionalSettings, FromAmericanLocale) {
    const NamedLocale us("en_US.UTF-8");
    ASSERT_LOCALE(us, "en_US.UTF-8");
    RegionalSettings s = RegionalSettings::fromLocale(us.get());
    EXPECT_EQ(s.dateSeparator, '/');
    EXPECT_EQ(s.timeSeparator, ':');
    EXPECT_EQ(s.decimalSeparator, '.');
    EXPECT_EQ(s.morningDesignator, "AM");
    EXPECT_EQ(s.afternoonDesignator, "PM");
    EXPECT_EQ(s.hourLeadingZero, 1);  // %r is %I:%M:%S %p
    EXPECT_EQ(s.clock, 0);
    EXPECT_EQ(s.designatorPosition, 0);
    EXPECT_EQ(s.timePattern(), "hh:mm:ss AMPM");
    s.datePattern = "dd.mm.yyyy";  // as while the window is shown
    EXPECT_EQ(formatStamp(march5th2021(13, 4, 6), s), "05.03.2021 01:04:06 PM");
    EXPECT_EQ(starDateText(36526, s), "Stardate: -322992.470910323");
    EXPECT_EQ(parseStamp("05/03/2021 1:04:06 pm", s, 2024), march5th2021(13, 4, 6));
}

// Arguments follow the locale items: date format, time format, 12-hour time format, morning and
// afternoon designators, and radix.
LocaleTexts texts(const char* dateFormat, const char* timeFormat, const char* timeFormatAmPm,
                  const char* morning, const char* afternoon, const char* radix) {
    LocaleTexts t;
    t.dateFormat = dateFormat;
    t.timeFormat = timeFormat;
    t.timeFormatAmPm = timeFormatAmPm;
    t.morningDesignator = morning;
    t.afternoonDesignator = afternoon;
    t.radix = radix;
    return t;
}

TEST(RegionalSettings, ReadFromTheLocaleItems) {
    struct Case {
        LocaleTexts texts;
        char dateSeparator, timeSeparator, decimalSeparator;
        int hourLeadingZero, clock, designatorPosition;
    };
    // After the texts come the expected date, time and decimal separators, then hourLeadingZero,
    // clock (1 for 24 hours) and designatorPosition (nonzero when the designator comes first). %D
    // and %F count as their expansions, giving '/' and '-'. %r counts as the 12-hour format when
    // one is given, so the row with %H.%M.%S takes '.' yet stays on the 12-hour clock.
    const std::vector<Case> cases = {
        {texts("%d.%m.%Y", "%T", "", "", "", ","), '.', ':', ',', 1, 1, 0},
        {texts("%D", "%r", "%I:%M:%S %p", "AM", "PM", "."), '/', ':', '.', 1, 0, 0},
        {texts("%F", "%k.%M", "", "", "", "."), '-', '.', '.', 0, 1, 0},
        {texts("%e/%-m %Y", "%p %I:%M:%S", "", "AM", "PM", "."), '/', ':', '.', 1, 0, 1},
        {texts("%-d-%m-%y", "%-I:%M %P", "", "am", "pm", "."), '-', ':', '.', 0, 0, 0},
        {texts("%d/%m/%Y", "%R", "", "", "", "."), '/', ':', '.', 1, 1, 0},
        {texts("%d/%m/%Y", "%r", "", "AM", "PM", "."), '/', ':', '.', 1, 0, 0},  // POSIX's %r
        {texts("%d/%m/%Y", "%_H:%M", "", "", "", "."), '/', ':', '.', 0, 1, 0},
        {texts("%d/%m/%Y", "%r", "%H.%M.%S", "a", "p", "."), '/', '.', '.', 1, 0, 0},  // %r: 12-hour
        // A 12-hour format with an empty designator is read on the 24-hour
        // clock, the rest of it as it stands.
        {texts("%A %d %b %Y", "%I:%M:%S %p %Z", "%I:%M:%S %p %Z", "", "", "."), ' ', ':', '.', 1, 1, 0},
        {texts("%m//%d//%y", "%r", "", "", "", "."), '/', ':', '.', 1, 1, 0},
        {texts("%d/%m/%Y", "%p %-I.%M", "", "", "PM", "."), '/', '.', '.', 0, 1, 0},
        {texts("%d/%m/%Y", "%l:%M", "", "AM", "", "."), '/', ':', '.', 0, 1, 0},
        // Separators of two or more bytes, or none, leave the defaults.
        {texts("%d. %m. %Y", "%H h %M", "", "", "", "\u066B"), '/', ':', '.', 1, 1, 0},
        {texts("%Y\u5E74%m\u6708%d\u65E5", "%H\u6642%M\u5206", "", "", "", ""), '/', ':', '.', 1, 1, 0},
        {texts("%Y%m%d", "%H%M", "", "", "", ".."), '/', ':', '.', 1, 1, 0},
        {texts("%d %b, %Y", "%T", "", "", "", "."), ' ', ':', '.', 1, 1, 0},
        {texts("%A %d %B %Y", "kl. %H.%M %z", "", "", "", "."), ' ', '.', '.', 1, 1, 0},
        {texts("%Oy/%Om/%Od %a", "%OH:%OM", "", "", "", "."), '/', ':', '.', 1, 1, 0},
        {texts("%d de %m de %Y", "%H:%M", "", "", "", "."), '/', ':', '.', 1, 1, 0},
        {texts("%d-%m/%Y:\"%%'", "%H.%M", "", "", "", "."), '-', '.', '.', 1, 1, 0},
        // A locale that gives nothing keeps every default, but for the
        // designators: it gives none, so the clock has 24 hours.
        {texts("", "", "", "", "", ""), '/', ':', '.', 0, 1, 0},
        {texts("", "", "", "AM", "PM", ""), '/', ':', '.', 0, 0, 0},
    };
    // Only LocaleTexts are read here, so no installed locale is needed. The trace names the date
    // and time formats of a failing row. The designators must come through unchanged, even when
    // they are ignored for the clock.
    for (const Case& c : cases) {
        SCOPED_TRACE("D_FMT \"" + c.texts.dateFormat + "\", T_FMT \"" + c.texts.timeFormat + "\"");
        const RegionalSettings s = RegionalSettings::fromLocaleTexts(c.texts);
        EXPECT_EQ(s.dateSeparator, c.dateSeparator);
        EXPECT_EQ(s.timeSeparator, c.timeSeparator);
        EXPECT_EQ(s.decimalSeparator, c.decimalSeparator);
        EXPECT_EQ(s.hourLeadingZero, c.hourLeadingZero);
        EXPECT_EQ(s.clock, c.clock);
        EXPECT_EQ(s.designatorPosition, c.designatorPosition);
        EXPECT_EQ(s.morningDesignator, c.texts.morningDesignator);
        EXPECT_EQ(s.afternoonDesignator, c.texts.afternoonDesignator);
    }
}

// What the window shows of a stamp, and reads back from the unchanged boxes,
// on the 12-hour clock with both designators and without them: the time just
// after midnight and one in the afternoon come back as they were shown.
TEST(RegionalSettings, TwelveHourTimesWithAndWithoutDesignatorsReadBack) {
    struct Case {
        const char* what;
        // With no texts the case opens the locale named in what, so that string must be a locale
        // name.
        std::optional<LocaleTexts> texts;  // nothing: the locale named in `what`
        const char* afterMidnight;         // 00:30:00 as shown
        const char* afternoon;             // 14:22:36 as shown
    };
    const std::vector<Case> cases = {
        {"en_US.UTF-8", std::nullopt, "05.03.2021 12:30:00 AM", "05.03.2021 02:22:36 PM"},
        {"ms_MY.UTF-8", std::nullopt, "05.03.2021 00:30:00", "05.03.2021 14:22:36"},
        {"%r, AM and PM", texts("%D", "%r", "%I:%M:%S %p", "AM", "PM", "."), "05.03.2021 12:30:00 AM",
         "05.03.2021 02:22:36 PM"},
        {"%r, no designators", texts("%m//%d//%y", "%r", "", "", "", "."), "05.03.2021 00:30:00",
         "05.03.2021 14:22:36"},
        {"%p first", texts("%D", "%p %l:%M:%S", "", "vorm.", "nachm.", "."), "05.03.2021 vorm. 12:30:00",
         "05.03.2021 nachm. 2:22:36"},
        {"%p first, no morning designator", texts("%D", "%p %l:%M:%S", "", "", "nachm.", "."),
         "05.03.2021 0:30:00", "05.03.2021 14:22:36"},
        {"%I, no afternoon designator", texts("%D", "%I:%M:%S %p %Z", "", "AM", "", "."), "05.03.2021 00:30:00",
         "05.03.2021 14:22:36"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RegionalSettings s;
        if (c.texts) {
            s = RegionalSettings::fromLocaleTexts(*c.texts);
        } else {
            const NamedLocale named(c.what);
            ASSERT_LOCALE(named, "the locale");
            s = RegionalSettings::fromLocale(named.get());
        }
        s.datePattern = "dd.mm.yyyy";  // as while the window is shown
        // Each value is formatted and checked against the shown text. It is then split into the
        // date and time boxes, joined again and parsed with no reference year, and must give back
        // the same value. So 12:30:00 AM reads as 00:30, and 0:30:00 without designators does too.
        for (const auto& [value, shown] : {std::pair{march5th2021(0, 30, 0), c.afterMidnight},
                                           std::pair{march5th2021(14, 22, 36), c.afternoon}}) {
            EXPECT_EQ(formatStamp(value, s), shown);
            const auto [dateText, timeText] = splitStampText(formatStamp(value, s));
            EXPECT_EQ(parseStamp(joinStampText(dateText, timeText), s), value) << shown;
        }
    }
}

TEST(RegionalSettings, TimePatternFromTheClockSettings) {
    struct Case {
        int hourLeadingZero, clock, designatorPosition;
        const char* pattern;
    };
    // hourLeadingZero picks hh over h. With clock 0, AMPM goes after the time when
    // designatorPosition is 0 and before it for any other value, as 7 shows. With clock 1,
    // designatorPosition is not used.
    const std::vector<Case> cases = {
        {1, 1, 0, "hh:mm:ss"}, {0, 1, 1, "h:mm:ss"},       {0, 0, 0, "h:mm:ss AMPM"},
        {1, 0, 0, "hh:mm:ss AMPM"}, {0, 0, 1, "AMPM h:mm:ss"}, {1, 0, 7, "AMPM hh:mm:ss"},
    };
    for (const Case& c : cases) {
        RegionalSettings s;
        s.hourLeadingZero = c.hourLeadingZero;
        s.clock = c.clock;
        s.designatorPosition = c.designatorPosition;
        EXPECT_EQ(s.timePattern(), c.pattern);
    }
}

TEST(RegionalSettings, ProcessWideInstance) {
    // Kept so the process-wide settings are put back at the end, since later tests read them.
    const RegionalSettings saved = currentSettings();
    const NamedLocale de("de_DE.UTF-8");
    ASSERT_LOCALE(de, "de_DE.UTF-8");

    // The settings are read from the calling thread's locale.
    const locale_t previous = uselocale(de.get());
    readRegionalSettings();
    uselocale(previous);
    EXPECT_EQ(currentSettings().decimalSeparator, ',');
    EXPECT_EQ(currentSettings().dateSeparator, '.');

    setDatePattern("yyyy-mm-dd");
    EXPECT_EQ(currentSettings().datePattern, "yyyy-mm-dd");
    // Without a settings argument, formatting uses the process-wide instance: the date follows the
    // new pattern and the stardate keeps the German comma.
    EXPECT_EQ(formatStamp(march5th2021(13, 4, 6)), "2021-03-05 13:04:06");
    EXPECT_EQ(starDateText(36526), "Stardate: -322992,470910323");

    // Every field but the decimal separator keeps its default, so numberText shows that
    // setSurrentSettings replaces the whole instance.
    RegionalSettings own;
    own.decimalSeparator = '#';
    setCurrentSettings(own);
    EXPECT_EQ(numberText(0.5L), "0#5");
    setCurrentSettings(saved);
}

TEST(RegionalSettings, CurrentYearFromTheLocalClock) {
    // The local clock's year must be at least 2024 and fit in four digits.
    const int year = currentLocalYear();
    EXPECT_GE(year, 2024);
    EXPECT_LE(year, 9999);
}

}  // namespace
}  // namespace stamp
