// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Under each locale named on the command line: the regional settings read as
// at start, the stamps shown as the window shows them (date and time split
// into their two boxes), and the unchanged boxes read back; every stamp must
// come back as it was. scripts/round-trip-locales.sh runs it over every
// locale that the C library supports.
// Usage: stamp_locale_round_trip LOCALE...   (LOCPATH names where they are)
#include "StampText.h"

#include <locale.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Every hour of a few days, each at minutes and seconds that show as one
// digit and as two.
std::vector<stamp::DateTimeValue> stamps() {
    struct Day {
        std::uint16_t year, month, day;
    };
    std::vector<stamp::DateTimeValue> out;
    for (const Day d : {Day{1980, 1, 1}, Day{2021, 3, 5}, Day{2099, 12, 31}}) {
        stamp::DateTimeValue days = 0;
        if (!stamp::daysFromDate(d.year, d.month, d.day, days)) continue;
        for (std::uint16_t hour = 0; hour < 24; ++hour) {
            for (const std::uint16_t minute : {0, 7, 30, 59}) {
                for (const std::uint16_t second : {0, 8, 36, 58}) {
                    stamp::DateTimeValue fraction = 0;
                    if (stamp::fractionFromTime(hour, minute, second, 0, fraction)) out.push_back(days + fraction);
                }
            }
        }
    }
    return out;
}

// A stamp as 2021-03-05 14:22:36, whatever the locale.
std::string isoText(stamp::DateTimeValue value) {
    const stamp::DateFields date = stamp::dateFromValue(value);
    const stamp::TimeFields time = stamp::timeFromValue(value);
    char text[40];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", unsigned{date.year}, unsigned{date.month},
                  unsigned{date.day}, unsigned{time.hour}, unsigned{time.minute}, unsigned{time.second});
    return text;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::vector<stamp::DateTimeValue> all = stamps();
    int passed = 0, failed = 0, missing = 0;
    for (int i = 1; i < argc; ++i) {
        const char* name = argv[i];
        const locale_t locale = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
        if (locale == static_cast<locale_t>(nullptr)) {
            std::printf("missing %s\n", name);
            ++missing;
            continue;
        }
        // As at start and while the window is shown; the parse compares the
        // designators under this locale's LC_CTYPE.
        const locale_t previous = uselocale(locale);
        stamp::readRegionalSettings();
        stamp::setDatePattern("dd.mm.yyyy");
        std::string fault;
        for (const stamp::DateTimeValue value : all) {
            const std::string shown = stamp::formatStamp(value);
            const auto [dateText, timeText] = stamp::splitStampText(shown);
            try {
                const stamp::DateTimeValue read = stamp::parseStamp(stamp::joinStampText(dateText, timeText));
                if (read != value)
                    fault = isoText(value) + " shown as '" + shown + "' read back as " + isoText(read);
            } catch (const stamp::EConvertError&) {
                fault = isoText(value) + " shown as '" + shown + "' not read";
            }
            if (!fault.empty()) break;
        }
        uselocale(previous);
        freelocale(locale);
        if (fault.empty()) {
            ++passed;
        } else {
            std::printf("FAILED %s: %s\n", name, fault.c_str());
            ++failed;
        }
    }
    std::printf("%d locales: %d passed, %d failed, %d missing\n", argc - 1, passed, failed, missing);
    return failed == 0 && missing == 0 ? 0 : 1;
}
