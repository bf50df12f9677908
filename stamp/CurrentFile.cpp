// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The one file whose stamp the window shows and changes: load, apply, close.
#include "CurrentFile.h"

#include "StampText.h"

#include <cerrno>

#include <sys/stat.h>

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

int CurrentFile::load(const std::string& path, StampView& view, LoadPurpose purpose) {
    close();  // the file open before, if any
    // The path is shown before the open, so that a failed load still shows it.
    view.showPath(path);
    path_ = path;
    lastError_ = 0;
    int reason = 0;
    handle_ = purpose == LoadPurpose::Stamp ? openStampFile(path, &reason) : openStampFileForReading(path, &reason);
    // What the path names now, open or refused, so that only a change of it is news.
    pathIdentity_ = handle_ >= 0 ? heldIdentity() : identityAt(path);
    if (handle_ < 0) return reason;
    heldModificationTime(handle_, knownTime_);
    // A file whose time cannot be read stays open: a new time may mend it.
    const PackedStamp packed = readPackedStamp(handle_, &reason);
    if (packed == -1) return reason;
    showStampOf(packedToValue(packed), view, true);
    return 0;
}

CurrentFile::Identity CurrentFile::identityAt(const std::string& path) {
    Identity identity;
    identity.exists = fileIdentityAt(path, identity.file);
    return identity;
}

CurrentFile::Identity CurrentFile::heldIdentity() const {
    Identity identity;
    identity.exists = stampFileIdentity(handle_, identity.file);
    return identity;
}

void CurrentFile::showHeldStamp(StampView& view) {
    heldModificationTime(handle_, knownTime_);
    const PackedStamp packed = readPackedStamp(handle_);
    if (packed == -1)
        view.showNoStamp();
    else
        showStampOf(packedToValue(packed), view, true);
}

PathChange CurrentFile::recheck(StampView& view) {
    if (path_.empty()) return PathChange::None;
    const Identity named = identityAt(path_);
    if (named != pathIdentity_) {
        pathIdentity_ = named;
        return named.exists ? PathChange::Replaced : PathChange::Gone;
    }
    if (handle_ < 0 || !named.exists) return PathChange::None;
    struct timespec now {};
    if (!heldModificationTime(handle_, now) ||
        (now.tv_sec == knownTime_.tv_sec && now.tv_nsec == knownTime_.tv_nsec))
        return PathChange::None;
    showHeldStamp(view);
    return PathChange::TimeChanged;
}

ApplyOutcome CurrentFile::apply(const std::string& dateText, const std::string& timeText, StampView& view) {
    DateTimeValue value = 0;
    try {
        value = parseStamp(joinStampText(dateText, timeText));
    } catch (const EConvertError&) {
        lastError_ = EINVAL;
        return ApplyOutcome::ParseFailed;
    }
    // Nothing is held on the file: another program may have replaced, renamed
    // or deleted the file behind the shown path meanwhile. The stamp then goes
    // nowhere, rather than to a file that the user no longer sees.
    int error = checkStampFileAt(handle_, path_);
    // A value outside the writable years packs to 0, which the write refuses.
    const PackedStamp packed = valueToPacked(value);
    if (error == 0) error = writePackedStamp(handle_, packed);
    lastError_ = error;
    // A time that nobody asked for, which the file now has, is shown as it is.
    if (error == kTimeNotRestored || error == kTimeRestoredToTheSecond || error == kChangedMeanwhile)
        showHeldStamp(view);
    if (error != 0) return ApplyOutcome::WriteFailed;
    heldModificationTime(handle_, knownTime_);
    // What was written: without the millisecond, an odd second cut to the even
    // one below, a two-digit year in the current century.
    showStampOf(packedToValue(packed), view, false);
    return ApplyOutcome::Written;
}

void CurrentFile::close() {
    closeStampFile(handle_);
    handle_ = kNoFile;  // the descriptor's number may be reused; never close it twice
    knownTime_ = {};
}

}  // namespace stamp
