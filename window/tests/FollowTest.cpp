// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window follows the shown file where a change happens out of its
// folder's sight: a folder on the way renamed or deleted, a link's target in
// another folder deleted and written again, and a change on the far side of
// a FUSE mount, which the window sees when it becomes active again.
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "WindowControls.h"
#include "WindowFixture.h"

namespace {

class FollowTest : public WindowFixture {
protected:
    // Another window takes the activation, then the main window gets it
    // back, as when the user comes back to it.
    void comeBackTo(QWidget& window)
    {
        QWidget elsewhere;
        elsewhere.resize(50, 50);
        elsewhere.show();
        elsewhere.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        ASSERT_FALSE(window.isActiveWindow());
        elsewhere.hide();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void setTime(const std::string& path, LocalTime stamp)
    {
        const timespec times[2] = {{0, UTIME_OMIT}, {localSeconds(stamp), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
    }
};

// Waits until `holds` is true, letting the window work meanwhile. (QtTest's
// QTRY_ macros report to QtTest, not to GoogleTest: their failures would
// pass unseen here.)
bool eventually(const std::function<bool()>& holds)
{
    return QTest::qWaitFor(holds, 5000);
}

// Whether `box` comes to show `text` in time; what it shows otherwise.
template <typename Box>
::testing::AssertionResult comesToShow(const Box* box, const QString& text)
{
    if (eventually([&] { return box->text() == text; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "shows \"" << box->text().toStdString() << "\", not \""
                                         << text.toStdString() << '"';
}

void ok(int result)
{
    ASSERT_EQ(result, 0) << std::strerror(errno);
}

// The folder of the shown file, or a folder above it, goes: the path line
// says "(not found)"; once a file is at the path again it is taken up. So
// for a link whose target in another folder is deleted and written again.
TEST_F(FollowTest, FoldersOnTheWayAndLinkTargetsThatGoAndComeBack)
{
    const LocalTime shownStamp{2026, 12, 16, 14, 30, 20};
    const LocalTime newStamp{2023, 7, 8, 9, 10, 12};
    struct Case {
        const char* name;
        const char* shown;  // in the test's folder
        std::function<void()> go, comeBack;
        const char* dateAfter;
    };
    const auto in = [this](const char* name) { return pathIn(name); };
    const Case cases[] = {
        {"its folder renamed and renamed back", "a/b/doc.txt",
         [&] { ok(::rename(in("a/b").c_str(), in("a/b.old").c_str())); },
         [&] { ok(::rename(in("a/b.old").c_str(), in("a/b").c_str())); }, "16.12.2026"},
        {"a folder above renamed and renamed back", "a/b/doc.txt",
         [&] { ok(::rename(in("a").c_str(), in("a.old").c_str())); },
         [&] { ok(::rename(in("a.old").c_str(), in("a").c_str())); }, "16.12.2026"},
        {"a folder above deleted and made again", "a/b/doc.txt",
         [&] {
             ok(::unlink(in("a/b/doc.txt").c_str()));
             ok(::rmdir(in("a/b").c_str()));
             ok(::rmdir(in("a").c_str()));
         },
         [&] {
             ok(::mkdir(in("a").c_str(), 0700));
             ok(::mkdir(in("a/b").c_str(), 0700));
             makeFile("a/b/doc.txt", newStamp);
         },
         "08.07.2023"},
        {"a link's target deleted and written again", "links/doc.txt",
         [&] { ok(::unlink(in("a/b/doc.txt").c_str())); }, [&] { makeFile("a/b/doc.txt", newStamp); },
         "08.07.2023"},
        {"a link on the way renamed and renamed back", "links/b/doc.txt",
         [&] { ok(::rename(in("links/b").c_str(), in("links/b.old").c_str())); },
         [&] { ok(::rename(in("links/b.old").c_str(), in("links/b").c_str())); }, "16.12.2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* left : {"a", "a.old", "links"})
            std::filesystem::remove_all(in(left));
        std::filesystem::create_directories(in("a/b"));
        std::filesystem::create_directories(in("links"));
        makeFile("a/b/doc.txt", shownStamp);
        ok(::symlink("../a/b/doc.txt", in("links/doc.txt").c_str()));
        ok(::symlink("../a/b", in("links/b").c_str()));
        const std::string path = in(c.shown);
        MainWindow& window = start(path);
        const WindowControls ui(window);
        ASSERT_EQ(ui.originalDate->text(), "16.12.2026");

        c.go();
        ASSERT_TRUE(eventually([&] { return ui.pathLabel->text().endsWith(" (not found)"); }));
        c.comeBack();
        EXPECT_TRUE(comesToShow(ui.pathLabel, QString::fromStdString(path)));
        EXPECT_EQ(ui.originalDate->text(), c.dateAfter);
        // Followed still: a time set now shows.
        setTime(path, {2022, 6, 1, 10, 0, 0});
        EXPECT_TRUE(comesToShow(ui.originalDate, QStringLiteral("01.06.2022")));
        watch_.settle();
        EXPECT_TRUE(watch_.boxes.empty());
        EXPECT_EQ(beeps(), 0);
        window_.reset();
    }
}

// Coming back to the window is a look at the file; news from the watch at
// the same moment makes it no second look.
TEST_F(FollowTest, ComingBackToTheWindowIsOneLook)
{
    const std::string path = makeFile("doc.txt", {2026, 12, 16, 14, 30, 20});
    MainWindow& window = start(path);
    const WindowControls ui(window);
    auto* followTimer = window.findChild<QTimer*>(QStringLiteral("followTimer"));
    ASSERT_NE(followTimer, nullptr);
    comeBackTo(window);
    ASSERT_TRUE(eventually([&] { return !followTimer->isActive(); }));
    QSignalSpy looked(followTimer, &QTimer::timeout);

    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    EXPECT_FALSE(followTimer->isActive()) << "leaving the window is no look";
    setTime(path, {2022, 6, 1, 10, 0, 0});
    window.activateWindow();
    EXPECT_TRUE(comesToShow(ui.originalDate, QStringLiteral("01.06.2022")));
    EXPECT_EQ(looked.count(), 1);
}

// Folders of the test's own made into a FUSE mount with bindfs, unmounted
// when done; why() says why there is none (no bindfs, no /dev/fuse, no
// permission to mount).
class BindMount {
public:
    BindMount(const std::string& source, const std::string& mountPoint) : mountPoint_(mountPoint)
    {
        const QString bindfs = QStandardPaths::findExecutable(QStringLiteral("bindfs"));
        if (bindfs.isEmpty()) {
            why_ = "bindfs is not installed";
            return;
        }
        if (::access("/dev/fuse", R_OK | W_OK) != 0) {
            why_ = "no /dev/fuse to use: " + std::string(std::strerror(errno));
            return;
        }
        QProcess mount;
        mount.setProcessChannelMode(QProcess::MergedChannels);
        // bindfs returns once the mount is in place.
        mount.start(bindfs, {QString::fromStdString(source), QString::fromStdString(mountPoint)});
        if (!mount.waitForFinished(30000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0) {
            why_ = "bindfs could not mount: " + mount.readAll().trimmed().toStdString();
            return;
        }
        mounted_ = true;
    }
    ~BindMount()
    {
        if (!mounted_)
            return;
        // Lazily, should anything still hold a file there: the folder is
        // free at once.
        for (const char* tool : {"fusermount3", "fusermount"}) {
            const QString found = QStandardPaths::findExecutable(QString::fromLatin1(tool));
            if (!found.isEmpty() && QProcess::execute(found, {"-u", "-z", QString::fromStdString(mountPoint_)}) == 0)
                return;
        }
        QProcess::execute(QStringLiteral("umount"), {"-l", QString::fromStdString(mountPoint_)});
    }
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;
    const std::string& why() const { return why_; }

private:
    std::string mountPoint_;
    std::string why_;
    bool mounted_ = false;
};

// Waits until the mount shows what `holds` looks for. The kernel keeps what
// a FUSE mount told it for a second or so: only then can any look see it.
bool mountShows(const std::string& path, const std::function<bool(bool exists, const struct stat&)>& holds)
{
    return QTest::qWaitFor(
        [&] {
            struct stat st {};
            const bool exists = ::stat(path.c_str(), &st) == 0;
            return holds(exists, st);
        },
        10000);
}

// A change on the far side of a mount (here the source folder of a bindfs
// mount) is told by no watch: the window shows it once the user comes back
// to it.
TEST_F(FollowTest, AChangeOnTheFarSideShowsWhenTheWindowBecomesActive)
{
    const std::string source = pathIn("source"), mountPoint = pathIn("mount");
    ok(::mkdir(source.c_str(), 0700));
    ok(::mkdir(mountPoint.c_str(), 0700));
    const std::string farPath = makeFile("source/doc.txt", {2026, 12, 16, 14, 30, 20});
    BindMount mount(source, mountPoint);
    if (!mount.why().empty())
        GTEST_SKIP() << "no FUSE mount: " << mount.why();
    const std::string path = mountPoint + "/doc.txt";
    MainWindow& window = start(path);
    const WindowControls ui(window);
    ASSERT_EQ(ui.originalDate->text(), "16.12.2026");

    const std::time_t outside = localSeconds({2022, 6, 1, 10, 0, 0});
    setTime(farPath, {2022, 6, 1, 10, 0, 0});
    ASSERT_TRUE(mountShows(path, [&](bool exists, const struct stat& st) {
        return exists && st.st_mtim.tv_sec == outside;
    }));
    comeBackTo(window);
    EXPECT_TRUE(comesToShow(ui.originalDate, QStringLiteral("01.06.2022")));

    ok(::unlink(farPath.c_str()));
    ASSERT_TRUE(mountShows(path, [](bool exists, const struct stat&) { return !exists; }));
    comeBackTo(window);
    ASSERT_TRUE(eventually([&] { return ui.pathLabel->text().endsWith(" (not found)"); }));

    makeFile("source/doc.txt", {2023, 7, 8, 9, 10, 12});
    ASSERT_TRUE(mountShows(path, [](bool exists, const struct stat&) { return exists; }));
    comeBackTo(window);
    EXPECT_TRUE(comesToShow(ui.pathLabel, QString::fromStdString(path)));
    EXPECT_EQ(ui.originalDate->text(), "08.07.2023");
    watch_.settle();
    EXPECT_TRUE(watch_.boxes.empty());
    // Nothing may hold a file on the mount when it goes.
    window_.reset();
}

}  // namespace
