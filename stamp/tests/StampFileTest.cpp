// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Opening, reading, writing and closing real files in a temporary folder.
#include "FileTestSupport.h"
#include "StampFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ctime>
#include <functional>
#include <iterator>
#include <string>

namespace stamp {
namespace {

using namespace testsupport;

timespec at(std::int64_t seconds, long nanoseconds = 0) {
    timespec t{};
    t.tv_sec = static_cast<std::time_t>(seconds);
    t.tv_nsec = nanoseconds;
    return t;
}

// Whether daylight saving time is in force now in the zone that TZ names.
bool daylightSavingNow() {
    const std::time_t now = std::time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    return local.tm_isdst > 0;
}

// The offset from UTC that the zone named by TZ has at a universal time.
long offsetAt(std::int64_t utc) {
    const auto t = static_cast<std::time_t>(utc);
    struct tm local {};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

class StampFileTest : public ::testing::Test {
protected:
    // A file with the given contents and times; the access time is an odd,
    // fixed moment so that any change to it shows.
    std::string makeFile(const std::string& name, std::int64_t mtime, long mtimeNs = 0,
                         const std::string& contents = "contents") {
        const std::string path = dir.file(name);
        EXPECT_TRUE(writeFile(path, contents));
        EXPECT_TRUE(setFileTimes(path, kAccess, at(mtime, mtimeNs)));
        return path;
    }

    static std::int64_t mtimeOf(const std::string& path) {
        const struct stat st = statOf(path);
        EXPECT_EQ(st.st_mtim.tv_nsec, 0) << path;
        return st.st_mtim.tv_sec;
    }

    const timespec kAccess = at(utcSeconds(2001, 2, 3, 4, 5, 6), 789'000'000);
    TempDir dir;
};

TEST_F(StampFileTest, ContentsAndAccessTimeStayAsTheyWere) {
    TimeZone zone("UTC");
    const std::string contents("line one\n\0\xff\xfe binary tail", 23);
    const std::string path = makeFile("data.bin", utcSeconds(2021, 3, 5, 12, 34, 57), 500'000'000, contents);

    const FileHandle handle = openStampFile(path);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(readPackedStamp(handle), packedOf(2021, 3, 5, 12, 34, 56));
    EXPECT_EQ(writePackedStamp(handle, packedOf(2022, 1, 2, 3, 4, 6)), 0);
    closeStampFile(handle);

    const struct stat after = statOf(path);  // before reading the contents, which may touch the access time
    EXPECT_EQ(after.st_atim.tv_sec, kAccess.tv_sec);
    EXPECT_EQ(after.st_atim.tv_nsec, kAccess.tv_nsec);
    EXPECT_EQ(after.st_mtim.tv_sec, utcSeconds(2022, 1, 2, 3, 4, 6));
    EXPECT_EQ(after.st_mtim.tv_nsec, 0);
    EXPECT_EQ(readFile(path), contents);
}

// The read covers local 1980-01-01 00:00:00 to 2107-12-31 23:59:59 and cuts
// an odd second or a fraction down to the even second below.
TEST_F(StampFileTest, ReadBoundsAndTruncationInUtc) {
    TimeZone zone("UTC");
    struct Case {
        std::int64_t seconds;
        long nanoseconds;
        PackedStamp packed;
    };
    const Case cases[] = {
        {utcSeconds(1980, 1, 1, 0, 0, 0), 0, 0x00210000},
        {utcSeconds(1979, 12, 31, 23, 59, 59), 999'999'999, -1},
        {utcSeconds(1960, 6, 1, 0, 0, 0), 0, -1},
        {utcSeconds(2021, 3, 5, 12, 34, 56), 0, packedOf(2021, 3, 5, 12, 34, 56)},
        {utcSeconds(2021, 3, 5, 12, 34, 57), 999'999'999, packedOf(2021, 3, 5, 12, 34, 56)},
        {utcSeconds(2021, 3, 5, 23, 59, 59), 999'999'999, packedOf(2021, 3, 5, 23, 59, 58)},
        {utcSeconds(2105, 6, 1, 12, 0, 0), 0, packedOf(2105, 6, 1, 12, 0, 0)},
        {utcSeconds(2107, 12, 31, 23, 59, 59), 999'999'999, packedOf(2107, 12, 31, 23, 59, 58)},
        {utcSeconds(2108, 1, 1, 0, 0, 0), 0, -1},
    };
    const std::string path = makeFile("stamped", 0);
    const FileHandle handle = openStampFile(path);
    ASSERT_GE(handle, 0);
    for (const Case& c : cases) {
        ASSERT_TRUE(setFileTimes(path, kAccess, at(c.seconds, c.nanoseconds)));
        int reason = 0;
        EXPECT_EQ(readPackedStamp(handle, &reason), c.packed) << c.seconds << '.' << c.nanoseconds;
        EXPECT_EQ(reason, c.packed == -1 ? kStampOutOfRange : 0) << c.seconds;
    }
    closeStampFile(handle);
    int reason = 0;
    EXPECT_EQ(readPackedStamp(kNoFile, &reason), -1);
    EXPECT_EQ(reason, EBADF);
}

// The offset in force now applies to every stamp, whatever the stamp's own date.
TEST_F(StampFileTest, BerlinUsesTheOffsetInForceNow) {
    TimeZone zone("Europe/Berlin");
    ASSERT_EQ(offsetAt(utcSeconds(2021, 1, 15, 12, 0, 0)), 3600) << "no zone data for Europe/Berlin";
    const long now = daylightSavingNow() ? 7200 : 3600;
    struct Case {
        std::int64_t seconds;
        PackedStamp packed;
    };
    const std::int64_t firstSecond = utcSeconds(1980, 1, 1, 0, 0, 0) - now;
    const Case cases[] = {
        {firstSecond, 0x00210000},
        {firstSecond - 1, -1},
        {utcSeconds(2108, 1, 1, 0, 0, 0) - now - 2, packedOf(2107, 12, 31, 23, 59, 58)},
        {utcSeconds(2108, 1, 1, 0, 0, 0) - now, -1},
        // Summer and winter stamps alike are shifted by today's offset.
        {utcSeconds(2021, 7, 1, 10, 0, 0), packedOf(2021, 7, 1, 10 + now / 3600, 0, 0)},
        {utcSeconds(2021, 1, 15, 10, 0, 0), packedOf(2021, 1, 15, 10 + now / 3600, 0, 0)},
    };
    const std::string path = makeFile("berlin", 0);
    const FileHandle handle = openStampFile(path);
    ASSERT_GE(handle, 0);
    for (const Case& c : cases) {
        ASSERT_TRUE(setFileTimes(path, kAccess, at(c.seconds)));
        EXPECT_EQ(readPackedStamp(handle), c.packed) << c.seconds;
    }
    EXPECT_EQ(writePackedStamp(handle, packedOf(2021, 7, 1, 12, 0, 0)), 0);
    EXPECT_EQ(mtimeOf(path), utcSeconds(2021, 7, 1, 12, 0, 0) - now);
    EXPECT_EQ(writePackedStamp(handle, packedOf(2021, 1, 15, 12, 0, 0)), 0);
    EXPECT_EQ(mtimeOf(path), utcSeconds(2021, 1, 15, 12, 0, 0) - now);
    closeStampFile(handle);
}

// In a zone whose daylight saving time is in force today, a stamp written at
// noon local winter time reads as 13:00, and writing 13:00 back restores the
// same universal time. The zone is chosen by today's date.
TEST_F(StampFileTest, DaylightSavingInForceNowShiftsWinterStamps) {
    struct Zone {
        const char* name;
        long standardOffset;
        int winterYear, winterMonth, winterDay;
    };
    const Zone zones[] = {{"Europe/Berlin", 3600, 2021, 1, 15}, {"Australia/Sydney", 36000, 2021, 7, 15}};
    const Zone* chosen = nullptr;
    for (const Zone& z : zones) {
        TimeZone probe(z.name);
        if (daylightSavingNow()) chosen = &z;
    }
    ASSERT_NE(chosen, nullptr) << "neither zone has daylight saving time in force now (zone data missing?)";

    TimeZone zone(chosen->name);
    const std::int64_t noonWinter =
        utcSeconds(chosen->winterYear, chosen->winterMonth, chosen->winterDay, 12, 0, 0) - chosen->standardOffset;
    ASSERT_EQ(offsetAt(noonWinter), chosen->standardOffset) << chosen->name;
    const std::string path = makeFile("dst", noonWinter);

    const FileHandle handle = openStampFile(path);
    ASSERT_GE(handle, 0);
    const PackedStamp read = readPackedStamp(handle);
    EXPECT_EQ(read, packedOf(chosen->winterYear, chosen->winterMonth, chosen->winterDay, 13, 0, 0)) << chosen->name;
    EXPECT_EQ(writePackedStamp(handle, valueToPacked(packedToValue(read))), 0);
    closeStampFile(handle);
    EXPECT_EQ(mtimeOf(path), noonWinter) << chosen->name;
}

TEST_F(StampFileTest, WritesEveryWritableMoment) {
    TimeZone zone("UTC");
    const std::string path = makeFile("written", utcSeconds(2010, 1, 1, 0, 0, 0));
    const FileHandle handle = openStampFile(path);
    ASSERT_GE(handle, 0);
    struct Case {
        int year, month, day, hour, minute, second;
    };
    for (const Case& c : {Case{2099, 12, 31, 23, 59, 58}, Case{1980, 1, 1, 0, 0, 0}, Case{2000, 2, 29, 12, 0, 2}}) {
        DateTimeValue day = 0, time = 0;
        ASSERT_TRUE(daysFromDate(c.year, c.month, c.day, day));
        ASSERT_TRUE(fractionFromTime(c.hour, c.minute, c.second, 0, time));
        EXPECT_EQ(writePackedStamp(handle, valueToPacked(day + time)), 0) << c.year;
        EXPECT_EQ(mtimeOf(path), utcSeconds(c.year, c.month, c.day, c.hour, c.minute, c.second)) << c.year;
    }
    closeStampFile(handle);
}

TEST_F(StampFileTest, ImpossibleStampsAreRefusedAndTheFileKeepsItsTime) {
    TimeZone zone("UTC");
    const std::int64_t original = utcSeconds(2010, 1, 1, 0, 0, 0);
    const std::string path = makeFile("kept", original);
    const FileHandle handle = openStampFile(path);
    ASSERT_GE(handle, 0);
    const std::uint32_t goodDate = 0x52650000;  // 5 March 2021
    const PackedStamp impossible[] = {
        0,
        -1,
        packedOf(2021, 13, 1, 0, 0, 0),
        packedOf(2021, 2, 29, 0, 0, 0),
        packedOf(2100, 2, 29, 0, 0, 0),
        static_cast<PackedStamp>(goodDate | (24u << 11)),
        static_cast<PackedStamp>(goodDate | (60u << 5)),
        static_cast<PackedStamp>(goodDate | 30u),
    };
    for (const PackedStamp packed : impossible) EXPECT_EQ(writePackedStamp(handle, packed), EINVAL) << std::hex << packed;
    closeStampFile(handle);
    EXPECT_EQ(writePackedStamp(kNoFile, packedOf(2021, 3, 5, 0, 0, 0)), EBADF);
    EXPECT_EQ(mtimeOf(path), original);
}

TEST_F(StampFileTest, StampFrom2105ReadsButCannotBeWrittenBack) {
    TimeZone zone("UTC");
    const std::int64_t original = utcSeconds(2105, 6, 1, 12, 0, 0);
    const std::string path = makeFile("future", original);
    const FileHandle handle = openStampFile(path);
    ASSERT_GE(handle, 0);
    const PackedStamp packed = readPackedStamp(handle);
    EXPECT_EQ(static_cast<std::uint32_t>(packed) >> 25, 125u);
    const DateTimeValue value = packedToValue(packed);
    const DateFields date = dateFromValue(value);
    EXPECT_EQ(date.year, 2105);
    EXPECT_EQ(valueToPacked(value), 0);
    EXPECT_NE(writePackedStamp(handle, valueToPacked(value)), 0);
    closeStampFile(handle);
    EXPECT_EQ(mtimeOf(path), original);
}

TEST_F(StampFileTest, OnlyWritableRegularFilesOpen) {
    ASSERT_TRUE(writeFile(dir.file("prefix"), "x"));
    ASSERT_EQ(mkdir(dir.file("folder").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0666), 0);
    ASSERT_EQ(symlink(dir.file("folder").c_str(), dir.file("link-to-folder").c_str()), 0);
    constexpr int kAsItIs = -1;  // the path is not created as a file
    constexpr int kOpens = 0;
    const bool runsAsRoot = geteuid() == 0;
    struct Case {
        std::string path;
        int mode;
        bool opens;
        int reason;  // what openStampFile says on failure
    };
    const Case cases[] = {
        {dir.file("rw"), 0644, true, kOpens},
        {dir.file("owner-write-only"), 0200, true, kOpens},
        // Only others may write: the owner may not, unless the owner is root,
        // whom the system lets write regardless of the bits.
        {dir.file("others-write-only"), 0002, runsAsRoot, runsAsRoot ? kOpens : EACCES},
        {dir.file("read-only"), 0444, false, kNoWriteBit},  // no write bit: refused even for root
        {dir.file("read-exec"), 0555, false, kNoWriteBit},
        {dir.file("no-bits"), 0000, false, kNoWriteBit},
        {dir.file("missing"), kAsItIs, false, ENOENT},
        {dir.file("missing") + "/below", kAsItIs, false, ENOENT},
        {dir.file("rw") + "/below", kAsItIs, false, ENOTDIR},
        {dir.file("folder"), kAsItIs, false, EISDIR},
        {dir.file("link-to-folder"), kAsItIs, false, EISDIR},
        {dir.file("fifo"), kAsItIs, false, kNotRegularFile},  // never opened, so it cannot block
        {"/dev/null", kAsItIs, false, kNotRegularFile},
        {"", kAsItIs, false, ENOENT},
        {dir.file("prefix") + std::string("\0suffix", 7), kAsItIs, false, EINVAL},  // names no file
        {dir.file(std::string(300, 'n')), kAsItIs, false, ENAMETOOLONG},
    };
    for (const Case& c : cases) {
        if (c.mode != kAsItIs) {
            ASSERT_TRUE(writeFile(c.path, "x"));
            ASSERT_EQ(chmod(c.path.c_str(), static_cast<mode_t>(c.mode)), 0);
        }
        int reason = kOpens;
        const FileHandle handle = openStampFile(c.path, &reason);
        EXPECT_EQ(handle >= 0, c.opens) << c.path;
        EXPECT_EQ(reason, c.reason) << c.path;
        closeStampFile(handle);
    }
}

// The system lets only a file's owner, or a process with CAP_FOWNER, set the
// file's times to a given value; a write bit for everybody is not enough. Such
// a file is refused at the open, unlocked, rather than held and never stamped.
TEST_F(StampFileTest, OnlyTheOwnerOrRootOpensAFileForStamping) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to make files of two other users and to become one of them";
    constexpr uid_t kOwner = 1;       // the daemon account of every Debian system
    constexpr uid_t kUser = 65534;    // nobody
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    const std::string others = makeFile("others", utcSeconds(2021, 3, 5, 12, 0, 0));
    const std::string own = makeFile("own", utcSeconds(2021, 3, 5, 12, 0, 0));
    ASSERT_EQ(chown(others.c_str(), kOwner, kOwner), 0);
    ASSERT_EQ(chmod(others.c_str(), 0666), 0);
    ASSERT_EQ(chown(own.c_str(), kUser, kUser), 0);
    ASSERT_EQ(chmod(own.c_str(), 0644), 0);

    // Root may stamp any file.
    int reason = 0;
    FileHandle handle = openStampFile(others, &reason);
    EXPECT_GE(handle, 0);
    EXPECT_EQ(reason, 0);
    closeStampFile(handle);

    // Another user: the file of a third is refused and left unlocked; the
    // user's own file opens and takes a stamp.
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(kUser) != 0 || setuid(kUser) != 0) _exit(100);
        int why = 0;
        const FileHandle refused = openStampFile(others, &why);
        if (refused >= 0 || why != kNotOwner) _exit(1);
        const int fd = open(others.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) != 0) _exit(2);
        close(fd);
        const FileHandle mine = openStampFile(own, &why);
        if (mine < 0 || writePackedStamp(mine, packedOf(2022, 1, 2, 3, 4, 6)) != 0) _exit(3);
        closeStampFile(mine);
        _exit(0);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: refused wrongly, 2: left locked, 3: own file not stamped, 100: no switch";
    EXPECT_EQ(statOf(others).st_mtim.tv_sec, utcSeconds(2021, 3, 5, 12, 0, 0));
    handle = openStampFile(own);
    EXPECT_EQ(readPackedStamp(handle), packedOf(2022, 1, 2, 3, 4, 6));
    closeStampFile(handle);
}

