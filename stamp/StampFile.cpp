// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a file for stamping, reading and writing its modification time as a
// packed local date and time, and the conversions of the packed form.
#include "StampFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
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

// Whether the file that `located` holds lies on a file system mounted
// read-only (some of those also mark each of their files immutable).
bool onReadOnlyMount(int located) {
    struct statvfs volume {};
    return fstatvfs(located, &volume) == 0 && (volume.f_flag & ST_RDONLY) != 0;
}

// Why the file that `located` (an O_PATH descriptor) holds may not be
// stamped by its user although its type and owner allow it, or 0: the file
// system's marks (immutable, append-only), then the write permission as an
// open for writing would check it, without opening the file for writing.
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

bool sameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool earlier(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// The identity of what `fd` and `path` name, as statx takes them (an empty
// path with AT_EMPTY_PATH: the descriptor's own file), and its type and mode
// where `mode` is given.
bool identityOf(int fd, const char* path, int flags, FileIdentity& identity, mode_t* mode = nullptr) {
    struct statx found {};
    if (statx(fd, path, flags | AT_STATX_SYNC_AS_STAT, STATX_TYPE | STATX_INO | STATX_BTIME, &found) != 0)
        return false;
    identity = FileIdentity{};
    identity.device = makedev(found.stx_dev_major, found.stx_dev_minor);
    identity.inode = found.stx_ino;
    if ((found.stx_mask & STATX_BTIME) != 0) {
        identity.birthSeconds = found.stx_btime.tv_sec;
        identity.birthNanoseconds = found.stx_btime.tv_nsec;
    }
    if (mode != nullptr) *mode = found.stx_mode;
    return true;
}

// Whether the open `fd` is the file of `identity`; false with errno set
// (ESTALE for another file).
bool isFile(int fd, const FileIdentity& identity) {
    FileIdentity found;
    if (!identityOf(fd, "", AT_EMPTY_PATH, found)) return false;
    if (found == identity) return true;
    errno = ESTALE;
    return false;
}

// What a handle stands for: the file that its path named when it was
// opened, known by device and inode, and the guard that keeps a second
// writer out (none for a file opened to be read). No descriptor of the
// file itself is kept: each action looks the path up again.
struct Claim {
    std::string path;
    FileIdentity identity;
    int guard = -1;
    std::string guardPath;
};

std::mutex claimsMutex;
std::map<FileHandle, Claim> claims;
FileHandle lastHandle = 0;

FileHandle addClaim(Claim claim) {
    const std::lock_guard lock(claimsMutex);
    do lastHandle = lastHandle == INT32_MAX ? 1 : lastHandle + 1;
    while (claims.count(lastHandle) != 0);
    claims.emplace(lastHandle, std::move(claim));
    return lastHandle;
}

// A copy of the handle's claim; false (errno EBADF) for no claim.
bool findClaim(FileHandle handle, Claim& claim) {
    const std::lock_guard lock(claimsMutex);
    const auto found = claims.find(handle);
    if (found == claims.end()) {
        errno = EBADF;
        return false;
    }
    claim = found->second;
    return true;
}

// The folder of the guards, made on first use for the user alone:
// "quendrel" in the user's runtime folder, else "quendrel-UID" in /tmp.
// Empty when neither can be had.
std::string guardFolder() {
    const uid_t user = geteuid();
    struct stat st {};
    std::string folder;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/' && stat(runtime, &st) == 0 && S_ISDIR(st.st_mode) &&
        st.st_uid == user)
        folder = std::string(runtime) + "/quendrel";
    else
        folder = "/tmp/quendrel-" + std::to_string(user);
    mkdir(folder.c_str(), 0700);  // or it is there already
    // In a shared folder it must be our own, never a link or another's,
    // or others could take or fake the guards.
    if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != user ||
        (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return {};
    return folder;
}

// Takes the guard of the file with `device` and `inode`: an exclusive flock
// on a small file named after them in the guard folder, so that the lock
// never touches the stamped file or its file system (where NFS or SMB give
// flock other rules). kHeldByAnother while another holder has it, else 0;
// `guard` is then the guard's descriptor, or -1 where no guard can be had
// (no folder for it), and stamping goes on without.
int takeGuard(dev_t device, ino_t inode, int& guard, std::string& guardPath) {
    guard = -1;
    const std::string folder = guardFolder();
    if (folder.empty()) return 0;
    char name[48];
    std::snprintf(name, sizeof name, "/%jx-%jx.lock", static_cast<std::uintmax_t>(device),
                  static_cast<std::uintmax_t>(inode));
    const std::string path = folder + name;
    // A holder removes the guard's file as it lets go; a lock taken on the
    // file it removed guards nothing, so the lock is taken again on the file
    // that the name holds now.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
        if (fd < 0) return 0;
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            close(fd);
            return error == EWOULDBLOCK ? kHeldByAnother : 0;
        }
        struct stat locked {}, named {};
        if (fstat(fd, &locked) == 0 && stat(path.c_str(), &named) == 0 && named.st_dev == locked.st_dev &&
            named.st_ino == locked.st_ino) {
            guard = fd;
            guardPath = path;
            return 0;
        }
        close(fd);
    }
    return 0;
}

