// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ErrorLine.h"

#include <cerrno>
#include <cstdio>
#include <cstdint>

#include "StampFile.h"

namespace quendrel {
namespace {

// The length of the UTF-8 sequence at `at` that encodes one printable
// character, or 0 when the bytes there are a control character, a line or
// paragraph separator, or no well-formed UTF-8 (overlong forms, surrogates
// and values beyond U+10FFFF included).
std::size_t printableSequence(const std::string& text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead >= 0x20 && lead < 0x7f)
        return 1;
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        code = lead & 0x1fu;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        code = lead & 0x0fu;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0u) != 0x80u)
            return 0;
        code = (code << 6) | (byte(at + i) & 0x3fu);
    }
    const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
        return 0;
    // C1 controls, and the separators that a terminal may take as a line break.
    if ((code >= 0x80 && code <= 0x9f) || code == 0x2028 || code == 0x2029)
        return 0;
    return length;
}

void appendEscape(std::string& out, unsigned char byte)
{
    switch (byte) {
    case '\a': out += "\\a"; return;
    case '\b': out += "\\b"; return;
    case '\t': out += "\\t"; return;
    case '\n': out += "\\n"; return;
    case '\v': out += "\\v"; return;
    case '\f': out += "\\f"; return;
    case '\r': out += "\\r"; return;
    default: break;
    }
    const char octal[] = {'\\', static_cast<char>('0' + (byte >> 6)), static_cast<char>('0' + ((byte >> 3) & 7)),
                          static_cast<char>('0' + (byte & 7))};
    out.append(octal, sizeof octal);
}

}  // namespace

std::string quotedName(const std::string& name)
{
    if (name.empty())
        return "''";
    std::string out;
    enum class Open { None, Plain, Escaped } open = Open::None;
    const auto switchTo = [&](Open wanted) {
        if (open == wanted)
            return;
        if (open != Open::None)
            out += '\'';
        if (wanted == Open::Plain)
            out += '\'';
        else if (wanted == Open::Escaped)
            out += "$'";
        open = wanted;
    };
    for (std::size_t at = 0; at < name.size();) {
        if (name[at] == '\'') {
            // Outside any quotes, a backslash keeps the quote itself.
            switchTo(Open::None);
            out += "\\'";
            ++at;
            continue;
        }
        if (const std::size_t length = printableSequence(name, at)) {
            switchTo(Open::Plain);
            out.append(name, at, length);
            at += length;
            continue;
        }
        switchTo(Open::Escaped);
        appendEscape(out, static_cast<unsigned char>(name[at]));
        ++at;
    }
    switchTo(Open::None);
    return out;
}

std::string cannotOpenLine(const std::string& path, int reason)
{
    // Such a file did open (and stays held, so that a new time can be written).
    if (reason == stamp::kStampOutOfRange)
        return "quendrel: cannot read the time of " + quotedName(path) + ": " + stamp::reasonText(reason);
    return "quendrel: cannot open " + quotedName(path) + ": " + stamp::reasonText(reason);
}

std::string cannotWriteLine(const std::string& path, int reason)
{
    // The current file answers a date it cannot pack with EINVAL, and a path
    // that names another file than the one held with ESTALE; the system's own
    // words for those would mislead.
    std::string why;
    if (reason == EINVAL)
        why = stamp::reasonText(stamp::kDateNotWritable);
    else if (reason == ESTALE)
        why = "the path names another file now";
    else
        why = stamp::reasonText(reason);
    return "quendrel: cannot set the modification time of " + quotedName(path) + ": " + why;
}

std::string noFileOpenLine()
{
    return "quendrel: cannot set the modification time: no file is open";
}

void printErrorLine(const std::string& line)
{
    const std::string withBreak = line + '\n';
    std::fwrite(withBreak.data(), 1, withBreak.size(), stderr);
    std::fflush(stderr);
}

}  // namespace quendrel
