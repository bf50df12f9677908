// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The star date of a stamp and the general number text with 15 significant digits.
//
// Both work on the 80-bit extended format (Extended). The star date's
// conversion, subtraction and multiplication are done on 64-bit integers and
// rounded to a 64-bit significand as the x87 rounds them: a few times quicker
// than the same steps in Boost.Multiprecision's cpp_bin_float_double_extended,
// which gives the same results. The decimal digits are exact, on
// Boost.Multiprecision's integers. No long double is used, so every
// architecture gives the same digits.
#include "StampText.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

namespace stamp {
namespace {

namespace mp = boost::multiprecision;

constexpr int kBias = 16383;
constexpr std::uint16_t kSignBit = 0x8000;
constexpr std::uint16_t kExponentMask = 0x7FFF;
constexpr std::uint64_t kIntegerBit = 1ULL << 63;

// A finite extended number that is not zero, unpacked: the value is
// significand * 2^(exponent - 63), the significand's top bit set.
struct Unpacked {
    bool negative = false;
    int exponent = 0;
    std::uint64_t significand = 0;
};

Extended pack(const Unpacked& u) {
    return {static_cast<std::uint16_t>((u.negative ? kSignBit : 0) | (u.exponent + kBias)), u.significand};
}

// Rounds hi + lo / 2^64 (hi's top bit set) to a whole hi, to the nearest with
// ties to even; a carry out of the top bit raises the exponent.
Unpacked roundToExtended(bool negative, int exponent, std::uint64_t hi, std::uint64_t lo) {
    constexpr std::uint64_t kHalf = 1ULL << 63;
    if (lo > kHalf || (lo == kHalf && (hi & 1) != 0)) {
        if (++hi == 0) {
            hi = kIntegerBit;
            ++exponent;
        }
    }
    return {negative, exponent, hi};
}

// a + b for finite numbers that are not zero, rounded to extended precision.
// Gives false for an exact zero.
bool add(Unpacked a, Unpacked b, Unpacked& sum) {
    if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand)) std::swap(a, b);
    // b aligned to a on 128 bits; bits shifted out beyond them leave a sticky 1 at
    // the bottom, which cannot move the rounding since 64 bits lie between it and
    // the rounding bit.
    const int shift = a.exponent - b.exponent;
    std::uint64_t bHi = 0, bLo = 0;
    if (shift == 0) {
        bHi = b.significand;
    } else if (shift < 64) {
        bHi = b.significand >> shift;
        bLo = b.significand << (64 - shift);
    } else if (shift == 64) {
        bLo = b.significand;
    } else if (shift < 128) {
        bLo = b.significand >> (shift - 64);
        if ((b.significand << (128 - shift)) != 0) bLo |= 1;
    } else {
        bLo = 1;
    }

    std::uint64_t hi = a.significand, lo = 0;
    int exponent = a.exponent;
    if (a.negative == b.negative) {
        lo = bLo;
        hi += bHi;
        if (hi < bHi) {  // carry out: one bit to the right, keeping the sticky bit
            lo = (lo >> 1) | (hi << 63) | (lo & 1);
            hi = (hi >> 1) | kIntegerBit;
            ++exponent;
        }
    } else {
        lo = 0 - bLo;
        hi -= bHi + (bLo != 0 ? 1 : 0);
        if (hi == 0 && lo == 0) return false;
        // |a| >= |b|: normalise. A shift of more than one bit only follows an
        // exact subtraction (b shifted by at most one bit), so nothing is lost.
        const int lead = hi != 0 ? std::countl_zero(hi) : 64 + std::countl_zero(lo);
        if (lead >= 64) {
            hi = lo << (lead - 64);
            lo = 0;
        } else if (lead > 0) {
            hi = (hi << lead) | (lo >> (64 - lead));
            lo <<= lead;
        }
        exponent -= lead;
    }
    sum = roundToExtended(a.negative, exponent, hi, lo);
    return true;
}

// a * b for finite numbers that are not zero, rounded to extended precision.
Unpacked multiply(const Unpacked& a, const Unpacked& b) {
    mp::uint128_t p = mp::uint128_t(a.significand) * b.significand;  // in [2^126, 2^128)
    int exponent = a.exponent + b.exponent + 1;
    if (!bit_test(p, 127)) {
        p <<= 1;
        --exponent;
    }
    return roundToExtended(a.negative != b.negative, exponent, static_cast<std::uint64_t>(p >> 64),
                           static_cast<std::uint64_t>(p));
}

// Day count of 1 January 2323, where star dates pass zero: 154499 = 0x25B83.
constexpr Unpacked kStarDateEpoch{false, 17, 0x25B83ULL << 46};
// Star-date units per day, 1000 / 365.25 to twelve decimals: 2.737850787132
// to the nearest extended value (2.73785078713200000005...).
constexpr Unpacked kStarDatePerDay{false, 1, 0xAF38F28203D3B976ULL};

constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{1};
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();
constexpr std::uint64_t kLow18 = kPowersOfTen[17];   // the least 18-digit number
constexpr std::uint64_t kHigh18 = kPowersOfTen[18];  // the least 19-digit number

// m * 2^q * 10^scale rounded to the nearest whole number, ties to even, for a
// result below 2^64: on 128 bits where m * 10^scale fits them and q is
// negative, as for every star date; else on integers of any size.
std::uint64_t scaledRounded(std::uint64_t m, int q, int scale) {
    if (q < 0 && q >= -127 && scale >= 0 && scale <= 19) {
        const mp::uint128_t product = mp::uint128_t(m) * kPowersOfTen[static_cast<std::size_t>(scale)];
        const mp::uint128_t half = mp::uint128_t(1) << (-q - 1);
        const mp::uint128_t rest = product & ((half << 1) - 1);
        const auto whole = static_cast<std::uint64_t>(product >> -q);
        return rest > half || (rest == half && (whole & 1) != 0) ? whole + 1 : whole;
    }
    // m * 5^scale * 2^(q + scale) as a fraction of whole numbers.
    mp::cpp_int numerator = m, denominator = 1;
    (scale >= 0 ? numerator : denominator) *= mp::pow(mp::cpp_int(5), static_cast<unsigned>(std::abs(scale)));
    (q + scale >= 0 ? numerator : denominator) <<= std::abs(q + scale);
    mp::cpp_int quotient, remainder;
    mp::divide_qr(numerator, denominator, quotient, remainder);
    remainder <<= 1;  // against the denominator: below, at or above the half
    const int half = remainder.compare(denominator);
    const auto whole = static_cast<std::uint64_t>(quotient);
    return half > 0 || (half == 0 && (whole & 1) != 0) ? whole + 1 : whole;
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
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    const std::uint16_t sign = (bits >> 63) != 0 ? kSignBit : 0;
    const int field = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((1ULL << 52) - 1);
    if (field == 0x7FF) {  // infinity, or a NaN made quiet
        signExponent = sign | kExponentMask;
        significand = kIntegerBit | (fraction != 0 ? (1ULL << 62) | (fraction << 11) : 0);
    } else if (field == 0) {  // zero or a subnormal double, a normal extended number
        const int lead = fraction != 0 ? std::countl_zero(fraction) : 0;
        signExponent = static_cast<std::uint16_t>(sign | (fraction != 0 ? -1011 - lead + kBias : 0));
        significand = fraction << lead;
    } else {
        signExponent = static_cast<std::uint16_t>(sign | (field - 1023 + kBias));
        significand = kIntegerBit | (fraction << 11);
    }
}

Extended starDateOf(DateTimeValue value) {
    const Extended x(value);
    const int field = x.signExponent & kExponentMask;
    if (field == kExponentMask) return x;  // a NaN stays itself, an infinity too
    Unpacked d{true, kStarDateEpoch.exponent, kStarDateEpoch.significand};  // 0 - 154499
    if (x.significand != 0) {
        const Unpacked v{(x.signExponent & kSignBit) != 0, field - kBias, x.significand};
        if (!add(v, d, d)) return {};  // 1 January 2323: +0
    }
    return pack(multiply(d, kStarDatePerDay));
}

std::uint64_t decimalDigits(Extended x, int& exponent10) {
    // |x| = m * 2^q with the top bit of m set. A denormal (exponent field 0)
    // counts with the exponent of field 1 whatever its integer bit, as the x87
    // reads it.
    const int field = x.signExponent & kExponentMask;
    const int lead = std::countl_zero(x.significand);
    const std::uint64_t m = x.significand << lead;
    const int q = (field == 0 ? 1 : field) - kBias - 63 - lead;
    // The digits before the point, floor(log10 |x|) + 1, start from a guess
    // that is right or one too few, so the first try gives fewer than 10^19:
    // 84732411018728 / 2^48 is log10(2), close enough that the floor is exact
    // for every |n| < 17000 (the binary exponents lie between -16445 and 16383).
    const std::int64_t bits = q + 63;
    for (int intDigits = static_cast<int>((bits * 84732411018728LL) >> 48) + 1;; ++intDigits) {
        const std::uint64_t w = scaledRounded(m, q, 18 - intDigits);
        if (w < kHigh18) {
            exponent10 = intDigits - 1;
            return w;
        }
        if (w == kHigh18) {  // rounded up to 10^18
            exponent10 = intDigits;
            return kLow18;
        }
    }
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
