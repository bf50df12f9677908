// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Load, apply and close of the current file, watched through a recording view.
#include "CurrentFile.h"
#include "FileTestSupport.h"
#include "StampText.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace stamp {
namespace {

using namespace testsupport;

// Writes down every text handed to it, in order.
class RecordingView : public StampView {
public:
    void showPath(const std::string& path) override { events.push_back("path " + path); }
    void showStamp(const std::string& dateText, const std::string& timeText) override {
        events.push_back("stamp " + dateText + "|" + timeText);
    }
    void showEditable(const std::string& dateText, const std::string& timeText) override {
        events.push_back("editable " + dateText + "|" + timeText);
    }
    void showStarDate(const std::string& starDateText) override { events.push_back("star " + starDateText); }
    void showNoStamp() override { events.push_back("no stamp"); }

    std::vector<std::string> events;
};

class CurrentFileTest : public ::testing::Test {
protected:
    std::string makeFile(const std::string& name, std::int64_t mtime, long mtimeNs = 0) {
        const std::string path = dir.file(name);
        EXPECT_TRUE(writeFile(path, kContents));
        timespec modification{};
        modification.tv_sec = static_cast<std::time_t>(mtime);
        modification.tv_nsec = mtimeNs;
        EXPECT_TRUE(setFileTimes(path, kAccess, modification));
        return path;
    }

    // The contents and the access time are never touched, whatever happens to the stamp.
    void expectUntouched(const std::string& path) {
        const struct stat st = statOf(path);
        EXPECT_EQ(st.st_atim.tv_sec, kAccess.tv_sec) << path;
        EXPECT_EQ(st.st_atim.tv_nsec, kAccess.tv_nsec) << path;
        EXPECT_EQ(readFile(path), kContents) << path;
    }

    static std::int64_t mtimeOf(const std::string& path) { return statOf(path).st_mtim.tv_sec; }

    static bool opensElsewhere(const std::string& path) {
        const FileHandle handle = openStampFile(path);
        closeStampFile(handle);
        return handle >= 0;
    }

