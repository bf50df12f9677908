// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The star date and the number text with 15 significant digits, in the 80-bit
// extended format that the library emulates on integers.
#include "StampText.h"
#include "X87Reference.h"

#include <gtest/gtest.h>

#include <locale.h>

#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace stamp {

// Failure messages show the encoding.
inline void PrintTo(const Extended& x, std::ostream* os) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "{0x%04X, 0x%016" PRIX64 "}", x.signExponent, x.significand);
    *os << buffer;
}

namespace {

constexpr std::uint64_t kIntegerBit = 1ULL << 63;

DateTimeValue at(int year, int month, int day, int hour, int minute, int second) {
    DateTimeValue days = 0, fraction = 0;
    EXPECT_TRUE(daysFromDate(static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
                             static_cast<std::uint16_t>(day), days));
    EXPECT_TRUE(fractionFromTime(static_cast<std::uint16_t>(hour), static_cast<std::uint16_t>(minute),
                                 static_cast<std::uint16_t>(second), 0, fraction));
    return days + fraction;
}

RegionalSettings withDecimal(char separator) {
    RegionalSettings s;
    s.decimalSeparator = separator;
    return s;
}

TEST(StarDate, TextOfStamps) {
    struct Case {
        DateTimeValue value;
        std::string text;
    };
    const std::vector<Case> cases = {
        {36526, "Stardate: -322992.470910323"},
        {at(2021, 3, 5, 12, 34, 56), "Stardate: -301816.497579019"},
        {at(1980, 1, 1, 0, 0, 0), "Stardate: -342992.470910323"},
        {at(2107, 12, 31, 23, 59, 58), "Stardate: -214995.208824491"},
        {154499, "Stardate: 0"},                      // 1 January 2323
        {154499 + 365.25, "Stardate: 999.999999999963"},  // the factor is cut after 12 decimals
    };
    for (const Case& c : cases) EXPECT_EQ(starDateText(c.value, withDecimal('.')), c.text) << c.value;
    EXPECT_EQ(starDateText(36526, withDecimal(',')), "Stardate: -322992,470910323");
}

// Star dates of readable stamps as the x86 processor computes them in its
// 80-bit format, written by star_date_table (StarDateTableGen.cpp).
struct TableRow {
    int year, month, day, hour, minute, second;
    double value;
    std::uint16_t signExponent;
    std::uint64_t significand;
    const char* text;
};
const TableRow kTable[] = {
#include "StarDateTable.inc"
};

TEST(StarDate, TableComputedWithTheX86ExtendedFormat) {
    for (const TableRow& r : kTable) {
        char stampText[32];
        std::snprintf(stampText, sizeof stampText, "%04d-%02d-%02d %02d:%02d:%02d", r.year, r.month, r.day, r.hour,
                      r.minute, r.second);
        const DateTimeValue value = at(r.year, r.month, r.day, r.hour, r.minute, r.second);
        ASSERT_EQ(value, r.value) << stampText;
        EXPECT_EQ(starDateOf(value), Extended(r.signExponent, r.significand)) << stampText;
        EXPECT_EQ(starDateText(value, withDecimal('.')), std::string("Stardate: ") + r.text) << stampText;
    }
}

TEST(StarDate, ExactConversionOfDoubles) {
    struct Case {
        double value;
        Extended extended;
    };
    const std::vector<Case> cases = {
        {1.0, {0x3FFF, kIntegerBit}},
        {-2.5, {0xC000, 0xA000000000000000}},
        {0.0, {0x0000, 0}},
        {-0.0, {0x8000, 0}},
        {std::numeric_limits<double>::denorm_min(), {0x3FFF - 1074, kIntegerBit}},  // 2^-1074, normal here
        {std::numeric_limits<double>::max(), {0x3FFF + 1023, 0xFFFFFFFFFFFFF800}},
        {std::numeric_limits<double>::infinity(), {0x7FFF, kIntegerBit}},
        {-std::numeric_limits<double>::infinity(), {0xFFFF, kIntegerBit}},
        {std::numeric_limits<double>::quiet_NaN(), {0x7FFF, 0xC000000000000000}},
        {std::numeric_limits<double>::signaling_NaN(), {0x7FFF, 0xE000000000000000}},  // made quiet
    };
    for (const Case& c : cases) EXPECT_EQ(Extended(c.value), c.extended) << c.value;
}

TEST(StarDate, StepsRoundToTheExtendedFormat) {
    // -117973 * 2.737850787132 lies nearer to this value than a double could come.
    EXPECT_EQ(starDateOf(36526), Extended(0xC011, 0x9DB60F11B286D035));
    // As the x86 processor computes them: 2^70 - 154499 and 2^64 + 2^12 - 154499
    // are rounded before the product; 1e300 - 154499 is 1e300; 154499 + 2^-30
    // cancels to 2^-30 exactly.
    EXPECT_EQ(starDateOf(std::ldexp(1.0, 70)), Extended(0x4046, 0xAF38F28203D3B302));
    EXPECT_EQ(starDateOf(std::ldexp(1.0, 64) + std::ldexp(1.0, 12)), Extended(0x4040, 0xAF38F28203D22755));
    EXPECT_EQ(starDateOf(1e300), Extended(0x43E5, 0x82D2AF80CC59E000));
    EXPECT_EQ(starDateOf(154499 + std::ldexp(1.0, -30)), Extended(0x3FE2, 0xAF38F28203D3B976));
    EXPECT_EQ(starDateOf(-1e-300), Extended(0xC011, 0xCE8A66AE2BC5D598));
    EXPECT_EQ(starDateOf(154499), Extended(0, 0));
    EXPECT_EQ(numberText(starDateOf(std::numeric_limits<double>::quiet_NaN())), "NAN");
    EXPECT_EQ(starDateOf(-std::numeric_limits<double>::infinity()), Extended(0xFFFF, kIntegerBit));
}

TEST(NumberText, FixedAndScientificForms) {
    struct Case {
        Extended x;
        std::string text;
    };
    const std::vector<Case> cases = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {-2.5, "-2.5"},
        {123.0, "123"},
        {100.0, "100"},
        {0.1, "0.1"},
        {{0x3FFD, 0xAAAAAAAAAAAAAAAB}, "0.333333333333333"},  // 1/3
        {{0x3FFE, 0xAAAAAAAAAAAAAAAB}, "0.666666666666667"},  // 2/3
        {0.0001, "0.0001"},
        {0.01, "0.01"},
        {0.015625, "0.015625"},
        {1152921504606846976.0, "1.15292150460685E18"},
        {{0x403A, 0xDE0B6B3A763FFFF8}, "1E18"},          // 999999999999999999.5
        {{0x3FF2, 0x81725B672EE3425A}, "0.00012345"},    // 0.00012345 - 2^-84 or so
        {0.000015, "1.5E-5"},
        {0.00001, "1E-5"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {1.5e20, "1.5E20"},
        {-1.5e20, "-1.5E20"},
        {{0x4037, 0xDB4DA5D31879A700}, "1.23456789012346E17"},  // 123456789012345678
        {{0x4012, 0xF423FFFFFFFFFD40}, "1000000"},  // 999999.99999999996: the carry runs through every digit
        {{0x3FFF, 0x9E06521462CF9B15}, "1.23456789012346"},  // 1.2345678901234549996: 18 digits first, then 15
        {{0x7FFE, 0xFFFFFFFFFFFFFFFF}, "1.18973149535723E4932"},   // the largest
        {{0xFFFE, 0xFFFFFFFFFFFFFFFF}, "-1.18973149535723E4932"},  // the lowest
        {{0x0000, 1}, "3.64519953188247E-4951"},                    // the least denormal
        {{0x0001, kIntegerBit}, "3.36210314311209E-4932"},          // the least normal
        {{0x0000, kIntegerBit}, "3.36210314311209E-4932"},          // pseudo-denormal: the same number
        {{0x7FFF, kIntegerBit}, "INF"},
        {{0xFFFF, kIntegerBit}, "INF"},
        {{0x7FFF, 0xC000000000000000}, "NAN"},
        {{0xFFFF, 0xC000000000000000}, "NAN"},
        {{0x7FFF, 0x8000000000000001}, "NAN"},  // signalling
        {{0x7FFF, 0}, "NAN"},                   // pseudo-infinity
        {{0x4000, 0x4000000000000000}, "NAN"},  // unnormal
        {{0x3FFF, 0}, "NAN"},                   // unnormal with a zero significand
    };
    for (const Case& c : cases) EXPECT_EQ(numberText(c.x, withDecimal('.')), c.text) << c.text;
    EXPECT_EQ(numberText(1.5e20, withDecimal(',')), "1,5E20");
    EXPECT_EQ(numberText(0.5, withDecimal(',')), "0,5");
}

TEST(NumberText, EighteenDigitsRoundToNearestTiesToEven) {
    struct Case {
        Extended x;
        std::uint64_t digits;
        int exponent10;
    };
    const std::vector<Case> cases = {
        {{0x403B, 0x8000000000000000}, 115292150460684698ULL, 18},  // 2^60: ...6976 rounds up
        {{0x403B, 0x8000000000000050}, 115292150460684699ULL, 18},  // 2^60 + 10: ...6986 up
        {{0x403B, 0x8000000000000020}, 115292150460684698ULL, 18},  // 2^60 + 4: ...6980 down
        {{0x403E, 0x8AC7230489E80032}, 100000000000000000ULL, 19},  // 10^19 + 50: a tie, kept even
        {{0x403E, 0x8AC7230489E80034}, 100000000000000001ULL, 19},  // 10^19 + 52: above the half
        {{0x403E, 0x8AC7230489E80096}, 100000000000000002ULL, 19},  // 10^19 + 150: a tie, up to even
        {{0x403E, 0x8AC7230489E7FFFB}, 100000000000000000ULL, 19},  // 9999999999999999995: a tie, up to 10^18
        {{0x4037, 0xB1A2BC2EC5000040}, 100000000000000000ULL, 17},  // 10^17 + 0.5: a tie, kept even
        {{0x4037, 0xB1A2BC2EC50000C0}, 100000000000000002ULL, 17},  // 10^17 + 1.5: a tie, up to even
        {{0x3FFF, 0x8000200000000000}, 100000381469726562ULL, 0},   // 1 + 2^-18 = 1.000003814697265625: a tie, kept
        {{0x3FFF, 0x8000600000000000}, 100001144409179688ULL, 0},   // 1 + 3 * 2^-18 = 1.000011444091796875: up
    };
    for (const Case& c : cases) {
        int e10 = 0;
        EXPECT_EQ(decimalDigits(c.x, e10), c.digits) << c.digits;
        EXPECT_EQ(e10, c.exponent10) << c.digits;
    }
}

TEST(NumberText, IndependentOfTheThreadsNumericLocale) {
    // The program runs under the user's locale, whose C library radix may be ",".
    const locale_t de = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
    ASSERT_NE(de, static_cast<locale_t>(nullptr)) << "de_DE.UTF-8 is missing: the quendrel_locales test makes it in the folder LOCPATH names";
    const locale_t previous = uselocale(de);
    const std::string fixed = numberText(-322992.470910323, withDecimal('.'));
    const std::string scientific = numberText(1.5e-20, withDecimal('.'));
    uselocale(previous);
    freelocale(de);
    EXPECT_EQ(fixed, "-322992.470910323");
    EXPECT_EQ(scientific, "1.5E-20");
}

#if QUENDREL_X87_REFERENCE
// Where the processor has the 80-bit format, the emulation is held to it over
// many more numbers than the table holds.

TEST(StarDateOnX87, EveryStampOfSampleDaysAsTheProcessorComputesIt) {
    std::vector<DateTimeValue> days = {at(1980, 1, 1, 0, 0, 0), at(2107, 12, 31, 0, 0, 0)};
    std::mt19937_64 random(2323);
    for (int i = 0; i < 10; ++i) days.push_back(days[0] + static_cast<double>(random() % 46751));
    const RegionalSettings settings = withDecimal('.');
    for (const DateTimeValue day : days) {
        for (int second = 0; second < 86400; second += 2) {
            DateTimeValue fraction = 0;
            fractionFromTime(static_cast<std::uint16_t>(second / 3600), static_cast<std::uint16_t>(second / 60 % 60),
                             static_cast<std::uint16_t>(second % 60), 0, fraction);
            const DateTimeValue value = day + fraction;
            const long double expected = x87::starDate(value);
            const Extended star = starDateOf(value);
            // One failure ends the walk, so that a fault reports one stamp.
            ASSERT_EQ(star, x87::toExtended(expected)) << "day " << day << " second " << second;
            ASSERT_EQ(numberText(star, settings), x87::numberText(expected, '.')) << "day " << day << " second " << second;
        }
    }
}

TEST(StarDateOnX87, AnyDoubleAsTheProcessorComputesIt) {
    std::mt19937_64 random(1701);
    std::vector<double> values;
    for (int i = 0; i < 300000; ++i) values.push_back(std::bit_cast<double>(random()));  // every exponent
    for (int i = 0; i < 300000; ++i)  // near the epoch, where the subtraction cancels
        values.push_back(154499.0 + std::ldexp(static_cast<double>(static_cast<std::int64_t>(random() % 2000001) - 1000000),
                                               -static_cast<int>(random() % 60)));
    for (int i = 0; i < 300000; ++i)  // around the readable years and far beyond
        values.push_back(std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 80) - 60));
    for (const double v : values) {
        const Extended star = starDateOf(v);
        const long double expected = x87::starDate(v);
        ASSERT_EQ(star, x87::toExtended(expected)) << std::hexfloat << v;
    }
}

