// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every outcome of "&Get it!" seen without the bell and heard through a
// screen reader, a failure's reason until the next write or file; the
// keyboard alone applies a stamp and opens a file; a long path keeps the
// file's name in sight.
#include <QAccessible>
#include <QToolTip>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

#include "AboutBox.h"
#include "CommandButton.h"
#include "Translations.h"
#include "WindowControls.h"
#include "WindowFixture.h"

namespace {

const QColor kLime(0, 255, 0);
const QColor kFuchsia(255, 0, 255);

// What a screen reader reads as the description of "&Get it!".
QString descriptionOf(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

// The tooltip of "&Get it!" as the user reads it, or nothing when it has none.
std::optional<QString> toolTipOf(QWidget* button)
{
    // One shown before is gone first.
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000))
        return QStringLiteral("(a tooltip stays)");
    const QLabel* tip = shownToolTip(button);
    if (tip == nullptr)
        return std::nullopt;
    const QString text = shownText(tip);
    QToolTip::hideText();
    return text;
}

class AccessTest : public WindowFixture {};

TEST_F(AccessTest, AFailedGetItSaysSoOnTheLabelForASecondAndToAScreenReader)
{
    const std::string path = makeFile("target", {2026, 12, 16, 14, 30, 20});
    MainWindow& window = start(path);
    const WindowControls ui(window);
    auto* notice = window.findChild<QTimer*>(QStringLiteral("failureNoticeTimer"));
    ASSERT_NE(notice, nullptr);
    const QRect place = ui.applyButton->geometry();

    // A failure: the bell, and "Not written!" framed on black in place of the
    // text; the text and the accessible name stay.
    QSignalSpy notices(ui.applyButton, &CommandButton::noticeChanged);
    ui.newTime->setText(QStringLiteral("14.22.36"));
    click(ui.applyButton);
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(ui.applyButton->notice(), "Not written!");
    EXPECT_EQ(ui.applyButton->text(), "&Get it!");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(ui.applyButton)->text(QAccessible::Name), "Get it!");
    EXPECT_EQ(ui.applyButton->color(), kLime);
    const QImage failed = ui.applyButton->grab().toImage();
    EXPECT_EQ(failed.pixelColor(1, failed.height() / 2), Qt::black);
    EXPECT_EQ(failed.pixelColor(0, 0), kLime);
    EXPECT_TRUE(notice->isActive());
    EXPECT_EQ(notice->interval(), 1000);
    // A screen reader hears it: the label's description says it (Qt tells
    // assistive technology of the change, and announces it where it can).
    EXPECT_EQ(descriptionOf(ui.applyButton), "Not written: the date and time cannot be read.");
    EXPECT_EQ(ui.applyButton->geometry(), place);
    // Gone after the second, the label as before.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui.applyButton->notice().isEmpty(); }, 5000));
    EXPECT_EQ(ui.applyButton->grab().toImage().pixelColor(1, 7), kLime);
    ASSERT_EQ(notices.count(), 2);
    EXPECT_EQ(notices.at(0).at(0).toString(), "Not written!");
    EXPECT_EQ(notices.at(1).at(0).toString(), "");

    // A success during a failure's notice ends the notice and flashes as always.
    click(ui.applyButton);
    ASSERT_FALSE(ui.applyButton->notice().isEmpty());
    ui.newTime->setText(QStringLiteral("10:00:00"));
    click(ui.applyButton);
    EXPECT_EQ(beeps(), 2);
    EXPECT_TRUE(ui.applyButton->notice().isEmpty());
    EXPECT_FALSE(notice->isActive());
    EXPECT_EQ(ui.applyButton->color(), kFuchsia);
    EXPECT_EQ(mtimeOf(path), localSeconds({2026, 12, 16, 10, 0, 0}));

    EXPECT_EQ(descriptionOf(ui.applyButton), "Written: 16.12.2026 10:00:00.");
}


TEST_F(AccessTest, TheNoticeFitsTheLabelInEnglishAndGerman)
{
    MainWindow& window = start();
    const WindowControls ui(window);
    click(ui.applyButton);  // no file: the write fails
    const auto fits = [&] {
        return ui.applyButton->fontMetrics().horizontalAdvance(ui.applyButton->notice()) + 4 <= ui.applyButton->width();
    };
    EXPECT_TRUE(fits()) << ui.applyButton->notice().toStdString();
    window_.reset();

    quendrel::Translations german;
    ASSERT_TRUE(german.install(QLocale(QLocale::German, QLocale::Germany)));
    MainWindow& germanWindow = start();
    const WindowControls germanUi(germanWindow);
    click(germanUi.applyButton);
    EXPECT_EQ(germanUi.applyButton->notice(), "Nicht gesetzt!");
    EXPECT_TRUE(germanUi.applyButton->fontMetrics().horizontalAdvance(germanUi.applyButton->notice()) + 4 <=
                germanUi.applyButton->width());
}

