// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The text work of a load (format, split, star date) and of an apply (join,
// parse), and the star date's arithmetic and digits on their own.
#include "StampText.h"

#include <benchmark/benchmark.h>

namespace {

// Times each text step of loading a stamp (format, split, star date text) and of applying edits
// (join, parse) on one fixed value and fixed settings, then the star date and number text on their
// own. The settings change only the date separator to '.', the designators to upper case, and the
// pattern to dd.mm.yyyy. Parsing therefore reads dotted dates in day, month, year order whichever
// separator matches. Inputs are built before each loop, so only the call is timed.
stamp::RegionalSettings settings() {
    stamp::RegionalSettings s;
    s.dateSeparator = '.';
    s.morningDesignator = "AM";
    s.afternoonDesignator = "PM";
    s.datePattern = "dd.mm.yyyy";
    return s;  // h:mm:ss AMPM
}

// The value is the day count of 5 March 2021 plus the fraction of 13:04:06.
stamp::DateTimeValue stampValue() {
    stamp::DateTimeValue days = 0, fraction = 0;
    stamp::daysFromDate(2021, 3, 5, days);
    stamp::fractionFromTime(13, 4, 6, 0, fraction);
    return days + fraction;
}

void BM_FormatStamp(benchmark::State& state) {
    const auto s = settings();
    const auto v = stampValue();
    for (auto _ : state) benchmark::DoNotOptimize(stamp::formatStamp(v, s));
}
BENCHMARK(BM_FormatStamp);

void BM_SplitStampText(benchmark::State& state) {
    // Formatted once, outside the loop, so only the split is measured.
    const std::string text = stamp::formatStamp(stampValue(), settings());
    for (auto _ : state) benchmark::DoNotOptimize(stamp::splitStampText(text));
}
BENCHMARK(BM_SplitStampText);

void BM_StarDateText(benchmark::State& state) {
    const auto s = settings();
    const auto v = stampValue();
    for (auto _ : state) benchmark::DoNotOptimize(stamp::starDateText(v, s));
}
BENCHMARK(BM_StarDateText);

// The star date alone: the arithmetic in the extended format.
void BM_StarDateOf(benchmark::State& state) {
    const auto v = stampValue();
    for (auto _ : state) benchmark::DoNotOptimize(stamp::starDateOf(v));
}
BENCHMARK(BM_StarDateOf);

// The number text of a star date, and of numbers far from any star date,
// whose digits take the general decimal conversion.
void BM_NumberText(benchmark::State& state, stamp::Extended x) {
    const auto s = settings();
    for (auto _ : state) benchmark::DoNotOptimize(stamp::numberText(x, s));
}
BENCHMARK_CAPTURE(BM_NumberText, star_date, stamp::starDateOf(stampValue()));
// These take the E form, and scale 18 - intDigits falls below zero (for 1e25: 26 digits, scale
// -8), so scaledRounded leaves the 128-bit path for cpp_int.
BENCHMARK_CAPTURE(BM_NumberText, 1e25, stamp::Extended(1e25));
BENCHMARK_CAPTURE(BM_NumberText, 1e300, stamp::Extended(1e300));
BENCHMARK_CAPTURE(BM_NumberText, 1e-300, stamp::Extended(1e-300));
BENCHMARK_CAPTURE(BM_NumberText, largest, stamp::Extended(0x7FFE, 0xFFFFFFFFFFFFFFFF));
// Exponent field 0 counts as field 1, so q is -16508 with m = 2^63.
BENCHMARK_CAPTURE(BM_NumberText, least_denormal, stamp::Extended(0x0000, 1));

void BM_LoadTexts(benchmark::State& state) {
    const auto s = settings();
    const auto v = stampValue();
    for (auto _ : state) {
        auto parts = stamp::splitStampText(stamp::formatStamp(v, s));
        benchmark::DoNotOptimize(parts);
        // Both halves of a load run in each iteration, as the window needs them together.
        benchmark::DoNotOptimize(stamp::starDateText(v, s));
    }
}
BENCHMARK(BM_LoadTexts);

void BM_JoinStampText(benchmark::State& state) {
    const std::string date = "05.03.2021", time = "1:04:06 PM";
    for (auto _ : state) benchmark::DoNotOptimize(stamp::joinStampText(date, time));
}
BENCHMARK(BM_JoinStampText);

void BM_ParseStamp(benchmark::State& state) {
    const auto s = settings();
    const std::string text = "05.03.2021 1:04:06 PM";
    // The year 2021 is given in full, so the current year 2024 plays no part here.
    for (auto _ : state) benchmark::DoNotOptimize(stamp::parseStamp(text, s, 2024));
}
BENCHMARK(BM_ParseStamp);

void BM_ParseStamp24Hour(benchmark::State& state) {
    auto s = settings();
    // Empty designators match nothing, so only the literal "AM" and "PM" are still tried.
    s.morningDesignator.clear();
    s.afternoonDesignator.clear();
    const std::string text = "05.03.2021 13:04:06";
    for (auto _ : state) benchmark::DoNotOptimize(stamp::parseStamp(text, s, 2024));
}
BENCHMARK(BM_ParseStamp24Hour);

void BM_ApplyTexts(benchmark::State& state) {
    const auto s = settings();
    const std::string date = "05.03.2021", time = "1:04:06 PM";
    // The joined text equals BM_ParseStamp's, so the difference between the two is the join.
    for (auto _ : state) benchmark::DoNotOptimize(stamp::parseStamp(stamp::joinStampText(date, time), s, 2024));
}
BENCHMARK(BM_ApplyTexts);

}  // namespace
