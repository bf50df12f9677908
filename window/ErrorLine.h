// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The one line on standard error that says why a file could not be opened or
// stamped, as command-line tools say it: "quendrel: cannot open 'PATH': REASON".
#pragma once

#include <string>

namespace quendrel {

// A file name quoted for a message line, in the manner of ls and the core
// utilities: in single quotes, with a quote inside as '\'' and every control
// character, line or paragraph separator and byte that is not UTF-8 written
// as an escape in $'...' ($'\n', $'\377'). The result is one line of
// printable text, whatever bytes the name holds, and a shell reads it back
// as the very same name.
std::string quotedName(const std::string& name);

// "quendrel: cannot open 'PATH': REASON" for a load that failed with the
// reason code of the stamp handling (an errno value or one of its own); for a
// file that opened but whose time lies outside the packed years,
// "quendrel: cannot read the time of 'PATH': REASON".
std::string cannotOpenLine(const std::string& path, int reason);

// "quendrel: cannot set the modification time of 'PATH': REASON" for an
// apply that failed with the current file's lastError().
std::string cannotWriteLine(const std::string& path, int reason);

// "quendrel: cannot set the modification time: no file is open".
std::string noFileOpenLine();

// Writes the line and a line break to standard error in one write.
void printErrorLine(const std::string& line);

}  // namespace quendrel
