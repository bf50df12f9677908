// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The text work of a load (format, split, star date) and of an apply (join, parse).
#include "StampText.h"

#include <benchmark/benchmark.h>

namespace {

stamp::RegionalSettings settings() {
    stamp::RegionalSettings s;
    s.dateSeparator = '.';
    s.morningDesignator = "AM";
    s.afternoonDesignator = "PM";
    s.datePattern = "dd.mm.yyyy";
    return s;  // h:mm:ss AMPM
}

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

void BM_LoadTexts(benchmark::State& state) {
    const auto s = settings();
    const auto v = stampValue();
    for (auto _ : state) {
        auto parts = stamp::splitStampText(stamp::formatStamp(v, s));
        benchmark::DoNotOptimize(parts);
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
    for (auto _ : state) benchmark::DoNotOptimize(stamp::parseStamp(text, s, 2024));
}
BENCHMARK(BM_ParseStamp);

void BM_ParseStamp24Hour(benchmark::State& state) {
    auto s = settings();
    s.morningDesignator.clear();
    s.afternoonDesignator.clear();
    const std::string text = "05.03.2021 13:04:06";
    for (auto _ : state) benchmark::DoNotOptimize(stamp::parseStamp(text, s, 2024));
}
BENCHMARK(BM_ParseStamp24Hour);

void BM_ApplyTexts(benchmark::State& state) {
    const auto s = settings();
    const std::string date = "05.03.2021", time = "1:04:06 PM";
    for (auto _ : state) benchmark::DoNotOptimize(stamp::parseStamp(stamp::joinStampText(date, time), s, 2024));
}
BENCHMARK(BM_ApplyTexts);

}  // namespace
