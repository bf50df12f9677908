// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile drops and paths: each ends in the error box, a beep or nothing,
// never in a crash or a hang, and no file's contents change.
#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QScreen>
#include <QFile>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolTip>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "DroppedFiles.h"
#include "WindowControls.h"
#include "WindowFixture.h"

namespace {

// The error box's text for a file that could not be opened.
QString cannotOpen(const std::string& path, const char* reason)
{
    // Builds the error box's exact text, adding the typographic quotes and the closing period:
    // cannotOpen("/dev/null", "it is not a regular file") gives "Cannot open “/dev/null”: it is
    // not a regular file.", so each reason is passed without a period of its own.
    return QString::fromStdString("Cannot open “" + path + "”: " + reason + ".");
}

// Each case first loads a known good file, so a test can show afterwards that a hostile drop or
// path left its bytes and its time alone.
class BadInputTest : public WindowFixture {
protected:
    // Starts with a good file loaded, to see that nothing touches it.
    MainWindow& startWithGoodFile()
    {
        // good_ is set before start, so expectGoodFileUntouched checks the file this window
        // loaded.
        good_ = makeFile("good", {2025, 6, 7, 8, 9, 10}, "good contents");
        return start(good_);
    }
    // Checks both the contents and the modification time, so either a stray write or a stray stamp
    // shows; the tests call it after window_.reset(), once the window is gone.
    void expectGoodFileUntouched()
    {
        EXPECT_EQ(contentsOf(good_), "good contents");
        EXPECT_EQ(mtimeOf(good_), localSeconds({2025, 6, 7, 8, 9, 10}));
    }
    // Path of the file startWithGoodFile made, used again by expectGoodFileUntouched.
    std::string good_;
};

// Expected end of one dropped case: ErrorBox means the drop is taken and exactly one box names the
// reason; Ignored means drop() returns false, no box shows and the good file stays loaded and
// held.
enum class Outcome { ErrorBox, Loaded, Ignored };

// Things on disk that are not regular files end in the error box; addresses that do not name a
// local file are ignored.
TEST_F(BadInputTest, DroppedThingsThatAreNotFilesToStamp)
{
    const std::string folder = pathIn("folder");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    // A plain open of a FIFO can wait for the other end, so this case also shows that a dropped
    // pipe does not hang the window.
    const std::string fifo = pathIn("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    struct Case {
        const char* what;
        QList<QUrl> urls;
        Outcome outcome;
        QString box;
    };
    const Case cases[] = {
        {"folder", {fileUrl(folder)}, Outcome::ErrorBox, cannotOpen(folder, "it is a folder")},
        {"fifo", {fileUrl(fifo)}, Outcome::ErrorBox, cannotOpen(fifo, "it is not a regular file")},
        {"device", {fileUrl("/dev/null")}, Outcome::ErrorBox, cannotOpen("/dev/null", "it is not a regular file")},
        {"web address", {QUrl("https://example.org/file.txt")}, Outcome::Ignored, {}},
        {"file on another host", {QUrl("file://elsewhere/tmp/x")}, Outcome::Ignored, {}},
        {"no address at all", {}, Outcome::Ignored, {}},
        {"NUL byte in the name", {QUrl::fromEncoded("file:///tmp/a%00b")}, Outcome::Ignored, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh window for each case, so no state carries over between cases.
        MainWindow& window = startWithGoodFile();
        const WindowControls ui(window);
        // Cleared after start, so only a box that this case's drop brings up is counted.
        watch_.boxes.clear();
        const bool taken = drop(c.urls);
        watch_.settle();
        if (c.outcome == Outcome::Ignored) {
            EXPECT_FALSE(taken);
            EXPECT_TRUE(watch_.boxes.empty());
            EXPECT_EQ(ui.pathLabel->text().toStdString(), good_);
            EXPECT_TRUE(isHeld(good_));
        } else {
            EXPECT_TRUE(taken);
            ASSERT_EQ(watch_.boxes.size(), 1u);
            EXPECT_EQ(watch_.boxes[0].text, c.box);
            // After a failed drop no file is guarded any more, not even the good one loaded before
            // it.
            EXPECT_EQ(guardedInode(), 0u);
            // Nothing left to write to: "&Get it!" beeps.
            click(ui.applyButton);
            EXPECT_EQ(beeps(), 1);
            // Cleared so that the next case's beeps() starts again from zero.
            beepSpy_->clear();
        }
        window_.reset();
        expectGoodFileUntouched();
    }
}

// Each path is tried twice, named at start and dropped on a window with no file; both ways must
// give the same single stderr line and the same box text.
TEST_F(BadInputTest, UnopenablePathsSayWhyInOneLineAndShowTheBox)
{
    const std::string readOnly = makeFile("read-only");
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    const std::string held = makeFile("held");
    // Held through the same openStampFile the window itself uses, so the window's own open of this
    // file finds it taken.
    const stamp::FileHandle holder = stamp::openStampFile(held);  // as another program would
    ASSERT_GE(holder, 0);
    const std::string dir = dir_.path().toStdString();

    // 1975 lies before 1980: the file opens, but reading its time fails, which takes the other
    // message.
    const std::string old = makeFile("old", {1975, 6, 1, 8, 0, 0});
    struct Case {
        std::string path;
        std::string line;
        QString box;
    };
    // In the stderr line, a newline or a byte that is not UTF-8 is written shell-quoted, so
    // "two\nlines" appears as '…/two'$'\n''lines' and 0xFF 0xFE as $'\377\376', keeping each
    // failure on one line.
    const Case cases[] = {
        {pathIn("missing"), "quendrel: cannot open '" + dir + "/missing': " + std::strerror(ENOENT),
         cannotOpen(pathIn("missing"), "not found")},
        {readOnly, "quendrel: cannot open '" + readOnly + "': it has no write permission bit, so it counts as read-only",
         cannotOpen(readOnly, "it has no write permission bit, so it counts as read-only")},
        {dir, "quendrel: cannot open '" + dir + "': " + std::strerror(EISDIR), cannotOpen(dir, "it is a folder")},
        {held, "quendrel: cannot open '" + held + "': another program holds it",
         cannotOpen(held, "another program holds it")},
        {old, "quendrel: cannot read the time of '" + old + "': it lies outside 1980 to 2107",
         QString::fromStdString("Cannot read the modification time of “" + old + "”: it lies outside 1980 to 2107.")},
        {pathIn("two\nlines"), "quendrel: cannot open '" + dir + "/two'$'\\n''lines': " + std::strerror(ENOENT),
         cannotOpen(pathIn("two\nlines"), "not found")},
        // The box shows a name that is not UTF-8 as the file system's decoding gives it.
        {pathIn("\xff\xfe not utf-8"),
         "quendrel: cannot open '" + dir + "/'$'\\377\\376'' not utf-8': " + std::strerror(ENOENT),
         "Cannot open “" + QFile::decodeName(QByteArray::fromStdString(pathIn("\xff\xfe not utf-8"))) +
             "”: not found."},
    };
    for (const Case& c : cases) {
        for (const bool dropped : {false, true}) {
            SCOPED_TRACE(c.line + (dropped ? " (dropped)" : " (named)"));
            watch_.boxes.clear();
            if (dropped) {
                // A window with no file, then the path dropped on it.
                start();
                EXPECT_TRUE(drop({fileUrl(c.path)}));
            } else {
                // The window reports while it is first shown: catch what start() shows.
                make(c.path).show();
            }
            watch_.settle();
            // Exactly one line per failed open, never a second line from the same attempt.
            EXPECT_EQ(failureLines(), std::vector<std::string>{c.line});
            ASSERT_EQ(watch_.boxes.size(), 1u);
            EXPECT_EQ(watch_.boxes[0].text, c.box);
            window_.reset();
        }
    }
    // Closed only after every case, so the file stayed held for both attempts at it.
    stamp::closeStampFile(holder);
}

// Names that look like markup are shown as they stand: in the error box, on
// the path line, in its tooltip and to a screen reader.
TEST_F(BadInputTest, NamesThatLookLikeMarkupShowAsText)
{
    // Only this folder exists: each of the three names below still leads to "not found", while the
    // third lies inside a folder whose name looks like markup.
    ASSERT_EQ(::mkdir(pathIn("<b>bold").c_str(), 0700), 0);
    // The third name holds entities and a <br>, which would be decoded or turned into a line break
    // if any of these places read the text as rich text.
    const std::string cases[] = {
        pathIn("<h1>BIG/f.txt"),
        pathIn("<img src=picture.png>"),
        pathIn("<b>bold/&amp; &lt;i&gt; <br>"),
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        watch_.boxes.clear();
        MainWindow& window = start(path);
        const WindowControls ui(window);
        ASSERT_EQ(watch_.boxes.size(), 1u);
        EXPECT_EQ(watch_.boxes[0].text, cannotOpen(path, "not found"));
        // The box, the label and the tooltip are all compared with the raw path, and the box and
        // the label must be plain text.
        EXPECT_EQ(watch_.boxes[0].format, Qt::PlainText);
        EXPECT_EQ(ui.pathLabel->text().toStdString(), path);
        EXPECT_EQ(ui.pathLabel->textFormat(), Qt::PlainText);
        const QLabel* tip = pathToolTip(ui.pathLabel);
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(shownText(tip).toStdString(), path);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(ui.pathLabel);
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), path);
        // The path goes to the accessible name only; the description stays empty.
        EXPECT_EQ(accessible->text(QAccessible::Description), QString());
        QToolTip::hideText();
        window_.reset();
    }
}

