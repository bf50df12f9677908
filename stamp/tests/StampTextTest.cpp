// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Display text, split and join, and the parse of edited texts.
#include "StampText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>
#include <vector>

namespace stamp {
namespace {

// Expected calendar fields for a case. They stay plain ints here and are narrowed to 16-bit values
// only when `valueOf` builds a value from them.
struct Stamp {
    int year, month, day, hour, minute, second;
};

// Builds the value that the library's own conversions give for a stamp. `EXPECT_TRUE` reports a
// rejected date or time but goes on, leaving that part at 0.
DateTimeValue valueOf(const Stamp& s) {
    DateTimeValue days = 0, fraction = 0;
    EXPECT_TRUE(daysFromDate(static_cast<std::uint16_t>(s.year), static_cast<std::uint16_t>(s.month),
                             static_cast<std::uint16_t>(s.day), days));
    EXPECT_TRUE(fractionFromTime(static_cast<std::uint16_t>(s.hour), static_cast<std::uint16_t>(s.minute),
                                 static_cast<std::uint16_t>(s.second), 0, fraction));
    // Before day zero the time of day is counted away from zero, not toward it. For example, days
    // -1 and fraction 0.25 give -1.25, the value the negative-date test expects for 29.12.1899
    // 06:00.
    return days >= 0 ? days + fraction : days - fraction;
}

// The fields that a parsed value decodes to, for readable failures.
std::string fieldsOf(DateTimeValue value) {
    // Decodes the value back into fields, with no zero padding, so that a failed comparison shows
    // readable fields instead of two doubles. The other overload always ends in ".0", so a parsed
    // value carrying milliseconds never equals an expected stamp.
    const DateFields d = dateFromValue(value);
    const TimeFields t = timeFromValue(value);
    return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day) + " " +
           std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" + std::to_string(t.second) + "." +
           std::to_string(t.millisecond);
}
// Gives the same layout as the decoded form, with the millisecond part fixed at 0, so the two
// strings compare field by field.
std::string fieldsOf(const Stamp& s) {
    return std::to_string(s.year) + "-" + std::to_string(s.month) + "-" + std::to_string(s.day) + " " +
           std::to_string(s.hour) + ":" + std::to_string(s.minute) + ":" + std::to_string(s.second) + ".0";
}

// Separators "." and ":", no locale designators, the date pattern in force while
// the window is shown.
RegionalSettings germanLike() {
    // The format cases expect these settings to show a 24-hour time with a two-digit hour and no
    // designator, such as "05.03.2021 00:00:02".
    RegionalSettings s;
    s.dateSeparator = '.';
    s.timeSeparator = ':';
    s.morningDesignator.clear();
    s.afternoonDesignator.clear();
    s.hourLeadingZero = 1;
    s.clock = 1;
    s.datePattern = "dd.mm.yyyy";
    return s;
}

// Switches to designators and a one-digit hour. The format cases show position 0 putting the
// designator after the time ("1:04:06 PM") and position 1 putting it before ("AM 9:04:06").
RegionalSettings twelveHour(int designatorPosition) {
    RegionalSettings s = germanLike();
    s.morningDesignator = "AM";
    s.afternoonDesignator = "PM";
    s.hourLeadingZero = 0;
    s.clock = 0;
    s.designatorPosition = designatorPosition;
    return s;
}

// One parse expectation. `expected` is read only when `ok` is true; failing cases leave it
// value-initialised.
struct ParseCase {
    std::string text;
    bool ok;
    Stamp expected;
};

// `year` is the current year handed to `parseStamp`. The cases show it filling an omitted year and
// giving the century of short years. `ASSERT_NO_THROW` leaves only this helper on failure, so a
// loop of cases goes on to the next one.
void expectParse(const ParseCase& c, const RegionalSettings& settings, int year = 2024) {
    SCOPED_TRACE("text: \"" + c.text + "\"");
    if (c.ok) {
        DateTimeValue v = 0;
        ASSERT_NO_THROW(v = parseStamp(c.text, settings, year));
        EXPECT_EQ(fieldsOf(v), fieldsOf(c.expected));
    } else {
        EXPECT_THROW(parseStamp(c.text, settings, year), EConvertError);
    }
}

TEST(ParseStamp, ReadsTheJoinedTextsStepByStep) {
    // Years below 100 are taken by value, whatever their digit count, and join the current
    // century: "21", "0021" and "0001" under 2024 give 2021 and 2001, and "99" gives 2099, not
    // 1999. "100" and "999" stay as written. In "05.03.20215" the year stops after four digits and
    // the 5 becomes the hour. Designators may stand before or after the time in any case, and one
    // "Uhr" may end it.
    const std::vector<ParseCase> cases = {
        {"05.03.2021 12:34:56", true, {2021, 3, 5, 12, 34, 56}},
        {"5.3.2021 7:05", true, {2021, 3, 5, 7, 5, 0}},
        {"05.03.2021 ", true, {2021, 3, 5, 0, 0, 0}},
        {"05 . 03 . 2021   12 : 34", true, {2021, 3, 5, 12, 34, 0}},
        {"05.03.21 12:00", true, {2021, 3, 5, 12, 0, 0}},
        {"05.03.0021 12:00", true, {2021, 3, 5, 12, 0, 0}},
        {"05.03.99 12:00", true, {2099, 3, 5, 12, 0, 0}},
        {"05.03.100 12:00", true, {100, 3, 5, 12, 0, 0}},
        {"05.03 12:00", true, {2024, 3, 5, 12, 0, 0}},
        {"05.03. 12:00", false, {}},  // the 12 is taken as the year, then ":00" has no hour
        {"05.03.2021 1:00 pm", true, {2021, 3, 5, 13, 0, 0}},
        {"05.03.2021 PM 1:00", true, {2021, 3, 5, 13, 0, 0}},
        {"05.03.2021 12:00 AM", true, {2021, 3, 5, 0, 0, 0}},
        {"05.03.2021 12:00 pM", true, {2021, 3, 5, 12, 0, 0}},
        {"05.03.2021 12:34:56 Uhr", true, {2021, 3, 5, 12, 34, 56}},
        {"05.03.2021 12:34:56Uhr  ", true, {2021, 3, 5, 12, 34, 56}},
        {"05.03.2021 1:00 PM Uhr", true, {2021, 3, 5, 13, 0, 0}},
        // Whatever else follows the time means it was read only in part.
        {"05.03.2021 12.30", false, {}},
        {"05.03.2021 14.22.36", false, {}},
        {"05.03.2021 14:22:36,5", false, {}},
        {"05.03.2021 12:00 30", false, {}},
        {"05.03.2021 12:34:567", false, {}},
        {"05.03.2021 12:34:56 Uhr x", false, {}},
        {"05.03.2021 12:34:56 !", false, {}},
        {"05.03.20215", true, {2021, 3, 5, 5, 0, 0}},
        {"05.03.2021. 7:05", true, {2021, 3, 5, 7, 5, 0}},
        {"0005.0003.2021 07:05:09", true, {2021, 3, 5, 7, 5, 9}},
        {"05.03.999 12:00", true, {999, 3, 5, 12, 0, 0}},
        {"29.02.2024 23:59:59", true, {2024, 2, 29, 23, 59, 59}},
        {"01.01.0001 00:00:01", true, {2001, 1, 1, 0, 0, 1}},  // the year by value
        {"31.12.9999 23:59:59", true, {9999, 12, 31, 23, 59, 59}},
        {"05.03.2021 0:30 AM", false, {}},
        {"05.03.2021 13:00 PM", false, {}},
        {"05.03.2021 24:00", false, {}},
        {"05.03.2021 12:60", false, {}},
        {"05.03.2021 12:00:60", false, {}},
        {"31.02.2021 12:00", false, {}},
        {"29.02.2023 12:00", false, {}},
        {"00.03.2021 12:00", false, {}},
        {"05.13.2021 12:00", false, {}},
        {"05.03.2021 12:", false, {}},
        {"05.03.2021 12:00:", false, {}},
        {"05.03.2021x", false, {}},
        {"05.03.2021 PM", false, {}},
        {" 12:34:56", false, {}},
        {"05/03/2021 12:00", false, {}},
        {"", false, {}},
        {"05.", false, {}},
        {"05.03.", false, {}},
    };
    // Every case runs under the same point-separated, day-first settings with current year 2024.
    for (const ParseCase& c : cases) expectParse(c, germanLike());
}

// The parse must yield exactly the value for the earlier day minus the time of day. An exact
// `EXPECT_EQ` on a double works here because -1.25 is representable.
TEST(ParseStamp, BeforeDayZeroTheTimeCountsBackwards) {
    // 29 December 1899 06:00 is -1.25: the day, then the time of day away from zero.
    EXPECT_EQ(parseStamp("29.12.1899 06:00", germanLike(), 2024), -1.25);
    // Reading the fields back gives 18:30 again, which holds only if the parse and the decode
    // agree on the backward direction of the time.
    EXPECT_EQ(fieldsOf(parseStamp("01.01.1800 18:30", germanLike(), 2024)), "1800-1-1 18:30:0.0");
}

// With current year 1999, "21" becomes 1921 and a missing year becomes 1999. This is the century
// of the current year, not a window around it.
TEST(ParseStamp, TwoDigitYearsJoinTheCurrentCentury) {
    expectParse({"05.03.21 12:00", true, {1921, 3, 5, 12, 0, 0}}, germanLike(), 1999);
    expectParse({"05.03 12:00", true, {1999, 3, 5, 12, 0, 0}}, germanLike(), 1999);
    // A current year outside the calendar leaves every two-digit year invalid.
    expectParse({"05.03.21 12:00", false, {}}, germanLike(), 2147483647);
    expectParse({"05.03.21 12:00", false, {}}, germanLike(), -2147483647 - 1);
}

TEST(ParseStamp, TakesTheRegionalDateSeparatorAndTheDateOrder) {
    // Only the separator changes here; the day-first order still comes from the unchanged pattern.
    RegionalSettings slash = germanLike();
    slash.dateSeparator = '/';
    expectParse({"05/03/2021 12:00", true, {2021, 3, 5, 12, 0, 0}}, slash);

    RegionalSettings us = slash;
    us.datePattern = "m/d/yy";
    // The order follows the first letters of the pattern: in "m/d/yy" the month comes before the
    // day.
    expectParse({"03/05/2021 12:00", true, {2021, 3, 5, 12, 0, 0}}, us);
    expectParse({"03/05 12:00", true, {2024, 3, 5, 12, 0, 0}}, us);

    RegionalSettings iso = germanLike();
    iso.dateSeparator = '-';
    iso.datePattern = "yyyy-mm-dd";
    expectParse({"2021-03-05 12:00", true, {2021, 3, 5, 12, 0, 0}}, iso);
    // A year-first pattern still reads a yearless date as month then day, so "03-05" gives 5
    // March.
    expectParse({"03-05 12:00", true, {2024, 3, 5, 12, 0, 0}}, iso);  // month first without a year
    iso.datePattern = "'no order letters'";  // the quotes do not hide letters from the order
    // The quoted text still contributes its letters to the order, so this year-first text no
    // longer parses.
    expectParse({"2021-03-05 12:00", false, {}}, iso);
    iso.datePattern = "-";  // no order letter at all: month, day, year
    expectParse({"03-05-2021 12:00", true, {2021, 3, 5, 12, 0, 0}}, iso);
}

// The window shows every date with points, day first: such a date is read in
// every locale, day, month, year, whatever the regional separator and order.
// One date keeps one separator throughout.
TEST(ParseStamp, ReadsTheShownDateWithPointsInEveryLocale) {
    // Four settings: the slash separator with day-first order, the US month-first order,
    // year-first ISO, and a slash date with a point time separator.
    RegionalSettings slash = germanLike();
    slash.dateSeparator = '/';
    RegionalSettings us = slash;
    us.datePattern = "m/d/yy";
    RegionalSettings iso = germanLike();
    iso.dateSeparator = '-';
    iso.datePattern = "yyyy-mm-dd";
    RegionalSettings dottedTime = slash;  // a time separator that is a point too
    dottedTime.timeSeparator = '.';
    const std::vector<ParseCase> cases = {
        {"05.03.2021 12:00", true, {2021, 3, 5, 12, 0, 0}},
        {"5.3.21 7:05:09", true, {2021, 3, 5, 7, 5, 9}},
        {"05.03 12:00", true, {2024, 3, 5, 12, 0, 0}},
        {"05.03.2021. 7:05", true, {2021, 3, 5, 7, 5, 0}},
        {"05 . 03 . 2021 ", true, {2021, 3, 5, 0, 0, 0}},
        {"05.03.20215", true, {2021, 3, 5, 5, 0, 0}},
        {"05.03/2021 12:00", false, {}},
        {"05/03.2021 12:00", false, {}},
        {"05-03-2021 12:00", false, {}},
        {"31.02.2021 12:00", false, {}},
        {"05.03.2021 12.30", false, {}},
    };
    // Every shared case must give the same result under all three locales, so a date with points
    // never falls back to the regional order or separator.
    for (const RegionalSettings& settings : {slash, us, iso}) {
        SCOPED_TRACE(std::string("date separator ") + settings.dateSeparator + ", pattern " + settings.datePattern);
        for (const ParseCase& c : cases) expectParse(c, settings);
    }
    // Points serve as the time separator here only because the settings say so; under the other
    // settings "12.30" must fail.
    expectParse({"05.03.2021 13.04.06", true, {2021, 3, 5, 13, 4, 6}}, dottedTime);
    // The regional separator and the shown point form are both still read when the time separator
    // is a point.
    expectParse({"05/03/2021 13.04.06", true, {2021, 3, 5, 13, 4, 6}}, dottedTime);
}

TEST(ParseStamp, DoesNotDependOnTheClockSetting) {
    // The 24-hour text is read under 12-hour settings, and "PM" is read under settings without
    // designators.
    expectParse({"05.03.2021 13:00", true, {2021, 3, 5, 13, 0, 0}}, twelveHour(0));
    expectParse({"05.03.2021 1:00 PM", true, {2021, 3, 5, 13, 0, 0}}, germanLike());
}

TEST(ParseStamp, ComparesLocaleDesignatorsWithoutRegardToCase) {
    // The locale's own designators, which here end in a point, are matched alongside the fixed
    // "AM" and "PM".
    RegionalSettings s = germanLike();
    s.morningDesignator = "vorm.";
    s.afternoonDesignator = "nachm.";
    expectParse({"05.03.2021 1:00 NACHM.", true, {2021, 3, 5, 13, 0, 0}}, s);
    expectParse({"05.03.2021 Vorm. 12:15", true, {2021, 3, 5, 0, 15, 0}}, s);
    expectParse({"05.03.2021 1:00 am", true, {2021, 3, 5, 1, 0, 0}}, s);  // "AM" always counts
}

// Runs a check with a UTF-8 character type on this thread only.
class Utf8Thread : public ::testing::Test {
protected:
    // `uselocale` changes the character type of the calling thread only, and its return value is
    // kept so that `TearDown` can restore it. A fatal failure here stops the test body from
    // running, so no check runs under the wrong locale.
    void SetUp() override {
        utf8_ = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        ASSERT_NE(utf8_, static_cast<locale_t>(nullptr)) << "the C.UTF-8 locale is missing";
        previous_ = uselocale(utf8_);
    }
    void TearDown() override {
        // Restores and frees only when a locale was created, because a missing "C.UTF-8" leaves
        // `utf8_` null.
        if (utf8_ != static_cast<locale_t>(nullptr)) {
            uselocale(previous_);
            freelocale(utf8_);
        }
    }
    // Owned by the fixture between `SetUp` and `TearDown`.
    locale_t utf8_ = static_cast<locale_t>(nullptr);
    locale_t previous_ = static_cast<locale_t>(nullptr);
};

TEST_F(Utf8Thread, NonAsciiDesignatorsMatchInEitherCase) {
    RegionalSettings s = germanLike();
    s.morningDesignator = "\u03C0\u03BC";    // πμ
    s.afternoonDesignator = "\u03BC\u03BC";  // μμ
    // The designators are given in lower case and matched in upper or mixed case, which needs
    // multibyte case folding under the UTF-8 character type.
    expectParse({"05.03.2021 1:00 \u039C\u039C", true, {2021, 3, 5, 13, 0, 0}}, s);  // ΜΜ
    expectParse({"05.03.2021 \u03A0\u03BC 11:00", true, {2021, 3, 5, 11, 0, 0}}, s);  // Πμ
    // A cut or broken sequence is no designator, and the hour is not found after it.
    expectParse({"05.03.2021 \xCE\xBC\xCE 1:00", false, {}}, s);
    expectParse({"05.03.2021 \xBC\xBC 1:00", false, {}}, s);
}

TEST(ParseStamp, FailureNamesTheWholeText) {
    // `FAIL()` is reached only if no exception is thrown, so the catch block both proves the throw
    // and checks the message.
    try {
        parseStamp("31.02.2021 12:00", germanLike(), 2024);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        // The message quotes the whole input, date and time together, not just the part that
        // failed.
        EXPECT_STREQ(e.what(), "'31.02.2021 12:00' ist kein gültiges Datum und Zeit");
    }
}

TEST(ParseStamp, AnyBytesGiveTheParseError) {
    // Covers control characters, an embedded NUL (the explicit length of 17 keeps it in the
    // string) and runs of a million bytes in each field, where none may crash or overflow.
    const std::vector<std::string> texts = {
        "\xFF\xFE\xFD",
        "05.03.2021\xC3",
        "05.03.2021 \xC3\x28:00",
        "05.03.2021\t12:00",
        "05.03.2021\n12:00",
        std::string("05.03.2021\0 12:00", 17),
        std::string("\0", 1),
        "\x1B[2J05.03.2021",
        std::string(1 << 20, '9'),
        "05.03." + std::string(1 << 20, '7'),
        "05.03.2021 " + std::string(1 << 20, '1'),
        "05.03.2021 12:" + std::string(1 << 20, ' '),
        "05" + std::string(1 << 20, ' '),
    };
    // Each text is parsed twice: once without designators, and once with 12-hour settings whose
    // morning designator is a lone lead byte.
    for (const std::string& text : texts) {
        SCOPED_TRACE("text of " + std::to_string(text.size()) + " bytes");
        EXPECT_THROW(parseStamp(text, germanLike(), 2024), EConvertError);
        RegionalSettings withDesignators = twelveHour(1);
        withDesignators.morningDesignator.assign(1, '\xC3');  // itself no valid character
        EXPECT_THROW(parseStamp(text, withDesignators, 2024), EConvertError);
    }
}

// One display expectation: the settings, the stamp and the exact text that `formatStamp` must
// give.
struct FormatCase {
    RegionalSettings settings;
    Stamp stamp;
    std::string display;
};

TEST(FormatStamp, WritesDateAndTimeByThePatterns) {
    // The same as `germanLike` but with a point between the time fields, which the cases expect to
    // show as "13.04.06".
    RegionalSettings pointTime = germanLike();
    pointTime.timeSeparator = '.';
    const std::vector<FormatCase> cases = {
        {germanLike(), {2021, 3, 5, 13, 4, 6}, "05.03.2021 13:04:06"},
        {twelveHour(0), {2021, 3, 5, 13, 4, 6}, "05.03.2021 1:04:06 PM"},
        {twelveHour(0), {2021, 3, 5, 0, 0, 2}, "05.03.2021 12:00:02 AM"},
        {twelveHour(0), {2021, 3, 5, 12, 0, 0}, "05.03.2021 12:00:00 PM"},
        {twelveHour(0), {2021, 3, 5, 11, 59, 59}, "05.03.2021 11:59:59 AM"},
        {twelveHour(1), {2021, 3, 5, 9, 4, 6}, "05.03.2021 AM 9:04:06"},
        {pointTime, {2021, 3, 5, 13, 4, 6}, "05.03.2021 13.04.06"},
        {germanLike(), {2021, 3, 5, 0, 0, 2}, "05.03.2021 00:00:02"},
        // Midnight shows its time as well, in the pattern in force.
        {germanLike(), {2021, 3, 5, 0, 0, 0}, "05.03.2021 00:00:00"},
        {twelveHour(0), {2021, 3, 5, 0, 0, 0}, "05.03.2021 12:00:00 AM"},
        {twelveHour(1), {2021, 3, 5, 0, 0, 0}, "05.03.2021 AM 12:00:00"},
        {germanLike(), {999, 12, 31, 7, 0, 0}, "31.12.0999 07:00:00"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.display);
        // The value comes from the library's conversions, not from `parseStamp`, so formatting is
        // checked on its own first.
        const DateTimeValue v = valueOf(c.stamp);
        EXPECT_EQ(formatStamp(v, c.settings), c.display);
        // What is shown reads back as the same stamp.
        EXPECT_EQ(parseStamp(c.display, c.settings, 2024), v);
    }
}

TEST(FormatStamp, MillisecondsAreNotShown) {
    // 400 ms is added to midnight; the display still shows whole seconds.
    DateTimeValue days = 0, ms = 0;
    ASSERT_TRUE(daysFromDate(2021, 3, 5, days));
    ASSERT_TRUE(fractionFromTime(0, 0, 0, 400, ms));
    EXPECT_EQ(formatStamp(days + ms, germanLike()), "05.03.2021 00:00:00");
}

TEST(FormatStamp, PatternElements) {
    struct Case {
        std::string pattern;
        std::string text;
    };
    // The 12-hour settings make `formatStamp` append " 1h04h06 PM" after the date part, with 'h'
    // as the time separator.
    RegionalSettings s = twelveHour(0);
    s.dateSeparator = '-';
    s.timeSeparator = 'h';
    // 5 March 2021 13:04:06
    const std::vector<Case> cases = {
        {"m/d/yy", "3-5-21"},
        {"M/D/Y", "3-5-21"},
        {"dd.mm.yyyy", "05.03.2021"},
        {"yyy", "2021"},
        {"h:mm", "13h04"},  // no AMPM in this pattern: the 24-hour clock
        {"hh:mm:ss AMPM", "01h04h06 PM"},
        {"H:m:s ampm", "1h4h6 PM"},
        {"\"d/m\" d 'h:m' m", "d/m 5 h:m 3"},
        {"d \"open", "5 open"},
        {"h x m", "13 x 3"},  // the nearest letter before m is x: the month
        {"h mm m", "13 04 3"},
        {"hmmm", "1304"},    // a run of m after an hour is the minutes
        {"dd.mm.yyyy \"und\" qz", "05.03.2021 und qz"},
        {"ddd mmmm", "05 03"},  // longer runs are two-digit numbers too
        {"aampm h", "aa3p3 13"},  // "aa", m, p, m: no AMPM element, the 24-hour clock
    };
    // In each pattern '/' becomes the date separator '-' and ':' becomes the time separator 'h',
    // while '.' and other characters stay literal. "m/d/yy" gives "3-5-21" for 5 March 2021.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        s.datePattern = c.pattern;
        const std::string shown = formatStamp(valueOf({2021, 3, 5, 13, 4, 6}), s);
        // Cuts off the appended time so that only the pattern's output is compared. If the time
        // text is not found, `find` gives npos and the whole string is kept.
        EXPECT_EQ(shown.substr(0, shown.find(" 1h04h06 PM")), c.text);
    }
}