    const std::string kContents{"first line\n\0\xff second", 19};
    const timespec kAccess{978'307'200, 123'000'000};  // 2001-01-01 00:00:00.123 UTC
    PointDateSettings settings;
    TimeZone zone{"UTC"};
    TempDir dir;
};

TEST_F(CurrentFileTest, LoadShowsPathStampCopiesAndStarDateInThatOrder) {
    const std::string path = makeFile("a.txt", utcSeconds(2021, 3, 5, 12, 34, 57), 900'000'000);
    CurrentFile current;
    RecordingView view;
    ASSERT_EQ(current.load(path, view), 0);
    EXPECT_GE(current.handle(), 0);
    const std::vector<std::string> expected = {
        "path " + path,
        "stamp 05.03.2021|12:34:56",
        "editable 05.03.2021|12:34:56",
        "star Stardate: -301816.497579019",
    };
    EXPECT_EQ(view.events, expected);
    EXPECT_FALSE(opensElsewhere(path));
    current.close();
    EXPECT_TRUE(opensElsewhere(path));
    expectUntouched(path);
    EXPECT_EQ(mtimeOf(path), utcSeconds(2021, 3, 5, 12, 34, 57));
}

TEST_F(CurrentFileTest, FailedOpenShowsOnlyThePathAndGivesTheReason) {
    const std::string previous = makeFile("previous", utcSeconds(2021, 3, 5, 12, 0, 0));
    const std::string readOnly = makeFile("read-only", utcSeconds(2021, 3, 5, 12, 0, 0));
    ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
    const std::pair<std::string, int> cases[] = {
        {dir.file("missing"), ENOENT}, {readOnly, kNoWriteBit}, {dir.path(), EISDIR}, {"/dev/null", kNotRegularFile}};
    for (const auto& [path, reason] : cases) {
        CurrentFile current;
        RecordingView view;
        ASSERT_EQ(current.load(previous, view), 0);
        view.events.clear();
        EXPECT_EQ(current.load(path, view), reason) << path;
        EXPECT_EQ(view.events, std::vector<std::string>{"path " + path});
        EXPECT_EQ(current.handle(), kNoFile);
        EXPECT_EQ(current.path(), path);
        EXPECT_TRUE(opensElsewhere(previous)) << "the previous file was not closed";
        EXPECT_EQ(current.apply("06.03.2021", "10:00:00", view), ApplyOutcome::WriteFailed);
        EXPECT_EQ(current.lastError(), EBADF);
    }
    expectUntouched(previous);
    expectUntouched(readOnly);
    EXPECT_EQ(mtimeOf(readOnly), utcSeconds(2021, 3, 5, 12, 0, 0));
}

// A file that opens but whose stamp cannot be read stays the current file: a
// later apply writes to it.
TEST_F(CurrentFileTest, UnreadableStampKeepsTheFileOpenForApply) {
    const std::string path = makeFile("old", utcSeconds(1975, 6, 1, 0, 0, 0));
    CurrentFile current;
    RecordingView view;
    EXPECT_EQ(current.load(path, view), kStampOutOfRange);
    EXPECT_EQ(view.events, std::vector<std::string>{"path " + path});
    EXPECT_GE(current.handle(), 0);
    EXPECT_EQ(current.apply("06.03.2021", "10:00:00", view), ApplyOutcome::Written);
    EXPECT_EQ(mtimeOf(path), utcSeconds(2021, 3, 6, 10, 0, 0));
    current.close();
    expectUntouched(path);
}

TEST_F(CurrentFileTest, LoadClosesTheOldFileFirst) {
    const std::string first = makeFile("first", utcSeconds(2021, 3, 5, 12, 0, 0));
    const std::string second = makeFile("second", utcSeconds(2022, 4, 6, 8, 0, 0));
    CurrentFile current;
    RecordingView view;
    ASSERT_EQ(current.load(first, view), 0);
    ASSERT_EQ(current.load(second, view), 0);
    EXPECT_TRUE(opensElsewhere(first));
    EXPECT_FALSE(opensElsewhere(second));
    // Loading the same file again works only because it is closed before it is opened.
    view.events.clear();
    ASSERT_EQ(current.load(second, view), 0);
    EXPECT_GE(current.handle(), 0);
    EXPECT_EQ(view.events.size(), 4u);
    current.close();
    EXPECT_TRUE(opensElsewhere(second));
    // A second close does nothing: it lets go of no file that another opened.
    const FileHandle other = openStampFile(first);
    ASSERT_GE(other, 0);
    current.close();
    EXPECT_FALSE(opensElsewhere(first)) << "close let go of a file it no longer has open";
    closeStampFile(other);
    expectUntouched(first);
    expectUntouched(second);
}

TEST_F(CurrentFileTest, ApplyOutcomes) {
    const std::int64_t original = utcSeconds(2021, 3, 5, 12, 34, 57);
    const std::string path = makeFile("applied", original, 600'000'000);
    CurrentFile current;
    RecordingView view;
    ASSERT_EQ(current.load(path, view), 0);
    const std::vector<std::string> shown = view.events;

    struct Case {
        const char* date;
        const char* time;
        ApplyOutcome outcome;
        std::int64_t mtimeAfter;
        int error;
        const char* shownAfter;  // the editable texts shown after a write
    };
    const Case cases[] = {
        {"31.02.2021", "12:00:00", ApplyOutcome::ParseFailed, original, EINVAL, nullptr},
        {" ", "12:34:56", ApplyOutcome::ParseFailed, original, EINVAL, nullptr},
        {"05.03.2021", "14.22.36", ApplyOutcome::ParseFailed, original, EINVAL, nullptr},
        {"05.03.2100", "12:00:00", ApplyOutcome::WriteFailed, original, EINVAL, nullptr},
        {"05.03.1979", "12:00:00", ApplyOutcome::WriteFailed, original, EINVAL, nullptr},
        // The unchanged texts write back the stamp as read, cut to even seconds.
        {"05.03.2021", "12:34:56", ApplyOutcome::Written, utcSeconds(2021, 3, 5, 12, 34, 56), 0,
         "05.03.2021|12:34:56"},
        // Two applies in a row write twice to the same open file; what is shown
        // is what the file got: the even second, the year in full.
        {"06.03.2021", "10:00:00", ApplyOutcome::Written, utcSeconds(2021, 3, 6, 10, 0, 0), 0,
         "06.03.2021|10:00:00"},
        {"7.4.2022", "11:22:33 Uhr", ApplyOutcome::Written, utcSeconds(2022, 4, 7, 11, 22, 32), 0,
         "07.04.2022|11:22:32"},
        {"6.3.21", "7:05", ApplyOutcome::Written, utcSeconds(2021, 3, 6, 7, 5, 0), 0, "06.03.2021|07:05:00"},
        {"31.02.2021", "12:00:00", ApplyOutcome::ParseFailed, utcSeconds(2021, 3, 6, 7, 5, 0), EINVAL, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.date) + ' ' + c.time);
        view.events.clear();
        EXPECT_EQ(current.apply(c.date, c.time, view), c.outcome);
        EXPECT_EQ(mtimeOf(path), c.mtimeAfter);
        EXPECT_EQ(current.lastError(), c.error);
        std::vector<std::string> expected;
        if (c.shownAfter != nullptr) {
            // The zone is UTC: the file's time is the written local time.
            const auto written = static_cast<std::time_t>(c.mtimeAfter);
            std::tm f{};
            ASSERT_NE(gmtime_r(&written, &f), nullptr);
            const PackedStamp packed = packedOf(static_cast<unsigned>(f.tm_year + 1900), static_cast<unsigned>(f.tm_mon + 1),
                                                static_cast<unsigned>(f.tm_mday), static_cast<unsigned>(f.tm_hour),
                                                static_cast<unsigned>(f.tm_min), static_cast<unsigned>(f.tm_sec));
            expected = {std::string("editable ") + c.shownAfter, "star " + starDateText(packedToValue(packed))};
        }
        EXPECT_EQ(view.events, expected);  // a failed apply shows nothing; none rereads the file
    }
    current.close();
    expectUntouched(path);
}