// What another process can do with a file: 1 when openStampFile succeeds,
// 2 when an exclusive flock succeeds, 4 when a POSIX write lock (as databases
// take) does, 8 when it can open the file for writing and write to it.
int probeFromAnotherProcess(const std::string& path) {
    const pid_t child = fork();
    if (child == 0) {
        int seen = 0;
        int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (fd >= 0 && write(fd, "+", 1) == 1) seen |= 8;
        if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0) seen |= 2;
        struct flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        if (fd >= 0 && fcntl(fd, F_SETLK, &whole) == 0) seen |= 4;
        if (fd >= 0) close(fd);
        const FileHandle handle = openStampFile(path);
        if (handle >= 0) seen |= 1;
        closeStampFile(handle);
        _exit(seen);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Whether this process has a descriptor of the file at `path` open.
bool holdsDescriptorOf(const std::string& path) {
    const struct stat file = statOf(path);
    for (int fd = 0; fd < 1024; ++fd) {
        struct stat st {};
        if (fstat(fd, &st) == 0 && st.st_dev == file.st_dev && st.st_ino == file.st_ino) return true;
    }
    return false;
}

// A file open for stamping keeps out a second writer only, through a guard in
// the user's runtime folder: nothing is held on the file itself, so every
// other program may read, write and lock it as it likes (flock included).
TEST_F(StampFileTest, OneWriterAtATimeAndNothingHeldOnTheFile) {
    const std::string runtime = dir.file("runtime");
    ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
    EnvironmentValue runtimeFolder("XDG_RUNTIME_DIR", runtime.c_str());
    const std::string path = makeFile("exclusive", utcSeconds(2010, 1, 1, 0, 0, 0));
    const FileHandle first = openStampFile(path);
    ASSERT_GE(first, 0);
    EXPECT_FALSE(holdsDescriptorOf(path));
    int reason = 0;
    EXPECT_EQ(openStampFile(path, &reason), kNoFile);
    EXPECT_EQ(reason, kHeldByAnother);
    EXPECT_EQ(probeFromAnotherProcess(path), 2 | 4 | 8);
    // Reading is never refused.
    const FileHandle reader = openStampFileForReading(path, &reason);
    EXPECT_GE(reader, 0) << reason;
    closeStampFile(reader);

    closeStampFile(kNoFile);  // does nothing: the file stays open for stamping
    EXPECT_EQ(openStampFile(path), kNoFile);
    // A write opens the file for as long as it takes.
    EXPECT_EQ(writePackedStamp(first, packedOf(2022, 1, 2, 3, 4, 6)), 0);
    EXPECT_FALSE(holdsDescriptorOf(path));

    closeStampFile(first);
    EXPECT_EQ(probeFromAnotherProcess(path), 1 | 2 | 4 | 8);
    const FileHandle again = openStampFile(path);
    EXPECT_GE(again, 0);
    closeStampFile(again);
    // The guards go with their holders.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(runtime + "/quendrel"),
                            std::filesystem::directory_iterator()),
              0);
}

