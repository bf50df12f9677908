// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Access to one file's last-write time, the packed (FAT) date and time form,
// and the calendar arithmetic of date-time values.
#pragma once

#include <cstdint>
#include <ctime>
#include <stdexcept>
#include <string>

namespace stamp {

// A descriptor of a file held for stamping; -1 when none is open or the open failed.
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
inline constexpr int kHeldByAnother = -4;     // another program holds the file's lock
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

// File operations: plain results, never an exception.
// openStampFile holds the file without write access: setting a file's times
// takes ownership, not write access, so the file stays free for every other
// program (a shown program runs, a shown database stays open to others). It
// is opened for reading only (its contents are never read), or for writing
// where its owner may not read it. The open takes an exclusive flock, so that
// a second openStampFile of the same file, from this process or another, is
// refused until this one is closed; the file is opened only when its user may
// write it, as the write permission is what the stamping stands for.
// On failure openStampFile gives kNoFile and, when `reason` is given, stores
// why there; on success it leaves `reason` alone.
FileHandle openStampFile(const std::string& path, int* reason = nullptr);  // path as raw bytes
// -1 on failure, with why stored in `reason` when one is given: kStampOutOfRange
// for a time outside 1980 to 2107, ENODATA when the local time zone cannot be
// worked out, EBADF for no file, else the system's error of reading the
// file's status.
PackedStamp readPackedStamp(FileHandle handle, int* reason = nullptr);
// 0 or an errno value: EINVAL for a packed value that is no date and time,
// ENODATA when the local time zone cannot be worked out, EBADF for no file,
// else the system's own. When the file, read back after the write, holds
// another time than the one written, its previous modification time (to the
// nanosecond) is put back and read back again: kTimeNotKept when the file has
// it again, kTimeNotRestored when it has not.
// Only the modification time is ever set; the access time stays.
int writePackedStamp(FileHandle handle, PackedStamp packed);
void closeStampFile(FileHandle handle);

// The modification time of the held file as the system keeps it, to the
// nanosecond; false (and `time` left alone) when it cannot be read.
bool heldModificationTime(FileHandle handle, struct timespec& time);

// Whether the open file `handle` is still the file that `path` names now: the
// same device and inode, with at least one name left. Neither reopens nor reads
// the file. 0 when it is; ESTALE when the path names another file (the file was
// replaced, say by an editor saving through a rename, or the held file has lost
// its last name); when the path names no file at all, the error of looking it up:
// ENOENT (deleted or renamed away), or ENOTDIR, EACCES and the like for a path
// that can no longer be followed; EBADF when no file is open. A second name (a
// hard link) or a symbolic link that leads to the held file counts as that file.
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
