// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Why a file could not be opened or stamped, in words: the error box's
// message, and the one line on standard error that command-line tools would
// print ("quendrel: cannot open 'PATH': REASON"). Both come in one language,
// the one the program chose for its own words (Translations): our words
// through the program's translation, the system's reasons as the C library
// words them in that language, whatever the process's locale.
#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QString>

#include <string>
#include <vector>

namespace quendrel {

// A file name (or any text from outside) quoted for a message line, in the
// manner of ls and the core utilities: in single quotes, with a quote inside
// as '\'' and every control character, line or paragraph separator and byte
// that is not UTF-8 written as an escape in $'...' ($'\n', $'\377'). The
// result is one line of printable text, whatever bytes the name holds, and a
// shell reads it back as the very same name.
std::string quotedName(const std::string& name);

// The C library's words for the errno values (strerror) in one language.
class SystemReasons {
public:
    // English: the C library's own words, as it has them in the C locale.
    SystemReasons() = default;
    // The words of `language`, as the C library's catalogue has them; English
    // for a value it has none for, and for all of them where the catalogue
    // cannot be read in UTF-8 (no UTF-8 locale to read it in: the language's
    // own, such as de_DE.UTF-8, or C.UTF-8). Read here, once: the C library
    // takes LANGUAGE before any locale, so the variable names `language`
    // while they are read, and is set back after. Make it before the program
    // starts other threads, which could read the environment meanwhile.
    explicit SystemReasons(const QLocale& language);

    QString text(int error) const;

private:
    std::vector<QString> texts_;  // by errno value; empty where English
};

class FailureText {
    Q_DECLARE_TR_FUNCTIONS(FailureText)

public:
    // The reason code of the stamp handling (an errno value or one of its
    // own) in words, as they follow a colon: ours for its own codes and for
    // the system's errors that a load commonly meets ("not found",
    // "permission denied", ...), the C library's otherwise.
    static QString reason(int code);
    // The C library's words for an errno value (strerror), in the language
    // of the reasons in use: English unless a translation installed others.
    static QString systemReason(int error);
    // The system's reasons that systemReason() gives from now on: English
    // for nothing. The caller keeps them alive while they are in use.
    static void useSystemReasons(const SystemReasons* reasons);
    static const SystemReasons* systemReasonsInUse();

    // The error box's message for a load that failed: "Cannot open “PATH”:
    // REASON", or, for a file that opened but whose time could not be read
    // (`opened`), "Cannot read the modification time of “PATH”: REASON".
    static QString loadMessage(const QString& path, int code, bool opened);

    // The lines on standard error, each "quendrel: " and one line of text.
    // In them the system's errors keep the C library's words.
    // "cannot open 'PATH': REASON"
    static std::string cannotOpenLine(const std::string& path, int code);
    // "cannot read the time of 'PATH': REASON", for a file that opened.
    static std::string cannotReadTimeLine(const std::string& path, int code);
    // "cannot set the modification time of 'PATH': 'TEXT' is not a date and
    // time", for typed texts that could not be read; without the file when
    // `path` is empty (none was named yet).
    static std::string notADateAndTimeLine(const std::string& path, const std::string& text);
    // "cannot set the modification time of 'PATH': REASON" for an apply that
    // failed with the current file's lastError().
    static std::string cannotWriteLine(const std::string& path, int code);
    // "'TEXT': the date lies outside 1980 to 2099", for a date and time that
    // no file can take, said once for all of them.
    static std::string dateNotWritableLine(const std::string& text);
    // "cannot set the modification time: no file is open".
    static std::string noFileOpenLine();
    // "cannot connect to a display (X11 or Wayland)", through `translate`,
    // which the program calls before its application object exists.
    static const char* const kNoDisplay;
    static std::string lineOf(const QString& text);
};

// Writes the line and a line break to standard error in one write.
void printErrorLine(const std::string& line);

}  // namespace quendrel
