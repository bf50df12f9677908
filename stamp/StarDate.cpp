// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The star date of a stamp and the general number text with 15 significant digits.
#include "StampText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace stamp {
namespace {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the star date needs the 80-bit extended format (64-bit significand)");

// Day count of 1 January 2323, where star dates pass zero.
constexpr long double kStarDateEpoch = 154499.0L;
// Star-date units per day: 1000 / 365.25, to twelve decimals.
constexpr long double kStarDatePerDay = 2.737850787132L;

constexpr int kSignificantDigits = 15;
constexpr int kRawDigits = 18;

// The decimal digits of |x| (x finite, not zero): at most 15 digits without
// trailing zeros and the exponent E with |x| = 0.d1d2...dn * 10^E.
struct Decimal {
    char digits[kRawDigits + 1] = {};
    int count = 0;
    int exponent = 0;
};

// The 18 significant digits of ax (finite, above zero), correctly rounded with
// ties to even, and the exponent e10 with ax ~ d1.d2...d18 * 10^e10.
//
// For 2^-6 <= ax < 2^60 (the star dates among them) this is done exactly in
// integers: ax = m * 2^-s with a 64-bit m, so ax * 10^k = m * 10^k / 2^s, and
// m * 10^k fits into 128 bits for k <= 19. Other numbers go through the C
// library's printf, which rounds the same way.
void rawDigits(long double ax, char (&raw)[kRawDigits], int& e10) {
    int binaryExponent = 0;
    const long double fraction = std::frexp(ax, &binaryExponent);  // ax = fraction * 2^binaryExponent
    if (binaryExponent >= -5 && binaryExponent <= 60) {
        using u128 = unsigned __int128;
        const std::uint64_t m = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
        const int shift = 64 - binaryExponent;  // 4..69
        // Digits before the point: ax lies in [2^(b-1), 2^b), so floor(log10 ax) + 1
        // is this guess or one more.
        int intDigits = static_cast<int>(std::floor((binaryExponent - 1) * 0.30102999566398119521L)) + 1;
        for (int attempt = 0; attempt < 3; ++attempt) {
            const int k = kRawDigits - intDigits;
            if (k < 0 || k > 19) break;
            u128 scale = 1;
            for (int i = 0; i < k; ++i) scale *= 10;
            const u128 product = static_cast<u128>(m) * scale;
            u128 whole = product >> shift;
            const u128 rest = product & ((static_cast<u128>(1) << shift) - 1);
            const u128 half = static_cast<u128>(1) << (shift - 1);
            constexpr std::uint64_t kLow = 100'000'000'000'000'000ULL;  // 10^17
            if (whole >= 10 * static_cast<u128>(kLow)) {
                ++intDigits;
                continue;
            }
            if (whole < kLow) {
                --intDigits;
                continue;
            }
            if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;
            if (whole == 10 * static_cast<u128>(kLow)) {  // rounded up to 10^18
                whole = kLow;
                ++intDigits;
            }
            std::uint64_t n = static_cast<std::uint64_t>(whole);
            for (int i = kRawDigits - 1; i >= 0; --i, n /= 10) raw[i] = static_cast<char>('0' + n % 10);
            e10 = intDigits - 1;
            return;
        }
    }
    // d.ddddddddddddddddde[+-]x; only the digits are taken, whatever the radix.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Le", kRawDigits - 1, ax);
    int n = 0;
    const char* p = buffer;
    for (; *p != '\0' && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9' && n < kRawDigits) raw[n++] = *p;
    while (n < kRawDigits) raw[n++] = '0';
    e10 = *p == 'e' ? static_cast<int>(std::strtol(p + 1, nullptr, 10)) : 0;
}

Decimal decimalOf(long double x) {
    Decimal d;
    char raw[kRawDigits];
    int e10 = 0;
    rawDigits(std::fabs(x), raw, e10);
    const int n = kRawDigits;
    d.exponent = e10 + 1;

    // Cut to 15 digits; a 16th digit of 5 or more rounds up.
    int keep = n < kSignificantDigits ? n : kSignificantDigits;
    for (int k = 0; k < keep; ++k) d.digits[k] = raw[k];
    if (n > kSignificantDigits && raw[kSignificantDigits] >= '5') {
        int k = keep - 1;
        while (k >= 0 && d.digits[k] == '9') d.digits[k--] = '0';
        if (k >= 0) {
            ++d.digits[k];
        } else {  // 999...9 became 1000...0
            d.digits[0] = '1';
            keep = 1;
            ++d.exponent;
        }
    }
    while (keep > 1 && d.digits[keep - 1] == '0') --keep;
    d.count = keep;
    return d;
}

}  // namespace

long double starDateOf(DateTimeValue value) {
    const long double d = static_cast<long double>(value) - kStarDateEpoch;
    return d * kStarDatePerDay;
}

std::string starDateText(DateTimeValue value, const RegionalSettings& settings) {
    return "Stardate: " + numberText(starDateOf(value), settings);
}

std::string numberText(long double x, const RegionalSettings& settings) {
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return "INF";
    if (x == 0) return "0";

    const Decimal d = decimalOf(x);
    std::string out;
    out.reserve(32);
    if (std::signbit(x)) out += '-';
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
