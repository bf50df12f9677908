// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's rules without a window: --show prints files' stamps as the
// window shows them, --set writes a date and time to files as "Get it!" does.
#pragma once

#include <string>
#include <vector>

namespace quendrel {

// --show reads each file without holding anything; --set opens each for
// stamping as the window does (refused while another has it open). Each
// prints, for every file that it shows or stamped, the date text, the time
// text and the star-date text on standard output, one a line; where several
// files are named, each file's lines come after a line with its name and a
// colon, and a blank line parts them, as ls parts folders. Each gives the
// exit status: 0, or 1 after the window's one-line reason on standard error
// for each file that failed; `inSentences`, after the sentence that the
// window gives instead (its error box's message for a file it cannot show,
// the "Not written: ..." of its tooltip for a stamp not written), which the
// file managers' Properties pages show as it is. Need the regional settings
// read and the translations installed.
int showStamps(const std::vector<std::string>& paths, bool inSentences = false);
// `text` is the date and the time as the window's edit row holds them, one
// blank apart; the lines printed are what was written. All or none: every
// file is opened for stamping, and the text read, before any is written; when
// a file cannot be stamped or the text cannot be read, nothing is written
// and each reason is said on its own line.
int setStamps(const std::vector<std::string>& paths, const std::string& text, bool inSentences = false);

}  // namespace quendrel