// A name of thousands of characters, some of its parts hundreds long without
// a place to break, wraps within the screen in the error box and in the
// tooltip: the whole of it shows, and nothing reaches past the screen's edge.
TEST_F(BadInputTest, LongNamesWrapWithinTheScreen)
{
    std::string path = pathIn("long");
    // Each part is 250 'd's plus its index, with no place to break; 15 such parts push the path
    // past 3,800 bytes, and none of them exists, so the open reports "not found".
    for (int i = 0; i < 15; ++i)
        path += '/' + std::string(250, 'd') + std::to_string(i);
    path += "/missing.txt";
    ASSERT_GT(path.size(), 3800u);
    MainWindow& window = start(path);
    const WindowControls ui(window);
    ASSERT_EQ(watch_.boxes.size(), 1u);
    const SeenBox& box = watch_.boxes[0];
    EXPECT_EQ(box.text, cannotOpen(path, "not found"));
    // The box's whole frame, not just its origin, must lie inside the screen it shows on.
    EXPECT_TRUE(box.screen.contains(box.frame)) << box.frame.width() << 'x' << box.frame.height() << " on "
                                                << box.screen.width() << 'x' << box.screen.height();
    const QLabel* tip = pathToolTip(ui.pathLabel);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(shownText(tip).toStdString(), path);
    // The tooltip is measured against the available area, which leaves out panels and docks.
    const QRect screen = ui.pathLabel->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(tip->frameGeometry()))
        << tip->width() << 'x' << tip->height() << " on " << screen.width() << 'x' << screen.height();
    QToolTip::hideText();
}

