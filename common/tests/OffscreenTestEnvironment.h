// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The environment of the test programs that draw on Qt's offscreen platform,
// set first thing in main(), before any Qt object exists: the offscreen
// platform, whatever the caller's QT_QPA_PLATFORM, and none of the caller's
// other Qt settings. A desktop's scale factors (QT_SCALE_FACTOR,
// QT_SCREEN_SCALE_FACTORS), font resolution (QT_FONT_DPI), style or platform
// theme would change what the tests draw and measure.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace quendrel::test {

// keep names the one QT_ variable that stays as the caller gave it (the
// high-density tests take their scale factor so), or nullptr for none.
inline void useOffscreenPlatformAlone(const char* keep = nullptr)
{
    std::vector<std::string> names;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const char* end = std::strchr(*entry, '=');
        std::string name(*entry, end != nullptr ? static_cast<std::size_t>(end - *entry) : std::strlen(*entry));
        if (name.rfind("QT_", 0) == 0 && (keep == nullptr || name != keep))
            names.push_back(std::move(name));
    }
    for (const std::string& name : names)
        unsetenv(name.c_str());
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

}  // namespace quendrel::test