// A file open for stamping can be deleted, and its folder with it: the
// path then names nothing, and a file made anew there is another file.
TEST_F(StampFileTest, AnOpenFileCanBeDeletedAndItsFolderRemoved) {
    const std::string folder = dir.file("folder");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const std::string path = folder + "/doc";
    ASSERT_TRUE(writeFile(path, "x"));
    const FileHandle handle = openStampFile(path);
    ASSERT_GE(handle, 0);
    ASSERT_EQ(unlink(path.c_str()), 0);
    EXPECT_EQ(rmdir(folder.c_str()), 0);
    int reason = 0;
    EXPECT_EQ(readPackedStamp(handle, &reason), -1);
    EXPECT_EQ(reason, ENOENT);
    EXPECT_EQ(writePackedStamp(handle, packedOf(2022, 1, 2, 3, 4, 6)), ENOENT);
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_TRUE(writeFile(path, "y"));
    EXPECT_EQ(writePackedStamp(handle, packedOf(2022, 1, 2, 3, 4, 6)), ESTALE);
    closeStampFile(handle);
}

// Reading only takes any regular file, however it may be written.
TEST_F(StampFileTest, AnyRegularFileOpensForReading) {
    const std::string readOnly = makeFile("read-only", utcSeconds(2010, 1, 1, 0, 0, 2));
    ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
    int reason = 0;
    EXPECT_EQ(openStampFile(readOnly, &reason), kNoFile);
    EXPECT_EQ(reason, kNoWriteBit);
    const FileHandle handle = openStampFileForReading(readOnly, &reason);
    ASSERT_GE(handle, 0) << reason;
    EXPECT_EQ(readPackedStamp(handle), packedOf(2010, 1, 1, 0, 0, 2));
    closeStampFile(handle);
    EXPECT_EQ(openStampFileForReading(dir.path(), &reason), kNoFile);
    EXPECT_EQ(reason, EISDIR);
    EXPECT_EQ(openStampFileForReading("/dev/null", &reason), kNoFile);
    EXPECT_EQ(reason, kNotRegularFile);
    EXPECT_EQ(openStampFileForReading(dir.file("missing"), &reason), kNoFile);
    EXPECT_EQ(reason, ENOENT);
}

