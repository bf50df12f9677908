// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the number text and the star-date text on every 80-bit extended value:
// NaNs and infinities, subnormals, the invalid encodings of the format, and the
// largest and smallest exponents. The library emulates the format on integers;
// this target holds it to the x86 processor's own long double, so it is built
// on x86 only.
//
// Input: bytes 0-9 are the extended value (little-endian, as the x87 stores it),
// byte 10 the decimal separator (a digit, a sign or an E stands for ","); missing
// bytes are zero. The star date is fuzzed on the double whose bits are bytes 0-7.
// Properties of numberText(x):
//  - a NaN (every encoding the processor refuses included) gives "NAN", an
//    infinity "INF", a zero "0";
//  - otherwise the text is a sign for a negative x, then either the fixed form
//    (exponent E from -3 to 15, no superfluous zero) or the scientific form d.dddEn
//    (any other E), with at most 15 significant digits;
//  - read back with strtold (decimal separator turned back into "."), it lies
//    within one unit of the 15th significant digit of x, indeed within the half
//    unit of a correct rounding;
//  - its 18 digits (decimalDigits) are those of the C library's printf, pseudo-
//    denormals aside (see isPseudoDenormal).
// Properties of starDateText(v): "Stardate: " followed by the number text of the
// star date, whose encoding is that of (v - 154499) * 2.737850787132 computed
// by the processor in extended precision.
#include "Check.h"
#include "StampText.h"
#include "X87Reference.h"

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#if !QUENDREL_X87_REFERENCE
#error "the number text is fuzzed against the x86 80-bit long double"
#endif

