// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A write counts only when the file keeps the time written. This program
// defines futimens itself, so the stamp library's calls reach it instead of
// the C library's: it sets the times as the system does, or plays a file
// system that takes the call and ignores it, one that keeps only whole
// minutes, one that ignores a call leaving the access time out (as some FUSE
// file systems do), SFTP to an old server (whole seconds, the access time
// set to the moment when left out, nothing past 2038), or another program
// that writes the file right after the times were set.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "CurrentFile.h"
#include "FileTestSupport.h"
#include "StampFile.h"
#include "StampText.h"

namespace {

enum class FileSystem {
    Keeps,
    Ignores,
    KeepsMinutes,
    IgnoresWithoutAccessTime,
    Sftp2038,
    AppendedMeanwhile,
    RewrittenMeanwhile,
};
FileSystem fileSystem = FileSystem::Keeps;
// The file that another program writes to, for the last two.
std::string writtenMeanwhile;

int setTimesAsTheSystem(int fd, const struct timespec times[2])
{
    // With a 64-bit time_t on a 32-bit system, the times go to the system
    // call that takes them so.
#ifdef SYS_utimensat_time64
    return static_cast<int>(syscall(SYS_utimensat_time64, fd, nullptr, times, 0));
#else
    return static_cast<int>(syscall(SYS_utimensat, fd, nullptr, times, 0));
#endif
}

}  // namespace

extern "C" int futimens(int fd, const struct timespec times[2])
{
    struct timespec kept[2] = {times[0], times[1]};
    switch (fileSystem) {
    case FileSystem::Keeps: break;
    case FileSystem::Ignores: return 0;
    case FileSystem::KeepsMinutes:
        kept[1].tv_sec -= kept[1].tv_sec % 60;
        kept[1].tv_nsec = 0;
        break;
    case FileSystem::IgnoresWithoutAccessTime:
        if (times[0].tv_nsec == UTIME_OMIT) return 0;
        break;
    case FileSystem::Sftp2038:
        if (kept[0].tv_nsec == UTIME_OMIT) clock_gettime(CLOCK_REALTIME, &kept[0]);
        for (struct timespec& time : kept) {
            time.tv_nsec = 0;
            if (time.tv_sec > INT32_MAX) time.tv_sec = INT32_MAX;
        }
        break;
    case FileSystem::AppendedMeanwhile:
    case FileSystem::RewrittenMeanwhile: {
        const int result = setTimesAsTheSystem(fd, kept);
        const bool append = fileSystem == FileSystem::AppendedMeanwhile;
        const int other = open(writtenMeanwhile.c_str(), O_WRONLY | O_CLOEXEC | (append ? O_APPEND : 0));
        if (other < 0 || write(other, "+", 1) != 1) std::abort();
        close(other);
        return result;
    }
    }
    return setTimesAsTheSystem(fd, kept);
}

