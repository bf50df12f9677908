// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the path watch tells, and what it keeps quiet about, on real files.
#include "FileTestSupport.h"
#include "PathWatch.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

namespace stamp {
namespace {

using namespace testsupport;

TEST(PathWatch, TellsOfChangesAtThePathAndOfNothingElse) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> change;
        bool told;
    };
    const Case cases[] = {
        {"nothing", [](const std::string&) {}, false},
        {"its time set", [](const std::string& path) { ASSERT_TRUE(setFileTimes(path, {0, UTIME_OMIT}, {1, 0})); },
         true},
        {"written", [](const std::string& path) { ASSERT_TRUE(writeFile(path, "v2")); }, true},
        {"read", [](const std::string& path) { EXPECT_EQ(readFile(path), "v1"); }, false},
        {"saved by a rename",
         [](const std::string& path) {
             ASSERT_TRUE(writeFile(path + ".tmp", "v2"));
             ASSERT_EQ(rename((path + ".tmp").c_str(), path.c_str()), 0);
         },
         true},
        {"deleted", [](const std::string& path) { ASSERT_EQ(unlink(path.c_str()), 0); }, true},
        {"another file beside it made and deleted",
         [](const std::string& path) {
             ASSERT_TRUE(writeFile(path + ".other", "x"));
             ASSERT_EQ(unlink((path + ".other").c_str()), 0);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir place;
        const std::string path = place.file("doc.txt");
        ASSERT_TRUE(writeFile(path, "v1"));
        PathWatch watch;
        ASSERT_GE(watch.descriptor(), 0);
        watch.watch(path);
        c.change(path);
        EXPECT_EQ(watch.takeEvents(), c.told);
        EXPECT_FALSE(watch.takeEvents()) << "told twice";
    }
}

// A path that names nothing yet: the file that comes is news, and the
// descriptor says so to a poll, as an event loop waits on it.
TEST(PathWatch, TellsOfAFileThatComesAndWakesAPoll) {
    TempDir place;
    const std::string path = place.file("later.txt");
    PathWatch watch;
    watch.watch(path);
    pollfd waiting{watch.descriptor(), POLLIN, 0};
    EXPECT_EQ(poll(&waiting, 1, 0), 0);
    ASSERT_TRUE(writeFile(path, "now"));
    EXPECT_EQ(poll(&waiting, 1, 0), 1);
    EXPECT_TRUE(watch.takeEvents());
    // Once cleared, nothing more.
    watch.clear();
    ASSERT_TRUE(writeFile(path, "again"));
    EXPECT_FALSE(watch.takeEvents());
}

// A path through a symbolic link: the file it leads to is watched as well as
// the link's own name.
TEST(PathWatch, FollowsTheFileALinkLeadsTo) {
    TempDir place;
    const std::string target = place.file("target");
    ASSERT_TRUE(writeFile(target, "v1"));
    ASSERT_EQ(mkdir(place.file("links").c_str(), 0700), 0);
    const std::string link = place.file("links/link");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    PathWatch watch;
    watch.watch(link);
    ASSERT_TRUE(setFileTimes(target, {0, UTIME_OMIT}, {1, 0}));
    EXPECT_TRUE(watch.takeEvents());
    ASSERT_EQ(unlink(link.c_str()), 0);
    EXPECT_TRUE(watch.takeEvents());
}

}  // namespace
}  // namespace stamp
