// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FailureText.h"

#include <libintl.h>
#include <locale.h>

#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <clocale>
#include <optional>
#include <vector>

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

const char* const FailureText::kNoDisplay = QT_TRANSLATE_NOOP("FailureText", "cannot connect to a display (X11 or Wayland)");

QString FailureText::reason(int code)
{
    switch (code) {
    case ENOENT: return tr("not found");
    case EISDIR: return tr("it is a folder");
    case stamp::kNotRegularFile: return tr("it is not a regular file");
    case stamp::kNoWriteBit: return tr("it has no write permission bit, so it counts as read-only");
    case stamp::kHeldByAnother: return tr("another program holds it");
    case EACCES: return tr("permission denied");
    case stamp::kNotOwner: return tr("you are not its owner, and only the owner may change its time");
    case EROFS: return tr("it is on a read-only file system");
    case ENOTDIR: return tr("a part of its path is not a folder");
    case ENAMETOOLONG: return tr("its name is too long");
    case ELOOP: return tr("its path has too many symbolic links");
    case EINVAL: return tr("its name is not valid");
    case stamp::kStampOutOfRange: return tr("it lies outside 1980 to 2107");
    case stamp::kDateNotWritable: return tr("the date lies outside 1980 to 2099");
    case stamp::kTimeNotKept: return tr("this file system cannot hold that time");
    case stamp::kTimeNotRestored:
        return tr("this file system cannot hold that time, and the file's previous time could not be put back");
    case stamp::kTimeRestoredToTheSecond:
        return tr("this file system cannot hold that time, and the file's previous time came back to the whole second only");
    case stamp::kChangedMeanwhile: return tr("another program changed the file meanwhile");
    case stamp::kImmutable: return tr("it is immutable");
    case stamp::kAppendOnly: return tr("it is append-only");
    case ENODATA: return tr("the local time zone cannot be worked out");
    case ESTALE: return tr("the path names another file now");
    default: break;
    }
    return code > 0 ? systemReason(code) : tr("unknown error");
}

namespace {

// The C library's own words, in English: as it has them in the C locale,
// which reads no catalogue whatever LANGUAGE says.
QString englishReason(int error)
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (c == static_cast<locale_t>(nullptr))
        return QString::fromUtf8(strerrordesc_np(error));
    return QString::fromUtf8(strerror_l(error, c));
}

// The errno values that a language's table holds (Linux's end near 135); one
// beyond is worded in English.
constexpr int kErrorValues = 256;

// Has the C library choose its catalogues again: it keeps what it found by the
// locale's name, not by LANGUAGE, until it is told that the catalogues may
// have changed, which setting the same text domain again does.
void cataloguesChanged()
{
    const std::string domain = textdomain(nullptr);
    textdomain(domain.c_str());
}

// LANGUAGE names one language while it lives, and is set back after; the C
// library looks up its texts afresh either time.
class OneLanguageWhileReading {
public:
    explicit OneLanguageWhileReading(const std::string& languages)
    {
        if (const char* old = std::getenv("LANGUAGE"))
            saved_ = old;
        setenv("LANGUAGE", languages.c_str(), 1);
        cataloguesChanged();
    }
    ~OneLanguageWhileReading()
    {
        if (saved_)
            setenv("LANGUAGE", saved_->c_str(), 1);
        else
            unsetenv("LANGUAGE");
        cataloguesChanged();
    }
    OneLanguageWhileReading(const OneLanguageWhileReading&) = delete;
    OneLanguageWhileReading& operator=(const OneLanguageWhileReading&) = delete;

private:
    std::optional<std::string> saved_;
};

const SystemReasons* reasonsInUse = nullptr;

}  // namespace

