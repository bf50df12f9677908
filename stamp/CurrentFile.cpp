// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The one file whose stamp the window shows and changes: load, apply, close.
#include "CurrentFile.h"

#include "StampText.h"

#include <cerrno>

namespace stamp {

CurrentFile::~CurrentFile() { close(); }

namespace {

void showStampOf(DateTimeValue value, StampView& view, bool withOriginal) {
    const auto [dateText, timeText] = splitStampText(formatStamp(value));
    if (withOriginal) view.showStamp(dateText, timeText);
    view.showEditable(dateText, timeText);
    view.showStarDate(starDateText(value));
}

}  // namespace

// Every handle from 0 up is an open file: descriptor 0 is handed out like any
// other when standard input is closed, and must be closed like any other.
int CurrentFile::load(const std::string& path, StampView& view) {
    close();  // the file open before, if any
    // The path is shown before the open, so that a failed load still shows it.
    view.showPath(path);
    path_ = path;
    lastError_ = 0;
    int reason = 0;
    handle_ = openStampFile(path, &reason);
    if (handle_ < 0) return reason;
    // A file whose time cannot be read stays open: a new time may mend it.
    const PackedStamp packed = readPackedStamp(handle_, &reason);
    if (packed == -1) return reason;
    showStampOf(packedToValue(packed), view, true);
    return 0;
}

ApplyOutcome CurrentFile::apply(const std::string& dateText, const std::string& timeText, StampView& view) {
    DateTimeValue value = 0;
    try {
        value = parseStamp(joinStampText(dateText, timeText));
    } catch (const EConvertError&) {
        lastError_ = EINVAL;
        return ApplyOutcome::ParseFailed;
    }
    // The lock on the held file is advisory: another program may have replaced,
    // renamed or deleted the file behind the shown path meanwhile. The stamp then
    // goes nowhere, rather than to a file that the user no longer sees.
    int error = checkStampFileAt(handle_, path_);
    // A value outside the writable years packs to 0, which the write refuses.
    const PackedStamp packed = valueToPacked(value);
    if (error == 0) error = writePackedStamp(handle_, packed);
    lastError_ = error;
    if (error != 0) return ApplyOutcome::WriteFailed;
    // What was written: without the millisecond, an odd second cut to the even
    // one below, a two-digit year in the current century.
    showStampOf(packedToValue(packed), view, false);
    return ApplyOutcome::Written;
}

void CurrentFile::close() {
    closeStampFile(handle_);
    handle_ = kNoFile;  // the descriptor's number may be reused; never close it twice
}

}  // namespace stamp
