// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the path watch tells, and what it keeps quiet about, on real files.
#include "FileTestSupport.h"
#include "PathWatch.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

namespace stamp {
namespace {

using namespace testsupport;

// Whether the watch's descriptor would wake an event loop now.
bool wakes(const PathWatch& watch) {
    pollfd waiting{watch.descriptor(), POLLIN, 0};
    return poll(&waiting, 1, 0) == 1;
}

// How many watches the kernel holds for the descriptor, as /proc lists them.
int kernelWatches(const PathWatch& watch) {
    std::ifstream info("/proc/self/fdinfo/" + std::to_string(watch.descriptor()));
    int count = 0;
    for (std::string line; std::getline(info, line);)
        if (line.rfind("inotify wd:", 0) == 0) ++count;
    return count;
}

// Runs `body` with the working folder set to `folder`, then goes back.
void inFolder(const std::string& folder, const std::function<void()>& body) {
    const int back = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(back, 0);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    body();
    EXPECT_EQ(fchdir(back), 0);
    close(back);
}

// The file lies two folders down: place/a/b/doc.txt.
TEST(PathWatch, TellsOfChangesAtThePathAndOfNothingElse) {
    struct Case {
        const char* name;
        std::function<void(const std::string& place)> change;
        bool told;
        bool wakes;  // whether the descriptor wakes at all
    };
    const auto ok = [](int result) { ASSERT_EQ(result, 0); };
    const Case cases[] = {
        {"nothing", [](const std::string&) {}, false, false},
        {"its time set",
         [](const std::string& place) { ASSERT_TRUE(setFileTimes(place + "/a/b/doc.txt", {0, UTIME_OMIT}, {1, 0})); },
         true, true},
        {"written", [](const std::string& place) { ASSERT_TRUE(writeFile(place + "/a/b/doc.txt", "v2")); }, true,
         true},
        {"read", [](const std::string& place) { EXPECT_EQ(readFile(place + "/a/b/doc.txt"), "v1"); }, false, false},
        {"saved by a rename",
         [&](const std::string& place) {
             ASSERT_TRUE(writeFile(place + "/a/b/doc.tmp", "v2"));
             ok(rename((place + "/a/b/doc.tmp").c_str(), (place + "/a/b/doc.txt").c_str()));
         },
         true, true},
        {"deleted", [&](const std::string& place) { ok(unlink((place + "/a/b/doc.txt").c_str())); }, true, true},
        {"its folder renamed",
         [&](const std::string& place) { ok(rename((place + "/a/b").c_str(), (place + "/a/c").c_str())); }, true,
         true},
        {"a folder above renamed",
         [&](const std::string& place) { ok(rename((place + "/a").c_str(), (place + "/z").c_str())); }, true, true},
        {"a folder above moved into another",
         [&](const std::string& place) {
             ok(mkdir((place + "/y").c_str(), 0700));
             ok(rename((place + "/a").c_str(), (place + "/y/a").c_str()));
         },
         true, true},
        {"another file beside it made and deleted",
         [&](const std::string& place) {
             ASSERT_TRUE(writeFile(place + "/a/b/other", "x"));
             ok(unlink((place + "/a/b/other").c_str()));
         },
         false, true},
        // Only the file's own folder is watched for its entries.
        {"folders beside the folders above made, renamed and deleted",
         [&](const std::string& place) {
             for (const char* folder : {"/a/x", "/x"}) {
                 ok(mkdir((place + folder).c_str(), 0700));
                 ok(rename((place + folder).c_str(), (place + folder + "2").c_str()));
                 ok(rmdir((place + folder + "2").c_str()));
             }
         },
         false, false},
    };
    for (const bool relative : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (relative ? ", relative path" : ""));
            TempDir place;
            ASSERT_EQ(mkdir(place.file("a").c_str(), 0700), 0);
            ASSERT_EQ(mkdir(place.file("a/b").c_str(), 0700), 0);
            ASSERT_TRUE(writeFile(place.file("a/b/doc.txt"), "v1"));
            PathWatch watch;
            ASSERT_GE(watch.descriptor(), 0);
            if (relative)
                inFolder(place.path(), [&] { watch.watch("a/./b//doc.txt"); });
            else
                watch.watch(place.file("a/b/doc.txt"));
            c.change(place.path());
            EXPECT_EQ(wakes(watch), c.wakes);
            EXPECT_EQ(watch.takeEvents(), c.told);
            EXPECT_FALSE(watch.takeEvents()) << "told twice";
        }
    }
}

