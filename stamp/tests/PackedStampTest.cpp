// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Calendar arithmetic of date-time values and the packed date and time form.
#include "StampFile.h"
#include "FileTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace stamp {
namespace {

using testsupport::packedOf;

// Converts a date to its day count; a refused date is reported as a test failure naming it, and
// `days` is returned as it then stands, 0 as it starts.
DateTimeValue dayOf(int year, int month, int day) {
    DateTimeValue days = 0;
    EXPECT_TRUE(daysFromDate(year, month, day, days)) << year << '-' << month << '-' << day;
    return days;
}

// Day count plus the time's fraction of a day, so 2000-01-01 18:00:00 gives 36526 + 0.75 =
// 36526.75.
DateTimeValue valueOf(int year, int month, int day, int hour, int minute, int second, int ms = 0) {
    DateTimeValue fraction = 0;
    EXPECT_TRUE(fractionFromTime(hour, minute, second, ms, fraction));
    return dayOf(year, month, day) + fraction;
}

// Returns the decoding error's message, or "(no error)" when the stamp decodes, which matches
// neither expected message, so a decode that should have failed fails the comparison.
std::string convertErrorOf(PackedStamp packed) {
    try {
        packedToValue(packed);
    } catch (const EConvertError& e) {
        return e.what();
    }
    return "(no error)";
}

// Day 0 is 30 December 1899; earlier days count down into the negatives.
TEST(Calendar, LandmarkDays) {
    struct Case {
        int year, month, day;
        DateTimeValue days;
    };
    // 2000-02-29 follows from 2000-01-01: 36526 + 31 days of January + 28 = 36585.
    const Case cases[] = {
        {1899, 12, 30, 0},      {1899, 12, 29, -1},     {1980, 1, 1, 29221},
        {2000, 1, 1, 36526},    {2000, 2, 29, 36585},   {2099, 12, 31, 73050},
        {2107, 12, 31, 75971},  {1, 1, 1, -693593},     {9999, 12, 31, 2958465},
    };
    for (const Case& c : cases) {
        // The 12345 starting value would show through if a call that succeeded never wrote the
        // result.
        DateTimeValue days = 12345;
        ASSERT_TRUE(daysFromDate(c.year, c.month, c.day, days)) << c.year << '-' << c.month << '-' << c.day;
        EXPECT_EQ(days, c.days) << c.year << '-' << c.month << '-' << c.day;
    }
}

// 1900 and 2100 are divisible by 100 but not by 400, so neither has a 29 February; years 0 and
// 10000 lie outside 1 to 9999.
TEST(Calendar, ImpossibleDatesAreRefusedAndLeaveTheResultAlone) {
    struct Case {
        int year, month, day;
    };
    const Case cases[] = {
        {1900, 2, 29}, {2100, 2, 29}, {2021, 2, 29}, {2021, 4, 31}, {2021, 1, 32},
        {2021, 0, 1},  {2021, 13, 1}, {2021, 1, 0},  {0, 1, 1},     {10000, 1, 1},
    };
    for (const Case& c : cases) {
        DateTimeValue days = 12345;
        EXPECT_FALSE(daysFromDate(c.year, c.month, c.day, days)) << c.year << '-' << c.month << '-' << c.day;
        EXPECT_EQ(days, 12345);
    }
}

TEST(Calendar, TimeFractionsAndTheirLimits) {
    // A day is 1, so 12:00 is 0.5 and 6:00 is 0.25; the last millisecond is 86399999 of the day's
    // 86400000.
    DateTimeValue fraction = -1;
    ASSERT_TRUE(fractionFromTime(12, 0, 0, 0, fraction));
    EXPECT_EQ(fraction, 0.5);
    ASSERT_TRUE(fractionFromTime(6, 0, 0, 0, fraction));
    EXPECT_EQ(fraction, 0.25);
    ASSERT_TRUE(fractionFromTime(23, 59, 59, 999, fraction));
    EXPECT_EQ(fraction, 86399999.0 / 86400000.0);

    struct Case {
        int hour, minute, second, ms;
    };
    // Each case puts exactly one field one past its largest value, and the -1 must survive each
    // refusal.
    for (const Case& c : {Case{24, 0, 0, 0}, Case{0, 60, 0, 0}, Case{0, 0, 60, 0}, Case{0, 0, 0, 1000}}) {
        fraction = -1;
        EXPECT_FALSE(fractionFromTime(c.hour, c.minute, c.second, c.ms, fraction))
            << c.hour << ':' << c.minute << ':' << c.second << '.' << c.ms;
        EXPECT_EQ(fraction, -1);
    }
}

TEST(Calendar, FieldsOfValues) {
    struct Case {
        DateTimeValue value;
        DateFields date;
        TimeFields time;
    };
    // The expected fields of each value, including how a value close below midnight rounds and
    // where dates stop.
    const Case cases[] = {
        // A negative value: the integer part is the day, |fraction| the time of day.
        {-1.25, {1899, 12, 29}, {6, 0, 0, 0}},
        {0.5, {1899, 12, 30}, {12, 0, 0, 0}},
        {36526.75, {2000, 1, 1}, {18, 0, 0, 0}},
        // Less than half a millisecond short of midnight is the next midnight.
        {36526 + 86399999.6 / 86400000.0, {2000, 1, 2}, {0, 0, 0, 0}},
        {36526 + 86399999.0 / 86400000.0, {2000, 1, 1}, {23, 59, 59, 999}},
        // Before 1 January of the year 1 there is no date.
        {-693594, {0, 0, 0}, {0, 0, 0, 0}},
    };
    // Date and time fields are checked separately so that rounding up to the next midnight must
    // move the day as well.
    for (const Case& c : cases) {
        const DateFields date = dateFromValue(c.value);
        const TimeFields time = timeFromValue(c.value);
        EXPECT_EQ(date.year, c.date.year) << c.value;
        EXPECT_EQ(date.month, c.date.month) << c.value;
        EXPECT_EQ(date.day, c.date.day) << c.value;
        EXPECT_EQ(time.hour, c.time.hour) << c.value;
        EXPECT_EQ(time.minute, c.time.minute) << c.value;
        EXPECT_EQ(time.second, c.time.second) << c.value;
        EXPECT_EQ(time.millisecond, c.time.millisecond) << c.value;
    }
}

// Every day from 1 January of the year 1 to 31 December 9999: the day counts
// follow each other without a gap, and each decodes to the date it came from.
TEST(Calendar, EveryDayRoundTrips) {
    // `previous` holds the last valid day, so consecutive counts must differ by one; `first`
    // exempts 1 January of the year 1 from that check.
    DateTimeValue previous = 0;
    bool first = true;
    int failures = 0;
    for (int year = 1; year <= 9999; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                DateTimeValue days = 0;
                // Days that do not exist, such as 31 April, are refused and skipped without
                // counting as failures.
                if (!daysFromDate(year, month, day, days)) continue;
                const DateFields back = dateFromValue(days);
                const bool ok = (first || days == previous + 1) && back.year == year &&
                                back.month == month && back.day == day;
                // Every failure is counted, but only the first five are printed, so one wrong rule
                // cannot flood the output.
                if (!ok && ++failures <= 5)
                    ADD_FAILURE() << year << '-' << month << '-' << day << " -> " << days << " -> "
                                  << back.year << '-' << back.month << '-' << back.day;
                previous = days;
                first = false;
            }
        }
    }
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(previous, 2958465);  // the last day reached is 31 December 9999
}

