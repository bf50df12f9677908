// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told of the outcomes of "&Get it!": the events Qt
// sends to assistive technology. Run in the session that
// screen_reader_session.sh makes, where Qt's accessibility is on.
#include <QAccessible>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

#include "CommandButton.h"
#include "WindowControls.h"
#include "WindowFixture.h"

namespace {

QString descriptionOf(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

// The accessibility events that Qt sends while it lives, as assistive
// technology gets them, with the text each tells: the description of its
// object at the time, or the announced text.
class SentEvents {
public:
    struct Sent {
        QObject* object;
        QAccessible::Event type;
        QString text;
    };

    // In place of the bridge to the accessibility bus, while it lives.
    SentEvents()
    {
        current_ = this;
        previous_ = QAccessible::installUpdateHandler(&record);
    }
    ~SentEvents()
    {
        QAccessible::installUpdateHandler(previous_);
        current_ = nullptr;
    }

    // The texts a screen reader is told of `object` in events of `type`
    // since the last call: those that are not empty (an empty description
    // is not spoken).
    QStringList told(QObject* object, QAccessible::Event type) const
    {
        QStringList texts;
        for (const Sent& sent : sent_)
            if (sent.object == object && sent.type == type && !sent.text.isEmpty())
                texts.append(sent.text);
        return texts;
    }
    // Every text told of any object since the last call.
    QStringList toldOfAny() const
    {
        QStringList texts;
        for (const Sent& sent : sent_)
            if (!sent.text.isEmpty())
                texts.append(sent.text);
        return texts;
    }
    void clear() { sent_.clear(); }

private:
    static void record(QAccessibleEvent* event)
    {
        Sent sent{event->object(), event->type(), {}};
        if (event->type() == QAccessible::DescriptionChanged && event->accessibleInterface() != nullptr)
            sent.text = event->accessibleInterface()->text(QAccessible::Description);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (event->type() == QAccessible::Announcement)
            sent.text = static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#endif
        current_->sent_.push_back(sent);
    }

    static inline SentEvents* current_ = nullptr;
    QAccessible::UpdateHandler previous_ = nullptr;
    std::vector<Sent> sent_;
};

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

// Each outcome reaches a screen reader once, even the same failure again: on
// Qt 6.8 and later as an announcement of "&Get it!", before it as the
// description of the edit box that has the focus (from Enter in it, or a
// click on "&Get it!", which takes no focus). A file opened next leaves no
// description of it anywhere, and nothing is told.
TEST_F(ScreenReaderTest, AScreenReaderHearsEachOutcomeOnceUntilAnotherFileOpens)
{
    const std::string path = makeFile("target", {2026, 12, 16, 14, 30, 20});
    const std::string other = makeFile("other", {2025, 6, 7, 8, 9, 10});
    MainWindow& window = start(path);
    const WindowControls ui(window);
    SentEvents events;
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
        events.clear();
        if (c.click)
            click(ui.applyButton);
        else
            QTest::keyClick(c.focus, Qt::Key_Return);
        EXPECT_EQ(descriptionOf(ui.applyButton), c.told);
        QLineEdit* unfocused = c.focus == ui.newDate ? ui.newTime : ui.newDate;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        EXPECT_EQ(events.told(ui.applyButton, QAccessible::Announcement), QStringList{c.told});
        EXPECT_EQ(events.told(c.focus, QAccessible::DescriptionChanged), QStringList{});
        EXPECT_EQ(descriptionOf(c.focus), "");
#else
        EXPECT_EQ(events.told(c.focus, QAccessible::DescriptionChanged), QStringList{c.told});
        EXPECT_EQ(descriptionOf(c.focus), c.told);
#endif
        EXPECT_EQ(descriptionOf(unfocused), "");
    }

    events.clear();
    EXPECT_TRUE(drop({fileUrl(other)}));
    EXPECT_EQ(ui.pathLabel->accessibleName().toStdString(), other);
    for (QWidget* control : {static_cast<QWidget*>(ui.applyButton), static_cast<QWidget*>(ui.newDate),
                             static_cast<QWidget*>(ui.newTime)})
        EXPECT_EQ(descriptionOf(control), "") << control->objectName().toStdString();
    EXPECT_EQ(events.toldOfAny(), QStringList{});
}

}  // namespace