// The typing starts in the new date, and Enter in either editable box does
// what a click on "&Get it!" does.
TEST_F(AccessTest, TheKeyboardAloneAppliesAStamp)
{
    const std::string path = makeFile("target", {2026, 12, 16, 14, 30, 20});
    MainWindow& window = start(path);
    const WindowControls ui(window);
    EXPECT_EQ(window.focusWidget(), ui.newDate);

    struct Case {
        const char* what;
        QLineEdit* box;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* time;
        bool writes;
    };
    const Case cases[] = {
        {"Return in the date", ui.newDate, Qt::Key_Return, Qt::NoModifier, "10:00:00", true},
        {"keypad Enter in the time", ui.newTime, Qt::Key_Enter, Qt::KeypadModifier, "11:00:00", true},
        {"Return in the time, text not read", ui.newTime, Qt::Key_Return, Qt::NoModifier, "12:00 30", false},
        {"Return in a read-only box", ui.originalDate, Qt::Key_Return, Qt::NoModifier, "13:00:00", false},
    };
    std::time_t expected = localSeconds({2026, 12, 16, 14, 30, 20});
    int expectedBeeps = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.newTime->setText(QString::fromLatin1(c.time));
        QTest::keyClick(c.box, c.key, c.modifiers);
        const bool readOnly = c.box->isReadOnly();
        if (c.writes) {
            const int hour = QString::fromLatin1(c.time).left(2).toInt();
            expected = localSeconds({2026, 12, 16, hour, 0, 0});
            EXPECT_EQ(ui.applyButton->color(), kFuchsia);
        } else if (!readOnly) {
            ++expectedBeeps;
            EXPECT_EQ(ui.applyButton->notice(), "Not written!");
        }
        EXPECT_EQ(beeps(), expectedBeeps);
        EXPECT_EQ(mtimeOf(path), expected);
    }
}

// A screen reader's press returns at once: "&Info" opens the about box after
// the press has been answered, not inside it.
TEST_F(AccessTest, PressingInfoThroughAssistiveTechnologyReturnsAtOnce)
{
    MainWindow& window = start();
    const WindowControls ui(window);
    AboutBox about;
    window.setAboutBox(&about);
    QAccessibleActionInterface* info = QAccessible::queryAccessibleInterface(ui.infoButton)->actionInterface();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    // Closes the box once it is up, from inside the box's own event loop.
    bool opened = false;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (about.isVisible()) {
            opened = true;
            about.reject();
        }
    });
    closer.start();
    info->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(about.isVisible());  // returned before the dialog's own loop ran
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened && !about.isVisible(); }, 5000));
    // The command buttons still take no focus.
    EXPECT_EQ(ui.infoButton->focusPolicy(), Qt::NoFocus);
}

TEST_F(AccessTest, ALongPathKeepsTheFileNameInSight)
{
    std::string folder = dir_.path().toStdString();
    for (int i = 0; i < 4; ++i) {
        folder += "/a-rather-long-folder-name-" + std::to_string(i);
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    }
    const std::string name = "the file's name.txt";
    const std::string path = folder + "/" + name;
    makeFile(path.substr(dir_.path().size() + 1), {2026, 12, 16, 14, 30, 20});
    MainWindow& window = start(path);
    const WindowControls ui(window);
    const QString shown = ui.pathLabel->text();
    EXPECT_TRUE(shown.endsWith(QString::fromStdString(name))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(QString::fromStdString(dir_.path().toStdString().substr(0, 5))));
    EXPECT_LE(ui.pathLabel->geometry().right(), window.width());
    const QLabel* tip = pathToolTip(ui.pathLabel);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(shownText(tip).toStdString(), path);
    QToolTip::hideText();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(ui.pathLabel)->text(QAccessible::Name).toStdString(), path);
}

