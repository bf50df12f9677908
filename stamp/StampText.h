// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The texts shown for a stamp, the parse of edited texts, the star date, and
// the regional settings that shape them.
#pragma once

#include "StampFile.h"

#include <locale.h>

#include <cstdint>
#include <string>
#include <utility>

namespace stamp {

// The locale items that the regional settings are made from, as the C library's
// nl_langinfo gives them (LC_TIME and LC_NUMERIC). An empty text means that the
// locale gives nothing for the item.
struct LocaleTexts {
    std::string dateFormat;           // D_FMT, e.g. "%d.%m.%Y"
    std::string timeFormat;           // T_FMT, e.g. "%T" or "%r"
    std::string timeFormatAmPm;       // T_FMT_AMPM, what %r stands for
    std::string morningDesignator;    // AM_STR
    std::string afternoonDesignator;  // PM_STR
    std::string radix;                // RADIXCHAR
};

// The regional settings, read from the user's POSIX locale. A plain value:
// tests build any settings directly. Defaults apply where the locale gives nothing.
struct RegionalSettings {
    char dateSeparator = '/';
    char timeSeparator = ':';
    char decimalSeparator = '.';
    std::string morningDesignator = "am";
    std::string afternoonDesignator = "pm";
    int hourLeadingZero = 0;      // 0: hour without leading zero
    int clock = 0;                // 0: 12-hour clock, else 24-hour
    int designatorPosition = 0;   // 0: designator after the time, else before it
    // The pattern in force for dates (the window sets dd.mm.yyyy when it
    // shows); a date typed with the regional separator is read in its order.
    std::string datePattern = "m/d/yy";

    // Built from the fields above, e.g. "hh:mm:ss" or "h:mm:ss AMPM".
    std::string timePattern() const;

    // The settings that the calling thread's locale (LC_TIME, LC_NUMERIC) gives;
    // the date pattern keeps its default.
    static RegionalSettings fromLocale();
    // The same from a locale object, without touching the process's locale.
    static RegionalSettings fromLocale(locale_t locale);
    // The same from the locale items themselves.
    static RegionalSettings fromLocaleTexts(const LocaleTexts& texts);
};

// The process-wide settings.
const RegionalSettings& currentSettings();
// Reads the settings from the process's locale (at start).
void readRegionalSettings();
void setDatePattern(const std::string& pattern);
// Replaces the process-wide settings as a whole (tests).
void setCurrentSettings(const RegionalSettings& settings);

// The year of the local clock now.
int currentLocalYear();

// Most characters that splitStampText keeps for the time text.
inline constexpr std::size_t kMaxTimeTextChars = 40;

// The date by the date pattern, one blank, the time by the time pattern; the
// time is there at midnight too.
std::string formatStamp(DateTimeValue value, const RegionalSettings& settings = currentSettings());
std::pair<std::string, std::string> splitStampText(const std::string& displayText);
std::string joinStampText(const std::string& dateText, const std::string& timeText);
// Reads a date with the regional date separator (in the date pattern's order)
// or with points (day, month, year, the form every date is shown in), then
// the time. Throws EConvertError("'<text>' ist kein gültiges Datum und Zeit")
// on failure.
// The designators compare without regard to case under the calling thread's LC_CTYPE.
DateTimeValue parseStamp(const std::string& text, const RegionalSettings& settings = currentSettings(),
                         int currentYear = currentLocalYear());

// A number in the 80-bit extended format, held as its bits: the sign and the
// 15-bit biased exponent (bias 16383), and the 64-bit significand whose top bit
// is the explicit integer bit. The star date is computed in this format on every
// architecture, whatever the compiler's long double is.
struct Extended {
    std::uint16_t signExponent = 0;
    std::uint64_t significand = 0;

    constexpr Extended() = default;
    constexpr Extended(std::uint16_t signAndExponent, std::uint64_t significandBits)
        : signExponent(signAndExponent), significand(significandBits) {}
    // Exactly x (every double is an extended number); a signalling NaN becomes quiet.
    Extended(double x);

    friend bool operator==(const Extended&, const Extended&) = default;
};

// (value - 154499) * 2.737850787132, each step rounded to a 64-bit significand
// (nearest, ties to even), the factor held as its nearest extended value.
Extended starDateOf(DateTimeValue value);
std::string starDateText(DateTimeValue value, const RegionalSettings& settings = currentSettings());
// 15 significant digits; "NAN" for a NaN and for every encoding that is no
// number (unnormals, pseudo-infinities), "INF" for an infinity.
std::string numberText(Extended x, const RegionalSettings& settings = currentSettings());
// For a finite x that is not zero: |x| rounded to 18 significant digits (nearest,
// ties to even) as the whole number W, 10^17 <= W < 10^18, with
// |x| ~ W * 10^(exponent10 - 17).
std::uint64_t decimalDigits(Extended x, int& exponent10);

}  // namespace stamp