void releaseGuard(int guard, const std::string& guardPath) {
    if (guard < 0) return;
    // Removed while still locked: whoever opens the name next makes a new file.
    unlink(guardPath.c_str());
    close(guard);
}

// The status of the claimed file, looked up at its path: false (errno set)
// when the path names no file, with ESTALE when it names another one.
bool statClaimed(const Claim& claim, struct stat& st) {
    const int located = open(claim.path.c_str(), O_PATH | O_CLOEXEC);
    if (located < 0) return false;
    const bool found = isFile(located, claim.identity) && fstat(located, &st) == 0;
    const int error = errno;
    close(located);
    errno = error;
    return found;
}

// Opens the claimed file to set its times, for as long as one write takes.
// The path is first taken without opening what it names (O_PATH), so that a
// device, a FIFO or a socket swapped in is never opened; once it has proved
// to be the claimed file, that very object is opened through the
// descriptor. For reading, never for writing: a descriptor open for writing
// would keep the file from being run ("Text file busy") and tell file
// watchers that it was written when it closes; only a file that its owner
// may not read is opened for writing, the one way left to it. -1 with errno
// set; ESTALE when the path names another file now.
int openClaimed(const Claim& claim) {
    if (claim.path.find('\0') != std::string::npos) {
        errno = ENOENT;
        return -1;
    }
    const int located = open(claim.path.c_str(), O_PATH | O_CLOEXEC);
    if (located < 0) return -1;
    int why = isFile(located, claim.identity) ? 0 : errno;
    int fd = -1;
    if (why == 0) {
        // Non-blocking, so that a FIFO swapped in where /proc is missing
        // cannot hang us; never created or cut.
        constexpr int kCommonFlags = O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
        fd = openLocated(located, claim.path, O_RDONLY | kCommonFlags);
        if (fd < 0 && errno == EACCES) fd = openLocated(located, claim.path, O_WRONLY | kCommonFlags);
        if (fd < 0) why = errno;
    }
    close(located);
    if (why == 0 && !isFile(fd, claim.identity)) why = errno;
    if (why != 0) {
        if (fd >= 0) close(fd);
        errno = why;
        return -1;
    }
    return fd;
}

struct timespec clockNow(clockid_t clock) {
    struct timespec now {};
    clock_gettime(clock, &now);
    return now;
}

// Whether another program changed the file between `before` and `now`,
// beyond what setting its times did: its size moved, or its times tell of a
// write of its contents between `since` and `until` (a write sets the
// modification and change times to one moment; setting a time leaves the
// change time apart from it).
bool changedMeanwhile(const struct stat& before, const struct stat& now, const struct timespec& since,
                      const struct timespec& until) {
    if (now.st_size != before.st_size) return true;
    return sameTime(now.st_mtim, now.st_ctim) && !sameTime(now.st_mtim, before.st_mtim) &&
           !earlier(now.st_mtim, since) && !earlier(until, now.st_mtim);
}

int setTimes(int fd, const struct timespec& access, const struct timespec& modification) {
    const struct timespec times[2] = {access, modification};
    if (futimens(fd, times) != 0) return errno != 0 ? errno : EIO;
    return 0;
}

// Sets the modification time of the open file to `modification` and leaves
// its access time as `before` has it; `now` is the file's status after.
// First the modification time alone, which leaves the access time untouched
// where the file system honours that. Some ignore such a call (it succeeds
// and nothing changes) or set the access time anew (to the moment, as SFTP
// does): there both times are set, the access time as it was read. Nothing
// is set again over another program's change (the caller looks at `now`).
int setModificationTime(int fd, const struct stat& before, const struct timespec& modification,
                        const struct timespec& since, struct stat& now) {
    constexpr struct timespec kOmit {0, UTIME_OMIT};
    if (const int error = setTimes(fd, kOmit, modification); error != 0) return error;
    if (fstat(fd, &now) != 0) return errno;
    if (sameTime(now.st_mtim, modification) && sameTime(now.st_atim, before.st_atim)) return 0;
    if (changedMeanwhile(before, now, since, clockNow(CLOCK_REALTIME))) return 0;
    if (const int error = setTimes(fd, before.st_atim, modification); error != 0) return error;
    if (fstat(fd, &now) != 0) return errno;
    return 0;
}

}  // namespace

