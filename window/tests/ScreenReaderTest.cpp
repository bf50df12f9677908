// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader speaks of the outcomes of "&Get it!": the events Qt
// sends to assistive technology. Run in the session that
// screen_reader_session.sh makes, where Qt's accessibility is on.
#include <QAccessible>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <ostream>
#include <utility>
#include <vector>

#include "CommandButton.h"
#include "WindowControls.h"
#include "WindowFixture.h"

namespace {

QString descriptionOf(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

// What assistive technology is told while it lives, in place of the bridge
// to the accessibility bus: the texts that a screen reader speaks as they
// come, each with the object it came from. These are an announcement (Qt
// 6.8 and later) and a notification that appears (its name).
class SpokenTexts {
public:
    SpokenTexts()
    {
        current_ = this;
        previous_ = QAccessible::installUpdateHandler(&record);
    }
    ~SpokenTexts()
    {
        QAccessible::installUpdateHandler(previous_);
        current_ = nullptr;
    }

    struct Spoken {
        QObject* object;
        QString text;
        bool operator==(const Spoken&) const = default;
    };
    // What was spoken since the last call, and forgets it.
    std::vector<Spoken> take() { return std::exchange(spoken_, {}); }

private:
    static void record(QAccessibleEvent* event)
    {
        QAccessibleInterface* accessible = event->accessibleInterface();
        if (event->type() == QAccessible::ObjectShow && accessible != nullptr &&
            accessible->role() == QAccessible::Notification)
            current_->spoken_.push_back({event->object(), accessible->text(QAccessible::Name)});
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (event->type() == QAccessible::Announcement)
            current_->spoken_.push_back({event->object(), static_cast<QAccessibleAnnouncementEvent*>(event)->message()});
#endif
    }

    static inline SpokenTexts* current_ = nullptr;
    QAccessible::UpdateHandler previous_ = nullptr;
    std::vector<Spoken> spoken_;
};

void PrintTo(const SpokenTexts::Spoken& spoken, std::ostream* out)
{
    *out << (spoken.object != nullptr ? spoken.object->objectName().toStdString() : "null") << ": \""
         << spoken.text.toStdString() << '"';
}

class ScreenReaderTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // Qt turns its accessibility on once it has found the bus.
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
            << "Qt's accessibility is off: run the test through screen_reader_session.sh";
    }
};

// Each outcome reaches a screen reader once, even the same failure again,
// wherever the focus is (Enter in either box, or a click on "&Get it!",
// which takes no focus): on Qt 6.8 and later as an announcement of
// "&Get it!", before it as a notification that appears (Qt before 6.8 tells
// of a changed description without its text, which screen readers do not
// speak). A file opened next leaves nothing of it, and nothing is spoken.
TEST_F(ScreenReaderTest, AScreenReaderHearsEachOutcomeOnceUntilAnotherFileOpens)
{
    const std::string path = makeFile("target", {2026, 12, 16, 14, 30, 20});
    const std::string other = makeFile("other", {2025, 6, 7, 8, 9, 10});
    MainWindow& window = start(path);
    const WindowControls ui(window);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QObject* speaker = ui.applyButton;
#else
    auto* notification = window.findChild<QWidget*>(QStringLiteral("outcomeNotification"));
    ASSERT_NE(notification, nullptr);
    // It draws nothing and takes no focus.
    EXPECT_TRUE(notification->geometry().isEmpty());
    EXPECT_EQ(notification->focusPolicy(), Qt::NoFocus);
    QObject* speaker = notification;
#endif
    SpokenTexts spoken;
    const QString unread = QStringLiteral("Not written: the date and time cannot be read.");
    const struct {
        const char* what;
        QLineEdit* focus;
        const char* time;
        bool click;
        QString told;
    } cases[] = {
        {"Return in the date, written", ui.newDate, "10:00:00", false, "Written: 16.12.2026 10:00:00."},
        {"Return in the time, not read", ui.newTime, "99:99:99", false, unread},
        {"the same failure again", ui.newTime, "99:99:99", false, unread},
        {"a click, the focus in the date", ui.newDate, "11:00:00", true, "Written: 16.12.2026 11:00:00."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.focus->setFocus();
        ASSERT_EQ(window.focusWidget(), c.focus);
        ui.newTime->setText(QString::fromLatin1(c.time));
        spoken.take();
        if (c.click)
            click(ui.applyButton);
        else
            QTest::keyClick(c.focus, Qt::Key_Return);
        EXPECT_EQ(spoken.take(), (std::vector<SpokenTexts::Spoken>{{speaker, c.told}}));
        EXPECT_EQ(descriptionOf(ui.applyButton), c.told);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(speaker)->text(QAccessible::Name) == c.told,
                  speaker != ui.applyButton);
    }

    EXPECT_TRUE(drop({fileUrl(other)}));
    EXPECT_EQ(ui.pathLabel->accessibleName().toStdString(), other);
    EXPECT_EQ(descriptionOf(ui.applyButton), "");
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    EXPECT_FALSE(notification->isVisible());
    EXPECT_EQ(notification->accessibleName(), "");
#endif
    EXPECT_EQ(spoken.take(), std::vector<SpokenTexts::Spoken>{});
}

// A shown file deleted from outside is told as an outcome is, without
// touching what "&Get it!" says; a file that comes again at the path is taken
// up and takes back the last outcome.
TEST_F(ScreenReaderTest, AScreenReaderHearsThatTheShownFileIsGone)
{
    const std::string path = makeFile("target", {2026, 12, 16, 14, 30, 20});
    MainWindow& window = start(path);
    const WindowControls ui(window);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QObject* speaker = ui.applyButton;
#else
    QObject* speaker = window.findChild<QWidget*>(QStringLiteral("outcomeNotification"));
    ASSERT_NE(speaker, nullptr);
#endif
    SpokenTexts spoken;
    ui.newTime->setText(QStringLiteral("99:99:99"));
    QTest::keyClick(ui.newTime, Qt::Key_Return);
    const QString unread = QStringLiteral("Not written: the date and time cannot be read.");
    ASSERT_EQ(spoken.take(), (std::vector<SpokenTexts::Spoken>{{speaker, unread}}));

    ASSERT_EQ(::unlink(path.c_str()), 0);
    const QString gone = QString::fromStdString(path + " (not found)");
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui.pathLabel->accessibleName() == gone; }, 5000));
    EXPECT_EQ(spoken.take(), (std::vector<SpokenTexts::Spoken>{{speaker, gone}}));
    EXPECT_EQ(descriptionOf(ui.applyButton), unread);

    makeFile("target", {2025, 6, 7, 8, 9, 10});
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui.originalDate->text() == "07.06.2025"; }, 5000));
    EXPECT_EQ(ui.pathLabel->accessibleName().toStdString(), path);
    EXPECT_EQ(descriptionOf(ui.applyButton), "");
    EXPECT_EQ(spoken.take(), std::vector<SpokenTexts::Spoken>{});
}

}  // namespace