TEST(PackedStamp, DecodesValidValues) {
    struct Case {
        PackedStamp packed;
        DateTimeValue value;
    };
    // The date word is ((year - 1980) << 9) | (month << 5) | day, so 1980-01-01 gives (1 << 5) | 1
    // = 33, or 0x0021, in the high half.
    const Case cases[] = {
        {0x00210000, 29221},  // 1 January 1980 00:00:00: date word 33, time word 0
        {packedOf(2021, 3, 5, 12, 34, 56), valueOf(2021, 3, 5, 12, 34, 56)},
        {packedOf(2099, 12, 31, 23, 59, 58), valueOf(2099, 12, 31, 23, 59, 58)},
        {packedOf(2107, 12, 31, 23, 59, 58), valueOf(2107, 12, 31, 23, 59, 58)},
        {packedOf(2000, 2, 29, 0, 0, 2), valueOf(2000, 2, 29, 0, 0, 2)},
    };
    for (const Case& c : cases) EXPECT_EQ(packedToValue(c.packed), c.value) << std::hex << c.packed;
}

TEST(PackedStamp, ImpossibleFieldsRaiseTheDecodingErrors) {
    const std::string dateError = "Invalid argument to date encode";
    const std::string timeError = "Invalid argument to time encode";
    // Cases in which the time word is wrong are built on this date, so that only the time error
    // can arise.
    const std::uint32_t goodDate = 0x52650000;  // 5 March 2021
    struct Case {
        PackedStamp packed;
        const std::string& message;
    };
    // -1 sets every bit, giving month 15; seconds are stored halved, so 30 in that field is second
    // 60; the last case shows the date error wins when both words are wrong.
    const Case cases[] = {
        {-1, dateError},  // month 15, and the time is wrong as well
        {0, dateError},   // month 0, day 0
        {packedOf(2021, 13, 1, 0, 0, 0), dateError},
        {packedOf(2021, 2, 29, 0, 0, 0), dateError},
        {packedOf(2100, 2, 29, 0, 0, 0), dateError},
        {static_cast<PackedStamp>(goodDate | (24u << 11)), timeError},         // hour 24
        {static_cast<PackedStamp>(goodDate | (60u << 5)), timeError},          // minute 60
        {static_cast<PackedStamp>(goodDate | 30u), timeError},                 // second 60
        {static_cast<PackedStamp>(0x52600000u | (24u << 11)), dateError},      // day 0 and hour 24
    };
    for (const Case& c : cases) EXPECT_EQ(convertErrorOf(c.packed), c.message) << std::hex << c.packed;
}