FileHandle openStampFile(const std::string& path, int* reason) {
    // A name with a NUL byte in it names no file; cut at the NUL it would name another.
    if (path.find('\0') != std::string::npos) return openFailed(reason, EINVAL);

    // The path is taken without opening what it names (O_PATH): a device, a
    // FIFO or a socket is never opened at all, and the checks below are of
    // the one object that the path named.
    const int located = open(path.c_str(), O_PATH | O_CLOEXEC);
    if (located < 0) return openFailed(reason, errno);
    struct stat st {};
    int why = fstat(located, &st) != 0 ? errno : 0;
    // A file on a read-only medium is told so first, whatever else keeps
    // it from being stamped: that is what the user can change.
    if (why == 0 && S_ISREG(st.st_mode) && onReadOnlyMount(located)) why = EROFS;
    if (why == 0) why = unstampableReason(st);
    if (why == 0) why = refusedWriteReason(located);
    Claim claim;
    claim.path = path;
    if (why == 0 && !identityOf(located, "", AT_EMPTY_PATH, claim.identity)) why = errno;
    close(located);
    if (why != 0) return openFailed(reason, why);

    if (const int held = takeGuard(st.st_dev, st.st_ino, claim.guard, claim.guardPath); held != 0)
        return openFailed(reason, held);
    return addClaim(std::move(claim));
}

FileHandle openStampFileForReading(const std::string& path, int* reason) {
    if (path.find('\0') != std::string::npos) return openFailed(reason, EINVAL);
    // One look at the path gives both what it names and what kind of file that is.
    Claim claim;
    claim.path = path;
    mode_t mode = 0;
    if (!identityOf(AT_FDCWD, path.c_str(), 0, claim.identity, &mode)) return openFailed(reason, errno);
    if (S_ISDIR(mode)) return openFailed(reason, EISDIR);
    if (!S_ISREG(mode)) return openFailed(reason, kNotRegularFile);
    return addClaim(std::move(claim));
}

PackedStamp readPackedStamp(FileHandle handle, int* reason) {
    const auto failed = [reason](int why) {
        if (reason != nullptr) *reason = why;
        return PackedStamp{-1};
    };
    Claim claim;
    struct stat st {};
    if (!findClaim(handle, claim) || !statClaimed(claim, st)) return failed(errno);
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
    Claim claim;
    if (!findClaim(handle, claim)) return EBADF;
    const int fd = openClaimed(claim);
    if (fd < 0) return errno != 0 ? errno : EIO;
    const auto done = [fd](int result) {
        close(fd);
        return result;
    };
    struct stat before {};
    if (fstat(fd, &before) != 0) return done(errno);

    struct timespec wanted {};
    wanted.tv_sec = static_cast<std::time_t>(local - offset);
    wanted.tv_nsec = 0;
    // The coarse clock, which file times come from: a write of the contents
    // after this moment bears a time no earlier.
    const struct timespec since = clockNow(CLOCK_REALTIME_COARSE);
    struct stat now {};
    if (const int error = setModificationTime(fd, before, wanted, since, now); error != 0) return done(error);
    // A file system may take the call and keep another time (or none): only
    // the time read back counts.
    if (sameTime(now.st_mtim, wanted)) return done(0);
    // Another program's write landed meanwhile: its time stands.
    if (changedMeanwhile(before, now, since, clockNow(CLOCK_REALTIME))) return done(kChangedMeanwhile);
    // What the file system did keep is undone, so that a write that failed
    // changes nothing.
    struct stat back {};
    if (setModificationTime(fd, before, before.st_mtim, since, back) != 0) return done(kTimeNotRestored);
    if (sameTime(back.st_mtim, before.st_mtim)) return done(kTimeNotKept);
    // Where only whole seconds are kept (SFTP carries no fraction), the
    // previous time comes back without its fraction.
    if (back.st_mtim.tv_sec == before.st_mtim.tv_sec) return done(kTimeRestoredToTheSecond);
    return done(kTimeNotRestored);
}

bool heldModificationTime(FileHandle handle, struct timespec& time) {
    Claim claim;
    struct stat st {};
    if (!findClaim(handle, claim) || !statClaimed(claim, st)) return false;
    time = st.st_mtim;
    return true;
}

bool fileIdentityAt(const std::string& path, FileIdentity& identity) {
    if (path.find('\0') != std::string::npos) {
        errno = ENOENT;
        return false;
    }
    return identityOf(AT_FDCWD, path.c_str(), 0, identity);
}

bool stampFileIdentity(FileHandle handle, FileIdentity& identity) {
    Claim claim;
    if (!findClaim(handle, claim)) return false;
    identity = claim.identity;
    return true;
}

int checkStampFileAt(FileHandle handle, const std::string& path) {
    if (handle < 0) return EBADF;
    if (path.find('\0') != std::string::npos) return ENOENT;  // names no file (see openStampFile)
    Claim claim;
    if (!findClaim(handle, claim)) return EBADF;
    FileIdentity named;
    if (!identityOf(AT_FDCWD, path.c_str(), 0, named)) return errno != 0 ? errno : ENOENT;
    return named == claim.identity ? 0 : ESTALE;
}

void closeStampFile(FileHandle handle) {
    Claim claim;
    {
        const std::lock_guard lock(claimsMutex);
        const auto found = claims.find(handle);
        if (found == claims.end()) return;
        claim = std::move(found->second);
        claims.erase(found);
    }
    releaseGuard(claim.guard, claim.guardPath);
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
