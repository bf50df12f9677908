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
    void showStamp(const std::string&, const std::string&) override {}
    void showEditable(const std::string& date, const std::string& time) override { shown = date + ' ' + time; }
    void showStarDate(const std::string&) override {}
    std::string shown;
};

TEST(KeptTime, AWriteCountsOnlyWhenTheFileKeepsTheTime)
{
    TimeZone zone("UTC");
    TempDir dir;
    const std::string path = dir.file("stamped");
    ASSERT_TRUE(writeFile(path, "x"));
    const std::int64_t before = utcSeconds(2021, 3, 5, 12, 0, 0);
    ASSERT_TRUE(setFileTimes(path, {before, 0}, {before, 0}));
    const FileHandle handle = openStampFile(path);
    ASSERT_GE(handle, 0);

    struct Case {
        const char* name;
        FileSystem fileSystem;
        PackedStamp written;
        int result;
        std::int64_t kept;
    };
    const Case cases[] = {
        {"keeps it", FileSystem::Keeps, packedOf(2022, 1, 2, 3, 4, 6), 0, utcSeconds(2022, 1, 2, 3, 4, 6)},
        {"ignores it", FileSystem::Ignores, packedOf(2023, 1, 2, 3, 4, 6), kTimeNotKept,
         utcSeconds(2022, 1, 2, 3, 4, 6)},
        {"keeps minutes", FileSystem::KeepsMinutes, packedOf(2024, 1, 2, 3, 4, 6), kTimeNotKept,
         utcSeconds(2024, 1, 2, 3, 4, 0)},
        {"keeps minutes, a whole one", FileSystem::KeepsMinutes, packedOf(2025, 1, 2, 3, 4, 0), 0,
         utcSeconds(2025, 1, 2, 3, 4, 0)},
    };
    for (const Case& c : cases) {
        fileSystem = c.fileSystem;
        EXPECT_EQ(writePackedStamp(handle, c.written), c.result) << c.name;
        fileSystem = FileSystem::Keeps;
        EXPECT_EQ(modificationTime(path), c.kept) << c.name;
    }
    closeStampFile(handle);
}

// The current file reports such a write as failed, and the window is shown
// nothing new.
TEST(KeptTime, TheCurrentFileReportsATimeNotKept)
{
    TimeZone zone("UTC");
    TempDir dir;
    const std::string path = dir.file("stamped");
    ASSERT_TRUE(writeFile(path, "x"));
    CurrentFile file;
    NullView view;
    ASSERT_EQ(file.load(path, view), 0);
    view.shown.clear();
    fileSystem = FileSystem::Ignores;
    EXPECT_EQ(file.apply("05.03.2021", "12:00:00", view), ApplyOutcome::WriteFailed);
    fileSystem = FileSystem::Keeps;
    EXPECT_EQ(file.lastError(), kTimeNotKept);
    EXPECT_EQ(view.shown, "");
    EXPECT_EQ(file.apply("05.03.2021", "12:00:00", view), ApplyOutcome::Written);
    EXPECT_EQ(file.lastError(), 0);
}

}  // namespace
