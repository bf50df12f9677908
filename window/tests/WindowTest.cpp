// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's behaviour: start-up, drops, "&Get it!", the flash, the
// drag bar, "&Exit" and "&Info".
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <csignal>
#include <functional>
#include <memory>
#include <thread>
#include <utility>

#include "AboutBox.h"
#include "CommandButton.h"
#include "RoundLabel.h"
#include "StampText.h"
#include "TerminationSignals.h"
#include "WindowControls.h"
#include "WindowFixture.h"

namespace {

const QColor kLime(0, 255, 0);
const QColor kFuchsia(255, 0, 255);

class WindowTest : public WindowFixture {};

// Accepts each modal dialog as soon as it is shown, noting it in `shown`;
// runs until the returned timer goes.
std::unique_ptr<QTimer> closeEachModalDialog(std::vector<QDialog*>& shown)
{
    auto closer = std::make_unique<QTimer>();
    closer->setInterval(10);
    QObject::connect(closer.get(), &QTimer::timeout, [&shown] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog != nullptr && dialog->isVisible()) {
            shown.push_back(dialog);
            dialog->accept();
        }
    });
    closer->start();
    return closer;
}

TEST_F(WindowTest, StartsWithoutArgumentShowingTheInitialTexts)
{
    MainWindow& window = start();
    const WindowControls ui(window);
    EXPECT_EQ(ui.pathLabel->text(), "No opened File");
    EXPECT_EQ(ui.originalDate->text(), "######");
    EXPECT_EQ(ui.originalTime->text(), "######");
    EXPECT_EQ(ui.newDate->text(), "******");
    EXPECT_EQ(ui.newTime->text(), "******");
    EXPECT_EQ(ui.starDate->text(), "Stardate?");
    EXPECT_EQ(guardedInode(), 0u);
    EXPECT_TRUE(window.acceptDrops());
    EXPECT_EQ(stamp::currentSettings().datePattern, "dd.mm.yyyy");
    EXPECT_TRUE(watch_.boxes.empty());

    // Borderless, fixed, centred.
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window.size(), QSize(396, 182));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_EQ(window.windowIcon().pixmap(32, 32).size(), QSize(32, 32));
    const QRect screen = window.screen()->geometry();
    EXPECT_EQ(window.x(), screen.x() + std::max(0, (screen.width() - 396) / 2));
    EXPECT_EQ(window.y(), screen.y() + std::max(0, (screen.height() - 182) / 2));

    // With no file, "&Get it!" only beeps.
    click(ui.applyButton);
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(ui.applyButton->color(), kLime);
    EXPECT_FALSE(ui.flashTimer->isActive());
}

TEST_F(WindowTest, StartsWithAFileAndShowsItsStamp)
{
    const LocalTime stamp{2026, 12, 16, 14, 30, 20};
    const std::string path = makeFile("my file.txt", stamp);
    MainWindow& window = start(path);
    const WindowControls ui(window);
    EXPECT_EQ(ui.pathLabel->text().toStdString(), path);
    EXPECT_GE(ui.pathLabel->width(), ui.pathLabel->fontMetrics().horizontalAdvance(ui.pathLabel->text()));
    EXPECT_EQ(ui.originalDate->text(), "16.12.2026");
    EXPECT_EQ(ui.originalTime->text(), "14:30:20");
    EXPECT_EQ(ui.newDate->text(), "16.12.2026");
    EXPECT_EQ(ui.newTime->text(), "14:30:20");
    EXPECT_EQ(ui.starDate->text().toStdString(), expectedStarDate(stamp));
    // Open for stamping, with nothing held on the file itself.
    EXPECT_EQ(heldDescriptor(), -1);
    struct stat file {};
    ASSERT_EQ(::stat(path.c_str(), &file), 0);
    EXPECT_EQ(guardedInode(), file.st_ino);
    EXPECT_TRUE(isHeld(path));
    EXPECT_TRUE(watch_.boxes.empty());
}

