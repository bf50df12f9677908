// The star date of a stamp and the general number text with 15 significant digits.
#include "StampText.h"

#include <cmath>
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

Decimal decimalOf(long double x) {
    // 18 significant digits, correctly rounded, as d.ddddddddddddddddde[+-]x.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Le", kRawDigits - 1, std::fabs(x));
    Decimal d;
    char raw[kRawDigits];
    int n = 0;
    const char* p = buffer;
    for (; *p != '\0' && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9' && n < kRawDigits) raw[n++] = *p;
    const int e10 = *p == 'e' ? static_cast<int>(std::strtol(p + 1, nullptr, 10)) : 0;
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
