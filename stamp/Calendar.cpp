// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Calendar arithmetic between date-time values and their fields, in the
// proleptic Gregorian calendar, with day 0 = 30 December 1899.
#include "StampFile.h"

#include <cmath>
#include <cstdint>

namespace stamp {
namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

// 30 December 1899, the day 0 of date-time values, counted on the scale that
// daysFromDate works on: days since 31 December of the year 0, so that
// 1 January of the year 1 is day 1.
constexpr std::int64_t kDayZero = 693'594;

constexpr bool isLeapYear(unsigned year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

constexpr unsigned daysInMonth(unsigned year, unsigned month) {
    constexpr unsigned kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kLengths[month - 1];
}

// Days before the first of `month` in a year starting on 1 March (March = 0).
// The month lengths from March on repeat 31,30,31,30,31 every five months, so the
// count is (153 * m + 2) / 5: m = 0 gives 0, 1 gives 31, 2 gives 61, ..., 11 gives 337.
constexpr unsigned daysBeforeMarchMonth(unsigned marchMonth) { return (153 * marchMonth + 2) / 5; }

// Converts a day count since 1 March of the year 0 (day 0) into a civil date.
// Works in 400-year eras of 146097 days, which repeat exactly; within an era the
// year of the era follows from the day of the era by removing the leap days of
// every 4th, 100th and 400th year, and the month from the inverse of
// daysBeforeMarchMonth. Only non-negative counts are passed in.
constexpr DateFields civilFromMarchDays(std::int64_t z) {
    const std::int64_t era = z / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);           // [0, 146096]
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);           // [0, 365]
    const unsigned mp = (5 * doy + 2) / 153;                                // [0, 11]
    const unsigned day = doy - daysBeforeMarchMonth(mp) + 1;                // [1, 31]
    const unsigned month = mp < 10 ? mp + 3 : mp - 9;                       // [1, 12]
    const std::int64_t year = static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2 ? 1 : 0);
    return DateFields{static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
                      static_cast<std::uint16_t>(day)};
}

// The whole number of milliseconds nearest to value * 86400000 (ties to even),
// split into a signed day count and the milliseconds of the day.
struct SplitValue {
    std::int64_t days;
    std::int64_t msOfDay;
};

SplitValue splitValue(DateTimeValue value) {
    const double total = std::nearbyint(value * static_cast<double>(kMsPerDay));
    // Values far outside the years 1..9999 are clamped, and a NaN is taken as
    // far before the year 1; either way they decode to no date.
    const double limit = 4.0e18;
    const double clamped = std::isnan(total) ? -limit : (total > limit ? limit : (total < -limit ? -limit : total));
    const std::int64_t t = static_cast<std::int64_t>(clamped);
    const std::int64_t magnitude = t < 0 ? -t : t;
    const std::int64_t days = magnitude / kMsPerDay;
    return SplitValue{t < 0 ? -days : days, magnitude % kMsPerDay};
}

}  // namespace

bool daysFromDate(std::uint16_t year, std::uint16_t month, std::uint16_t day, DateTimeValue& out) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return false;
    std::int64_t dayOfYear = day;
    for (unsigned m = 1; m < month; ++m) dayOfYear += daysInMonth(year, m);
    const std::int64_t y = year - 1;
    out = static_cast<double>(y * 365 + y / 4 - y / 100 + y / 400 + dayOfYear - kDayZero);
    return true;
}

bool fractionFromTime(std::uint16_t hour, std::uint16_t minute, std::uint16_t second,
                      std::uint16_t millisecond, DateTimeValue& out) {
    if (hour > 23 || minute > 59 || second > 59 || millisecond > 999) return false;
    const std::int64_t ms = hour * 3'600'000LL + minute * 60'000LL + second * 1'000LL + millisecond;
    out = static_cast<double>(ms) / static_cast<double>(kMsPerDay);
    return true;
}

DateFields dateFromValue(DateTimeValue value) {
    const SplitValue split = splitValue(value);
    // Day 1 of the daysFromDate scale is 1 January of the year 1; 1 March of the
    // year 0 lies 306 days before it (day -305 on that scale).
    const std::int64_t scaleDay = split.days + kDayZero;
    if (scaleDay < 1 || scaleDay > 3'652'059) return DateFields{};  // before 1 Jan 1 or after 31 Dec 9999
    return civilFromMarchDays(scaleDay + 305);
}

TimeFields timeFromValue(DateTimeValue value) {
    const std::int64_t ms = splitValue(value).msOfDay;
    return TimeFields{static_cast<std::uint16_t>(ms / 3'600'000),
                      static_cast<std::uint16_t>((ms / 60'000) % 60),
                      static_cast<std::uint16_t>((ms % 60'000) / 1'000),
                      static_cast<std::uint16_t>(ms % 1'000)};
}

}  // namespace stamp
