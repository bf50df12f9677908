// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Walks whole spaces of values: every packed date word and time word, every
// writable date with a spread of times, and every day of the years 100 to 9999
// through its display text and back. Failures stop each loop at the first bad
// value, so a fault reports one case rather than millions.
#include "StampFile.h"
#include "StampText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace stamp {
namespace {

bool isLeap(unsigned year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

unsigned monthLength(unsigned year, unsigned month) {
    static const unsigned kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : kLengths[month - 1];
}

PackedStamp pack(unsigned dateWord, unsigned timeWord) {
    return static_cast<PackedStamp>((static_cast<std::uint32_t>(dateWord) << 16) | timeWord);
}

std::string decodeError(PackedStamp packed) {
    try {
        packedToValue(packed);
    } catch (const EConvertError& e) {
        return e.what();
    }
    return "";
}

// The value of a day count and a time of day, by the sign rule of date-time values.
DateTimeValue valueOf(DateTimeValue day, unsigned secondOfDay) {
    DateTimeValue fraction = 0;
    fractionFromTime(secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60, 0, fraction);
    return day >= 0 ? day + fraction : day - fraction;
}

TEST(Exhaustive, EveryDateWordDecodesExactlyWhenItNamesARealDate) {
    // Time word 0 is midnight, always valid: only the date word decides.
    for (unsigned word = 0; word <= 0xFFFF; ++word) {
        const unsigned year = (word >> 9) + 1980, month = (word >> 5) & 15, day = word & 31;
        const bool real = month >= 1 && month <= 12 && day >= 1 && day <= monthLength(year, month);
        ASSERT_EQ(decodeError(pack(word, 0)), real ? "" : kDateEncodeError)
            << "date word " << word << ": " << year << '-' << month << '-' << day;
    }
}

TEST(Exhaustive, EveryTimeWordDecodesExactlyWhenItNamesARealTime) {
    const unsigned dateWord = (41u << 9) | (3u << 5) | 5u;  // 5 March 2021
    for (unsigned word = 0; word <= 0xFFFF; ++word) {
        const unsigned hour = word >> 11, minute = (word >> 5) & 63, second = (word & 31) * 2;
        const bool real = hour <= 23 && minute <= 59 && second <= 59;
        ASSERT_EQ(decodeError(pack(dateWord, word)), real ? "" : kTimeEncodeError)
            << "time word " << word << ": " << hour << ':' << minute << ':' << second;
    }
    // A packed value wrong in both halves reports its date.
    EXPECT_EQ(decodeError(pack(0, 0xFFFF)), kDateEncodeError);
}

// Every real date from 1980 to 2107, each with a handful of fixed times and one
// that moves through the day from date to date, so every hour, minute and even
// second is met. Consecutive dates decode to consecutive days.
TEST(Exhaustive, EveryPackedDatePacksBackUpTo2099AndToZeroFrom2100) {
    DateTimeValue expectedDay = 29221;  // 1 January 1980
    unsigned moving = 0;
    for (unsigned year = 1980; year <= 2107; ++year) {
        for (unsigned month = 1; month <= 12; ++month) {
            for (unsigned day = 1; day <= monthLength(year, month); ++day, ++expectedDay) {
                const unsigned dateWord = ((year - 1980) << 9) | (month << 5) | day;
                moving = (moving + 7919) % 43200;  // a two-second step of the day; 7919 is prime
                const unsigned secondsOfDay[] = {0, 2, 43198, 43200, 86398, moving * 2};
                for (unsigned s : secondsOfDay) {
                    const unsigned timeWord = ((s / 3600) << 11) | ((s / 60 % 60) << 5) | (s % 60 / 2);
                    const PackedStamp packed = pack(dateWord, timeWord);
                    DateTimeValue value = 0;
                    ASSERT_NO_THROW(value = packedToValue(packed)) << year << '-' << month << '-' << day;
                    ASSERT_EQ(value, valueOf(expectedDay, s)) << year << '-' << month << '-' << day << " +" << s;
                    ASSERT_EQ(valueToPacked(value), year <= 2099 ? packed : 0)
                        << year << '-' << month << '-' << day << " +" << s;
                }
            }
        }
    }
    EXPECT_EQ(expectedDay, 75972);  // the day after 31 December 2107
}

// Every day from 1 January 100 to 31 December 9999, each at a time of day that moves
// from day to day, is shown as dd.mm.yyyy and the time, and parses back to itself.
// Days alternate between a 24-hour clock and a 12-hour clock with a designator.
TEST(Exhaustive, EveryDayFromYear100To9999FormatsAndParsesBack) {
    RegionalSettings hours24;
    hours24.dateSeparator = '.';
    hours24.timeSeparator = ':';
    hours24.hourLeadingZero = 1;
    hours24.clock = 1;
    hours24.datePattern = "dd.mm.yyyy";
    RegionalSettings hours12 = hours24;
    hours12.clock = 0;
    hours12.hourLeadingZero = 0;
    hours12.morningDesignator = "AM";
    hours12.afternoonDesignator = "PM";

    DateTimeValue day = 0;
    ASSERT_TRUE(daysFromDate(100, 1, 1, day));
    unsigned secondOfDay = 0;
    char expectedDate[16];
    for (unsigned year = 100; year <= 9999; ++year) {
        for (unsigned month = 1; month <= 12; ++month) {
            for (unsigned d = 1; d <= monthLength(year, month); ++d, day += 1) {
                const RegionalSettings& settings = static_cast<std::int64_t>(day) % 2 ? hours12 : hours24;
                // Midnight every so often: its time is shown like any other.
                secondOfDay = (secondOfDay + 7919) % 86400;
                const unsigned s = d == 1 ? 0 : secondOfDay;
                const DateTimeValue value = valueOf(day, s);
                const std::string display = formatStamp(value, settings);
                std::snprintf(expectedDate, sizeof expectedDate, "%02u.%02u.%04u", d, month, year);
                ASSERT_EQ(display.substr(0, 10), expectedDate) << display;
                if (s == 0) {
                    ASSERT_EQ(display.substr(10), settings.clock != 0 ? " 00:00:00" : " 12:00:00 AM");
                }
                const auto [dateText, timeText] = splitStampText(display);
                DateTimeValue back = 0;
                ASSERT_NO_THROW(back = parseStamp(joinStampText(dateText, timeText), settings, 2024))
                    << display;
                ASSERT_EQ(back, value) << display;
            }
        }
    }
    DateTimeValue last = 0;
    ASSERT_TRUE(daysFromDate(9999, 12, 31, last));
    EXPECT_EQ(day, last + 1);
}

// Years below 100 are written with four digits but read back as two-digit years,
// in the current century.
TEST(Exhaustive, DaysOfYears1To99ParseIntoTheCurrentCentury) {
    RegionalSettings settings;
    settings.dateSeparator = '.';
    settings.datePattern = "dd.mm.yyyy";
    DateTimeValue day = 0;
    ASSERT_TRUE(daysFromDate(1, 1, 1, day));
    for (unsigned year = 1; year <= 99; ++year) {
        for (unsigned month = 1; month <= 12; ++month) {
            for (unsigned d = 1; d <= monthLength(year, month); ++d, day += 1) {
                const std::string display = formatStamp(day, settings);
                // y and 2000 + y are leap years alike: no year from 2001 to 2099 is a century.
                DateTimeValue moved = 0;
                ASSERT_TRUE(daysFromDate(2000 + year, month, d, moved)) << display;
                DateTimeValue back = 0;
                ASSERT_NO_THROW(back = parseStamp(display + " ", settings, 2024)) << display;
                ASSERT_EQ(back, moved) << display;
            }
        }
    }
}

}  // namespace
}  // namespace stamp