TEST_F(WindowTest, StartsWithAFileThatCannotBeOpened)
{
    const std::string path = pathIn("missing.txt");
    MainWindow& window = start(path);
    const WindowControls ui(window);
    ASSERT_EQ(watch_.boxes.size(), 1u);
    EXPECT_EQ(watch_.boxes[0].title, "quendrel");
    EXPECT_EQ(watch_.boxes[0].text, QString::fromStdString("Cannot open “" + path + "”: not found."));
    EXPECT_EQ(watch_.boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(watch_.boxes[0].buttons, QMessageBox::Ok);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(ui.pathLabel->text().toStdString(), path);
    EXPECT_EQ(ui.originalDate->text(), "######");
    EXPECT_EQ(ui.newTime->text(), "******");
    EXPECT_EQ(ui.starDate->text(), "Stardate?");
    EXPECT_EQ(guardedInode(), 0u);
}

TEST_F(WindowTest, DropLoadsTheFirstFileAndReleasesThePreviousOne)
{
    const std::string first = makeFile("first", {2020, 1, 2, 3, 4, 6});
    const std::string second = makeFile("second", {2021, 5, 6, 7, 8, 10});
    const std::string third = makeFile("third", {2022, 9, 10, 11, 12, 14});
    MainWindow& window = start(first);
    const WindowControls ui(window);
    ASSERT_TRUE(isHeld(first));

    EXPECT_TRUE(drop({fileUrl(second), fileUrl(third), fileUrl(first)}));
    watch_.settle();
    EXPECT_TRUE(watch_.boxes.empty());
    EXPECT_EQ(ui.pathLabel->text().toStdString(), second);
    EXPECT_EQ(ui.originalDate->text(), "06.05.2021");
    EXPECT_EQ(ui.originalTime->text(), "07:08:10");
    EXPECT_EQ(ui.starDate->text().toStdString(), expectedStarDate({2021, 5, 6, 7, 8, 10}));
    EXPECT_FALSE(isHeld(first));
    EXPECT_TRUE(isHeld(second));
    EXPECT_FALSE(isHeld(third));
}

// Drags `data` onto `target`, at its centre, and drops it there as a file
// manager would (copy or move); gives whether the drag was taken.
bool dropOn(QWidget* target, const QMimeData* data)
{
    const QPoint where = target->rect().center();
    QDragEnterEvent enter(where, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    enter.ignore();
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent dropped(QPointF(where), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    return dropped.isAccepted();
}

// A file manager offers a dragged file as an address and as plain text too:
// dropped on an edit box it opens, as anywhere else, and nothing is pasted.
// Text alone is still the box's to take.
TEST_F(WindowTest, FilesDroppedOnAnEditBoxOpen)
{
    const std::string first = makeFile("first", {2020, 1, 2, 3, 4, 6});
    const std::string second = makeFile("second", {2021, 5, 6, 7, 8, 10});
    const std::string third = makeFile("third", {2022, 9, 10, 11, 12, 14});
    MainWindow& window = start(first);
    const WindowControls ui(window);
    struct Case {
        QLineEdit* box;
        std::string path;
        const char* date;
    };
    const Case cases[] = {
        {ui.newDate, second, "06.05.2021"},
        {ui.newTime, third, "10.09.2022"},
        {ui.originalDate, first, "02.01.2020"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        QMimeData data;
        data.setUrls({fileUrl(c.path)});
        data.setText(fileUrl(c.path).toString());
        EXPECT_TRUE(dropOn(c.box, &data));
        watch_.settle();
        EXPECT_EQ(ui.pathLabel->text().toStdString(), c.path);
        EXPECT_TRUE(isHeld(c.path));
        EXPECT_EQ(ui.originalDate->text(), c.date);
        EXPECT_EQ(ui.newDate->text(), c.date);
        EXPECT_FALSE(ui.newTime->text().contains(QStringLiteral("file:")));
    }
    QMimeData text;
    text.setText(QStringLiteral("1"));
    ui.newDate->setText(QStringLiteral("02.01.202"));
    EXPECT_TRUE(dropOn(ui.newDate, &text));
    EXPECT_EQ(ui.newDate->text().size(), 10);
    EXPECT_EQ(ui.pathLabel->text().toStdString(), first);
    EXPECT_TRUE(watch_.boxes.empty());
}

// The error box and the about box are the main window's: transient for it,
// so that the desktop keeps them over it. The window's title is the
// program's name alone.
TEST_F(WindowTest, TheErrorBoxBelongsToTheWindow)
{
    MainWindow& window = start(pathIn("missing.txt"));
    ASSERT_EQ(watch_.boxes.size(), 1u);
    EXPECT_EQ(watch_.boxes[0].parent, &window);
    EXPECT_EQ(watch_.boxes[0].transientParent, window.windowHandle());
    EXPECT_EQ(window.windowTitle(), "Quendrel");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "quendrel");
}

// After a failed load nothing of the previous file is left on the window, so
// a click cannot write its stamp into the new file; a file that opened but
// whose time cannot be read stays held and takes a typed stamp.
TEST_F(WindowTest, AFailedLoadShowsTheFirstTextsAndAClickWritesNothing)
{
    const LocalTime goodStamp{2021, 3, 5, 14, 22, 36};
    const LocalTime oldStamp{1975, 6, 1, 8, 0, 0};
    const std::string good = makeFile("good.txt", goodStamp);
    const std::string readOnly = makeFile("read-only.txt", goodStamp);
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    struct Case {
        const char* what;
        std::string path;
        bool held;  // the file opened, but its time could not be read
    };
    const Case cases[] = {
        {"missing", pathIn("missing.txt"), false},
        {"no write bit", readOnly, false},
        {"folder", dir_.path().toStdString(), false},
        {"stamped 1975", makeFile("old.txt", oldStamp), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainWindow& window = start(good);
        const WindowControls ui(window);
        ASSERT_EQ(ui.newDate->text(), "05.03.2021");
        EXPECT_TRUE(drop({fileUrl(c.path)}));
        watch_.settle();
        ASSERT_EQ(watch_.boxes.size(), 1u);
        EXPECT_EQ(ui.pathLabel->text().toStdString(), c.path);
        EXPECT_EQ(ui.originalDate->text(), "######");
        EXPECT_EQ(ui.originalTime->text(), "######");
        EXPECT_EQ(ui.newDate->text(), "******");
        EXPECT_EQ(ui.newTime->text(), "******");
        EXPECT_EQ(ui.starDate->text(), "Stardate?");
        EXPECT_EQ(ui.starDate->accessibleName(), "Stardate?");
        EXPECT_FALSE(isHeld(good));
        EXPECT_EQ(isHeld(c.path), c.held);

        // Untyped, "&Get it!" writes nothing anywhere.
        click(ui.applyButton);
        EXPECT_EQ(beeps(), 1);
        EXPECT_EQ(mtimeOf(good), localSeconds(goodStamp));
        if (c.held) {
            EXPECT_EQ(mtimeOf(c.path), localSeconds(oldStamp));
            // Typed, it mends the held file's time.
            ui.newDate->setText(QStringLiteral("06.03.2021"));
            ui.newTime->setText(QStringLiteral("10:00:00"));
            click(ui.applyButton);
            EXPECT_EQ(beeps(), 1);
            EXPECT_EQ(mtimeOf(c.path), localSeconds({2021, 3, 6, 10, 0, 0}));
        }
        window_.reset();
        watch_.boxes.clear();
        beepSpy_->clear();
    }
    EXPECT_EQ(mtimeOf(readOnly), localSeconds(goodStamp));
}

TEST_F(WindowTest, GetItWritesTheEditedStampAndFlashes)
{
    const std::string path = makeFile("target", {2026, 12, 16, 14, 30, 20}, "keep me");
    MainWindow& window = start(path);
    const WindowControls ui(window);
    // Typed short, with an odd second: the file gets the even one below.
    ui.newDate->setText("1.2.03");
    ui.newTime->setText("4:05:07");
    click(ui.applyButton);
    EXPECT_EQ(beeps(), 0);
    EXPECT_EQ(mtimeOf(path), localSeconds({2003, 2, 1, 4, 5, 6}));
    // The editable row and the star date show what the file got.
    EXPECT_EQ(ui.newDate->text(), "01.02.2003");
    EXPECT_EQ(ui.newTime->text(), "04:05:06");
    EXPECT_EQ(ui.starDate->text().toStdString(), expectedStarDate({2003, 2, 1, 4, 5, 6}));
    EXPECT_EQ(contentsOf(path), "keep me");
    EXPECT_EQ(ui.applyButton->color(), kFuchsia);
    EXPECT_TRUE(ui.flashTimer->isActive());
    EXPECT_EQ(ui.flashTimer->interval(), 150);
    // The read-only boxes keep the stamp read at load time.
    EXPECT_EQ(ui.originalDate->text(), "16.12.2026");

    EXPECT_TRUE(QTest::qWaitFor([&] { return ui.applyButton->color() == kLime; }, 5000));
    EXPECT_FALSE(ui.flashTimer->isActive());
}

TEST_F(WindowTest, GetItBeepsOnTextsThatDoNotParseAndChangesNothing)
{
    const std::string path = makeFile("target", {2026, 12, 16, 14, 30, 20});
    MainWindow& window = start(path);
    const WindowControls ui(window);
    struct Case {
        const char* date;
        const char* time;
    };
    const Case cases[] = {{"31.02.2026", "10:00:00"}, {"16.12.2026", "25:00:00"}, {"", ""}, {"garbage", "x"},
                          // Read only in part: what follows the time is no word.
                          {"16.12.2026", "14.22.36"}, {"16.12.2026", "14:22:36,5"}, {"16.12.2026", "12:00 30"},
                          {"01.01.1970", "10:00:00"}};  // the last one parses but cannot be written
    int expectedBeeps = 0;
    for (const Case& c : cases) {
        ui.newDate->setText(c.date);
        ui.newTime->setText(c.time);
        click(ui.applyButton);
        EXPECT_EQ(beeps(), ++expectedBeeps) << c.date << ' ' << c.time;
        EXPECT_EQ(ui.applyButton->color(), kLime);
        EXPECT_FALSE(ui.flashTimer->isActive());
        EXPECT_EQ(mtimeOf(path), localSeconds({2026, 12, 16, 14, 30, 20}));
        // A failure leaves the typed texts as they are.
        EXPECT_EQ(ui.newDate->text(), c.date);
        EXPECT_EQ(ui.newTime->text(), c.time);
    }
    watch_.settle();
    EXPECT_TRUE(watch_.boxes.empty());
}

TEST_F(WindowTest, TwoSuccessesWithinTheFlashGiveOneFlash)
{
    const std::string path = makeFile("target");
    MainWindow& window = start(path);
    const WindowControls ui(window);
    QSignalSpy ticks(ui.flashTimer, &QTimer::timeout);
    QSignalSpy colours(ui.applyButton, &CommandButton::colorChanged);
    click(ui.applyButton);
    ASSERT_TRUE(ui.flashTimer->isActive());
    // No events run meanwhile, so the timer cannot fire before the second click.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    const int before = ui.flashTimer->remainingTime();
    click(ui.applyButton);
    EXPECT_EQ(beeps(), 0);
    ASSERT_TRUE(ui.flashTimer->isActive());
    EXPECT_LE(ui.flashTimer->remainingTime(), before);  // not started afresh
    EXPECT_LT(before, 150);

    EXPECT_TRUE(QTest::qWaitFor([&] { return ui.applyButton->color() == kLime; }, 5000));
    QTest::qWait(400);
    EXPECT_EQ(ticks.count(), 1);
    EXPECT_EQ(ui.applyButton->color(), kLime);
    // Fuchsia once, lime once again.
    ASSERT_EQ(colours.count(), 2);
    EXPECT_EQ(colours.at(0).at(0).value<QColor>(), kFuchsia);
    EXPECT_EQ(colours.at(1).at(0).value<QColor>(), kLime);
}

void sendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

TEST_F(WindowTest, TheLeftBarDragsTheWindowWithTheLeftButtonOnly)
{
    MainWindow& window = start();
    const WindowControls ui(window);
    QWidget* bar = ui.dragBar;
    const QPoint origin = window.pos();

    // Moving with the right button held moves nothing.
    sendMouse(bar, QEvent::MouseButtonPress, {10, 60}, Qt::RightButton, Qt::RightButton);
    sendMouse(bar, QEvent::MouseMove, {30, 90}, Qt::NoButton, Qt::RightButton);
    sendMouse(bar, QEvent::MouseButtonRelease, {30, 90}, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(window.pos(), origin);

    // A left drag starts from where the left button went down.
    sendMouse(bar, QEvent::MouseButtonPress, {5, 50}, Qt::LeftButton, Qt::LeftButton);
    sendMouse(bar, QEvent::MouseMove, {15, 70}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(window.pos(), origin + QPoint(10, 20));
    sendMouse(bar, QEvent::MouseMove, {2, 45}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(window.pos(), origin + QPoint(7, 15));
    sendMouse(bar, QEvent::MouseButtonRelease, {2, 45}, Qt::LeftButton, Qt::NoButton);

    // Moving with no button held does nothing.
    sendMouse(bar, QEvent::MouseMove, {20, 100}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(window.pos(), origin + QPoint(7, 15));
}

TEST_F(WindowTest, ExitClosesTheWindowAndReleasesTheFile)
{
    const std::string path = makeFile("held");
    MainWindow& window = start(path);
    const WindowControls ui(window);
    ASSERT_TRUE(isHeld(path));
    click(ui.exitButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(isHeld(path));
    EXPECT_FALSE(window.acceptDrops());
    EXPECT_EQ(guardedInode(), 0u);
}

TEST_F(WindowTest, TerminationSignalClosesTheWindowAndReleasesTheFile)
{
    const std::string path = makeFile("held");
    MainWindow& window = start(path);
    ASSERT_TRUE(quendrel::closeOnTerminationSignals(&window));
    ASSERT_TRUE(isHeld(path));
    ::raise(SIGTERM);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 5000));
    EXPECT_FALSE(isHeld(path));
    quendrel::closeOnTerminationSignals(nullptr);
}

TEST_F(WindowTest, TerminationSignalAlsoEndsAnOpenDialog)
{
    const std::string path = makeFile("held");
    MainWindow& window = start(path);
    const WindowControls ui(window);
    AboutBox about;
    window.setAboutBox(&about);
    ASSERT_TRUE(quendrel::closeOnTerminationSignals(&window));
    bool rescued = false;
    QTimer::singleShot(50, [] { ::raise(SIGTERM); });
    QTimer rescue;  // only if the signal left the dialog open
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, [&] {
        rescued = about.isVisible();
        about.reject();
    });
    rescue.start(10000);
    click(ui.infoButton);  // returns when the about box has gone
    EXPECT_FALSE(rescued);
    EXPECT_FALSE(about.isVisible());
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(isHeld(path));
    quendrel::closeOnTerminationSignals(nullptr);
}

// The last stretch of the program cannot keep the process alive: stuck for
// good (here in a wait that never ends), it still ends, with the status given.
TEST(EndWithin, EndsAStuckProcessWithItsStatus)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            quendrel::endWithin(std::chrono::milliseconds(100), 3);
            for (;;)
                ::pause();
        },
        ::testing::ExitedWithCode(3), "");
}

TEST_F(WindowTest, OnlyALeftPressAndReleaseOnACommandButtonClicksIt)
{
    const std::string path = makeFile("held");
    MainWindow& window = start(path);
    const WindowControls ui(window);
    click(ui.exitButton, Qt::RightButton);
    click(ui.exitButton, Qt::MiddleButton);
    // Pressed on it, released beside it: no click.
    QTest::mousePress(ui.exitButton, Qt::LeftButton, Qt::NoModifier, ui.exitButton->rect().center());
    QTest::mouseRelease(ui.exitButton, Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(isHeld(path));
    // The command buttons take no focus, so no key reaches them; their
    // underlined letters, with Alt, are their shortcuts.
    const std::pair<const CommandButton*, QKeySequence> commands[] = {
        {ui.applyButton, QKeySequence(Qt::ALT | Qt::Key_G)},
        {ui.exitButton, QKeySequence(Qt::ALT | Qt::Key_E)},
        {ui.infoButton, QKeySequence(Qt::ALT | Qt::Key_I)},
    };
    for (const auto& [command, shortcut] : commands) {
        EXPECT_EQ(command->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(command->shortcut(), shortcut) << command->objectName().toStdString();
    }
}

// Makes the window the active one again once a dialog over it has closed, as
// a window manager does (the offscreen platform has none). Activations go
// through the platform's event queue: those still under way for the dialog
// arrive first, so that none takes the activation away afterwards.
void activateAfterDialogs(QWidget& window)
{
    QCoreApplication::processEvents();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        QCoreApplication::processEvents();
        return QApplication::activeWindow() == &window;
    }));
}

// Alt and the underlined letter act as a click on the command, wherever the
// focus is in the window, and the letter never lands in a box: Alt+G applies,
// Alt+I opens the about box, Alt+E ends.
TEST_F(WindowTest, TheUnderlinedLettersWorkFromAnywhereInTheWindow)
{
    const std::string path = makeFile("keys", {2021, 3, 5, 13, 4, 6});
    MainWindow& window = start(path);
    const WindowControls ui(window);
    AboutBox about(&window);
    window.setAboutBox(&about);
    std::vector<QDialog*> shown;
    const auto closer = closeEachModalDialog(shown);
    int minute = 0;
    for (QLineEdit* box : {ui.newDate, ui.newTime, ui.originalTime}) {
        SCOPED_TRACE(box->objectName().toStdString());
        activateAfterDialogs(window);
        box->setFocus();
        ++minute;
        ui.newDate->setText("06.03.2021");
        ui.newTime->setText(QStringLiteral("10:%1:00").arg(minute, 2, 10, QLatin1Char('0')));
        QTest::keyClick(box, 'g', Qt::AltModifier);
        EXPECT_EQ(mtimeOf(path), localSeconds({2021, 3, 6, 10, minute, 0}));
        EXPECT_EQ(ui.applyButton->color(), kFuchsia);
        EXPECT_EQ(beeps(), 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ui.applyButton->color() == kLime; }));

        QTest::keyClick(box, 'i', Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown.size() == static_cast<std::size_t>(minute); }));
        EXPECT_EQ(window.focusWidget(), box);
        EXPECT_EQ(ui.newDate->text(), "06.03.2021");
        EXPECT_EQ(ui.newTime->text(), QStringLiteral("10:%1:00").arg(minute, 2, 10, QLatin1Char('0')));
    }
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], &about);

    activateAfterDialogs(window);
    QTest::keyClick(ui.newTime, 'e', Qt::AltModifier);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(isHeld(path));
    EXPECT_EQ(guardedInode(), 0u);
    EXPECT_EQ(ui.newTime->text(), "10:03:00");
}

