// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The text's mnemonic moves the focus to the buddy.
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

// Each value but Plain and OtherKey names one change made after the focus is on the other line
// edit and before Alt plus the key is sent; Plain and OtherKey change nothing and differ only in
// the typed character.
enum class Setup { Plain, BuddyDeleted, BuddyHidden, ParentHidden, ParentDisabled, LabelDisabled, NoMnemonic, OtherKey, NoBuddy };

struct MnemonicCase
{
    friend void PrintTo(const MnemonicCase &c, std::ostream *os) { *os << c.name; }

    const char *name;
    Setup setup;
    QChar typed;
    // True when the focus must end on the buddy and the key press must be used up before it
    // reaches the focused widget.
    bool moves;
};

class Mnemonic : public ::testing::TestWithParam<MnemonicCase>
{
};

} // namespace

// The label's text has "e" as its mnemonic, so only an Alt press of that letter, on a buddy that
// still exists and can take the focus, moves the focus there.
TEST_P(Mnemonic, MovesTheFocusOnlyWhenTheBuddyCanTakeIt)
{
    const MnemonicCase c = GetParam();
    Host host(QSize(300, 100));
    RoundLabel *label = host.label;
    label->setText(QStringLiteral("&Edit:"));
    // The buddy sits in its own panel so ParentHidden and ParentDisabled can change its parent
    // while leaving the buddy itself untouched.
    auto *panel = new QWidget(host.window.get());
    panel->setGeometry(100, 0, 200, 100);
    auto *target = new QLineEdit(panel);
    auto *other = new QLineEdit(host.window.get());
    other->setGeometry(0, 50, 80, 20);
    label->setBuddy(target);
    host.window->show();
    host.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.window.get()));
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.window.get()));
    // The focus starts on the other line edit, so a move to the buddy can be seen and a press that
    // is passed on lands there.
    other->setFocus();
    ASSERT_EQ(host.window->focusWidget(), other);

    switch (c.setup) {
    case Setup::BuddyDeleted:
        delete target;
        // Deleting the buddy clears the label's buddy, as the next check shows; the pointer is
        // cleared too so nothing later refers to the deleted widget.
        target = nullptr;
        EXPECT_EQ(label->buddy(), nullptr);
        break;
    case Setup::BuddyHidden:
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
    case Setup::NoMnemonic:
        label->setShowMnemonic(false);
        break;
    case Setup::NoBuddy:
        label->setBuddy(nullptr);
        break;
    default:
        break;
    }

    // Counting on the focused widget tells a used press (0) from one passed on (1).
    KeySpy spy;
    other->installEventFilter(&spy);
    // Letter key codes are the upper-case letters, so "e" and "E" both send the same key; the
    // event's text keeps the character as typed.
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
    Cases, Mnemonic,
    ::testing::Values(MnemonicCase{"Match", Setup::Plain, u'e', true},
                      MnemonicCase{"MatchIgnoresCase", Setup::Plain, u'E', true},
                      MnemonicCase{"OtherKey", Setup::Plain, u'd', false},
                      MnemonicCase{"BuddyDeleted", Setup::BuddyDeleted, u'e', false},
                      MnemonicCase{"BuddyHidden", Setup::BuddyHidden, u'e', false},
                      MnemonicCase{"ParentHidden", Setup::ParentHidden, u'e', false},
                      MnemonicCase{"ParentDisabled", Setup::ParentDisabled, u'e', false},
                      MnemonicCase{"LabelDisabled", Setup::LabelDisabled, u'e', false},
                      MnemonicCase{"NoMnemonic", Setup::NoMnemonic, u'e', false},
                      MnemonicCase{"NoBuddy", Setup::NoBuddy, u'e', false}),
    [](const auto &instance) { return std::string(instance.param.name); });

// "Edit&" ends in a lone "&" and marks nothing; in "a&b&c" only "b" counts, matched without regard
// to case; "&ärger" shows that case folding also covers letters beyond ASCII.
TEST(MnemonicText, OnlyTheCharacterAfterTheFirstAmpersandCounts)
{
    Host host;
    RoundLabel *label = host.label;
    auto *target = new QLineEdit(host.window.get());
    label->setBuddy(target);
    host.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.window.get()));

    label->setText(QStringLiteral("Edit&"));
    EXPECT_FALSE(label->handleMnemonic(u'e'));
    label->setText(QStringLiteral("a&b&c"));
    EXPECT_FALSE(label->handleMnemonic(u'c'));
    EXPECT_TRUE(label->handleMnemonic(u'B'));
    label->setText(QStringLiteral("&\u00e4rger"));
    EXPECT_TRUE(label->handleMnemonic(u'\u00c4'));
}

// With mnemonics shown, the accessible name and value are the shown text: the marking "&" is
// dropped and "&&" reads as one "&"; with them off, the raw text is read.
TEST(RoundLabelAccessible, ReadsAsStaticTextWithoutTheAmpersand)
{
    Host host;
    host.label->setText(QStringLiteral("&Get it && go"));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(host.label);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::StaticText);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Get it & go"));
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("Get it & go"));
    host.label->setShowMnemonic(false);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("&Get it && go"));
}
