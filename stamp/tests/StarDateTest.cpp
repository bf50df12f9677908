// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The star date and the number text with 15 significant digits.
#include "StampText.h"

#include <gtest/gtest.h>

#include <locale.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace stamp {
namespace {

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

TEST(StarDate, ComputedInExtendedPrecision) {
    // (36526 - 154499) * 2.737850787132 lies nearer to this 80-bit value than a
    // double could come.
    const long double s = starDateOf(36526);
    EXPECT_EQ(s, -117973.0L * 2.737850787132L);
    EXPECT_NE(s, static_cast<long double>(static_cast<double>(s)));
}

TEST(NumberText, FixedAndScientificForms) {
    struct Case {
        long double x;
        std::string text;
    };
    const long double inf = std::numeric_limits<long double>::infinity();
    const std::vector<Case> cases = {
        {0.0L, "0"},
        {-0.0L, "0"},
        {1.0L, "1"},
        {-2.5L, "-2.5"},
        {123.0L, "123"},
        {100.0L, "100"},
        {0.1L, "0.1"},
        {1.0L / 3, "0.333333333333333"},
        {2.0L / 3, "0.666666666666667"},
        {0.0001L, "0.0001"},
        {0.01L, "0.01"},
        {0.015625L, "0.015625"},
        {1152921504606846976.0L, "1.15292150460685E18"},
        {999999999999999999.5L, "1E18"},
        {0.00012345L, "0.00012345"},
        {0.000015L, "1.5E-5"},
        {0.00001L, "1E-5"},
        {999999999999999.0L, "999999999999999"},
        {1e15L, "1E15"},
        {1.5e20L, "1.5E20"},
        {-1.5e20L, "-1.5E20"},
        {123456789012345678.0L, "1.23456789012346E17"},
        {999999.99999999996L, "1000000"},          // the carry runs through every digit
        {1.2345678901234549996L, "1.23456789012346"},  // 18 digits first, then 15
        {std::numeric_limits<long double>::max(), "1.18973149535723E4932"},
        {std::numeric_limits<long double>::lowest(), "-1.18973149535723E4932"},
        {std::numeric_limits<long double>::denorm_min(), "3.64519953188247E-4951"},
        {std::numeric_limits<long double>::min(), "3.36210314311209E-4932"},
        {inf, "INF"},
        {-inf, "INF"},
        {std::numeric_limits<long double>::quiet_NaN(), "NAN"},
        {-std::numeric_limits<long double>::quiet_NaN(), "NAN"},
    };
    for (const Case& c : cases) EXPECT_EQ(numberText(c.x, withDecimal('.')), c.text) << c.text;
    EXPECT_EQ(numberText(1.5e20L, withDecimal(',')), "1,5E20");
    EXPECT_EQ(numberText(0.5L, withDecimal(',')), "0,5");
}

TEST(NumberText, IndependentOfTheThreadsNumericLocale) {
    // The program runs under the user's locale, whose C library radix may be ",".
    const locale_t de = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
    ASSERT_NE(de, static_cast<locale_t>(nullptr)) << "de_DE.UTF-8 is missing: the quendrel_locales test makes it in the folder LOCPATH names";
    const locale_t previous = uselocale(de);
    const std::string fixed = numberText(-322992.470910323L, withDecimal('.'));
    const std::string scientific = numberText(1.5e-20L, withDecimal('.'));
    uselocale(previous);
    freelocale(de);
    EXPECT_EQ(fixed, "-322992.470910323");
    EXPECT_EQ(scientific, "1.5E-20");
}

}  // namespace
}  // namespace stamp