namespace {

using namespace stamp;
using namespace stamp::testsupport;

class NullView : public StampView {
public:
    void showPath(const std::string&) override {}
    void showStamp(const std::string& date, const std::string& time) override { original = date + ' ' + time; }
    void showEditable(const std::string& date, const std::string& time) override { shown = date + ' ' + time; }
    void showStarDate(const std::string&) override {}
    void showNoStamp() override { original = "none"; }
    std::string original, shown;
};

// A write that the file does not keep is undone: the previous time, to the
// nanosecond, is put back. Only a file system that cannot take that back
// either leaves another time, and says so. Where the file system ignores a
// call without the access time, or sets that time anew, both are set, the
// access time as it was; and another program's write meanwhile is never
// undone.
TEST(KeptTime, AWriteCountsOnlyWhenTheFileKeepsTheTimeAndAFailedOneIsUndone)
{
    TimeZone zone("UTC");
    TempDir dir;
    const std::string path = dir.file("stamped");
    ASSERT_TRUE(writeFile(path, "x"));
    writtenMeanwhile = path;
    const FileHandle handle = openStampFile(path);
    ASSERT_GE(handle, 0);

    struct Case {
        const char* name;
        timespec previous;
        FileSystem fileSystem;
        PackedStamp written;
        int result;
        timespec kept;  // {0, 0}: the time of another program's write
        bool wholeSeconds = false;  // the access time kept without its fraction
    };
    const timespec odd{utcSeconds(2021, 3, 5, 12, 0, 7), 123'456'789};
    const timespec wholeMinute{utcSeconds(2021, 3, 5, 12, 0, 0), 0};
    const Case cases[] = {
        {"keeps it", odd, FileSystem::Keeps, packedOf(2022, 1, 2, 3, 4, 6), 0, {utcSeconds(2022, 1, 2, 3, 4, 6), 0}},
        {"ignores it", odd, FileSystem::Ignores, packedOf(2023, 1, 2, 3, 4, 6), kTimeNotKept, odd},
        {"keeps minutes, the previous time put back", wholeMinute, FileSystem::KeepsMinutes,
         packedOf(2024, 1, 2, 3, 4, 6), kTimeNotKept, wholeMinute},
        {"keeps minutes, the previous time not to be had", odd, FileSystem::KeepsMinutes,
         packedOf(2024, 1, 2, 3, 4, 6), kTimeNotRestored, {utcSeconds(2021, 3, 5, 12, 0, 0), 0}},
        {"keeps minutes, a whole one", odd, FileSystem::KeepsMinutes, packedOf(2025, 1, 2, 3, 4, 0), 0,
         {utcSeconds(2025, 1, 2, 3, 4, 0), 0}},
        {"ignores a call without the access time", odd, FileSystem::IgnoresWithoutAccessTime,
         packedOf(2021, 6, 7, 8, 9, 10), 0, {utcSeconds(2021, 6, 7, 8, 9, 10), 0}},
        {"SFTP, a time it holds", odd, FileSystem::Sftp2038, packedOf(2022, 1, 2, 3, 4, 6), 0,
         {utcSeconds(2022, 1, 2, 3, 4, 6), 0}, true},
        {"SFTP, a time past 2038", odd, FileSystem::Sftp2038, packedOf(2099, 12, 31, 23, 59, 58),
         kTimeRestoredToTheSecond, {odd.tv_sec, 0}, true},
        {"appended meanwhile", odd, FileSystem::AppendedMeanwhile, packedOf(2022, 1, 2, 3, 4, 6), kChangedMeanwhile,
         {0, 0}},
        {"rewritten meanwhile", odd, FileSystem::RewrittenMeanwhile, packedOf(2022, 1, 2, 3, 4, 6),
         kChangedMeanwhile, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const timespec access{utcSeconds(2001, 2, 3, 4, 5, 6), 789};
        ASSERT_TRUE(setFileTimes(path, access, c.previous));
        const std::time_t start = std::time(nullptr);
        fileSystem = c.fileSystem;
        EXPECT_EQ(writePackedStamp(handle, c.written), c.result);
        fileSystem = FileSystem::Keeps;
        const struct stat after = statOf(path);
        if (c.kept.tv_sec == 0) {
            // The other program's time stands: nothing was put back over it.
            EXPECT_GE(after.st_mtim.tv_sec, start);
            EXPECT_EQ(after.st_mtim.tv_sec, after.st_ctim.tv_sec);
        } else {
            EXPECT_EQ(after.st_mtim.tv_sec, c.kept.tv_sec);
            EXPECT_EQ(after.st_mtim.tv_nsec, c.kept.tv_nsec);
        }
        EXPECT_EQ(after.st_atim.tv_sec, access.tv_sec);
        EXPECT_EQ(after.st_atim.tv_nsec, c.wholeSeconds ? 0 : access.tv_nsec);
    }
    closeStampFile(handle);
}

// The current file reports such a write as failed. Where the previous time
// came back, the window is shown nothing new; where it did not, the window
// shows the time the file has now, never one it does not have.
TEST(KeptTime, TheCurrentFileReportsATimeNotKeptAndShowsTheTimeTheFileHas)
{
    TimeZone zone("UTC");
    PointDateSettings settings;
    TempDir dir;
    const std::string path = dir.file("stamped");
    ASSERT_TRUE(writeFile(path, "x"));
    ASSERT_TRUE(setFileTimes(path, {0, UTIME_OMIT}, {utcSeconds(2021, 3, 5, 12, 0, 0), 0}));
    CurrentFile file;
    NullView view;
    ASSERT_EQ(file.load(path, view), 0);
    EXPECT_EQ(view.original, "05.03.2021 12:00:00");
    view.original.clear();
    view.shown.clear();
    fileSystem = FileSystem::Ignores;
    EXPECT_EQ(file.apply("05.03.2021", "12:00:02", view), ApplyOutcome::WriteFailed);
    fileSystem = FileSystem::Keeps;
    EXPECT_EQ(file.lastError(), kTimeNotKept);
    EXPECT_EQ(view.original, "");
    EXPECT_EQ(view.shown, "");

    // 12:00:07 cannot come back where only whole minutes are kept.
    ASSERT_TRUE(setFileTimes(path, {0, UTIME_OMIT}, {utcSeconds(2021, 3, 5, 12, 0, 7), 0}));
    fileSystem = FileSystem::KeepsMinutes;
    EXPECT_EQ(file.apply("06.03.2021", "10:30:08", view), ApplyOutcome::WriteFailed);
    fileSystem = FileSystem::Keeps;
    EXPECT_EQ(file.lastError(), kTimeNotRestored);
    EXPECT_EQ(modificationTime(path), utcSeconds(2021, 3, 5, 12, 0, 0));
    EXPECT_EQ(view.original, "05.03.2021 12:00:00");
    EXPECT_EQ(view.shown, "05.03.2021 12:00:00");

    EXPECT_EQ(file.apply("05.03.2021", "12:00:00", view), ApplyOutcome::Written);
    EXPECT_EQ(file.lastError(), 0);

    // Another program's write meanwhile: the window shows the time it gave.
    writtenMeanwhile = path;
    view.original.clear();
    fileSystem = FileSystem::AppendedMeanwhile;
    EXPECT_EQ(file.apply("06.03.2021", "10:30:08", view), ApplyOutcome::WriteFailed);
    fileSystem = FileSystem::Keeps;
    EXPECT_EQ(file.lastError(), kChangedMeanwhile);
    const std::time_t now = modificationTime(path);
    struct tm shown {};
    ASSERT_NE(gmtime_r(&now, &shown), nullptr);
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", shown.tm_mday, shown.tm_mon + 1, shown.tm_year + 1900);
    EXPECT_EQ(view.original.substr(0, 10), text);
}

}  // namespace
