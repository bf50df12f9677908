// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a file for stamping, reading and writing its modification time as a
// packed local date and time, and the conversions of the packed form.
#include "StampFile.h"

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <unistd.h>

namespace stamp {
namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;

// The date-time value of 1 January 1970, the origin of the system's clock.
constexpr std::int64_t kUnixEpochDay = 25'569;

// The years that the packed form holds.
constexpr int kFirstPackedYear = 1980;
constexpr int kLastPackedYear = 2107;
// The years that the packing of a date-time value accepts.
constexpr int kLastWritableYear = 2099;

// Whether this process may set the times of files it does not own: it holds
// CAP_FOWNER (root does, unless the capability was dropped).
bool maySetAnyFilesTimes() {
    __user_cap_header_struct header{};
    header.version = _LINUX_CAPABILITY_VERSION_3;
    header.pid = 0;  // this thread
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] {};
    if (syscall(SYS_capget, &header, data) != 0) return geteuid() == 0;
    return (data[CAP_TO_INDEX(CAP_FOWNER)].effective & CAP_TO_MASK(CAP_FOWNER)) != 0;
}

// Why a file that stat or fstat describes cannot be stamped, or 0 when it can.
// Only a regular file that has at least one write bit is stamped; a file
// without any is treated as read-only even for a user whom the system would
// let write it. A file of another owner is refused too: the system would let
// us open it, but never set its times.
int unstampableReason(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (!S_ISREG(st.st_mode)) return kNotRegularFile;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return kNoWriteBit;
    if (st.st_uid != geteuid() && !maySetAnyFilesTimes()) return kNotOwner;
    return 0;
}

// A failed open: kNoFile, with `why` stored in `reason` when one is given.
FileHandle openFailed(int* reason, int why) {
    if (reason != nullptr) *reason = why;
    return kNoFile;
}

// The offset of local time from universal time in force at this moment,
// daylight saving time included, in seconds east of UTC. The same offset is
// applied to every stamp, whatever the stamp's own date. False when the
// local time cannot be worked out.
bool currentUtcOffset(std::int64_t& offset) {
    tzset();  // pick up a change of the time zone since the last call
    const std::time_t now = std::time(nullptr);
    struct tm local {};
    if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr) return false;
    offset = local.tm_gmtoff;
    return true;
}

// Days since 1 January 1970 of a date that daysFromDate accepts.
std::int64_t unixDayOf(std::uint16_t year, std::uint16_t month, std::uint16_t day) {
    DateTimeValue value = 0;
    daysFromDate(year, month, day, value);
    return static_cast<std::int64_t>(value) - kUnixEpochDay;
}

struct PackedFields {
    std::uint16_t year, month, day, hour, minute, second;
};

PackedFields unpack(PackedStamp packed) {
    const auto bits = static_cast<std::uint32_t>(packed);
    const auto dateWord = static_cast<std::uint16_t>(bits >> 16);
    const auto timeWord = static_cast<std::uint16_t>(bits & 0xFFFFu);
    return PackedFields{static_cast<std::uint16_t>((dateWord >> 9) + kFirstPackedYear),
                        static_cast<std::uint16_t>((dateWord >> 5) & 15),
                        static_cast<std::uint16_t>(dateWord & 31),
                        static_cast<std::uint16_t>(timeWord >> 11),
                        static_cast<std::uint16_t>((timeWord >> 5) & 63),
                        static_cast<std::uint16_t>((timeWord & 31) * 2)};
}

PackedStamp pack(unsigned year, unsigned month, unsigned day, unsigned hour, unsigned minute,
                 unsigned second) {
    const std::uint32_t dateWord = ((year - kFirstPackedYear) << 9) | (month << 5) | day;
    const std::uint32_t timeWord = (hour << 11) | (minute << 5) | (second >> 1);
    return static_cast<PackedStamp>((dateWord << 16) | timeWord);
}

// Local seconds since 1 January 1970 00:00 to the packed form, or -1 outside
// 1 January 1980 00:00:00 to 31 December 2107 23:59:59. An odd second is cut
// down to the even one below it.
PackedStamp packLocalSeconds(std::int64_t local) {
    const std::int64_t first = unixDayOf(kFirstPackedYear, 1, 1) * kSecondsPerDay;
    const std::int64_t end = (unixDayOf(kLastPackedYear, 12, 31) + 1) * kSecondsPerDay;
    if (local < first || local >= end) return -1;
    const std::int64_t days = local / kSecondsPerDay;
    const auto secondOfDay = static_cast<unsigned>(local % kSecondsPerDay);
    const DateFields date = dateFromValue(static_cast<DateTimeValue>(days + kUnixEpochDay));
    return pack(date.year, date.month, date.day, secondOfDay / 3600, secondOfDay / 60 % 60,
                secondOfDay % 60);
}

