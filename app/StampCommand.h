// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's rules without a window: --show prints a file's stamp as the
// window shows it, --set writes a date and time as "Get it!" does.
#pragma once

#include <string>

namespace quendrel {

// Each holds the file as the window does (a second holder is refused), prints
// the date text, the time text and the star-date text on standard output,
// one a line, and gives the exit status: 0, or 1 after the window's one-line
// reason on standard error; `inSentences`, after the sentence that the
// window gives instead (its error box's message for a file it cannot show,
// the "Not written: ..." of its tooltip for a stamp not written), which the
// file managers' Properties page shows as it is. Need the regional settings
// read and the translations installed.
int showStamp(const std::string& path, bool inSentences = false);
// `text` is the date and the time as the window's edit row holds them, one
// blank apart; on success the lines printed are what was written.
int setStamp(const std::string& path, const std::string& text, bool inSentences = false);

}  // namespace quendrel
