// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include <cstring>

namespace quendrel {

CommandLine parseCommandLine(int argc, const char* const* argv)
{
    CommandLine line;
    if (argc < 2 || argv[1] == nullptr)
        return line;
    const char* first = argv[1];
    if (std::strcmp(first, "--help") == 0) {
        line.action = CommandLine::Action::Help;
    } else if (std::strcmp(first, "--version") == 0) {
        line.action = CommandLine::Action::Version;
    } else if (std::strcmp(first, "--") == 0) {
        if (argc > 2 && argv[2] != nullptr)
            line.file = std::string(argv[2]);
    } else {
        line.file = std::string(first);
    }
    return line;
}

std::string usageText()
{
    return "Usage: quendrel [FILE]\n"
           "       quendrel -- FILE\n"
           "Show the modification time of FILE in a window, and change it.\n"
           "\n"
           "  --help     show this help and exit\n"
           "  --version  show the version and exit\n"
           "  --         take the next argument as FILE, whatever its name\n"
           "\n"
           "Any other first argument is FILE; further arguments are ignored.\n";
}

std::string versionText()
{
    return "quendrel " QUENDREL_VERSION "\n";
}

}  // namespace quendrel