// The packed form to local seconds since 1 January 1970 00:00; false when its
// fields name no real date and time.
bool unpackLocalSeconds(PackedStamp packed, std::int64_t& local) {
    const PackedFields f = unpack(packed);
    DateTimeValue ignored = 0;
    if (!daysFromDate(f.year, f.month, f.day, ignored) ||
        !fractionFromTime(f.hour, f.minute, f.second, 0, ignored))
        return false;
    local = unixDayOf(f.year, f.month, f.day) * kSecondsPerDay + f.hour * 3600 + f.minute * 60 + f.second;
    return true;
}

// Why the file that `located` (an O_PATH descriptor) holds may not be
// stamped by its user although its type and owner allow it, or 0: the file
// system's marks (immutable, append-only), then the write permission as an
// open for writing would check it (the bits, a read-only mount), without
// opening the file for writing.
int refusedWriteReason(int located) {
    struct statx attributes {};
    if (statx(located, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, STATX_TYPE, &attributes) == 0) {
        const auto known = attributes.stx_attributes_mask;
        if ((known & STATX_ATTR_IMMUTABLE) && (attributes.stx_attributes & STATX_ATTR_IMMUTABLE)) return kImmutable;
        if ((known & STATX_ATTR_APPEND) && (attributes.stx_attributes & STATX_ATTR_APPEND)) return kAppendOnly;
    }
    // With the effective user's rights, as an open checks them. The
    // descriptor itself where the system can (Linux 5.8 and later), else the
    // object it holds, through /proc.
    if (faccessat(located, "", W_OK, AT_EACCESS | AT_EMPTY_PATH) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    const std::string held = "/proc/self/fd/" + std::to_string(located);
    if (faccessat(AT_FDCWD, held.c_str(), W_OK, AT_EACCESS) == 0) return 0;
    return errno;
}

// Opens the object that `located` holds with `flags`: /proc/self/fd/N opens
// it with the access checks of an open of the file itself. Where /proc is
// not mounted the path is opened again (the caller checks that it found the
// same file).
int openLocated(int located, const std::string& path, int flags) {
    const std::string held = "/proc/self/fd/" + std::to_string(located);
    const int fd = open(held.c_str(), flags);
    if (fd < 0 && errno == ENOENT) return open(path.c_str(), flags);
    return fd;
}

// Sets the modification time of the open file alone (the access time stays
// as it is); 0 or the system's error.
int setModificationTime(int fd, const struct timespec& modification) {
    struct timespec times[2] {};
    times[0].tv_nsec = UTIME_OMIT;
    times[1] = modification;
    if (futimens(fd, times) != 0) return errno != 0 ? errno : EIO;
    return 0;
}

bool sameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

FileHandle openStampFile(const std::string& path, int* reason) {
    // A name with a NUL byte in it names no file; cut at the NUL it would name another.
    if (path.find('\0') != std::string::npos) return openFailed(reason, EINVAL);

    // The path is first taken without opening what it names (O_PATH): a
    // device, a FIFO or a socket is never opened at all. Only once the object
    // it names has passed the checks is that same object opened, through the
    // descriptor that holds it, so a path swapped meanwhile cannot bring
    // another file in.
    const int located = open(path.c_str(), O_PATH | O_CLOEXEC);
    if (located < 0) return openFailed(reason, errno);
    struct stat st {};
    int why = fstat(located, &st) != 0 ? errno : unstampableReason(st);
    if (why == 0) why = refusedWriteReason(located);
    if (why != 0) {
        close(located);
        return openFailed(reason, why);
    }

    // Held for reading, never for writing: a descriptor open for writing
    // would keep the file from being run ("Text file busy") and tell file
    // watchers that it was written when it closes. Non-blocking, so that a
    // FIFO swapped in where /proc is missing cannot hang us; never created or
    // cut. A file that its owner may not read is held open for writing, as
    // the one way left to hold it.
    constexpr int kCommonFlags = O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
    int fd = openLocated(located, path, O_RDONLY | kCommonFlags);
    if (fd < 0 && errno == EACCES) fd = openLocated(located, path, O_WRONLY | kCommonFlags);
    if (fd < 0) {
        why = errno;
        close(located);
        return openFailed(reason, why);
    }
    close(located);
    // The lowest free number, as a plain open hands out: the one that the
    // path's descriptor held (0 when standard input is closed, say).
    if (const int lower = fcntl(fd, F_DUPFD_CLOEXEC, 0); lower >= 0 && lower < fd) {
        close(fd);
        fd = lower;
    }

    // What was opened must be what was checked.
    struct stat opened {};
    why = fstat(fd, &opened) != 0 ? errno : unstampableReason(opened);
    if (why == 0 && (opened.st_dev != st.st_dev || opened.st_ino != st.st_ino)) why = ESTALE;
    if (why != 0) {
        close(fd);
        return openFailed(reason, why);
    }

    // One holder at a time: an exclusive flock belongs to the open file
    // description, so a second open conflicts with it from this process as
    // well as from another. It is advisory and of its own kind: it keeps out
    // only those who take a flock themselves, never a program that reads,
    // writes or takes record locks (fcntl), as databases do.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        why = (errno == EWOULDBLOCK || errno == EAGAIN) ? kHeldByAnother : errno;
        close(fd);
        return openFailed(reason, why);
    }
    return fd;
}