TEST(NumberTextOnX87, AnyEncodingAsTheProcessorAndTheCLibraryGiveIt) {
    std::mt19937_64 random(4932);
    const RegionalSettings settings = withDecimal('.');
    auto check = [&](const Extended x) {
        const long double v = x87::toLongDouble(x);
        const bool pseudoDenormal = (x.signExponent & 0x7FFF) == 0 && (x.significand & kIntegerBit) != 0;
        // The C library reads a pseudo-denormal without its integer bit, unlike the processor.
        if (pseudoDenormal) return;
        ASSERT_EQ(numberText(x, settings), x87::numberText(v, '.')) << ::testing::PrintToString(x);
        if (std::isfinite(v) && v != 0) {
            int e10 = 0, expectedE10 = 0;
            const std::uint64_t expected = x87::digits18(v, expectedE10);
            ASSERT_EQ(decimalDigits(x, e10), expected) << ::testing::PrintToString(x);
            ASSERT_EQ(e10, expectedE10) << ::testing::PrintToString(x);
        }
    };
    // Every exponent, every encoding: NaNs, unnormals, denormals and the rest.
    for (int i = 0; i < 20000; ++i) check({static_cast<std::uint16_t>(random()), random()});
    // Exponents of numbers from 2^-80 to 2^80, where the digits take the short way.
    for (int i = 0; i < 300000; ++i)
        check({static_cast<std::uint16_t>(0x3FFF - 80 + static_cast<int>(random() % 161) + (random() & 0x8000)),
               random() | kIntegerBit});
}
#endif

}  // namespace
}  // namespace stamp