TEST_F(WindowTest, InfoShowsTheSameAboutBoxEachTime)
{
    MainWindow& window = start();
    const WindowControls ui(window);
    AboutBox about;
    window.setAboutBox(&about);
    std::vector<QDialog*> shown;
    const auto closer = closeEachModalDialog(shown);
    click(ui.infoButton);
    click(ui.infoButton);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], &about);
    EXPECT_EQ(shown[1], &about);
    EXPECT_FALSE(about.isVisible());
}

TEST_F(WindowTest, AnAboutBoxMadeOnTheFirstInfoIsShownEachTime)
{
    MainWindow& window = start();
    const WindowControls ui(window);
    std::unique_ptr<AboutBox> about;
    int made = 0;
    window.setAboutBox([&]() -> QDialog* {
        ++made;
        about = std::make_unique<AboutBox>();
        return about.get();
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(made, 0) << "made before it was asked for";
    std::vector<QDialog*> shown;
    const auto closer = closeEachModalDialog(shown);
    click(ui.infoButton);
    click(ui.infoButton);
    EXPECT_EQ(made, 1);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], about.get());
    EXPECT_EQ(shown[1], about.get());
}

TEST_F(WindowTest, ControlsCarryAccessibleNamesAndTheTabOrderRunsThroughTheEditBoxes)
{
    const std::string path = makeFile("a11y");
    MainWindow& window = start(path);
    const WindowControls ui(window);
    const std::pair<QWidget*, QString> named[] = {
        {ui.originalDate, "Original date"}, {ui.originalTime, "Original time"}, {ui.newDate, "New date"},
        {ui.newTime, "New time"},      {ui.applyButton, "Get it!"},  {ui.exitButton, "Exit"},
        {ui.infoButton, "Info"}};
    for (const auto& [widget, name] : named) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), name) << widget->objectName().toStdString();
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(ui.pathLabel)->text(QAccessible::Name).toStdString(), path);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(ui.starDate)->text(QAccessible::Name),
              ui.starDate->text());

    EXPECT_EQ(ui.newDate->nextInFocusChain(), ui.newTime);
    QWidget* next = ui.newTime;
    while ((next = next->nextInFocusChain()) != ui.originalDate)
        EXPECT_NE(next->focusPolicy() & Qt::TabFocus, Qt::TabFocus) << next->objectName().toStdString();
    EXPECT_EQ(ui.originalDate->nextInFocusChain(), ui.originalTime);

    // The command buttons read as buttons, and pressing one acts like a click.
    for (QWidget* command : {static_cast<QWidget*>(ui.applyButton), static_cast<QWidget*>(ui.infoButton)})
        EXPECT_EQ(QAccessible::queryAccessibleInterface(command)->role(), QAccessible::Button);
    QAccessibleActionInterface* exit = QAccessible::queryAccessibleInterface(ui.exitButton)->actionInterface();
    ASSERT_NE(exit, nullptr);
    exit->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 5000));
    EXPECT_FALSE(isHeld(path));
}


