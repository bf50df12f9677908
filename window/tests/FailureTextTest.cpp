// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The lines on standard error: the quoting of file names (one printable line,
// whatever bytes a name holds, that a shell reads back as the same name), the
// file and the reason, in English and in German.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "FailureText.h"
#include "StampFile.h"

namespace {

// Each case pairs a name with its exact shell form. Printable runs go inside single quotes. A
// quote inside a name becomes '\''. A lone quote is just \' with no empty quotes around it.
// Control bytes, and bytes the cases' own comments mark as not plain text, go into a $'...' group.
// A few of these use letter escapes such as \n and \t, and the rest use three-digit octal.
// Neighbouring escaped bytes share one group, as in the case that expects $'\377\376'.
TEST(FailureLine, QuotesNamesAsTheCoreUtilitiesDo)
{
    // name is a std::string so that the last case can hold an embedded NUL, built with an explicit
    // length of 8. quoted is a C string because no expected output contains a NUL.
    struct Case {
        std::string name;
        const char* quoted;
    };
    const Case cases[] = {
        {"report.txt", "'report.txt'"},
        {"", "''"},
        {"with blanks and $HOME", "'with blanks and $HOME'"},
        {"it's", "'it'\\''s'"},
        {"'", "\\'"},
        {"line\nbreak", "'line'$'\\n''break'"},
        {"\n", "$'\\n'"},
        {"tab\tcr\rbell\aesc\x1b" "del\x7f", "'tab'$'\\t''cr'$'\\r''bell'$'\\a''esc'$'\\033''del'$'\\177'"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\x84", "'caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\x84'"},  // é € 📄
        {"latin1 \xe9t\xe9", "'latin1 '$'\\351''t'$'\\351'"},
        {"\xff\xfe", "$'\\377\\376'"},
        {"cut \xe2\x82", "'cut '$'\\342\\202'"},           // a sequence cut short at the end
        {"overlong \xc0\xaf", "'overlong '$'\\300\\257'"},  // "/" in two bytes
        {"surrogate \xed\xa0\x80", "'surrogate '$'\\355\\240\\200'"},
        {"beyond \xf4\x90\x80\x80", "'beyond '$'\\364\\220\\200\\200'"},
        {"c1 \xc2\x85", "'c1 '$'\\302\\205'"},             // NEL, a C1 control
        {"separator \xe2\x80\xa8", "'separator '$'\\342\\200\\250'"},
        {std::string("nul\0byte", 8), "'nul'$'\\000''byte'"},
    };
    for (const Case& c : cases) {
        const std::string quoted = quendrel::quotedName(c.name);
        // Streaming c.name makes a failure show which input was being quoted.
        EXPECT_EQ(quoted, c.quoted) << c.name;
        // Beyond the exact match, every output byte must be at least 0x20 and not 0x7f, so no raw
        // control character reaches the terminal. The unsigned cast lets bytes from 0x80 up pass.
        // For example, "\n" quotes to $'\n', and each of its five bytes is printable.
        for (const char ch : quoted)
            EXPECT_TRUE(static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7f) << quoted;
    }
}

// Each expected line is "quendrel: ", then the action, the quoted path, ": " and the reason. For
// EACCES, EIO and ENOENT the reason is the C library's message. The stamp codes, and ENODATA,
// EINVAL and ESTALE in these calls, get the program's own wording.
TEST(FailureLine, NamesThePathAndTheReason)
{
    using quendrel::FailureText;
    EXPECT_EQ(FailureText::cannotOpenLine("report.txt", EACCES),
              "quendrel: cannot open 'report.txt': Permission denied");
    // The newline in the name is escaped, so the forged "quendrel:" text stays inside the one
    // quoted line.
    EXPECT_EQ(FailureText::cannotOpenLine("a\nquendrel: forged", stamp::kHeldByAnother),
              "quendrel: cannot open 'a'$'\\n''quendrel: forged': another program holds it");
    EXPECT_EQ(FailureText::cannotReadTimeLine("old.txt", stamp::kStampOutOfRange),
              "quendrel: cannot read the time of 'old.txt': it lies outside 1980 to 2107");
    EXPECT_EQ(FailureText::cannotReadTimeLine("old.txt", ENODATA),
              "quendrel: cannot read the time of 'old.txt': the local time zone cannot be worked out");
    EXPECT_EQ(FailureText::cannotReadTimeLine("old.txt", EIO),
              "quendrel: cannot read the time of 'old.txt': Input/output error");
    EXPECT_EQ(FailureText::cannotWriteLine("/tmp/x", EINVAL),
              "quendrel: cannot set the modification time of '/tmp/x': the date lies outside 1980 to 2099");
    EXPECT_EQ(FailureText::cannotWriteLine("/tmp/x", ESTALE),
              "quendrel: cannot set the modification time of '/tmp/x': the path names another file now");
    EXPECT_EQ(FailureText::cannotWriteLine("/tmp/x", stamp::kTimeNotKept),
              "quendrel: cannot set the modification time of '/tmp/x': this file system cannot hold that time");
    EXPECT_EQ(FailureText::cannotWriteLine("/tmp/x", stamp::kTimeNotRestored),
              "quendrel: cannot set the modification time of '/tmp/x': this file system cannot hold that time, "
              "and the file's previous time could not be put back");
    EXPECT_EQ(FailureText::cannotWriteLine("/tmp/x", ENOENT),
              "quendrel: cannot set the modification time of '/tmp/x': No such file or directory");
    EXPECT_EQ(FailureText::noFileOpenLine(), "quendrel: cannot set the modification time: no file is open");
    // Typed text that was not read is quoted like a name: it cannot forge a line.
    EXPECT_EQ(FailureText::notADateAndTimeLine("/tmp/x", "05.03.2021 99:99:99"),
              "quendrel: cannot set the modification time of '/tmp/x': '05.03.2021 99:99:99' is not a date and time");
    // With an empty path, the "cannot set the modification time of" part is dropped, and only the
    // quoted text and the reason remain.
    EXPECT_EQ(FailureText::notADateAndTimeLine("", "it's\n5"), "quendrel: 'it'\\''s'$'\\n''5' is not a date and time");
}

}  // namespace
