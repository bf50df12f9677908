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

// Whether `name` (without any "=VALUE") is `option` or a part of it from its
// start that is more than the two dashes.
bool names(std::string_view name, std::string_view option)
{
    return name.size() > 2 && option.substr(0, name.size()) == name;
}

// The first character of a short option's letters: one byte, or a whole
// UTF-8 sequence where the byte opens one.
std::string firstCharacter(std::string_view letters)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(letters[i]); };
    std::size_t length = 1;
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
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") {
            if (!line.file && i + 1 < argc && argv[i + 1] != nullptr)
                line.file = std::string(argv[i + 1]);
            break;
        }
        if (argument.size() < 2 || argument[0] != '-') {
            if (!line.file)
                line.file = std::string(argument);
            continue;
        }
        line.action = CommandLine::Action::Misuse;
        if (argument[1] != '-') {
            line.misuse = CommandLine::Misuse::InvalidOption;
            line.option = firstCharacter(argument.substr(1));
            return line;
        }
        const std::string_view name = argument.substr(0, argument.find('='));
        const bool withValue = name.size() < argument.size();
        for (const auto& [option, action] : {std::pair{kHelp, CommandLine::Action::Help},
                                             std::pair{kVersion, CommandLine::Action::Version}}) {
            if (names(name, option)) {
                line.action = withValue ? CommandLine::Action::Misuse : action;
                line.misuse = CommandLine::Misuse::NoArgumentAllowed;
                line.option = std::string(option);
                return line;
            }
        }
        line.misuse = CommandLine::Misuse::UnknownOption;
        line.option = std::string(argument);
        return line;
    }
    return line;
}

std::string usageText(const Translations& translations)
{
    static const char* const kUsage = QT_TRANSLATE_NOOP("CommandLine",
        "Usage: quendrel [FILE]\n"
        "       quendrel -- FILE\n"
        "Show the modification time of FILE in a window, and change it.\n"
        "\n"
        "  --help     show this help and exit\n"
        "  --version  show the version and exit\n"
        "  --         take the next argument as FILE, whatever its name\n"
        "\n"
        "FILE is the first argument that is no option; further ones are ignored.\n"
        "An argument that begins with a dash is an option, unless -- comes before\n"
        "it or it is a lone -, which names the file -.\n");
    return translations.translate("CommandLine", kUsage).toStdString();
}

std::string versionText()
{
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
    }
    // Quoted as the error lines quote names: an argument with a line break
    // in it cannot forge a line.
    const QString what = translations.translate("CommandLine", text).arg(QString::fromStdString(quotedName(line.option)));
    static const char* const kHint = QT_TRANSLATE_NOOP("CommandLine", "Try 'quendrel --help' for more information.");
    const QString hint = translations.translate("CommandLine", kHint);
    return FailureText::lineOf(what) + '\n' + hint.toStdString() + '\n';
}

}  // namespace quendrel
