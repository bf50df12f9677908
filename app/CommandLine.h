// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line, read before any window exists: --help and
// --version answer on standard output and end the program; otherwise the
// first argument names the file to open.
#pragma once

#include <optional>
#include <string>

namespace quendrel {

struct CommandLine {
    enum class Action { Open, Help, Version };
    Action action = Action::Open;
    // The file to open, byte for byte; nothing when none is named.
    std::optional<std::string> file;
};

// `--help` and `--version` as the first argument ask for those texts; `--`
// takes the argument after it as the file, whatever its name; any other
// first argument is the file. Further arguments are ignored.
CommandLine parseCommandLine(int argc, const char* const* argv);

// The short usage that --help prints, and the line that --version prints.
std::string usageText();
std::string versionText();

}  // namespace quendrel