PackedStamp readPackedStamp(FileHandle handle, int* reason) {
    const auto failed = [reason](int why) {
        if (reason != nullptr) *reason = why;
        return PackedStamp{-1};
    };
    if (handle < 0) return failed(EBADF);
    struct stat st {};
    if (fstat(handle, &st) != 0) return failed(errno);
    std::int64_t offset = 0;
    if (!currentUtcOffset(offset)) return failed(ENODATA);
    // tv_sec is the whole second at or before the stamp (tv_nsec is never
    // negative), so leaving out tv_nsec cuts a fraction of a second down.
    const std::int64_t seconds = st.st_mtim.tv_sec;
    constexpr std::int64_t kFarBeyond = std::int64_t{1} << 40;  // keeps the sum below in range
    if (seconds < -kFarBeyond || seconds > kFarBeyond) return failed(kStampOutOfRange);
    const PackedStamp packed = packLocalSeconds(seconds + offset);
    return packed == -1 ? failed(kStampOutOfRange) : packed;
}

int writePackedStamp(FileHandle handle, PackedStamp packed) {
    std::int64_t local = 0;
    if (!unpackLocalSeconds(packed, local)) return EINVAL;
    std::int64_t offset = 0;
    if (!currentUtcOffset(offset)) return ENODATA;  // no time zone data to turn local time into UTC
    struct timespec previous {};
    if (!heldModificationTime(handle, previous)) return errno != 0 ? errno : EIO;

    struct timespec wanted {};
    wanted.tv_sec = static_cast<std::time_t>(local - offset);
    wanted.tv_nsec = 0;
    if (const int error = setModificationTime(handle, wanted); error != 0) return error;
    // A file system may take the call and keep another time (or none): only
    // the time read back counts. What it did keep is undone, so that a write
    // that failed changes nothing.
    struct timespec kept {};
    if (!heldModificationTime(handle, kept)) return errno != 0 ? errno : EIO;
    if (sameTime(kept, wanted)) return 0;
    if (setModificationTime(handle, previous) != 0 || !heldModificationTime(handle, kept) ||
        !sameTime(kept, previous))
        return kTimeNotRestored;
    return kTimeNotKept;
}

bool heldModificationTime(FileHandle handle, struct timespec& time) {
    struct stat st {};
    if (handle < 0) {
        errno = EBADF;
        return false;
    }
    if (fstat(handle, &st) != 0) return false;
    time = st.st_mtim;
    return true;
}

int checkStampFileAt(FileHandle handle, const std::string& path) {
    if (handle < 0) return EBADF;
    if (path.find('\0') != std::string::npos) return ENOENT;  // names no file (see openStampFile)
    struct stat named {};
    if (stat(path.c_str(), &named) != 0) return errno != 0 ? errno : ENOENT;
    struct stat held {};
    if (fstat(handle, &held) != 0) return errno != 0 ? errno : EBADF;
    if (named.st_dev != held.st_dev || named.st_ino != held.st_ino) return ESTALE;
    return 0;
}

void closeStampFile(FileHandle handle) {
    if (handle < 0) return;
    flock(handle, LOCK_UN);
    close(handle);
}

DateTimeValue packedToValue(PackedStamp packed) {
    const PackedFields f = unpack(packed);
    DateTimeValue days = 0;
    if (!daysFromDate(f.year, f.month, f.day, days)) throw EConvertError(kDateEncodeError);
    DateTimeValue fraction = 0;
    if (!fractionFromTime(f.hour, f.minute, f.second, 0, fraction)) throw EConvertError(kTimeEncodeError);
    return days + fraction;
}

PackedStamp valueToPacked(DateTimeValue value) {
    const DateFields date = dateFromValue(value);
    if (date.year < kFirstPackedYear || date.year > kLastWritableYear) return 0;
    const TimeFields time = timeFromValue(value);
    // The millisecond is dropped and an odd second cut down, never carried.
    return pack(date.year, date.month, date.day, time.hour, time.minute, time.second);
}

}  // namespace stamp
