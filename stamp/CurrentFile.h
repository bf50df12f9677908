// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The one file whose stamp the window shows and changes.
#pragma once

#include "StampFile.h"

#include <string>

#include <sys/types.h>

namespace stamp {

// What a load hands to the window, in this order: the path (before the file is
// opened, so a failed load still shows it), the stamp's date and time, the
// editable copies, the star date.
class StampView {
public:
    virtual ~StampView() = default;
    virtual void showPath(const std::string& path) = 0;
    virtual void showStamp(const std::string& dateText, const std::string& timeText) = 0;
    virtual void showEditable(const std::string& dateText, const std::string& timeText) = 0;
    virtual void showStarDate(const std::string& starDateText) = 0;
    // The file's time can no longer be shown (it was changed to one outside
    // the packed years): nothing of an earlier stamp may stay in sight.
    virtual void showNoStamp() = 0;
};

enum class ApplyOutcome { ParseFailed, WriteFailed, Written };

// What a load is for: to stamp the file (refused for a file that cannot be
// stamped, and a second writer kept out), or only to read its time.
enum class LoadPurpose { Stamp, Read };

// What a look at the path and the held file found (CurrentFile::recheck).
enum class PathChange {
    None,         // nothing the window shows has changed
    TimeChanged,  // the held file got another modification time from outside; shown
    Replaced,     // the path names another file now, or a file again: load it
    Gone,         // the path names nothing any more
};

class CurrentFile {
public:
    CurrentFile() = default;
    ~CurrentFile();  // closes the file
    CurrentFile(const CurrentFile&) = delete;
    CurrentFile& operator=(const CurrentFile&) = delete;

    // Closes the file that was open, then opens the one at `path` (with
    // openStampFile, or openStampFileForReading to read only) and shows its
    // stamp. Gives 0, or why the load failed: the reason code of the open,
    // or, for a file that opened but whose time could not be read, that of
    // readPackedStamp (kStampOutOfRange for a time outside the packed
    // years). After a failed load only the path has been shown; the path is
    // kept as the current file's either way, and a file whose time could not
    // be read stays open (handle() is valid), so that a new time can be
    // written to it.
    [[nodiscard]] int load(const std::string& path, StampView& view, LoadPurpose purpose = LoadPurpose::Stamp);
    // Writes only when the open file is still the one that the loaded path
    // names (checkStampFileAt); otherwise the outcome is WriteFailed and nothing
    // is written anywhere. After a write,
    // the view is shown the stamp as written (showEditable, then
    // showStarDate): what the file got, not what was typed.
    // When the file kept another time than the one written and its previous
    // time could not be put back exactly (kTimeNotRestored,
    // kTimeRestoredToTheSecond), or another program changed it meanwhile
    // (kChangedMeanwhile), the view is shown the time the file has now, or
    // showNoStamp where it cannot be read.
    ApplyOutcome apply(const std::string& dateText, const std::string& timeText, StampView& view);
    void close();

    // Looks again at the path and at the open file, after something changed
    // there. A modification time that another program set is shown (showStamp,
    // showEditable, showStarDate; or showNoStamp when it lies outside the
    // packed years); the times that this file's own writes set are not news.
    // A path that has come to name another file, or a file again after
    // naming none, is told once (Replaced), as is a path that names nothing
    // any more (Gone); loading the path is the caller's.
    PathChange recheck(StampView& view);

    FileHandle handle() const { return handle_; }
    // The path of the last load, as given.
    const std::string& path() const { return path_; }
    // Why the last apply failed, as an errno value; 0 after a load and after an
    // apply that wrote. EINVAL when the texts did not parse; for a failed write
    // the code of checkStampFileAt (ESTALE: the path now names another file;
    // ENOENT: it names none; EBADF: no file is open) or of writePackedStamp
    // (EINVAL for a stamp outside the writable years, kTimeNotKept for a
    // file that kept another time, kChangedMeanwhile, ...).
    int lastError() const { return lastError_; }

private:
    // The file at the path, or none.
    struct Identity {
        FileIdentity file;
        bool exists = false;
        bool operator==(const Identity&) const = default;
    };
    static Identity identityAt(const std::string& path);
    Identity heldIdentity() const;
    // Reads the open file's time and shows it in both rows and the star date;
    // remembers it as the time last seen.
    void showHeldStamp(StampView& view);

    FileHandle handle_ = kNoFile;
    std::string path_;
    int lastError_ = 0;
    // What the path named when last looked at.
    Identity pathIdentity_;
    // The open file's modification time when last read or written by us.
    struct timespec knownTime_ {};
};

}  // namespace stamp