// Packing drops odd seconds and milliseconds instead of rounding, and any date outside 1980 to
// 2099 packs to 0.
TEST(PackedStamp, PackingCutsDownAndKeepsToItsYears) {
    struct Case {
        DateTimeValue value;
        PackedStamp packed;
    };
    // 2105 decodes, since seven year bits reach 1980 + 127 = 2107, yet it is still packed to 0.
    const Case cases[] = {
        {29221, 0x00210000},
        {valueOf(2021, 3, 5, 23, 59, 59, 999), packedOf(2021, 3, 5, 23, 59, 58)},  // never the next day
        {valueOf(2021, 3, 5, 12, 34, 57, 500), packedOf(2021, 3, 5, 12, 34, 56)},
        {valueOf(2099, 12, 31, 23, 59, 58), static_cast<PackedStamp>(0xEF9FBF7Du)},
        {valueOf(2100, 1, 1, 0, 0, 0), 0},
        {valueOf(2105, 6, 1, 12, 0, 0), 0},  // readable, but not writable
        {valueOf(1979, 12, 31, 23, 59, 58), 0},
        {-1.25, 0},
        {valueOf(1, 1, 1, 0, 0, 0), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(valueToPacked(c.value), c.packed) << c.value;
}

// Every even second of one day, and a few times of every writable day, come
// back unchanged through the date-time value.
TEST(PackedStamp, PackedValuesRoundTrip) {
    int failures = 0;
    // Decodes and packs again; the packed form holds seconds halved, so only even seconds can come
    // back unchanged.
    const auto check = [&failures](PackedStamp packed) {
        const PackedStamp back = valueToPacked(packedToValue(packed));
        if (back != packed && ++failures <= 5) ADD_FAILURE() << std::hex << packed << " -> " << back;
    };
    // All 43200 even seconds of 29 February 2024, a leap day.
    for (unsigned second = 0; second < 86400; second += 2)
        check(packedOf(2024, 2, 29, second / 3600, second / 60 % 60, second % 60));
    for (DateTimeValue day = dayOf(1980, 1, 1); day <= dayOf(2099, 12, 31); ++day) {
        const DateFields d = dateFromValue(day);
        // Midnight, 00:00:02, noon and 23:59:58: both ends of the day and its middle.
        for (const unsigned t : {0u, 2u, 43200u, 86398u})
            check(packedOf(d.year, d.month, d.day, t / 3600, t / 60 % 60, t % 60));
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace stamp