// Descriptor 0 is handed out when standard input is closed (as it is in CI);
// the guard of a file open for stamping may get it, and must be let go of
// like any other.
TEST_F(CurrentFileTest, DescriptorZeroIsAnOpenFile) {
    const int savedInput = dup(STDIN_FILENO);  // -1 when standard input is closed already
    close(STDIN_FILENO);
    const std::string first = makeFile("zero", utcSeconds(2021, 3, 5, 12, 0, 0));
    const std::string second = makeFile("next", utcSeconds(2021, 3, 5, 12, 0, 0));
    {
        CurrentFile current;
        RecordingView view;
        ASSERT_EQ(current.load(first, view), 0);
        EXPECT_FALSE(opensElsewhere(first));
        EXPECT_EQ(current.apply("06.03.2021", "10:00:00", view), ApplyOutcome::Written);
        ASSERT_EQ(current.load(second, view), 0);
        EXPECT_TRUE(opensElsewhere(first)) << "descriptor 0 was not closed before the next load";
        current.close();
        EXPECT_TRUE(opensElsewhere(second));

        ASSERT_EQ(current.load(first, view), 0);
        EXPECT_FALSE(opensElsewhere(first));
    }  // the owner's end closes the file as well
    EXPECT_TRUE(opensElsewhere(first));
    if (savedInput >= 0) {
        dup2(savedInput, STDIN_FILENO);
        close(savedInput);
    }
    expectUntouched(first);
    expectUntouched(second);
}