// A path that names nothing yet: the file that comes is news, and the
// descriptor says so to a poll, as an event loop waits on it.
TEST(PathWatch, TellsOfAFileThatComesAndWakesAPoll) {
    TempDir place;
    const std::string path = place.file("later.txt");
    PathWatch watch;
    watch.watch(path);
    EXPECT_FALSE(wakes(watch));
    ASSERT_TRUE(writeFile(path, "now"));
    EXPECT_TRUE(wakes(watch));
    EXPECT_TRUE(watch.takeEvents());
    // Once cleared, nothing more.
    watch.clear();
    ASSERT_TRUE(writeFile(path, "again"));
    EXPECT_FALSE(watch.takeEvents());
    EXPECT_EQ(kernelWatches(watch), 0);
}

// Where the path breaks off, the folder where it breaks off is watched for
// what is missing; watched again after each piece comes, as the window does
// after each look, the whole path is followed once more.
TEST(PathWatch, FollowsFoldersThatGoAndComeBack) {
    TempDir place;
    const std::string a = place.file("a"), b = place.file("a/b"), path = place.file("a/b/doc.txt");
    ASSERT_EQ(mkdir(a.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(b.c_str(), 0700), 0);
    ASSERT_TRUE(writeFile(path, "v1"));
    PathWatch watch;
    watch.watch(path);
    const std::function<void()> steps[] = {
        [&] { ASSERT_EQ(rename(a.c_str(), place.file("a.old").c_str()), 0); },
        [&] { ASSERT_EQ(rename(place.file("a.old").c_str(), a.c_str()), 0); },
        [&] { ASSERT_TRUE(setFileTimes(path, {0, UTIME_OMIT}, {1, 0})); },
        [&] { ASSERT_EQ(unlink(path.c_str()), 0); },
        [&] { ASSERT_EQ(rmdir(b.c_str()), 0); },
        [&] { ASSERT_EQ(rmdir(a.c_str()), 0); },
        [&] { ASSERT_EQ(mkdir(a.c_str(), 0700), 0); },
        [&] { ASSERT_EQ(mkdir(b.c_str(), 0700), 0); },
        [&] { ASSERT_TRUE(writeFile(path, "v2")); },
        [&] { ASSERT_TRUE(setFileTimes(path, {0, UTIME_OMIT}, {2, 0})); },
    };
    int step = 0;
    for (const auto& change : steps) {
        SCOPED_TRACE("step " + std::to_string(++step));
        change();
        EXPECT_TRUE(watch.takeEvents());
        watch.watch(path);
        EXPECT_FALSE(watch.takeEvents()) << "watching again is news";
    }
}

// Through symbolic links: the file a link leads to, the link itself, and the
// folder of its target, where the target may be deleted and written again.
TEST(PathWatch, FollowsLinksAndTheFoldersTheyLeadTo) {
    struct Case {
        const char* name;
        const char* shown;  // the path shown, under the place
        const char* link;   // the link and where it leads
        const char* leadsTo;
    };
    const Case cases[] = {
        {"the file is a link", "links/link", "links/link", "../targets/doc.txt"},
        {"a folder on the way is a link", "links/via/doc.txt", "links/via", "../targets"},
        {"a link to a link", "links/link", "links/link", "other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir place;
        const std::string target = place.file("targets/doc.txt");
        ASSERT_EQ(mkdir(place.file("targets").c_str(), 0700), 0);
        ASSERT_EQ(mkdir(place.file("links").c_str(), 0700), 0);
        ASSERT_TRUE(writeFile(target, "v1"));
        ASSERT_EQ(symlink(place.file("targets/doc.txt").c_str(), place.file("links/other").c_str()), 0);
        ASSERT_EQ(symlink(c.leadsTo, place.file(c.link).c_str()), 0);
        const std::string shown = place.file(c.shown);
        PathWatch watch;
        watch.watch(shown);

        ASSERT_TRUE(setFileTimes(target, {0, UTIME_OMIT}, {1, 0}));
        EXPECT_TRUE(watch.takeEvents()) << "the time of the file it leads to";
        ASSERT_EQ(unlink(target.c_str()), 0);
        EXPECT_TRUE(watch.takeEvents()) << "the file it leads to deleted";
        watch.watch(shown);
        ASSERT_TRUE(writeFile(target, "v2"));
        EXPECT_TRUE(watch.takeEvents()) << "the file it leads to written again";
        watch.watch(shown);
        // Beside the target, other files are no news.
        ASSERT_TRUE(writeFile(place.file("targets/other.txt"), "x"));
        EXPECT_FALSE(watch.takeEvents());
        ASSERT_EQ(unlink(place.file(c.link).c_str()), 0);
        ASSERT_EQ(symlink(place.file("targets/other.txt").c_str(), place.file(c.link).c_str()), 0);
        EXPECT_TRUE(watch.takeEvents()) << "the link made to lead elsewhere";
    }
}

// However deep the path or however its links loop, the watches stay few, the
// file itself is watched, and watching again holds no more of them.
TEST(PathWatch, KeepsItsWatchesFew) {
    TempDir place;
    std::string deep = place.path();
    for (int level = 0; level < 200; ++level) {
        deep += "/d";
        ASSERT_EQ(mkdir(deep.c_str(), 0700), 0);
    }
    const std::string file = deep + "/doc.txt";
    ASSERT_TRUE(writeFile(file, "v1"));
    ASSERT_EQ(symlink("loop2", place.file("loop1").c_str()), 0);
    ASSERT_EQ(symlink("loop1", place.file("loop2").c_str()), 0);
    PathWatch watch;
    for (const std::string& path : {file, place.file("loop1")}) {
        SCOPED_TRACE(path.substr(place.path().size()).substr(0, 20));
        watch.watch(path);
        const int held = kernelWatches(watch);
        EXPECT_GT(held, 0);
        EXPECT_LE(held, 64);
        watch.watch(path);
        EXPECT_EQ(kernelWatches(watch), held);
        EXPECT_FALSE(watch.takeEvents());
    }
    watch.watch(file);
    ASSERT_TRUE(setFileTimes(file, {0, UTIME_OMIT}, {1, 0}));
    EXPECT_TRUE(watch.takeEvents());
    // Where the path leads elsewhere, the watches of the first end.
    TempDir other;
    watch.watch(other.file("doc.txt"));
    PathWatch fresh;
    fresh.watch(other.file("doc.txt"));
    EXPECT_EQ(kernelWatches(watch), kernelWatches(fresh));
    ASSERT_TRUE(setFileTimes(file, {0, UTIME_OMIT}, {2, 0}));
    EXPECT_FALSE(watch.takeEvents());
}

// News the kernel had to drop could have been about the path: a queue that
// overflowed is news.
TEST(PathWatch, AnOverflowIsNews) {
    std::ifstream limitFile("/proc/sys/fs/inotify/max_queued_events");
    long limit = 0;
    if (!(limitFile >> limit) || limit <= 0 || limit > 1'000'000)
        GTEST_SKIP() << "the kernel's queue length is unknown or too long to fill";
    TempDir place;
    const std::string path = place.file("doc.txt");
    ASSERT_TRUE(writeFile(path, "v1"));
    PathWatch watch;
    watch.watch(path);
    // Each make and delete beside the file is two events that are no news.
    for (long made = 0; made < limit / 2 + 1; ++made) {
        const int fd = open(place.file("other").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        close(fd);
        ASSERT_EQ(unlink(place.file("other").c_str()), 0);
    }
    EXPECT_TRUE(watch.takeEvents());
}

}  // namespace
}  // namespace stamp
