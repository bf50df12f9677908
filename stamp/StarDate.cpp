// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The star date of a stamp and the general number text with 15 significant digits.
//
// Both work on the 80-bit extended format, which Boost.Multiprecision's
// cpp_bin_float_double_extended is: a 64-bit significand, each operation
// rounded to the nearest with ties to even as the x87 rounds it, and an exact
// decimal conversion. No long double is used, so every architecture gives the
// same digits.
#include "StampText.h"

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

namespace stamp {
namespace {

namespace mp = boost::multiprecision;

// The extended format with the exponents of its normal numbers.
using Float = mp::cpp_bin_float_double_extended;
// The same significand with exponents down to the least denormal (2^-16445),
// so that every finite encoding is held exactly, for its digits.
using WideFloat = mp::number<mp::cpp_bin_float<64, mp::digit_base_2, void, std::int32_t, -16445, 16383>, mp::et_off>;

constexpr int kBias = 16383;
constexpr std::uint16_t kSignBit = 0x8000;
constexpr std::uint16_t kExponentMask = 0x7FFF;
constexpr std::uint64_t kIntegerBit = 1ULL << 63;

// Exactly x, for a double that is no NaN: its significand as a whole number,
// scaled, which is quicker than the library's own conversion from double.
Float exactly(double x) {
    if (x == 0 || std::isinf(x)) return Float(x);
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    const int field = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((1ULL << 52) - 1);
    const Float magnitude = ldexp(Float(field != 0 ? fraction | 1ULL << 52 : fraction), (field != 0 ? field : 1) - 1075);
    return (bits >> 63) != 0 ? -magnitude : magnitude;
}

// The encoding of f, which is no NaN.
Extended encode(const Float& f) {
    const std::uint16_t sign = signbit(f) ? kSignBit : 0;
    if (f == 0) return {sign, 0};
    if (isinf(f)) return {static_cast<std::uint16_t>(sign | kExponentMask), kIntegerBit};
    int exponent = 0;
    const Float fraction = frexp(abs(f), &exponent);  // in [0.5, 1)
    return {static_cast<std::uint16_t>(sign | (exponent - 1 + kBias)), ldexp(fraction, 64).convert_to<std::uint64_t>()};
}

constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{1};
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();
constexpr std::uint64_t kLow18 = kPowersOfTen[17];   // the least 18-digit number
constexpr std::uint64_t kHigh18 = kPowersOfTen[18];  // the least 19-digit number

// m * 10^scale / 2^shift rounded to the nearest, ties to even, for
// m * 10^scale < 2^128, 0 < shift < 128 and a result below 2^64.
std::uint64_t scaledRounded(std::uint64_t m, int scale, int shift) {
    const mp::uint128_t product = mp::uint128_t(m) * kPowersOfTen[static_cast<std::size_t>(scale)];
    const mp::uint128_t half = mp::uint128_t(1) << (shift - 1);
    const mp::uint128_t rest = product & ((half << 1) - 1);
    std::uint64_t whole = static_cast<std::uint64_t>(product >> shift);
    if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;
    return whole;
}

struct Decimal {
    char digits[16] = {};  // d1..dn, at most 15
    int count = 0;
    int exponent = 0;  // |x| = 0.d1d2...dn * 10^exponent
};

// The digits of |x| (finite, not zero): 18 digits rounded to the nearest, then
// cut to 15, a 16th digit of 5 or more rounding up; no trailing zeros.
Decimal decimalOf(const Extended& x) {
    int e10 = 0;
    const std::uint64_t w18 = decimalDigits(x, e10);
    std::uint64_t w15 = w18 / 1000 + (w18 % 1000 >= 500 ? 1 : 0);
    Decimal d;
    d.exponent = e10 + 1;
    if (w15 == kPowersOfTen[15]) {  // 999...9 became 1000...0
        w15 = kPowersOfTen[14];
        ++d.exponent;
    }
    int count = 15;
    while (w15 % 10 == 0) {
        w15 /= 10;
        --count;
    }
    // Two halves that fit into 32 bits, so that 32-bit targets divide cheaply.
    std::uint32_t low = static_cast<std::uint32_t>(w15 % 100000000u);
    std::uint32_t high = static_cast<std::uint32_t>(w15 / 100000000u);
    int i = count - 1;
    for (int k = 0; k < 8 && i >= 0; ++k, --i, low /= 10) d.digits[i] = static_cast<char>('0' + low % 10);
    for (; i >= 0; --i, high /= 10) d.digits[i] = static_cast<char>('0' + high % 10);
    d.count = count;
    return d;
}

}  // namespace

Extended::Extended(double x) {
    if (!std::isnan(x)) {
        *this = encode(exactly(x));
        return;
    }
    // The library keeps no NaN's payload; the x87 keeps it and makes it quiet.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    signExponent = static_cast<std::uint16_t>(((bits >> 63) != 0 ? kSignBit : 0) | kExponentMask);
    significand = kIntegerBit | (1ULL << 62) | ((bits & ((1ULL << 52) - 1)) << 11);
}

Extended starDateOf(DateTimeValue value) {
    if (std::isnan(value)) return Extended(value);  // a NaN stays itself
    // Day count of 1 January 2323, where star dates pass zero, and the star-date
    // units per day: 1000 / 365.25 to twelve decimals, held as its nearest
    // extended value (2.73785078713200000005...).
    static const Float epoch = 154499;
    static const Float perDay("2.737850787132");
    return encode((exactly(value) - epoch) * perDay);
}

std::uint64_t decimalDigits(Extended x, int& exponent10) {
    // |x| = m * 2^q with the top bit of m set. A denormal (exponent field 0)
    // counts with the exponent of field 1 whatever its integer bit, as the x87
    // reads it.
    const int field = x.signExponent & kExponentMask;
    const int lead = std::countl_zero(x.significand);
    const std::uint64_t m = x.significand << lead;
    const int q = (field == 0 ? 1 : field) - kBias - 63 - lead;
    // Between 2^-64 and 2^64, where every star date lies, one 128-bit product
    // gives the digits, far quicker than the general conversion below. The
    // digits before the point, floor(log10 |x|) + 1, are this guess or one more:
    // 84732411018728 / 2^48 is log10(2), close enough for every binary exponent.
    if (q >= -127 && q < 0) {
        int intDigits = static_cast<int>((static_cast<std::int64_t>(q + 63) * 84732411018728LL) >> 48) + 1;
        for (int scale = 18 - intDigits; scale >= 0 && scale <= 19; scale = 18 - intDigits) {
            const std::uint64_t w = scaledRounded(m, scale, -q);
            if (w == kHigh18) {  // rounded up to 10^18
                exponent10 = intDigits;
                return kLow18;
            }
            if (w > kHigh18) {
                ++intDigits;
            } else if (w < kLow18) {
                --intDigits;
            } else {
                exponent10 = intDigits - 1;
                return w;
            }
        }
    }
    // Any other number: the library's exact conversion, as "d.ddddddddddddddddde+n".
    const std::string text = ldexp(WideFloat(m), q).str(17, std::ios_base::scientific);
    std::uint64_t w = 0;
    for (std::size_t i = 0; i < 19; ++i)
        if (text[i] != '.') w = w * 10 + static_cast<std::uint64_t>(text[i] - '0');
    exponent10 = std::stoi(text.substr(20));
    return w;
}

std::string starDateText(DateTimeValue value, const RegionalSettings& settings) {
    return "Stardate: " + numberText(starDateOf(value), settings);
}

std::string numberText(Extended x, const RegionalSettings& settings) {
    const int field = x.signExponent & kExponentMask;
    if (field == kExponentMask) return x.significand == kIntegerBit ? "INF" : "NAN";
    if (field != 0 && (x.significand & kIntegerBit) == 0) return "NAN";  // an unnormal
    if (x.significand == 0) return "0";

    const Decimal d = decimalOf(x);
    std::string out;
    out.reserve(32);
    if ((x.signExponent & kSignBit) != 0) out += '-';
    const int e = d.exponent;
    if (e >= -3 && e <= 15) {
        if (e > 0) {
            for (int k = 0; k < e; ++k) out += k < d.count ? d.digits[k] : '0';
            if (d.count > e) {
                out += settings.decimalSeparator;
                out.append(d.digits + e, static_cast<std::size_t>(d.count - e));
            }
        } else {
            out += '0';
            out += settings.decimalSeparator;
            out.append(static_cast<std::size_t>(-e), '0');
            out.append(d.digits, static_cast<std::size_t>(d.count));
        }
    } else {
        out += d.digits[0];
        if (d.count > 1) {
            out += settings.decimalSeparator;
            out.append(d.digits + 1, static_cast<std::size_t>(d.count - 1));
        }
        out += 'E';
        const int shown = e - 1;
        if (shown < 0) out += '-';
        out += std::to_string(shown < 0 ? -shown : shown);
    }
    return out;
}

}  // namespace stamp