TEST(SplitStampText, SplitsAtTheFirstBlankAndJoinsWithOne) {
    struct Case {
        std::string display, date, time;
    };
    // The time part is limited to forty characters, not bytes. In the last case, 39 'x' plus a
    // two-byte character make 41 bytes but forty characters, and all of them are kept.
    const std::vector<Case> cases = {
        {"05.03.2021 1:04:06 PM", "05.03.2021", "1:04:06 PM"},
        {"05.03.2021 AM 9:04:06", "05.03.2021", "AM 9:04:06"},
        {"05.03.2021", "", "05.03.2021"},
        {"", "", ""},
        {" 12:00", "", "12:00"},
        {"d " + std::string(50, 'x'), "d", std::string(40, 'x')},
        {std::string(45, 'y'), "", std::string(40, 'y')},
        // Forty characters, the last of two bytes: never cut inside one.
        {"d " + std::string(39, 'x') + "\u00FC" + "yz", "d", std::string(39, 'x') + "\u00FC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        // A text without a blank goes entirely to the time part and leaves the date empty. A
        // leading blank gives an empty date.
        const auto [date, time] = splitStampText(c.display);
        EXPECT_EQ(date, c.date);
        EXPECT_EQ(time, c.time);
    }
    EXPECT_EQ(joinStampText("05.03.2021", "1:04:06 PM"), "05.03.2021 1:04:06 PM");
    // Joining always inserts one blank, even between two empty parts.
    EXPECT_EQ(joinStampText("", ""), " ");
}

TEST(SplitStampText, MidnightGoesRoundTheBoxesUnchanged) {
    // Midnight is where a dropped time would show, so the round trip through the two boxes is
    // checked at exactly this value.
    const DateTimeValue midnight = valueOf({2021, 3, 5, 0, 0, 0});
    const auto [date, time] = splitStampText(formatStamp(midnight, germanLike()));
    EXPECT_EQ(date, "05.03.2021");
    EXPECT_EQ(time, "00:00:00");
    EXPECT_EQ(joinStampText(date, time), "05.03.2021 00:00:00");
    EXPECT_EQ(parseStamp(joinStampText(date, time), germanLike(), 2024), midnight);
    // Only the date changed: that date at midnight.
    EXPECT_EQ(parseStamp(joinStampText("06.03.2021", time), germanLike(), 2024), valueOf({2021, 3, 6, 0, 0, 0}));
    // The same under a 12-hour pattern.
    const auto [date12, time12] = splitStampText(formatStamp(midnight, twelveHour(0)));
    EXPECT_EQ(date12, "05.03.2021");
    EXPECT_EQ(time12, "12:00:00 AM");
    // Under the 12-hour pattern the time box holds "12:00:00 AM", which must parse back as hour 0
    // of the new date.
    EXPECT_EQ(parseStamp(joinStampText("06.03.2021", time12), twelveHour(0), 2024), valueOf({2021, 3, 6, 0, 0, 0}));
}

}  // namespace
}  // namespace stamp