// The lock on the shown file is advisory: the file can be replaced, deleted or
// renamed while it is shown. "&Get it!" then fails like a failed write: a beep,
// no flash, and no stamp on any file.
// Types into a box as the user does: the whole text replaced by keystrokes.
void typeInto(QLineEdit* box, const QString& text)
{
    box->selectAll();
    QTest::keyClicks(box, text);
}

// "&Get it!" right after a change at the path, before the window has heard of
// it: the stamp goes to the file the path names now, or nowhere.
TEST_F(WindowTest, GetItWritesToTheFileThePathNamesNowOrNowhere)
{
    const LocalTime shownStamp{2026, 12, 16, 14, 30, 20};
    const LocalTime newStamp{2025, 6, 7, 8, 9, 10};
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> change;
        bool replaced;  // a new file stands at the path
    };
    const Case cases[] = {
        {"replaced by a rename",
         [&](const std::string& path) {
             const std::string fresh = pathIn("doc.tmp");
             makeFile("doc.tmp", newStamp, "v2\n");
             ASSERT_EQ(::rename(fresh.c_str(), path.c_str()), 0);
         },
         true},
        {"deleted", [](const std::string& path) { ASSERT_EQ(::unlink(path.c_str()), 0); }, false},
        {"renamed away",
         [](const std::string& path) {
             ASSERT_EQ(::rename(path.c_str(), (path + ".old").c_str()), 0);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = makeFile("doc.txt", shownStamp, "v1\n");
        MainWindow& window = start(path);
        const WindowControls ui(window);
        auto* getIt = ui.applyButton;
        const int beepsBefore = beeps();
        // The test's own look at the loaded file, wherever it goes.
        const int loaded = ::open(path.c_str(), O_PATH | O_CLOEXEC);
        ASSERT_GE(loaded, 0);
        struct stat old {};
        ASSERT_EQ(::fstat(loaded, &old), 0);
        typeInto(ui.newDate, "01.02.2003");
        typeInto(ui.newTime, "04:05:06");
        c.change(path);
        click(getIt);
        watch_.settle();
        EXPECT_TRUE(watch_.boxes.empty());
        if (c.replaced) {
            // Taken up with the typed text kept, and written there.
            EXPECT_EQ(beeps(), beepsBefore);
            EXPECT_EQ(getIt->color(), kFuchsia);
            EXPECT_EQ(ui.originalDate->text(), "07.06.2025");
            EXPECT_EQ(mtimeOf(path), localSeconds({2003, 2, 1, 4, 5, 6}));
            EXPECT_EQ(contentsOf(path), "v2\n");
            EXPECT_NE(guardedInode(), old.st_ino);
            EXPECT_EQ(guardedInode(), ::stat(path.c_str(), &old) == 0 ? old.st_ino : 0);
        } else {
            EXPECT_EQ(beeps(), beepsBefore + 1);
            EXPECT_EQ(getIt->color(), kLime);
            EXPECT_FALSE(ui.flashTimer->isActive());
            EXPECT_EQ(mtimeOf(path), -1) << "the apply made a file";
            // The loaded file, which the path no longer names, keeps its time.
            struct stat held {};
            ASSERT_EQ(::fstat(loaded, &held), 0);
            EXPECT_EQ(held.st_mtim.tv_sec, localSeconds(shownStamp));
            EXPECT_TRUE(ui.pathLabel->text().endsWith(" (not found)")) << ui.pathLabel->text().toStdString();
        }
        ::close(loaded);
        window_.reset();
        for (const char* leftover : {"doc.txt", "doc.txt.old"})
            ::unlink(pathIn(leftover).c_str());
    }
}

// The window follows the shown file as other programs change it, without a
// click: their times are shown, what the user typed stays, another file at
// the path is taken up, a path that names nothing says so.
TEST_F(WindowTest, TheWindowFollowsOutsideChangesKeepingTypedText)
{
    const LocalTime shownStamp{2026, 12, 16, 14, 30, 20};
    const LocalTime outsideStamp{2022, 6, 1, 10, 0, 0};
    const auto setTime = [](const std::string& path, LocalTime stamp) {
        const timespec times[2] = {{0, UTIME_OMIT}, {localSeconds(stamp), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    };
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed" : "untouched");
        const std::string path = makeFile("doc.txt", shownStamp, "v1\n");
        MainWindow& window = start(path);
        const WindowControls ui(window);
        if (typed) {
            typeInto(ui.newDate, "01.02.2003");
            typeInto(ui.newTime, "04:05:06");
        }
        const QString starBefore = ui.starDate->text();
        const QString editDate = typed ? "01.02.2003" : "01.06.2022";
        const QString editTime = typed ? "04:05:06" : "10:00:00";
        const QString starAfter =
            typed ? starBefore : QString::fromStdString(expectedStarDate(outsideStamp));

        // Another program sets the time.
        setTime(path, outsideStamp);
        QTRY_COMPARE(ui.originalDate->text(), QStringLiteral("01.06.2022"));
        EXPECT_EQ(ui.originalTime->text(), "10:00:00");
        EXPECT_EQ(ui.newDate->text(), editDate);
        EXPECT_EQ(ui.newTime->text(), editTime);
        EXPECT_EQ(ui.starDate->text(), starAfter);

        // An editor saves by a rename: the new file is taken up.
        makeFile("doc.tmp", {2024, 3, 4, 5, 6, 8}, "v2\n");
        ASSERT_EQ(::rename(pathIn("doc.tmp").c_str(), path.c_str()), 0);
        QTRY_COMPARE(ui.originalDate->text(), QStringLiteral("04.03.2024"));
        EXPECT_EQ(ui.newDate->text(), typed ? editDate : QStringLiteral("04.03.2024"));
        struct stat now {};
        EXPECT_EQ(guardedInode(), ::stat(path.c_str(), &now) == 0 ? now.st_ino : 0);
        EXPECT_TRUE(isHeld(path));

        // Deleted: the path line and its accessible name say so; a file that
        // comes again is taken up.
        ASSERT_EQ(::unlink(path.c_str()), 0);
        QTRY_VERIFY(ui.pathLabel->text().endsWith(" (not found)"));
        EXPECT_EQ(ui.pathLabel->accessibleName(), QString::fromStdString(path + " (not found)"));
        makeFile("doc.txt", {2023, 7, 8, 9, 10, 12}, "v3\n");
        QTRY_COMPARE(ui.pathLabel->text(), QString::fromStdString(path));
        EXPECT_EQ(ui.originalDate->text(), "08.07.2023");
        EXPECT_EQ(ui.newDate->text(), typed ? editDate : QStringLiteral("08.07.2023"));
        EXPECT_TRUE(isHeld(path));
        EXPECT_TRUE(watch_.boxes.empty());
        EXPECT_EQ(beeps(), 0);
        window_.reset();
        ::unlink(path.c_str());
    }
}

// The window's own write is no outside change: the top row keeps the stamp it
// showed, and nothing is taken up again.
TEST_F(WindowTest, OwnWritesAreNotOutsideChanges)
{
    const std::string path = makeFile("doc.txt", {2026, 12, 16, 14, 30, 20});
    MainWindow& window = start(path);
    const WindowControls ui(window);
    const ino_t held = guardedInode();
    ASSERT_NE(held, 0u);
    auto* followTimer = window.findChild<QTimer*>(QStringLiteral("followTimer"));
    ASSERT_NE(followTimer, nullptr);
    QSignalSpy looked(followTimer, &QTimer::timeout);
    typeInto(ui.newDate, "01.02.2003");
    click(ui.applyButton);
    ASSERT_EQ(mtimeOf(path), localSeconds({2003, 2, 1, 14, 30, 20}));
    // The watch tells of the write, and the window looks.
    QTRY_COMPARE(looked.count(), 1);
    EXPECT_EQ(ui.originalDate->text(), "16.12.2026");
    EXPECT_EQ(ui.newDate->text(), "01.02.2003");
    EXPECT_EQ(guardedInode(), held);
    EXPECT_FALSE(ui.newDate->isModified());
}

// A stamp at midnight shows its date in the date box and its time in the time
// box; written back unchanged it stays, and a new date alone gives that date at
// midnight.
TEST_F(WindowTest, AMidnightStampShowsItsDateAndItsTimeInTheirBoxes)
{
    struct Case {
        const char* name;
        bool twelveHour;
        LocalTime stamp;
        const char* timeText;
    };
    const Case cases[] = {
        {"24-hour clock", false, {2021, 1, 1, 0, 0, 0}, "00:00:00"},
        {"24-hour clock, one second past", false, {2021, 1, 1, 0, 0, 1}, "00:00:00"},
        {"12-hour clock", true, {2021, 1, 1, 0, 0, 0}, "12:00:00 AM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stamp::RegionalSettings settings = stamp::currentSettings();
        if (c.twelveHour) {
            settings.clock = 0;
            settings.hourLeadingZero = 0;
            settings.morningDesignator = "AM";
            settings.afternoonDesignator = "PM";
        }
        stamp::setCurrentSettings(settings);
        const std::string path = makeFile("midnight", c.stamp);
        MainWindow& window = start(path);
        const WindowControls ui(window);
        for (const QLineEdit* box : {ui.originalDate, ui.newDate})
            EXPECT_EQ(box->text(), "01.01.2021") << box->objectName().toStdString();
        for (const QLineEdit* box : {ui.originalTime, ui.newTime})
            EXPECT_EQ(box->text(), c.timeText) << box->objectName().toStdString();
        EXPECT_EQ(ui.starDate->text().toStdString(),
                  expectedStarDate({2021, 1, 1, 0, 0, 0}));

        auto* getIt = ui.applyButton;
        click(getIt);
        EXPECT_EQ(beeps(), 0);
        EXPECT_EQ(getIt->color(), kFuchsia);
        EXPECT_EQ(mtimeOf(path), localSeconds({2021, 1, 1, 0, 0, 0}));
        ui.newDate->setText("02.01.2021");
        click(getIt);
        EXPECT_EQ(beeps(), 0);
        EXPECT_EQ(mtimeOf(path), localSeconds({2021, 1, 2, 0, 0, 0}));
        window_.reset();
    }
}

// A key held with Alt or Meta that is no command's letter types nothing into
// an edit box; it is offered to the round labels as a mnemonic first.
// Ordinary typing, AltGr included (which X11 reports as a group switch, or as
// no modifier at all), is unchanged.
TEST_F(WindowTest, KeysHeldWithAltOrMetaTypeNothingIntoTheEditBoxes)
{
    const std::string path = makeFile("keys");
    MainWindow& window = start(path);
    const WindowControls ui(window);
    struct Case {
        const char* name;
        char key;
        Qt::KeyboardModifiers modifiers;
        const char* typed;  // what lands in the box
    };
    const Case cases[] = {
        {"Alt+X", 'x', Qt::AltModifier, ""},
        {"Alt+Shift+X", 'X', Qt::AltModifier | Qt::ShiftModifier, ""},
        {"Alt+1", '1', Qt::AltModifier, ""},
        {"Ctrl+Alt+G", 'g', Qt::AltModifier | Qt::ControlModifier, ""},
        {"Meta+G", 'g', Qt::MetaModifier, ""},
        {"x", 'x', Qt::NoModifier, "x"},
        {"Shift+X", 'X', Qt::ShiftModifier, "X"},
        {"AltGr+q as a group switch", '@', Qt::GroupSwitchModifier, "@"},
        {"AltGr+7 without a modifier", '{', Qt::NoModifier, "{"},
        {"AltGr+< as a group switch", '|', Qt::GroupSwitchModifier, "|"},
    };
    for (QLineEdit* box : {ui.newDate, ui.newTime}) {
        box->setFocus();
        for (const Case& c : cases) {
            SCOPED_TRACE(box->objectName().toStdString() + ' ' + c.name);
            box->setText("12:00");
            QTest::keyClick(box, c.key, c.modifiers);
            EXPECT_EQ(box->text(), QString("12:00") + c.typed);
            EXPECT_EQ(window.focusWidget(), box);
        }
    }
    // No key was a command: nothing written, no beep, no flash.
    EXPECT_EQ(beeps(), 0);
    EXPECT_EQ(ui.applyButton->color(), kLime);
    EXPECT_EQ(mtimeOf(path), localSeconds({2026, 12, 16, 14, 30, 20}));

    // A round label whose mnemonic matches still takes the key first.
    auto* edit3 = ui.newDate;
    auto* edit4 = ui.newTime;
    auto* caption = ui.newCaption;
    caption->setText("E&dit:");
    caption->setBuddy(edit3);
    edit3->setText("01.01.2021");
    edit4->setText("12:00");
    edit4->setFocus();
    ASSERT_EQ(window.focusWidget(), edit4);
    QTest::keyClick(edit4, 'd', Qt::AltModifier);
    EXPECT_EQ(window.focusWidget(), edit3);
    EXPECT_EQ(edit3->text(), "01.01.2021");
    EXPECT_EQ(edit4->text(), "12:00");
}

}  // namespace
