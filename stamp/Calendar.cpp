// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Calendar arithmetic between date-time values and their fields, in the
// proleptic Gregorian calendar of <chrono>, with day 0 = 30 December 1899.
#include "StampFile.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>

namespace stamp {
namespace {

using std::chrono::days;
using std::chrono::milliseconds;
using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr sys_days kDayZero = std::chrono::year{1899} / std::chrono::December / 30;
// The days that have a date: 1 January of the year 1 to 31 December 9999.
constexpr days kFirstDay = sys_days{std::chrono::year{1} / std::chrono::January / 1} - kDayZero;
constexpr days kLastDay = sys_days{std::chrono::year{9999} / std::chrono::December / 31} - kDayZero;

// The whole number of milliseconds nearest to value * 86400000 (ties to even),
// split into a signed day count and the time of day.
struct SplitValue {
    days day;
    milliseconds timeOfDay;
};

SplitValue splitValue(DateTimeValue value) {
    const double total = std::nearbyint(value * static_cast<double>(milliseconds{days{1}}.count()));
    // Values far outside the years 1..9999 are clamped, and a NaN is taken as
    // far before the year 1; either way they decode to no date.
    const double limit = 4.0e18;
    const double clamped = std::isnan(total) ? -limit : (total > limit ? limit : (total < -limit ? -limit : total));
    static_assert(std::numeric_limits<days::rep>::digits >= 36, "the day count of the limit fits");
    const milliseconds t{static_cast<milliseconds::rep>(clamped)};
    const milliseconds magnitude = std::chrono::abs(t);
    const days day = std::chrono::floor<days>(magnitude);
    return SplitValue{t < milliseconds::zero() ? -day : day, magnitude - day};
}

}  // namespace

bool daysFromDate(std::uint16_t year, std::uint16_t month, std::uint16_t day, DateTimeValue& out) {
    // The chrono types hold a month or a day only up to 255.
    if (year < 1 || year > 9999 || month > 12 || day > 31) return false;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
    if (!date.ok()) return false;
    out = static_cast<DateTimeValue>((sys_days{date} - kDayZero).count());
    return true;
}

bool fractionFromTime(std::uint16_t hour, std::uint16_t minute, std::uint16_t second,
                      std::uint16_t millisecond, DateTimeValue& out) {
    if (hour > 23 || minute > 59 || second > 59 || millisecond > 999) return false;
    const milliseconds time = std::chrono::hours{hour} + std::chrono::minutes{minute} +
                              std::chrono::seconds{second} + milliseconds{millisecond};
    out = time / std::chrono::duration<double, std::milli>{days{1}};
    return true;
}

DateFields dateFromValue(DateTimeValue value) {
    const days day = splitValue(value).day;
    if (day < kFirstDay || day > kLastDay) return DateFields{};
    const year_month_day date{kDayZero + day};
    return DateFields{static_cast<std::uint16_t>(static_cast<int>(date.year())),
                      static_cast<std::uint16_t>(static_cast<unsigned>(date.month())),
                      static_cast<std::uint16_t>(static_cast<unsigned>(date.day()))};
}

TimeFields timeFromValue(DateTimeValue value) {
    const std::chrono::hh_mm_ss<milliseconds> time{splitValue(value).timeOfDay};
    return TimeFields{static_cast<std::uint16_t>(time.hours().count()),
                      static_cast<std::uint16_t>(time.minutes().count()),
                      static_cast<std::uint16_t>(time.seconds().count()),
                      static_cast<std::uint16_t>(time.subseconds().count())};
}

}  // namespace stamp
