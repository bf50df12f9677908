// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the parse of edited date and time texts, with the regional settings
// taken from the input as well.
//
// Input: byte 0 the date separator, byte 1 the time separator, bytes 2-3 the
// current year (big-endian; 1 to 9999 as they are, others folded into that range),
// then NUL-separated: the morning designator, the afternoon designator, the date
// pattern, and the text to parse (the rest of the input, NULs included). Missing
// fields are empty.
// Properties: parseStamp either raises EConvertError with the message
// "'<text>' ist kein gültiges Datum und Zeit", or gives a value whose date
// daysFromDate accepts, whose integer part is that day, and whose time of day is
// a whole second.
#include "Check.h"
#include "StampText.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Takes the bytes up to the next NUL (or the end) and moves past the NUL.
std::string nextField(const std::uint8_t*& p, const std::uint8_t* end) {
    const std::uint8_t* start = p;
    while (p < end && *p != 0) ++p;
    std::string field(reinterpret_cast<const char*>(start), static_cast<std::size_t>(p - start));
    if (p < end) ++p;
    return field;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    stamp::RegionalSettings settings;
    settings.dateSeparator = static_cast<char>(data[0]);
    settings.timeSeparator = static_cast<char>(data[1]);
    const unsigned rawYear = (unsigned{data[2]} << 8) | data[3];
    const int currentYear = rawYear >= 1 && rawYear <= 9999 ? static_cast<int>(rawYear)
                                                            : static_cast<int>(1 + rawYear % 9999);
    const std::uint8_t* p = data + 4;
    const std::uint8_t* end = data + size;
    settings.morningDesignator = nextField(p, end);
    settings.afternoonDesignator = nextField(p, end);
    settings.datePattern = nextField(p, end);
    const std::string text(reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p));

    stamp::DateTimeValue value = 0;
    try {
        value = stamp::parseStamp(text, settings, currentYear);
    } catch (const stamp::EConvertError& e) {
        // what() ends at a NUL, which only a text with a NUL in it has.
        const std::string expected = "'" + text + "' ist kein gültiges Datum und Zeit";
        FUZZ_REQUIRE(std::string(e.what()) == expected.c_str(), "message '%s'", e.what());
        return 0;
    }

    FUZZ_REQUIRE(std::isfinite(value), "'%s' gave %g", text.c_str(), value);
    const stamp::DateFields date = stamp::dateFromValue(value);
    stamp::DateTimeValue day = 0;
    FUZZ_REQUIRE(stamp::daysFromDate(date.year, date.month, date.day, day),
                 "'%s' gave %.17g, whose date %u-%u-%u is no date", text.c_str(), value, date.year,
                 date.month, date.day);
    FUZZ_REQUIRE(day == std::trunc(value), "'%s' gave %.17g, on day %.17g", text.c_str(), value, day);
    const stamp::TimeFields time = stamp::timeFromValue(value);
    FUZZ_REQUIRE(time.millisecond == 0 && std::fabs(value - day) < 1,
                 "'%s' gave %.17g, with the time %u:%u:%u.%u", text.c_str(), value, time.hour,
                 time.minute, time.second, time.millisecond);
    return 0;
}
