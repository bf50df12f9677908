// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The caption's accelerator moves the focus to the focus control.
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "TestSupport.h"

using namespace testsupport;

namespace {

// Records the key presses that reach a widget.
class KeySpy : public QObject
{
public:
    int presses = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            ++presses;
        return false;
    }
};

enum class Setup { Plain, FocusControlDeleted, FocusControlHidden, ParentHidden, ParentDisabled, LabelDisabled, NoAccelChar, OtherKey, NoFocusControl };

struct AccelCase
{
    friend void PrintTo(const AccelCase &c, std::ostream *os) { *os << c.name; }

    const char *name;
    Setup setup;
    QChar typed;
    bool moves;
};

class Accelerator : public ::testing::TestWithParam<AccelCase>
{
};

} // namespace

TEST_P(Accelerator, MovesTheFocusOnlyWhenTheFocusControlCanTakeIt)
{
    const AccelCase c = GetParam();
    Host host(QSize(300, 100));
    TroundLabel *label = host.label;
    label->setCaption(QStringLiteral("&Edit:"));
    auto *panel = new QWidget(host.window.get());
    panel->setGeometry(100, 0, 200, 100);
    auto *target = new QLineEdit(panel);
    auto *other = new QLineEdit(host.window.get());
    other->setGeometry(0, 50, 80, 20);
    label->setFocusControl(target);
    host.window->show();
    host.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.window.get()));
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.window.get()));
    other->setFocus();
    ASSERT_EQ(host.window->focusWidget(), other);

    switch (c.setup) {
    case Setup::FocusControlDeleted:
        delete target;
        target = nullptr;
        EXPECT_EQ(label->FocusControl(), nullptr);
        break;
    case Setup::FocusControlHidden:
        target->hide();
        break;
    case Setup::ParentHidden:
        panel->hide();
        break;
    case Setup::ParentDisabled:
        panel->setEnabled(false);
        break;
    case Setup::LabelDisabled:
        label->setEnabled(false);
        break;
    case Setup::NoAccelChar:
        label->setShowAccelChar(false);
        break;
    case Setup::NoFocusControl:
        label->setFocusControl(nullptr);
        break;
    default:
        break;
    }

    KeySpy spy;
    other->installEventFilter(&spy);
    const int key = c.typed.toUpper().unicode();
    QKeyEvent press(QEvent::KeyPress, key, Qt::AltModifier, QString(c.typed));
    QApplication::sendEvent(other, &press);

    if (c.moves) {
        EXPECT_EQ(host.window->focusWidget(), target);
        EXPECT_EQ(spy.presses, 0); // used by the label
    } else {
        EXPECT_EQ(host.window->focusWidget(), other);
        EXPECT_EQ(spy.presses, 1); // passed on
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Accelerator,
    ::testing::Values(AccelCase{"Match", Setup::Plain, u'e', true},
                      AccelCase{"MatchIgnoresCase", Setup::Plain, u'E', true},
                      AccelCase{"OtherKey", Setup::Plain, u'd', false},
                      AccelCase{"FocusControlDeleted", Setup::FocusControlDeleted, u'e', false},
                      AccelCase{"FocusControlHidden", Setup::FocusControlHidden, u'e', false},
                      AccelCase{"ParentHidden", Setup::ParentHidden, u'e', false},
                      AccelCase{"ParentDisabled", Setup::ParentDisabled, u'e', false},
                      AccelCase{"LabelDisabled", Setup::LabelDisabled, u'e', false},
                      AccelCase{"NoAccelChar", Setup::NoAccelChar, u'e', false},
                      AccelCase{"NoFocusControl", Setup::NoFocusControl, u'e', false}),
    [](const auto &instance) { return std::string(instance.param.name); });

TEST(AcceleratorCaption, OnlyTheCharacterAfterTheFirstAmpersandCounts)
{
    Host host;
    TroundLabel *label = host.label;
    auto *target = new QLineEdit(host.window.get());
    label->setFocusControl(target);
    host.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.window.get()));

    label->setCaption(QStringLiteral("Edit&"));
    EXPECT_FALSE(label->DialogChar(u'e'));
    label->setCaption(QStringLiteral("a&b&c"));
    EXPECT_FALSE(label->DialogChar(u'c'));
    EXPECT_TRUE(label->DialogChar(u'B'));
    label->setCaption(QStringLiteral("&\u00e4rger"));
    EXPECT_TRUE(label->DialogChar(u'\u00c4'));
}

TEST(RoundLabelAccessible, ReadsAsStaticTextWithoutTheAmpersand)
{
    Host host;
    host.label->setCaption(QStringLiteral("&Get it && go"));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(host.label);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::StaticText);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Get it & go"));
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("Get it & go"));
    host.label->setShowAccelChar(false);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("&Get it && go"));
}