TEST_F(BadInputTest, FailedWritesSayWhyInOneLineAndBeep)
{
    // None keeps the file; Delete unlinks it after it has loaded; Loop then puts a link to itself
    // at the same name, so following the path fails with ELOOP; NoFile starts without a file.
    enum class Change { None, Delete, Loop, NoFile };
    struct Case {
        const char* what;
        Change change;
        const char* date;
        std::string reason;  // with no file open: the whole line
    };
    const Case cases[] = {
        {"a date beyond 2099", Change::None, "01.01.2100", "the date lies outside 1980 to 2099"},
        {"the file deleted", Change::Delete, "05.03.2021", std::strerror(ENOENT)},
        // A file saved over the shown one is taken up and written (see the
        // window's tests); a path that can no longer be followed is not.
        {"the path now a link to itself", Change::Loop, "05.03.2021", std::strerror(ELOOP)},
        {"no file open", Change::NoFile, "05.03.2021", "quendrel: cannot set the modification time: no file is open"},
        {"a date that does not parse", Change::None, "32.13.2021", "'32.13.2021 10:00:00' is not a date and time"},
        {"a quote in the text", Change::None, "5.3.'21", "'5.3.'\\''21 10:00:00' is not a date and time"},
        {"no file open, a date that does not parse", Change::NoFile, "29.02.2023",
         "quendrel: '29.02.2023 10:00:00' is not a date and time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The name holds a newline, so every expected line shows the path quoted as
        // '…/target'$'\n''line'.
        const std::string path = makeFile("target\nline");
        MainWindow& window = c.change == Change::NoFile ? start() : start(path);
        const WindowControls ui(window);
        if (c.change == Change::Delete || c.change == Change::Loop) {
            ASSERT_EQ(::unlink(path.c_str()), 0);
        }
        if (c.change == Change::Loop) {
            // symlink(path, path) makes a link named path that points at itself.
            ASSERT_EQ(::symlink(path.c_str(), path.c_str()), 0);
        }
        ui.newDate->setText(QString::fromLatin1(c.date));
        ui.newTime->setText(QStringLiteral("10:00:00"));
        // Cleared just before the click, so exactly the one beep from this failed write is
        // counted.
        beepSpy_->clear();
        click(ui.applyButton);
        watch_.settle();
        EXPECT_EQ(beeps(), 1);
        // A failed write beeps and writes one stderr line, but brings up no box.
        EXPECT_TRUE(watch_.boxes.empty());
        // Without a file the reason is already the whole line; with one, the line names the path
        // in its quoted form.
        const std::string expected = c.change == Change::NoFile
                                         ? c.reason
                                         : "quendrel: cannot set the modification time of '" +
                                               dir_.path().toStdString() + "/target'$'\\n''line': " + c.reason;
        EXPECT_EQ(failureLines(), std::vector<std::string>{expected});
        window_.reset();
        ::unlink(path.c_str());
    }
}

// Of a thousand dropped files only the first is loaded and held; the second and the last stay
// free, and no box shows.
TEST_F(BadInputTest, AThousandFilesInOneDropLoadOnlyTheFirst)
{
    MainWindow& window = startWithGoodFile();
    const WindowControls ui(window);
    QList<QUrl> urls;
    std::vector<std::string> paths;
    for (int i = 0; i < 1000; ++i) {
        paths.push_back(makeFile("many" + std::to_string(i), {2023, 3, 4, 5, 6, 8}, "n"));
        urls.push_back(fileUrl(paths.back()));
    }
    EXPECT_TRUE(drop(urls));
    watch_.settle();
    EXPECT_TRUE(watch_.boxes.empty());
    EXPECT_EQ(ui.pathLabel->text().toStdString(), paths[0]);
    EXPECT_TRUE(isHeld(paths[0]));
    EXPECT_FALSE(isHeld(paths[1]));
    EXPECT_FALSE(isHeld(paths[999]));
    window_.reset();
    expectGoodFileUntouched();
}

TEST_F(BadInputTest, AwkwardNamesLoadByTheirExactBytes)
{
    // A folder chain that makes a path of exactly 4,000 bytes.
    std::string longPath = dir_.path().toStdString();
    // Adds a 200-byte folder while one more still leaves at least 20 bytes: the loop stops at
    // between 3,779 and 3,979 bytes, so the file name added after it is between 20 and 220 bytes
    // long.
    while (longPath.size() + 1 + 200 < 4000 - 20) {
        longPath.push_back('/');
        longPath.append(200, 'd');
        ASSERT_EQ(::mkdir(longPath.c_str(), 0700), 0);
    }
    longPath.push_back('/');
    longPath.append(4000 - longPath.size(), 'f');
    ASSERT_EQ(longPath.size(), 4000u);

    // Spaces and a tab, a newline, bytes that are not UTF-8, a leading dash, a percent sign and
    // markup: each must load as exactly these bytes.
    const std::string names[] = {"with  spaces and a tab\t.txt", "new\nline", "not utf-8 \xff\xfe\x80 name",
                                 "-style", "%41 percent", "<b>bold<b> & more"};
    std::vector<std::string> paths;
    for (const std::string& name : names)
        paths.push_back(pathIn(name));
    paths.push_back(longPath);

    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        {
            // The stream is closed at the end of this block, before utimensat, so the write cannot
            // change the time set next.
            std::ofstream(path, std::ios::binary) << "bytes";
        }
        // The access time and the modification time both get the same local time, with no
        // nanoseconds.
        const timespec times[2] = {{localSeconds({2019, 8, 9, 10, 11, 12}), 0},
                                   {localSeconds({2019, 8, 9, 10, 11, 12}), 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

        // Dropped...
        MainWindow& window = startWithGoodFile();
        const WindowControls ui(window);
        EXPECT_TRUE(drop({fileUrl(path)}));
        watch_.settle();
        EXPECT_TRUE(watch_.boxes.empty());
        EXPECT_TRUE(isHeld(path));
        EXPECT_EQ(ui.originalDate->text(), "09.08.2019");
        // The whole path is the tooltip (in lines: a line break of the name
        // is one of them) and the accessible name; the label shows it whole,
        // or without its middle where it is too wide.
        const QString shown = ui.pathLabel->text();
        const QString whole = ui.pathLabel->accessibleName();
        // Compared only where the path decodes as UTF-8 and encodes back to the same bytes; the
        // name with 0xFF 0xFE 0x80 does not.
        if (QString::fromUtf8(path.c_str()).toUtf8().toStdString() == path) {
            EXPECT_EQ(whole, QString::fromUtf8(path.c_str()));
        }
        const QLabel* tip = pathToolTip(ui.pathLabel);
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(shownText(tip), QString(whole).remove(QLatin1Char('\n')));
        QToolTip::hideText();
        // Either the label shows the whole path, or it shows a shorter text with the U+2026
        // ellipsis standing in for the middle.
        EXPECT_TRUE(shown == whole || (shown.contains(QChar(0x2026)) && shown.size() < whole.size()))
            << shown.toStdString();
        EXPECT_EQ(ui.pathLabel->textFormat(), Qt::PlainText);
        window_.reset();

        // ...and named on the command line.
        MainWindow& named = start(path);
        const WindowControls namedUi(named);
        EXPECT_TRUE(watch_.boxes.empty());
        EXPECT_TRUE(isHeld(path));
        namedUi.newTime->setText("12:00:00");
        click(namedUi.applyButton);
        // Only the time is typed; the date 09.08.2019, read from the file, stays in the box, so
        // the stamp becomes 09.08.2019 12:00:00, and the contents stay "bytes".
        EXPECT_EQ(mtimeOf(path), localSeconds({2019, 8, 9, 12, 0, 0}));
        EXPECT_EQ(contentsOf(path), "bytes");
        window_.reset();
    }
    expectGoodFileUntouched();
}

TEST_F(BadInputTest, FileDeletedOrReplacedWhileOpen)
{
    struct Case {
        const char* what;
        bool replace;
    };
    for (const Case c : {Case{"deleted", false}, Case{"replaced", true}}) {
        SCOPED_TRACE(c.what);
        // Each round makes the file again under the same name and unlinks it at the end, so the
        // two cases do not see each other's file.
        const std::string path = makeFile("victim", {2026, 1, 2, 3, 4, 6}, "old");
        MainWindow& window = start(path);
        const WindowControls ui(window);
        // The file is unlinked while the window still holds it open.
        ASSERT_EQ(::unlink(path.c_str()), 0);
        if (c.replace)
            makeFile("victim", {2027, 3, 4, 5, 6, 8}, "new");
        ui.newTime->setText("07:08:10");
        click(ui.applyButton);  // writes to the file still open, or beeps
        watch_.settle();
        EXPECT_TRUE(watch_.boxes.empty());
        // Neither the contents nor the time of the new file changed: whatever the click did, it
        // did not follow the name.
        if (c.replace) {
            // The new file at the old name is not the one that was open.
            EXPECT_EQ(contentsOf(path), "new");
            EXPECT_EQ(mtimeOf(path), localSeconds({2027, 3, 4, 5, 6, 8}));
        }
        // Exit still closes the window after a write to a deleted file.
        click(ui.exitButton);
        EXPECT_FALSE(window.isVisible());
        window_.reset();
        ::unlink(path.c_str());
    }
}

// Percent-escapes turn into the raw bytes themselves, with no UTF-8 decoding: %FF%FE stays 0xFF
// 0xFE, and %0A becomes a newline. "localhost" counts as this machine. Another host, another
// scheme, an escaped NUL or an empty file URL gives no path.
TEST(DroppedFiles, LocalPathBytesKeepEveryByte)
{
    struct Case {
        const char* url;
        std::optional<std::string> path;
    };
    const Case cases[] = {
        {"file:///tmp/a%20b", "/tmp/a b"},
        {"file:///tmp/%FF%FE", "/tmp/\xff\xfe"},
        {"file://localhost/tmp/x", "/tmp/x"},
        {"file:///tmp/%C3%BC", "/tmp/\xc3\xbc"},
        {"file:///tmp/new%0Aline", "/tmp/new\nline"},
        {"file://host/tmp/x", std::nullopt},
        {"http://example.org/x", std::nullopt},
        {"file:///tmp/a%00b", std::nullopt},
        {"file:", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quendrel::localPathBytes(QUrl::fromEncoded(c.url)), c.path) << c.url;
}

}  // namespace
