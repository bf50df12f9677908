// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the table of star dates that the stamp tests check on every
// architecture (StarDateTable.inc), computed with the processor's 80-bit long
// double and the C library's decimal conversion. Built only on x86; the test
// star_date_table_is_current holds the committed table to its output.
//
//   build/stamp/tests/star_date_table > stamp/tests/StarDateTable.inc
//   build/stamp/tests/star_date_table --check stamp/tests/StarDateTable.inc
//
// With --check it writes nothing and fails when the file differs from the table.
//
// Rows: known stamps, the first and last readable stamp, 1 January of every
// readable year, one pseudo-random stamp in each of 320 equal slices of the
// readable stamps, and from a scan of further stamps those that are hard for
// the digits: the 16th to 18th digits 499 to 501 (where the cut to 15 digits
// turns) and the texts with the fewest decimals.
#include "StampText.h"
#include "X87Reference.h"

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#if !QUENDREL_X87_REFERENCE
#error "the table of star dates is computed with the x86 80-bit long double"
#endif

namespace {

struct Stamp {
    int year, month, day, hour, minute, second;
};

stamp::DateTimeValue valueOf(const Stamp& s) {
    stamp::DateTimeValue days = 0, fraction = 0;
    stamp::daysFromDate(static_cast<std::uint16_t>(s.year), static_cast<std::uint16_t>(s.month),
                        static_cast<std::uint16_t>(s.day), days);
    stamp::fractionFromTime(static_cast<std::uint16_t>(s.hour), static_cast<std::uint16_t>(s.minute),
                            static_cast<std::uint16_t>(s.second), 0, fraction);
    return days + fraction;
}

// The index-th two-second stamp from 1 January 1980 00:00:00.
Stamp stampAt(std::int64_t index, stamp::DateTimeValue firstDay) {
    const stamp::DateFields d = stamp::dateFromValue(firstDay + static_cast<double>(index / 43200));
    const int second = static_cast<int>(index % 43200) * 2;
    return {d.year, d.month, d.day, second / 3600, second / 60 % 60, second % 60};
}

std::string textOf(const Stamp& s) { return stamp::x87::numberText(stamp::x87::starDate(valueOf(s)), '.'); }

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 1 && !check) {
        std::fprintf(stderr, "usage: %s [--check TABLE]\n", argv[0]);
        return 2;
    }

    std::vector<Stamp> stamps = {
        {2000, 1, 1, 0, 0, 0},   {2021, 3, 5, 12, 34, 56},  {1980, 1, 1, 0, 0, 0},
        {2107, 12, 31, 23, 59, 58}, {2021, 3, 5, 13, 4, 6},
    };
    for (int year = 1981; year <= 2107; ++year) stamps.push_back({year, 1, 1, 0, 0, 0});

    const stamp::DateTimeValue firstDay = valueOf({1980, 1, 1, 0, 0, 0});
    const stamp::DateTimeValue lastDay = valueOf({2107, 12, 31, 0, 0, 0});
    const std::int64_t count = (static_cast<std::int64_t>(lastDay - firstDay) + 1) * 43200;
    std::mt19937_64 random(19);
    constexpr int kSlices = 320;
    for (int i = 0; i < kSlices; ++i) {
        const std::int64_t begin = count * i / kSlices, end = count * (i + 1) / kSlices;
        stamps.push_back(stampAt(begin + static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(end - begin)),
                                 firstDay));
    }

    int turning = 0, fewDecimals = 0;
    for (int i = 0; i < 2000000 && (turning < 40 || fewDecimals < 20); ++i) {
        const Stamp s = stampAt(static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(count)), firstDay);
        int e10 = 0;
        const std::uint64_t last3 = stamp::x87::digits18(stamp::x87::starDate(valueOf(s)), e10) % 1000;
        const std::string text = textOf(s);
        const std::size_t point = text.find('.');
        const std::size_t decimals = point == std::string::npos ? 0 : text.size() - point - 1;
        if (last3 >= 499 && last3 <= 501 && turning < 40) {
            stamps.push_back(s);
            ++turning;
        } else if (decimals <= 5 && fewDecimals < 20) {
            stamps.push_back(s);
            ++fewDecimals;
        }
    }

    std::string table =
        "// The star dates of readable stamps, computed on x86 with the 80-bit long\n"
        "// double by star_date_table (StarDateTableGen.cpp). Generated: do not edit.\n"
        "// year, month, day, hour, minute, second, value, star date (sign and exponent,\n"
        "// significand), text\n";
    for (const Stamp& s : stamps) {
        const stamp::DateTimeValue value = valueOf(s);
        const stamp::Extended star = stamp::x87::toExtended(stamp::x87::starDate(value));
        char row[160];
        std::snprintf(row, sizeof row, "{%d, %d, %d, %d, %d, %d, %a, 0x%04X, 0x%016" PRIX64 ", \"%s\"},\n", s.year,
                      s.month, s.day, s.hour, s.minute, s.second, value, star.signExponent, star.significand,
                      textOf(s).c_str());
        table += row;
    }
    if (!check) {
        std::fputs(table.c_str(), stdout);
        return 0;
    }
    std::ifstream file(argv[2], std::ios::binary);
    std::ostringstream committed;
    committed << file.rdbuf();
    if (!file || committed.str() != table) {
        std::fprintf(stderr, "%s is not the table that this program writes now; write it again with\n  %s > %s\n",
                     argv[2], argv[0], argv[2]);
        return 1;
    }
    return 0;
}