namespace {

// Shape of a finite, non-zero number text: where its first significant digit
// stands (|x| = 0.d1d2... * 10^exponent) and the text with "." as separator.
struct Reading {
    int exponent = 0;
    std::string plain;
};

bool allDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

void checkShape(const std::string& text, char separator, long double x, Reading& out) {
    const char* what = text.c_str();
    std::size_t pos = 0;
    const bool negative = !text.empty() && text[0] == '-';
    FUZZ_REQUIRE(negative == std::signbit(x), "sign of '%s' for %La", what, x);
    if (negative) ++pos;

    const std::size_t e = text.find('E', pos);
    const std::string mantissa = text.substr(pos, e == std::string::npos ? std::string::npos : e - pos);
    const std::size_t sep = mantissa.find(separator);
    const std::string whole = mantissa.substr(0, sep);
    const std::string fraction = sep == std::string::npos ? std::string() : mantissa.substr(sep + 1);
    FUZZ_REQUIRE(allDigits(whole), "whole part of '%s'", what);
    FUZZ_REQUIRE(sep == std::string::npos || (allDigits(fraction) && fraction.back() != '0'),
                 "fraction of '%s' is empty or ends in a zero", what);

    std::string digits = whole + fraction;
    const std::size_t firstSignificant = digits.find_first_not_of('0');
    FUZZ_REQUIRE(firstSignificant != std::string::npos, "'%s' for the non-zero %La", what, x);
    const std::size_t lastSignificant = digits.find_last_not_of('0');
    FUZZ_REQUIRE(lastSignificant - firstSignificant + 1 <= 15, "more than 15 significant digits in '%s'",
                 what);

    if (e == std::string::npos) {
        // Fixed form: no leading zero but the one before a separator.
        FUZZ_REQUIRE(whole == "0" || whole[0] != '0', "leading zero in '%s'", what);
        FUZZ_REQUIRE(whole != "0" || sep != std::string::npos, "'%s' for the non-zero %La", what, x);
        out.exponent = whole == "0" ? -static_cast<int>(firstSignificant - 1) : static_cast<int>(whole.size());
        FUZZ_REQUIRE(out.exponent >= -3 && out.exponent <= 15, "'%s' is fixed, exponent %d", what,
                     out.exponent);
    } else {
        // Scientific form: one digit, not zero, before the separator.
        FUZZ_REQUIRE(whole.size() == 1 && whole[0] != '0', "mantissa of '%s'", what);
        std::string power = text.substr(e + 1);
        const bool down = !power.empty() && power[0] == '-';
        if (down) power.erase(0, 1);
        FUZZ_REQUIRE(allDigits(power) && (power.size() == 1 || power[0] != '0') && power.size() <= 5,
                     "exponent of '%s'", what);
        const int shown = std::atoi(power.c_str());
        FUZZ_REQUIRE(!(down && shown == 0), "exponent -0 in '%s'", what);
        out.exponent = (down ? -shown : shown) + 1;
        FUZZ_REQUIRE(out.exponent < -3 || out.exponent > 15, "'%s' is scientific, exponent %d", what,
                     out.exponent);
    }

    out.plain = text;
    if (sep != std::string::npos) out.plain[pos + sep] = '.';
}

// A pseudo-denormal (exponent field 0 with the integer bit set) is an encoding
// that the processor never produces; as an operand it counts as a normal number
// with exponent field 1, and so does the library, while the C library's decimal
// conversion drops the integer bit. Its digits are not compared with printf's.
bool isPseudoDenormal(const stamp::Extended& e) {
    return (e.signExponent & 0x7FFF) == 0 && (e.significand >> 63) != 0;
}

void checkNumberText(const stamp::Extended& e, const stamp::RegionalSettings& settings) {
    const long double x = stamp::x87::toLongDouble(e);
    const std::string text = stamp::numberText(e, settings);
    const char* what = text.c_str();
    if (std::isnan(x)) {
        FUZZ_REQUIRE(text == "NAN", "'%s' for a NaN", what);
        return;
    }
    if (std::isinf(x)) {
        FUZZ_REQUIRE(text == "INF", "'%s' for an infinity", what);
        return;
    }
    if (x == 0) {
        FUZZ_REQUIRE(text == "0", "'%s' for zero", what);
        return;
    }

    Reading reading;
    checkShape(text, settings.decimalSeparator, x, reading);

    if (!isPseudoDenormal(e)) {
        int e10 = 0, expectedE10 = 0;
        const std::uint64_t digits = stamp::decimalDigits(e, e10);
        const std::uint64_t expected = stamp::x87::digits18(x, expectedE10);
        FUZZ_REQUIRE(digits == expected && e10 == expectedE10, "digits %llu e%d of %La, printf gives %llu e%d",
                     static_cast<unsigned long long>(digits), e10, x, static_cast<unsigned long long>(expected),
                     expectedE10);
    }

    errno = 0;
    char* end = nullptr;
    const long double back = std::strtold(reading.plain.c_str(), &end);
    FUZZ_REQUIRE(*end == '\0', "strtold stopped early in '%s'", reading.plain.c_str());
    FUZZ_REQUIRE(std::isfinite(back), "'%s' reads back as %La", what, back);

    // Rounded to 15 digits, the text lies within half a unit of the 15th significant
    // digit of x, and the 18 digits taken first add at most half a unit of the 18th:
    // 0.5005 units in all, checked against 0.501 units (within one, as promised, and
    // tight enough to catch a rounding that goes the wrong way). On top comes the
    // rounding of strtold to the nearest extended value, all that is left where the
    // unit is below the spacing of the subnormals. The spacing is taken at the value
    // read back, a canonical encoding.
    const long double unit = std::pow(10.0L, reading.exponent - 15);
    const long double spacing = std::fabs(back) - std::nextafter(std::fabs(back), 0.0L);
    const long double tolerance = 0.501L * unit + 2 * spacing;
    FUZZ_REQUIRE(std::fabs(back - x) <= tolerance, "'%s' reads back as %.21Lg for %.21Lg (%La)", what,
                 back, x, x);
}

void checkStarDate(double v, const stamp::RegionalSettings& settings) {
    const stamp::Extended star = stamp::starDateOf(v);
    const stamp::Extended expected = stamp::x87::toExtended(stamp::x87::starDate(v));
    FUZZ_REQUIRE(star == expected, "star date %04X %016llX of %a, the processor gives %04X %016llX",
                 star.signExponent, static_cast<unsigned long long>(star.significand), v, expected.signExponent,
                 static_cast<unsigned long long>(expected.significand));
    const std::string text = stamp::starDateText(v, settings);
    FUZZ_REQUIRE(text == "Stardate: " + stamp::numberText(star, settings), "'%s' for the star date %La",
                 text.c_str(), stamp::x87::toLongDouble(star));
    checkNumberText(star, settings);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint8_t bytes[16] = {};
    std::memcpy(bytes, data, size < 11 ? size : 11);

    stamp::RegionalSettings settings;
    const char separator = static_cast<char>(bytes[10]);
    const bool ambiguous = (separator >= '0' && separator <= '9') || separator == '-' ||
                           separator == '+' || separator == 'E' || separator == 'e';
    settings.decimalSeparator = size <= 10 ? '.' : ambiguous ? ',' : separator;

    stamp::Extended x;
    std::memcpy(&x.significand, bytes, 8);
    x.signExponent = static_cast<std::uint16_t>(bytes[8] | bytes[9] << 8);
    checkNumberText(x, settings);

    double v;
    std::memcpy(&v, bytes, sizeof v);
    checkStarDate(v, settings);
    return 0;
}
