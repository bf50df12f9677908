// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The star date and its text computed with the processor's own 80-bit long
// double and the C library's decimal conversion: the reference that the
// integer emulation is held to. Only on x86, where long double is that format;
// elsewhere QUENDREL_X87_REFERENCE is 0 and nothing below exists.
#pragma once

#include <cfloat>

#if LDBL_MANT_DIG == 64 && (defined(__x86_64__) || defined(__i386__))
#define QUENDREL_X87_REFERENCE 1

#include "StampText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace stamp::x87 {

// The encoding in memory: significand in bytes 0-7, sign and exponent in 8-9.
inline long double toLongDouble(Extended x) {
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &x.significand, 8);
    std::memcpy(bytes + 8, &x.signExponent, 2);
    long double v;
    std::memcpy(&v, bytes, sizeof v);
    return v;
}

inline Extended toExtended(long double v) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &v, sizeof v);
    Extended x;
    std::memcpy(&x.significand, bytes, 8);
    std::memcpy(&x.signExponent, bytes + 8, 2);
    return x;
}

// The star date, each step rounded by the processor.
inline long double starDate(double value) { return (static_cast<long double>(value) - 154499.0L) * 2.737850787132L; }

// |x| (finite, not zero) to 18 significant digits by the C library: the whole
// number W, 10^17 <= W < 10^18, and the exponent e10 with |x| ~ W * 10^(e10 - 17).
inline std::uint64_t digits18(long double x, int& e10) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", std::fabs(x));
    std::uint64_t w = 0;
    const char* p = buffer;
    for (; *p != '\0' && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') w = w * 10 + static_cast<std::uint64_t>(*p - '0');
    e10 = *p == 'e' ? static_cast<int>(std::strtol(p + 1, nullptr, 10)) : 0;
    return w;
}

// The number text with 15 significant digits, from those 18 digits.
inline std::string numberText(long double x, char separator) {
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return "INF";
    if (x == 0) return "0";
    int e10 = 0;
    const std::uint64_t w = digits18(x, e10);
    std::uint64_t w15 = w / 1000 + (w % 1000 >= 500 ? 1 : 0);
    int e = e10 + 1;  // |x| = 0.d1d2... * 10^e
    if (w15 == 1000000000000000ULL) {
        w15 = 100000000000000ULL;
        ++e;
    }
    std::string d = std::to_string(w15);
    while (d.size() > 1 && d.back() == '0') d.pop_back();
    const int n = static_cast<int>(d.size());
    std::string out = std::signbit(x) ? "-" : "";
    if (e >= -3 && e <= 15) {
        if (e > 0) {
            out += d.substr(0, static_cast<std::size_t>(e < n ? e : n));
            if (e > n) out.append(static_cast<std::size_t>(e - n), '0');
            if (n > e) {
                out += separator;
                out += d.substr(static_cast<std::size_t>(e));
            }
        } else {
            out += '0';
            out += separator;
            out.append(static_cast<std::size_t>(-e), '0');
            out += d;
        }
    } else {
        out += d[0];
        if (n > 1) {
            out += separator;
            out += d.substr(1);
        }
        out += 'E';
        out += std::to_string(e - 1);
    }
    return out;
}

}  // namespace stamp::x87

#else
#define QUENDREL_X87_REFERENCE 0
#endif
