// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the decoding of packed (FAT) date and time values on every 32-bit value.
//
// Input: up to four bytes, little-endian, missing bytes zero.
// Properties:
//  - a value whose fields name no real date raises the date-decoding error, one
//    with a real date and an impossible time the time-decoding error, and any
//    other value decodes; no other exception ever leaves packedToValue;
//  - a decoded value lies on the day and the time of its fields;
//  - a value from the years 1980 to 2099 packs back to itself, one from 2100 to
//    2107 packs to 0.
#include "Check.h"
#include "StampFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool isLeap(unsigned year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

unsigned monthLength(unsigned year, unsigned month) {
    static const unsigned kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : kLengths[month - 1];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < size && i < 4; ++i) bits |= std::uint32_t{data[i]} << (8 * i);
    const auto packed = static_cast<stamp::PackedStamp>(bits);

    // The fields, read straight from the bit layout.
    const unsigned year = (bits >> 25) + 1980;
    const unsigned month = (bits >> 21) & 15;
    const unsigned day = (bits >> 16) & 31;
    const unsigned hour = (bits >> 11) & 31;
    const unsigned minute = (bits >> 5) & 63;
    const unsigned second = (bits & 31) * 2;
    const bool dateOk = month >= 1 && month <= 12 && day >= 1 && day <= monthLength(year, month);
    const bool timeOk = hour <= 23 && minute <= 59 && second <= 59;

    stamp::DateTimeValue value = 0;
    try {
        value = stamp::packedToValue(packed);
    } catch (const stamp::EConvertError& e) {
        const std::string expected = dateOk ? stamp::kTimeEncodeError : stamp::kDateEncodeError;
        FUZZ_REQUIRE(!(dateOk && timeOk), "packed 0x%08x decodes, but raised '%s'", bits, e.what());
        FUZZ_REQUIRE(e.what() == expected, "packed 0x%08x raised '%s', expected '%s'", bits, e.what(),
                     expected.c_str());
        return 0;
    }
    FUZZ_REQUIRE(dateOk && timeOk, "packed 0x%08x has an impossible date or time but decoded to %.17g",
                 bits, value);

    // The value is the day of the fields plus the time of day.
    const stamp::DateFields date = stamp::dateFromValue(value);
    const stamp::TimeFields time = stamp::timeFromValue(value);
    FUZZ_REQUIRE(date.year == year && date.month == month && date.day == day,
                 "packed 0x%08x gave the date %u-%u-%u", bits, date.year, date.month, date.day);
    FUZZ_REQUIRE(time.hour == hour && time.minute == minute && time.second == second &&
                     time.millisecond == 0,
                 "packed 0x%08x gave the time %u:%u:%u.%u", bits, time.hour, time.minute, time.second,
                 time.millisecond);
    // 1 January 1980 is day 29221, 31 December 2107 day 75971.
    FUZZ_REQUIRE(value >= 29221 && value < 75972, "packed 0x%08x decoded to %.17g", bits, value);

    const stamp::PackedStamp again = stamp::valueToPacked(value);
    if (year <= 2099)
        FUZZ_REQUIRE(again == packed, "packed 0x%08x packs back to 0x%08x", bits,
                     static_cast<std::uint32_t>(again));
    else
        FUZZ_REQUIRE(again == 0, "packed 0x%08x from %u packs to 0x%08x, expected 0", bits, year,
                     static_cast<std::uint32_t>(again));
    return 0;
}
