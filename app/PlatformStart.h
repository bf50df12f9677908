// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The start of Qt's platform (the connection to the display). Where no
// platform can start, with no X11 or Wayland display to reach (as over ssh),
// Qt ends the program with a fatal message, an abort and a core dump. While
// a PlatformStart lives, such an end becomes one line on standard error and
// exit status 1; nothing of the user's is open yet.
#pragma once

#include <string>

namespace quendrel {

class PlatformStart {
public:
    // `failureLine` is the line printed when no platform starts.
    explicit PlatformStart(std::string failureLine);
    // What Qt said meanwhile goes on to where it would have gone.
    ~PlatformStart();
    PlatformStart(const PlatformStart&) = delete;
    PlatformStart& operator=(const PlatformStart&) = delete;
};

}  // namespace quendrel