SystemReasons::SystemReasons(const QLocale& language)
{
    if (language.language() == QLocale::English || language.language() == QLocale::C ||
        language.language() == QLocale::AnyLanguage)
        return;
    // A UTF-8 locale to read the catalogue in (LANGUAGE picks the catalogue;
    // the locale gives the encoding and must not be C): the language's own
    // where it is there, else that of its main territory ("de_DE" for
    // "de_AT"), else the process's own messages locale, else C.UTF-8 (which
    // newer C libraries take for the C locale, and read no catalogue in).
    const std::string name = language.name().toStdString();  // "de_DE"
    std::vector<std::string> candidates = {name + ".UTF-8",
                                           QLocale(language.language()).name().toStdString() + ".UTF-8"};
    if (const char* current = std::setlocale(LC_MESSAGES, nullptr);
        current != nullptr && (std::strstr(current, ".UTF-8") != nullptr || std::strstr(current, ".utf8") != nullptr) &&
        std::strncmp(current, "C.", 2) != 0)
        candidates.emplace_back(current);
    candidates.emplace_back("C.UTF-8");
    locale_t locale = static_cast<locale_t>(nullptr);
    for (const std::string& candidate : candidates) {
        locale = newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, candidate.c_str(), static_cast<locale_t>(nullptr));
        if (locale != static_cast<locale_t>(nullptr))
            break;
    }
    if (locale == static_cast<locale_t>(nullptr))
        return;
    {
        // The language's catalogue, for its territory first: "de_AT:de".
        const OneLanguageWhileReading only(name + ':' + name.substr(0, name.find('_')));
        texts_.resize(kErrorValues);
        for (int error = 1; error < kErrorValues; ++error) {
            if (strerrordesc_np(error) != nullptr)
                texts_[static_cast<std::size_t>(error)] = QString::fromUtf8(strerror_l(error, locale));
        }
    }
    freelocale(locale);
}

QString SystemReasons::text(int error) const
{
    if (error > 0 && static_cast<std::size_t>(error) < texts_.size() && !texts_[static_cast<std::size_t>(error)].isEmpty())
        return texts_[static_cast<std::size_t>(error)];
    return englishReason(error);
}

QString FailureText::systemReason(int error)
{
    return reasonsInUse != nullptr ? reasonsInUse->text(error) : englishReason(error);
}

void FailureText::useSystemReasons(const SystemReasons* reasons)
{
    reasonsInUse = reasons;
}

const SystemReasons* FailureText::systemReasonsInUse()
{
    return reasonsInUse;
}

QString FailureText::loadMessage(const QString& path, int code, bool opened)
{
    if (opened)
        return tr("Cannot read the modification time of “%1”: %2").arg(path, reason(code));
    return tr("Cannot open “%1”: %2").arg(path, reason(code));
}

namespace {

// On a line, the system's errors in the C library's words, as command-line
// tools print them; our own codes, and the errors to which the stamp
// handling gives a meaning of its own, in our words.
QString lineReason(int code)
{
    if (code > 0 && code != ENODATA && code != ESTALE)
        return FailureText::systemReason(code);
    return FailureText::reason(code);
}

QString quoted(const std::string& text)
{
    return QString::fromUtf8(quotedName(text));
}

}  // namespace

std::string FailureText::lineOf(const QString& text)
{
    return "quendrel: " + text.toStdString();
}

std::string FailureText::cannotOpenLine(const std::string& path, int code)
{
    return lineOf(tr("cannot open %1: %2").arg(quoted(path), lineReason(code)));
}

std::string FailureText::cannotReadTimeLine(const std::string& path, int code)
{
    return lineOf(tr("cannot read the time of %1: %2").arg(quoted(path), lineReason(code)));
}

std::string FailureText::notADateAndTimeLine(const std::string& path, const std::string& text)
{
    if (path.empty())
        return lineOf(tr("%1 is not a date and time").arg(quoted(text)));
    return lineOf(tr("cannot set the modification time of %1: %2 is not a date and time").arg(quoted(path), quoted(text)));
}

std::string FailureText::cannotWriteLine(const std::string& path, int code)
{
    // The current file answers a date it cannot pack with EINVAL.
    const QString why = code == EINVAL ? reason(stamp::kDateNotWritable) : lineReason(code);
    return lineOf(tr("cannot set the modification time of %1: %2").arg(quoted(path), why));
}

std::string FailureText::noFileOpenLine()
{
    return lineOf(tr("cannot set the modification time: no file is open"));
}

void printErrorLine(const std::string& line)
{
    const std::string withBreak = line + '\n';
    std::fwrite(withBreak.data(), 1, withBreak.size(), stderr);
    std::fflush(stderr);
}

}  // namespace quendrel