// Nothing is held on the shown file, so the file behind the shown path can be
// replaced, deleted or renamed while it is shown. The stamp then goes
// nowhere: not to the loaded file, which the user no longer sees at that
// path, and not to whatever the path names now. A new load picks up the file
// that the path names.
TEST_F(CurrentFileTest, ApplyWritesOnlyWhileThePathStillNamesTheHeldFile) {
    const std::int64_t original = utcSeconds(2021, 3, 5, 12, 0, 0);
    const std::int64_t other = utcSeconds(2019, 7, 8, 9, 10, 12);
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> change;
        ApplyOutcome outcome;
        int error;
    };
    const Case cases[] = {
        {"replaced by a rename",
         [&](const std::string& path) {
             const std::string fresh = makeFile("doc.tmp", other);
             ASSERT_EQ(rename(fresh.c_str(), path.c_str()), 0);
         },
         ApplyOutcome::WriteFailed, ESTALE},
        {"deleted", [](const std::string& path) { ASSERT_EQ(unlink(path.c_str()), 0); }, ApplyOutcome::WriteFailed,
         ENOENT},
        {"renamed away",
         [](const std::string& path) { ASSERT_EQ(rename(path.c_str(), (path + ".old").c_str()), 0); },
         ApplyOutcome::WriteFailed, ENOENT},
        {"renamed away and back",
         [](const std::string& path) {
             ASSERT_EQ(rename(path.c_str(), (path + ".old").c_str()), 0);
             ASSERT_EQ(rename((path + ".old").c_str(), path.c_str()), 0);
         },
         ApplyOutcome::Written, 0},
        {"hard link added",
         [](const std::string& path) { ASSERT_EQ(link(path.c_str(), (path + ".2").c_str()), 0); },
         ApplyOutcome::Written, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = makeFile("doc.txt", original);
        CurrentFile current;
        RecordingView view;
        ASSERT_EQ(current.load(path, view), 0);
        ASSERT_GE(current.handle(), 0);
        // The test's own look at the loaded file, wherever it goes.
        const int loaded = open(path.c_str(), O_PATH | O_CLOEXEC);
        ASSERT_GE(loaded, 0);
        c.change(path);
        const std::vector<std::string> shown = view.events;

        EXPECT_EQ(current.apply("06.03.2021", "10:00:00", view), c.outcome);
        EXPECT_EQ(current.lastError(), c.error);
        // A failed apply shows nothing; a write shows what was written.
        EXPECT_EQ(view.events.size(), shown.size() + (c.outcome == ApplyOutcome::Written ? 2 : 0));
        struct stat held {};
        ASSERT_EQ(fstat(loaded, &held), 0);
        close(loaded);
        if (c.outcome == ApplyOutcome::Written) {
            EXPECT_EQ(mtimeOf(path), utcSeconds(2021, 3, 6, 10, 0, 0));
        } else {
            EXPECT_EQ(held.st_mtim.tv_sec, original) << "the loaded file got the stamp";
            if (c.error == ESTALE) {
                EXPECT_EQ(mtimeOf(path), other) << "the new file got the stamp";
            } else {
                EXPECT_NE(access(path.c_str(), F_OK), 0) << "the apply made a file";
            }
        }

        // A new load takes whatever the path names now, and apply works again.
        if (c.error == ESTALE) {
            ASSERT_EQ(current.load(path, view), 0);
            EXPECT_EQ(current.lastError(), 0);
            EXPECT_EQ(current.apply("07.03.2021", "10:00:00", view), ApplyOutcome::Written);
            EXPECT_EQ(mtimeOf(path), utcSeconds(2021, 3, 7, 10, 0, 0));
            EXPECT_EQ(current.lastError(), 0);
        }
        current.close();
        for (const char* leftover : {"doc.txt", "doc.txt.old", "doc.txt.2"}) unlink(dir.file(leftover).c_str());
    }
}

// What a look at the path finds after each kind of change, and what it shows.
TEST_F(CurrentFileTest, RecheckTellsEachChangeOnceAndShowsOutsideTimes) {
    const std::int64_t loaded = utcSeconds(2021, 3, 5, 12, 0, 0);
    const auto replaceByRename = [this](const std::string& path) {
        ASSERT_TRUE(writeFile(path + ".tmp", "saved"));
        ASSERT_TRUE(setFileTimes(path + ".tmp", kAccess, {utcSeconds(2023, 1, 1, 0, 0, 0), 0}));
        ASSERT_EQ(rename((path + ".tmp").c_str(), path.c_str()), 0);
    };
    struct Case {
        const char* name;
        std::function<void(const std::string&)> change;
        PathChange first;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"nothing", [](const std::string&) {}, PathChange::None, {}},
        {"another program sets its time",
         [this](const std::string& path) {
             ASSERT_TRUE(setFileTimes(path, kAccess, {utcSeconds(2022, 6, 1, 10, 0, 0), 500}));
         },
         PathChange::TimeChanged,
         {"stamp 01.06.2022|10:00:00", "editable 01.06.2022|10:00:00",
          "star " + starDateText(packedToValue(packedOf(2022, 6, 1, 10, 0, 0)))}},
        {"another program writes to it",
         [this](const std::string& path) {
             ASSERT_TRUE(writeFile(path, "rewritten"));
             ASSERT_TRUE(setFileTimes(path, kAccess, {utcSeconds(1975, 1, 1, 0, 0, 0), 0}));
         },
         PathChange::TimeChanged, {"no stamp"}},
        {"our own write", [](const std::string&) {}, PathChange::None, {}},
        {"saved by a rename", replaceByRename, PathChange::Replaced, {}},
        {"deleted", [](const std::string& path) { ASSERT_EQ(unlink(path.c_str()), 0); }, PathChange::Gone, {}},
        // Renamed away and then touched: the path names nothing; the held
        // file's time is no longer the window's.
        {"renamed away and touched",
         [this](const std::string& path) {
             ASSERT_EQ(rename(path.c_str(), (path + ".old").c_str()), 0);
             ASSERT_TRUE(setFileTimes(path + ".old", kAccess, {utcSeconds(2022, 6, 1, 10, 0, 0), 0}));
         },
         PathChange::Gone, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir place;
        const std::string path = place.file("doc.txt");
        ASSERT_TRUE(writeFile(path, "v1"));
        ASSERT_TRUE(setFileTimes(path, kAccess, {loaded, 0}));
        CurrentFile current;
        RecordingView view;
        ASSERT_EQ(current.load(path, view), 0);
        if (std::string(c.name) == "our own write") {
            ASSERT_EQ(current.apply("06.03.2021", "10:00:00", view), ApplyOutcome::Written);
        }
        view.events.clear();
        c.change(path);
        EXPECT_EQ(current.recheck(view), c.first);
        EXPECT_EQ(view.events, c.shown);
        // Told once: the same look again finds nothing new.
        view.events.clear();
        EXPECT_EQ(current.recheck(view), PathChange::None);
        EXPECT_TRUE(view.events.empty());
    }
}

