// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line, read before any window exists: --help and
// --version answer on standard output and end the program, an option it does
// not know ends it with two lines on standard error; --show and --set work on
// the file without a window; otherwise the first argument that is no option
// names the file to open.
#pragma once

#include <optional>
#include <string>

namespace quendrel {

class Translations;

struct CommandLine {
    enum class Action { Open, Help, Version, Show, Set, Misuse };
    // What was wrong, for Misuse.
    enum class Misuse { UnknownOption, InvalidOption, NoArgumentAllowed, ArgumentRequired, FileMissing };

    Action action = Action::Open;
    // The file to open, byte for byte; nothing when none is named.
    std::optional<std::string> file;
    // The date and time that --set writes, as typed.
    std::string stampText;
    // --in-sentences: --show and --set say why they failed as the window
    // says it, in a sentence, not in the command-line tool's line.
    bool inSentences = false;
    Misuse misuse = Misuse::UnknownOption;
    // The argument (UnknownOption), the option's letter (InvalidOption) or
    // the option's full name (NoArgumentAllowed, ArgumentRequired,
    // FileMissing) that the misuse is about.
    std::string option;
};

// Read as GNU programs read theirs, with long options and no short ones.
// The arguments are read in order up to "--". `--help` and `--version` (or a
// part of either from its start that names no other, such as `--vers`) ask
// for those texts, and the first of them decides; either with "=VALUE" is a
// misuse, and so is any argument that begins with a dash, is more than a
// dash and names no option. `--show` prints the file's stamp; `--set TEXT`
// (or `--set=TEXT`) writes the date and time TEXT to the file; the last of
// these two counts, and either needs a file (FileMissing) and `--set` its
// text (ArgumentRequired). `--in-sentences` changes how they tell a failure
// (for the file managers' Properties page), and nothing else. The first argument that is no option is the file,
// and so is the argument after "--" while none is named; a lone "-" is a file
// of that name. Further arguments are ignored.
CommandLine parseCommandLine(int argc, const char* const* argv);

// The short usage that --help prints, in the language of `translations`.
std::string usageText(const Translations& translations);
// The line that --version prints.
std::string versionText();
// For a misuse, the two lines on standard error: what was wrong, and where to
// look ("Try 'quendrel --help' for more information."), each with its line
// break, in the language of `translations`.
std::string misuseText(const CommandLine& line, const Translations& translations);

}  // namespace quendrel