// A file that its owner may not read is opened for writing to be stamped.
TEST_F(StampFileTest, AFileItsOwnerMayNotReadIsStamped) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const std::string path = makeFile("write-only", utcSeconds(2010, 1, 1, 0, 0, 0));
    ASSERT_EQ(chmod(path.c_str(), 0200), 0);
    const FileHandle handle = openStampFile(path);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(writePackedStamp(handle, packedOf(2022, 1, 2, 3, 4, 6)), 0);
    EXPECT_EQ(modificationTime(path), utcSeconds(2022, 1, 2, 3, 4, 6));
    closeStampFile(handle);
}

// Runs `program` with `argument` and gives its exit status, or -1.
int runProgram(const std::string& program, const char* argument) {
    const pid_t child = fork();
    if (child == 0) {
        execl(program.c_str(), program.c_str(), argument, static_cast<char*>(nullptr));
        _exit(errno == ETXTBSY ? 126 : 127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A script or a program that is shown still runs, and one that is running can
// be shown and stamped.
TEST_F(StampFileTest, ShownProgramsRunAndRunningOnesAreStamped) {
    const std::string script = makeFile("tool.sh", utcSeconds(2010, 1, 1, 0, 0, 0), 0, "#!/bin/sh\nexit 7\n");
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);
    FileHandle handle = openStampFile(script);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(runProgram(script, nullptr), 7);
    closeStampFile(handle);

    // A program of our own (a copy of sleep), held and run, then stamped while it runs.
    const std::string program = dir.file("sleeper");
    {
        std::ifstream in("/bin/sleep", std::ios::binary);
        std::ofstream out(program, std::ios::binary);
        out << in.rdbuf();
    }
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    handle = openStampFile(program);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(runProgram(program, "0"), 0);
    closeStampFile(handle);

    const pid_t running = fork();
    if (running == 0) {
        execl(program.c_str(), program.c_str(), "60", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(running, 0);
    // Until the child runs the program: its executable is then the copy.
    const std::string exe = "/proc/" + std::to_string(running) + "/exe";
    std::string runs;
    for (int i = 0; i < 1000 && runs != program; ++i) {
        char target[4096];
        const ssize_t length = readlink(exe.c_str(), target, sizeof target);
        if (length > 0) runs.assign(target, static_cast<std::size_t>(length));
        if (runs != program) usleep(10'000);
    }
    int reason = 0;
    handle = openStampFile(program, &reason);
    EXPECT_GE(handle, 0) << reason;
    EXPECT_EQ(writePackedStamp(handle, packedOf(2022, 1, 2, 3, 4, 6)), 0);
    closeStampFile(handle);
    kill(running, SIGKILL);
    waitpid(running, nullptr, 0);
    EXPECT_EQ(runs, program);
}

// Showing a file and letting it go tells file watchers of nothing at all, and
// a write tells of new times only: no close after writing (which sync
// clients and build tools take for a save).
TEST_F(StampFileTest, StampingAFileWritesNothingThatWatchersSee) {
    const std::string path = makeFile("watched", utcSeconds(2010, 1, 1, 0, 0, 0));
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, path.c_str(), IN_ALL_EVENTS), 0);
    const auto seen = [watch] {
        std::uint32_t mask = 0;
        alignas(struct inotify_event) char buffer[4096];
        for (ssize_t got; (got = read(watch, buffer, sizeof buffer)) > 0;)
            for (ssize_t at = 0; at < got;) {
                struct inotify_event event {};
                std::memcpy(&event, buffer + at, sizeof event);
                mask |= event.mask;
                at += static_cast<ssize_t>(sizeof event + event.len);
            }
        return mask;
    };
    FileHandle handle = openStampFile(path);
    ASSERT_GE(handle, 0);
    EXPECT_GE(readPackedStamp(handle), 0);
    closeStampFile(handle);
    EXPECT_EQ(seen(), 0u);

    handle = openStampFile(path);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(writePackedStamp(handle, packedOf(2022, 1, 2, 3, 4, 6)), 0);
    closeStampFile(handle);
    // Setting the modification time alone is told as a modification
    // (IN_MODIFY), but the file is never closed after writing.
    const std::uint32_t written = seen();
    EXPECT_NE(written & (IN_MODIFY | IN_ATTRIB), 0u) << std::hex << written;
    EXPECT_EQ(written & IN_CLOSE_WRITE, 0u) << std::hex << written;
    close(watch);
}

// Another program keeps using a database that is shown: it reads, writes and
// locks it (SQLite's own locking, through Python's sqlite3).
TEST_F(StampFileTest, AShownDatabaseStaysUsable) {
    if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    const std::string database = dir.file("shown.db");
    const auto python = [&](const std::string& code) {
        const std::string command = "python3 -c \"import sqlite3, sys; c = sqlite3.connect(sys.argv[1], timeout=0); " +
                                    code + "\" '" + database + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    ASSERT_EQ(python("c.execute('create table t (n)'); c.execute('insert into t values (1)'); c.commit()"), 0);
    const FileHandle handle = openStampFile(database);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(python("c.execute('begin exclusive'); c.execute('insert into t values (2)'); c.commit(); "
                     "sys.exit(0 if c.execute('select count(*) from t').fetchone()[0] == 2 else 3)"),
              0);
    EXPECT_EQ(writePackedStamp(handle, packedOf(2022, 1, 2, 3, 4, 6)), 0);
    closeStampFile(handle);
}

// Files that the file system itself keeps from change are refused, saying which.
TEST_F(StampFileTest, ImmutableAndAppendOnlyFilesAreRefusedSayingWhich) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to mark files immutable or append-only";
    struct Case {
        const char* name;
        int flag;
        int reason;
    };
    const Case cases[] = {{"immutable", FS_IMMUTABLE_FL, kImmutable}, {"append-only", FS_APPEND_FL, kAppendOnly}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = makeFile(c.name, utcSeconds(2010, 1, 1, 0, 0, 0));
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        int flags = 0;
        if (ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
            close(fd);
            GTEST_SKIP() << "this file system keeps no such marks";
        }
        int marked = flags | c.flag;
        if (ioctl(fd, FS_IOC_SETFLAGS, &marked) != 0 && errno == EPERM) {
            // Root of a user namespace (a build machine's root) may not set the marks.
            close(fd);
            GTEST_SKIP() << "root here may not mark files immutable or append-only";
        }
        ASSERT_EQ(ioctl(fd, FS_IOC_GETFLAGS, &marked), 0);
        ASSERT_TRUE(marked & c.flag) << strerror(errno);
        int reason = 0;
        EXPECT_EQ(openStampFile(path, &reason), kNoFile);
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(ioctl(fd, FS_IOC_SETFLAGS, &flags), 0);  // so that the folder can go
        close(fd);
    }
}

TEST_F(StampFileTest, AnyPathBytesOpenExactlyThatPath) {
    const std::string names[] = {
        "line\nbreak",
        "latin1 \xe9t\xe9 \xff\xfe",
        " leading and trailing blank ",
        "*?[glob]",
        "\x01\x7f",
    };
    // Files whose names a careless conversion of the names above could give.
    for (const char* decoy : {"line", "break", "latin1 ", "leading and trailing blank", "_"})
        ASSERT_TRUE(writeFile(dir.file(decoy), "decoy"));
    for (const std::string& name : names) {
        const std::string path = dir.file(name);
        ASSERT_TRUE(writeFile(path, "x")) << name;
        const FileHandle handle = openStampFile(path);
        ASSERT_GE(handle, 0) << name;
        FileIdentity identity;
        ASSERT_TRUE(stampFileIdentity(handle, identity));
        EXPECT_EQ(identity.inode, statOf(path).st_ino) << name;
        closeStampFile(handle);
    }
}


// What happens to the file or its path while it is held open, and whether the
// path still names the held file afterwards.
TEST_F(StampFileTest, CheckStampFileAtTellsWhetherThePathStillNamesTheHeldFile) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> change;
        int expected;
    };
    const auto replaceByRename = [](const std::string& path) {
        ASSERT_TRUE(writeFile(path + ".tmp", "v2"));
        ASSERT_EQ(rename((path + ".tmp").c_str(), path.c_str()), 0);
    };
    const Case cases[] = {
        {"unchanged", [](const std::string&) {}, 0},
        {"contents rewritten in place", [](const std::string& path) { ASSERT_TRUE(writeFile(path, "v2")); }, 0},
        // A second name leaves the path on the same inode: still the same file.
        {"hard link added", [](const std::string& path) { ASSERT_EQ(link(path.c_str(), (path + ".2").c_str()), 0); }, 0},
        {"replaced by a rename", replaceByRename, ESTALE},
        {"deleted and made anew",
         [](const std::string& path) {
             ASSERT_EQ(unlink(path.c_str()), 0);
             ASSERT_TRUE(writeFile(path, "v2"));
         },
         ESTALE},
        {"deleted", [](const std::string& path) { ASSERT_EQ(unlink(path.c_str()), 0); }, ENOENT},
        {"renamed away",
         [](const std::string& path) { ASSERT_EQ(rename(path.c_str(), (path + ".old").c_str()), 0); }, ENOENT},
        // The held file lives on under its second name, but not under the path.
        {"linked elsewhere, then unlinked here",
         [](const std::string& path) {
             ASSERT_EQ(link(path.c_str(), (path + ".2").c_str()), 0);
             ASSERT_EQ(unlink(path.c_str()), 0);
         },
         ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir place;
        const std::string path = place.file("doc.txt");
        ASSERT_TRUE(writeFile(path, "v1"));
        const FileHandle handle = openStampFile(path);
        ASSERT_GE(handle, 0);
        c.change(path);
        EXPECT_EQ(checkStampFileAt(handle, path), c.expected);
        closeStampFile(handle);
    }

    // Through a symbolic link, the file it leads to; once it leads elsewhere, not.
    const std::string target = makeFile("target", utcSeconds(2010, 1, 1, 0, 0, 0));
    const std::string other = makeFile("other", utcSeconds(2010, 1, 1, 0, 0, 0));
    const std::string viaLink = dir.file("link");
    ASSERT_EQ(symlink(target.c_str(), viaLink.c_str()), 0);
    const FileHandle handle = openStampFile(viaLink);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(checkStampFileAt(handle, viaLink), 0);
    EXPECT_EQ(checkStampFileAt(handle, target), 0);
    EXPECT_EQ(checkStampFileAt(handle, other), ESTALE);
    ASSERT_EQ(unlink(viaLink.c_str()), 0);
    ASSERT_EQ(symlink(other.c_str(), viaLink.c_str()), 0);
    EXPECT_EQ(checkStampFileAt(handle, viaLink), ESTALE);
    // A folder of the path that became a file: the path can no longer be followed.
    const std::string folder = dir.file("folder");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_TRUE(writeFile(folder + "/inside", "x"));
    const FileHandle inside = openStampFile(folder + "/inside");
    ASSERT_GE(inside, 0);
    ASSERT_EQ(rename(folder.c_str(), (folder + ".old").c_str()), 0);
    ASSERT_TRUE(writeFile(folder, "now a file"));
    EXPECT_EQ(checkStampFileAt(inside, folder + "/inside"), ENOTDIR);
    closeStampFile(inside);
    closeStampFile(handle);

    EXPECT_EQ(checkStampFileAt(kNoFile, target), EBADF);
    EXPECT_EQ(checkStampFileAt(handle, target), EBADF);  // closed meanwhile
    EXPECT_EQ(checkStampFileAt(handle, std::string("tar\0get", 7)), ENOENT);
}

}  // namespace
}  // namespace stamp
