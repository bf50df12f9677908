// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include <QCoreApplication>

#include <string_view>

#include "FailureText.h"
#include "Translations.h"

namespace quendrel {
namespace {

constexpr std::string_view kHelp = "--help";
constexpr std::string_view kVersion = "--version";
constexpr std::string_view kShow = "--show";
constexpr std::string_view kSet = "--set";
constexpr std::string_view kInSentences = "--in-sentences";

// Whether `name` (without any "=VALUE") is `option` or a part of it from its
// start that is more than the two dashes.
bool names(std::string_view name, std::string_view option)
{
    // A name of only the two dashes never matches, and a name longer than the option never does
    // either: "--ve" against "--version" compares "--ve" with "--ve" and matches, while
    // "--versions" compares against the whole "--version" and fails.
    return name.size() > 2 && option.substr(0, name.size()) == name;
}

// The first character of a short option's letters: one byte, or a whole
// UTF-8 sequence where the byte opens one.
std::string firstCharacter(std::string_view letters)
{
    // The letters are never empty here, since the caller passes what follows the dash of an
    // argument at least two bytes long.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(letters[i]); };
    std::size_t length = 1;
    // A lead byte 11xxxxxx takes up to three following 10xxxxxx bytes, so "-é" (0xC3 0xA9) gives
    // both bytes; an ASCII byte or a stray continuation byte gives one.
    if ((byte(0) & 0xc0u) == 0xc0u) {
        while (length < letters.size() && length < 4 && (byte(length) & 0xc0u) == 0x80u)
            ++length;
    }
    return std::string(letters.substr(0, length));
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv)
{
    CommandLine line;
    // Sets the misuse on `line` and returns a copy for the caller to return at once; a file named
    // earlier stays in that copy.
    const auto misuse = [&line](CommandLine::Misuse what, std::string option) {
        line.action = CommandLine::Action::Misuse;
        line.misuse = what;
        line.option = std::move(option);
        return line;
    };
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        const std::string_view argument = argv[i];
        // Arguments after "--" are never read as options; only the one right after it can become
        // the file, and only while none is named.
        if (argument == "--") {
            if (!line.file && i + 1 < argc && argv[i + 1] != nullptr)
                line.file = std::string(argv[i + 1]);
            break;
        }
        // A lone "-" is shorter than two bytes, so it is taken as a file name here, not as an
        // option.
        if (argument.size() < 2 || argument[0] != '-') {
            if (!line.file)
                line.file = std::string(argument);
            continue;
        }
        // There are no short options, so "-x" or "-abc" is a misuse reported by its first letter
        // only, "x" or "a".
        if (argument[1] != '-')
            return misuse(CommandLine::Misuse::InvalidOption, firstCharacter(argument.substr(1)));
        // Splits at the first "=" only: "--set=1.2.2024 10:00=x" keeps "1.2.2024 10:00=x" as the
        // value.
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const bool withValue = equals != std::string_view::npos;
        // "--se" could be --set or --show: a part names an option only where
        // it names no other.
        int matches = 0;
        std::string_view option;
        // An exact name wins at once; otherwise each option it starts is counted. "--s" starts
        // --show and --set, so it counts 2, while "--sh" counts 1 and means --show.
        for (const std::string_view known : {kHelp, kVersion, kShow, kSet, kInSentences}) {
            if (name == known) {
                matches = 1;
                option = known;
                break;
            }
            if (names(name, known)) {
                ++matches;
                option = known;
            }
        }
        // Both no match and an ambiguous prefix are reported with the whole argument, "=VALUE"
        // included.
        if (matches != 1)
            return misuse(CommandLine::Misuse::UnknownOption, std::string(argument));
        // Help and version return before any later argument is read, so a bad option after them is
        // never seen.
        if (option == kHelp || option == kVersion) {
            if (withValue)
                return misuse(CommandLine::Misuse::NoArgumentAllowed, std::string(option));
            line.action = option == kHelp ? CommandLine::Action::Help : CommandLine::Action::Version;
            return line;
        }
        if (option == kInSentences) {
            if (withValue)
                return misuse(CommandLine::Misuse::NoArgumentAllowed, std::string(option));
            line.inSentences = true;
            continue;
        }
        if (option == kShow) {
            if (withValue)
                return misuse(CommandLine::Misuse::NoArgumentAllowed, std::string(option));
            line.action = CommandLine::Action::Show;
            // The loop goes on, so a later --set replaces this action: the last of the two counts.
            continue;
        }
        // --set takes the rest of its argument after "=", or the next argument
        // whatever it is.
        if (withValue) {
            line.stampText = std::string(argument.substr(equals + 1));
        } else if (i + 1 < argc && argv[i + 1] != nullptr) {
            // The next argument is taken whatever it is, even "--" or one beginning with a dash,
            // and ++i keeps it from being read as the file; "--set=" gives empty text, not a
            // misuse.
            line.stampText = argv[++i];
        } else {
            return misuse(CommandLine::Misuse::ArgumentRequired, std::string(option));
        }
        line.action = CommandLine::Action::Set;
    }
    // Checked only after the loop, so the file may come before or after the option: "FILE --show"
    // works as "--show FILE" does.
    if ((line.action == CommandLine::Action::Show || line.action == CommandLine::Action::Set) && !line.file)
        return misuse(CommandLine::Misuse::FileMissing, std::string(line.action == CommandLine::Action::Show ? kShow : kSet));
    return line;
}

std::string usageText(const Translations& translations)
{
    // QT_TRANSLATE_NOOP only marks the text for extraction; the translation happens below, under
    // the same "CommandLine" context.
    static const char* const kUsage = QT_TRANSLATE_NOOP("CommandLine",
        "Usage: quendrel [FILE]\n"
        "       quendrel -- FILE\n"
        "       quendrel --show FILE\n"
        "       quendrel --set 'DATE TIME' FILE\n"
        "Show the modification time of FILE in a window, and change it.\n"
        "\n"
        "  --show     print the date, the time and the star date of FILE,\n"
        "             one a line, as the window shows them, and exit\n"
        "  --set 'DATE TIME'  write DATE TIME as the modification time of FILE,\n"
        "             read as the window reads its edit row, print what was\n"
        "             written as --show does, and exit\n"
        "  --in-sentences  with --show or --set, say why nothing was done in a\n"
        "             sentence on standard error, as the window says it\n"
        "  --help     show this help and exit\n"
        "  --version  show the version and exit\n"
        "  --         take the next argument as FILE, whatever its name\n"
        "\n"
        "FILE is the first argument that is not an option; further ones are ignored.\n"
        "An argument that begins with a dash is an option, unless -- comes before\n"
        "it or it is a lone -, which names the file -.\n");
    return translations.translate("CommandLine", kUsage).toStdString();
}

std::string versionText()
{
    // QUENDREL_VERSION must expand to a string literal for the literals to join.
    return "quendrel " QUENDREL_VERSION "\n";
}

std::string misuseText(const CommandLine& line, const Translations& translations)
{
    const char* text = nullptr;
    switch (line.misuse) {
    case CommandLine::Misuse::UnknownOption:
        text = QT_TRANSLATE_NOOP("CommandLine", "unrecognized option %1");
        break;
    case CommandLine::Misuse::InvalidOption:
        text = QT_TRANSLATE_NOOP("CommandLine", "invalid option -- %1");
        break;
    case CommandLine::Misuse::NoArgumentAllowed:
        text = QT_TRANSLATE_NOOP("CommandLine", "option %1 doesn't allow an argument");
        break;
    case CommandLine::Misuse::ArgumentRequired:
        text = QT_TRANSLATE_NOOP("CommandLine", "option %1 requires an argument");
        break;
    case CommandLine::Misuse::FileMissing:
        text = QT_TRANSLATE_NOOP("CommandLine", "option %1 needs a FILE");
        break;
    }
    // Quoted as the error lines quote names: an argument with a line break
    // in it cannot forge a line.
    const QString what = translations.translate("CommandLine", text).arg(QString::fromStdString(quotedName(line.option)));
    static const char* const kHint = QT_TRANSLATE_NOOP("CommandLine", "Try 'quendrel --help' for more information.");
    const QString hint = translations.translate("CommandLine", kHint);
    // The hint becomes the second line, each line ending with its own line break.
    return FailureText::lineOf(what) + '\n' + hint.toStdString() + '\n';
}

}  // namespace quendrel
