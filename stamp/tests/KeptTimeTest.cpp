// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A write counts only when the file keeps the time written. This program
// defines futimens itself, so the stamp library's calls reach it instead of
// the C library's: it sets the times as the system does, or plays a file
// system that takes the call and ignores it, or one that keeps only whole
// minutes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "CurrentFile.h"
#include "FileTestSupport.h"
#include "StampFile.h"
#include "StampText.h"

namespace {

enum class FileSystem { Keeps, Ignores, KeepsMinutes };
FileSystem fileSystem = FileSystem::Keeps;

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
    }
    // With a 64-bit time_t on a 32-bit system, the times go to the system
    // call that takes them so.
#ifdef SYS_utimensat_time64
    return static_cast<int>(syscall(SYS_utimensat_time64, fd, nullptr, kept, 0));
#else
    return static_cast<int>(syscall(SYS_utimensat, fd, nullptr, kept, 0));
#endif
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
// either leaves another time, and says so.
TEST(KeptTime, AWriteCountsOnlyWhenTheFileKeepsTheTimeAndAFailedOneIsUndone)
{
    TimeZone zone("UTC");
    TempDir dir;
    const std::string path = dir.file("stamped");
    ASSERT_TRUE(writeFile(path, "x"));
    const FileHandle handle = openStampFile(path);
    ASSERT_GE(handle, 0);

    struct Case {
        const char* name;
        timespec previous;
        FileSystem fileSystem;
        PackedStamp written;
        int result;
        timespec kept;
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const timespec access{utcSeconds(2001, 2, 3, 4, 5, 6), 789};
        ASSERT_TRUE(setFileTimes(path, access, c.previous));
        fileSystem = c.fileSystem;
        EXPECT_EQ(writePackedStamp(handle, c.written), c.result);
        fileSystem = FileSystem::Keeps;
        const struct stat after = statOf(path);
        EXPECT_EQ(after.st_mtim.tv_sec, c.kept.tv_sec);
        EXPECT_EQ(after.st_mtim.tv_nsec, c.kept.tv_nsec);
        EXPECT_EQ(after.st_atim.tv_sec, access.tv_sec);
        EXPECT_EQ(after.st_atim.tv_nsec, access.tv_nsec);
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
}

}  // namespace
