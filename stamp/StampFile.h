// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Access to one file's last-write time, the packed (FAT) date and time form,
// and the calendar arithmetic of date-time values.
#pragma once

#include <compare>
#include <cstdint>
#include <ctime>
#include <stdexcept>
#include <string>

#include <sys/types.h>

namespace stamp {

// A file opened for stamping, as the library knows it (no descriptor of the
// file itself); -1 when none is open or the open failed.
using FileHandle = std::int32_t;
inline constexpr FileHandle kNoFile = -1;

// MS-DOS date and time in local time: date word in bits 31-16, time word in 15-0.
// -1 marks a failed read, 0 a value outside the years that can be written.
using PackedStamp = std::int32_t;

// Days since 30 December 1899 00:00 local time; the fraction is the time of day.
// For a negative value the integer part is the day and |fraction| the time of day.
using DateTimeValue = double;

// A conversion met an impossible date, time or text.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The messages of the two decoding errors; the window shows them translated.
inline constexpr const char* kDateEncodeError = "Invalid argument to date encode";
inline constexpr const char* kTimeEncodeError = "Invalid argument to time encode";

// Why a file could not be opened or stamped: an errno value (ENOENT,
// EACCES, EISDIR for a folder, ...), or one of these, which the system has no
// number for.
inline constexpr int kNotRegularFile = -2;    // a device, a FIFO, a socket
inline constexpr int kNoWriteBit = -3;        // a regular file without any write bit
inline constexpr int kHeldByAnother = -4;     // another holder has the file open for stamping
inline constexpr int kStampOutOfRange = -5;   // its time lies outside 1980 to 2107
inline constexpr int kDateNotWritable = -6;   // a date outside 1980 to 2099 to write
// Only a file's owner, or a process with the CAP_FOWNER capability, may set
// its times to a given value; a write permission is not enough.
inline constexpr int kNotOwner = -7;
// The system took the new time, but the file kept another (a file system that
// ignores, rounds or cannot hold times); its previous time was put back.
inline constexpr int kTimeNotKept = -8;
// As kTimeNotKept, and the previous time could not be put back either: the
// file keeps a time that nobody asked for.
inline constexpr int kTimeNotRestored = -9;
// The file system marks the file as never to be changed (chattr +i), or as
// only ever to be appended to (chattr +a); either way its times stay.
inline constexpr int kImmutable = -10;
inline constexpr int kAppendOnly = -11;
// Another program changed the file between the write and its reading back
// (its size, or a write of its contents): its time stands, nothing is put back.
inline constexpr int kChangedMeanwhile = -12;
// As kTimeNotKept, but the file system keeps whole seconds only: the
// previous time came back without its fraction of a second.
inline constexpr int kTimeRestoredToTheSecond = -13;

// File operations: plain results, never an exception.
//
// Nothing is held on a file while it is open for stamping: no descriptor
// and no lock, so other programs may read, write, lock, run, delete or
// unmount it as if it were not shown. A handle stands for the file that its
// path named when it was opened, known by device and inode; each read looks
// the path up again, and each write opens that file for as long as the
// write takes, having checked that the path still names it. One writer at a
// time is kept by a guard off the file: an exclusive flock on a small file
// named after the file's device and inode in the user's runtime folder
// ($XDG_RUNTIME_DIR/quendrel, else /tmp/quendrel-UID), which a second
// openStampFile of the same file, from this process or another of the same
// user, finds taken (kHeldByAnother) until this one is closed.
//
// openStampFile opens a file to stamp it: a regular file with a write bit
// that its user owns (or may set the times of any file) and may write, on a
// file system mounted for writing. Setting a file's times takes ownership,
// not write access, but the write permission is what stamping stands for.
// On failure it gives kNoFile and, when `reason` is given, stores why there;
// on success it leaves `reason` alone.
FileHandle openStampFile(const std::string& path, int* reason = nullptr);  // path as raw bytes
// Opens a file to read its time only: any regular file, whoever may write
// it, and without a guard, so that it is never refused because it is open
// for stamping elsewhere. writePackedStamp writes to it all the same.
FileHandle openStampFileForReading(const std::string& path, int* reason = nullptr);
// -1 on failure, with why stored in `reason` when one is given: kStampOutOfRange
// for a time outside 1980 to 2107, ENODATA when the local time zone cannot be
// worked out, EBADF for no file, ESTALE when the path names another file now,
// else the system's error of looking the file up (ENOENT: gone).
PackedStamp readPackedStamp(FileHandle handle, int* reason = nullptr);
// 0 or an errno value: EINVAL for a packed value that is no date and time,
// ENODATA when the local time zone cannot be worked out, EBADF for no file,
// ESTALE when the path names another file now, else the system's own. Only
// the modification time is set; the access time stays as it was read (where
// a file system ignores a call that leaves it out, both are set, the access
// time as read). When the file, read back after the write, holds another
// time than the one written, its previous modification time (to the
// nanosecond) is put back: kTimeNotKept when the file has it again,
// kTimeRestoredToTheSecond when it has it without the fraction,
// kTimeNotRestored when it has another. When another program changed the
// file meanwhile, nothing is put back: kChangedMeanwhile.
int writePackedStamp(FileHandle handle, PackedStamp packed);
// Forgets the file and lets its guard go; nothing for kNoFile or a handle
// that is not open.
void closeStampFile(FileHandle handle);

// The modification time of the open file as the system keeps it, to the
// nanosecond; false (errno set, `time` left alone) when it cannot be read,
// with ESTALE when its path names another file now.
bool heldModificationTime(FileHandle handle, struct timespec& time);

// What tells one file from another: its device and inode, and, where the file
// system keeps it, the moment the file was made, since an inode number that
// a deletion frees is soon given to a new file (zero where unknown).
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t birthSeconds = 0;
    std::uint32_t birthNanoseconds = 0;
    auto operator<=>(const FileIdentity&) const = default;
};

// The identity of the file that `path` names (through symbolic links);
// false, with errno set, when it names none.
bool fileIdentityAt(const std::string& path, FileIdentity& identity);
// The identity of the file that `handle` stands for; false for no file.
bool stampFileIdentity(FileHandle handle, FileIdentity& identity);

// Whether the file that `handle` stands for is still the file that `path`
// names now: the same device and inode. Neither opens nor reads the file. 0
// when it is; ESTALE when the path names another file (the file was
// replaced, say by an editor saving through a rename); when the path names
// no file at all, the error of looking it up: ENOENT (deleted or renamed
// away), or ENOTDIR, EACCES and the like for a path that can no longer be
// followed; EBADF when no file is open. A second name (a hard link) or a
// symbolic link that leads to the file counts as that file.
int checkStampFileAt(FileHandle handle, const std::string& path);

// Conversions between the packed form and date-time values.
DateTimeValue packedToValue(PackedStamp packed);  // throws EConvertError
PackedStamp valueToPacked(DateTimeValue value);   // 0 outside 1980..2099

// Calendar arithmetic.
struct DateFields {
    std::uint16_t year = 0, month = 0, day = 0;
};
struct TimeFields {
    std::uint16_t hour = 0, minute = 0, second = 0, millisecond = 0;
};

// Each gives false (and leaves `out` alone) when the fields name no real date or time.
bool daysFromDate(std::uint16_t year, std::uint16_t month, std::uint16_t day, DateTimeValue& out);
bool fractionFromTime(std::uint16_t hour, std::uint16_t minute, std::uint16_t second,
                      std::uint16_t millisecond, DateTimeValue& out);
DateFields dateFromValue(DateTimeValue value);
TimeFields timeFromValue(DateTimeValue value);

}  // namespace stamp
