// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The one file whose stamp the window shows and changes: load, apply, close.
#include "CurrentFile.h"

#include "StampText.h"

#include <cerrno>

namespace stamp {

CurrentFile::~CurrentFile() { close(); }

// Every handle from 0 up is an open file: descriptor 0 is handed out like any
// other when standard input is closed, and must be closed like any other.
void CurrentFile::load(const std::string& path, StampView& view) {
    close();  // the file open before, if any
    // The path is shown before the open, so that a failed load still shows it.
    view.showPath(path);
    path_ = path;
    lastError_ = 0;
    loadError_ = 0;
    handle_ = openStampFile(path, &loadError_);
    // A failed open leaves -1, whose read gives -1, whose decoding raises the
    // date-decoding error; the error goes to the caller, the texts stay as they were.
    const PackedStamp packed = readPackedStamp(handle_);
    if (packed == -1 && loadError_ == 0) loadError_ = kStampOutOfRange;
    const DateTimeValue value = packedToValue(packed);
    const auto [dateText, timeText] = splitStampText(formatStamp(value));
    view.showStamp(dateText, timeText);
    view.showEditable(dateText, timeText);
    view.showStarDate(starDateText(value));
}

ApplyOutcome CurrentFile::apply(const std::string& dateText, const std::string& timeText) {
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
    if (error == 0) error = writePackedStamp(handle_, valueToPacked(value));
    lastError_ = error;
    return error == 0 ? ApplyOutcome::Written : ApplyOutcome::WriteFailed;
}

void CurrentFile::close() {
    closeStampFile(handle_);
    handle_ = kNoFile;  // the descriptor's number may be reused; never close it twice
}

}  // namespace stamp