// A path that names nothing, then a file again: the file is news once; a
// load takes it up, and the file is followed from then on.
TEST_F(CurrentFileTest, AFileAtAPathThatNamedNothingIsNews) {
    const std::string path = dir.file("later.txt");
    CurrentFile current;
    RecordingView view;
    EXPECT_EQ(current.load(path, view), ENOENT);
    EXPECT_EQ(current.recheck(view), PathChange::None);
    ASSERT_TRUE(writeFile(path, "now"));
    EXPECT_EQ(current.recheck(view), PathChange::Replaced);
    EXPECT_EQ(current.recheck(view), PathChange::None);
    ASSERT_EQ(current.load(path, view), 0);
    EXPECT_EQ(current.recheck(view), PathChange::None);
    ASSERT_TRUE(setFileTimes(path, kAccess, {utcSeconds(2022, 6, 1, 10, 0, 0), 0}));
    EXPECT_EQ(current.recheck(view), PathChange::TimeChanged);
    // A refused file is not news again until the path names another.
    const std::string readOnly = makeFile("read-only", utcSeconds(2021, 3, 5, 12, 0, 0));
    ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
    EXPECT_EQ(current.load(readOnly, view), kNoWriteBit);
    ASSERT_TRUE(setFileTimes(readOnly, kAccess, {utcSeconds(2022, 6, 1, 10, 0, 0), 0}));
    EXPECT_EQ(current.recheck(view), PathChange::None);
}

// On a file system that cannot hold a time past 2038, such a time is not
// written: the file keeps its time to the nanosecond, and the window is shown
// nothing new.
TEST_F(CurrentFileTest, ATimeTheFileSystemCannotHoldChangesNothing) {
    SmallExt2 small;
    if (!small.mounted()) GTEST_SKIP() << small.why();
    const std::string path = small.file("kept");
    ASSERT_TRUE(setFileTimes(path, kAccess, {utcSeconds(2021, 3, 5, 12, 0, 0), 987'654'321}));
    const struct stat before = statOf(path);
    CurrentFile current;
    RecordingView view;
    ASSERT_EQ(current.load(path, view), 0);
    view.events.clear();
    EXPECT_EQ(current.apply("01.01.2050", "12:00:00", view), ApplyOutcome::WriteFailed);
    EXPECT_EQ(current.lastError(), kTimeNotKept);
    EXPECT_TRUE(view.events.empty());
    const struct stat after = statOf(path);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_atim.tv_sec, kAccess.tv_sec);
    // A time it can hold is written as ever.
    EXPECT_EQ(current.apply("01.01.2037", "12:00:00", view), ApplyOutcome::Written);
    EXPECT_EQ(mtimeOf(path), utcSeconds(2037, 1, 1, 12, 0, 0));
    current.close();
}

TEST_F(CurrentFileTest, AFileOnAReadOnlyMountIsRefused) {
    SmallExt2 readOnly(true);
    if (!readOnly.mounted()) GTEST_SKIP() << readOnly.why();
    CurrentFile current;
    RecordingView view;
    EXPECT_EQ(current.load(readOnly.file("kept"), view), EROFS);
}

}  // namespace
}  // namespace stamp