// Why a write failed, in the words of the error box, is the tooltip and the
// description of "&Get it!" (long after its notice has gone) until a write
// succeeds or another file opens.
TEST_F(AccessTest, TheReasonOfAFailedWriteStaysUntilTheNextWriteOrFile)
{
    const std::string path = makeFile("target", {2026, 12, 16, 14, 30, 20});
    const std::string other = makeFile("other", {2025, 6, 7, 8, 9, 10});
    const struct {
        const char* what;
        bool withFile;
        const char* date;
        const char* time;
        QString reason;
    } cases[] = {
        {"no file", false, "16.12.2026", "10:00:00", "Not written: no file is open."},
        {"not a time", true, "16.12.2026", "10:00 30", "Not written: the date and time cannot be read."},
        {"a date the file cannot take", true, "01.01.2100", "10:00:00",
         "Not written: the file's time cannot be set: the date lies outside 1980 to 2099."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MainWindow& window = start(c.withFile ? std::optional<std::string>(path) : std::nullopt);
        const WindowControls ui(window);
        EXPECT_EQ(toolTipOf(ui.applyButton), std::nullopt);
        ui.newDate->setText(QString::fromLatin1(c.date));
        ui.newTime->setText(QString::fromLatin1(c.time));
        QTest::keyClick(ui.newTime, Qt::Key_Return);
        ui.applyButton->setNotice({});  // as once the notice's second is over
        EXPECT_EQ(toolTipOf(ui.applyButton), c.reason);
        EXPECT_EQ(descriptionOf(ui.applyButton), c.reason);
        window_.reset();
    }

    // Gone after a write, and after another file.
    MainWindow& window = start(path);
    const WindowControls ui(window);
    ui.newTime->setText(QStringLiteral("99:99:99"));
    QTest::keyClick(ui.newTime, Qt::Key_Return);
    ASSERT_NE(toolTipOf(ui.applyButton), std::nullopt);
    ui.newTime->setText(QStringLiteral("10:00:00"));
    QTest::keyClick(ui.newTime, Qt::Key_Return);
    EXPECT_EQ(toolTipOf(ui.applyButton), std::nullopt);
    EXPECT_EQ(descriptionOf(ui.applyButton), "Written: 16.12.2026 10:00:00.");
    ui.newTime->setText(QStringLiteral("99:99:99"));
    QTest::keyClick(ui.newTime, Qt::Key_Return);
    ASSERT_NE(toolTipOf(ui.applyButton), std::nullopt);
    EXPECT_TRUE(drop({fileUrl(other)}));
    EXPECT_EQ(toolTipOf(ui.applyButton), std::nullopt);
    EXPECT_EQ(descriptionOf(ui.applyButton), "");
    EXPECT_TRUE(ui.applyButton->notice().isEmpty());
}

// Ctrl+O from the keyboard alone: the file dialog (Qt's own here) starts in
// the shown file's folder, and the file chosen in it opens as a dropped one
// would, nothing of the last file's outcome staying; closed without a
// choice, it leaves the window as it was.
TEST_F(AccessTest, CtrlOOpensTheFileChosenInTheDialog)
{
    const std::string first = makeFile("first", {2026, 12, 16, 14, 30, 20});
    const std::string chosen = makeFile("chosen", {2021, 3, 5, 14, 22, 36});
    MainWindow& window = start(first);
    const WindowControls ui(window);
    ui.newTime->setText(QStringLiteral("99:99:99"));
    QTest::keyClick(ui.newTime, Qt::Key_Return);
    ASSERT_FALSE(descriptionOf(ui.applyButton).isEmpty());

    struct Seen {
        QWidget* parent = nullptr;
        QString folder;
    };
    std::vector<Seen> dialogs;
    bool choose = true;
    QPointer<QFileDialog> choosing;
    QElapsedTimer choosingFor;
    QTimer chooser;
    chooser.setInterval(10);
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible())
            return;
        if (dialog == choosing) {
            // Still open: the choice was not taken. Closed without one after
            // a while, which fails the test rather than hang it.
            if (choosingFor.hasExpired(10000))
                static_cast<QDialog*>(dialog)->done(QDialog::Rejected);
            return;
        }
        choosing = dialog;
        choosingFor.start();
        dialogs.push_back({dialog->parentWidget(), dialog->directory().absolutePath()});
        if (!choose) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        // As a user chooses: the file's name typed, then Enter.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(chosen));
        QTest::keyClick(name, Qt::Key_Return);
    });
    chooser.start();

    // Closed without a choice first, then a file chosen.
    for (const bool choice : {false, true}) {
        SCOPED_TRACE(choice ? "chosen" : "closed");
        choose = choice;
        // Active again after the dialog, as the desktop makes it.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(ui.newDate, Qt::Key_O, Qt::ControlModifier);
        watch_.settle();
        ASSERT_EQ(dialogs.size(), choice ? 2u : 1u);
        EXPECT_EQ(dialogs.back().parent, &window);
        EXPECT_EQ(dialogs.back().folder, dir_.path());
        EXPECT_EQ(ui.pathLabel->accessibleName().toStdString(), choice ? chosen : first);
        EXPECT_EQ(ui.originalDate->text(), choice ? "05.03.2021" : "16.12.2026");
        EXPECT_EQ(descriptionOf(ui.applyButton).isEmpty(), choice);
    }
    EXPECT_TRUE(watch_.boxes.empty());
    EXPECT_EQ(beeps(), 1);
    // The chosen file is the one held now: "&Get it!" writes it.
    ui.newTime->setText(QStringLiteral("10:00:00"));
    click(ui.applyButton);
    EXPECT_EQ(mtimeOf(chosen), localSeconds({2021, 3, 5, 10, 0, 0}));
    EXPECT_EQ(mtimeOf(first), localSeconds({2026, 12, 16, 14, 30, 20}));
}

}  // namespace
