// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The flat edit box draws, pixel for pixel, what a line edit under the style
// sheet rule it stands for draws (lime fill, one-pixel black border, black
// text, no padding), in each state the window's boxes take: read-only text,
// the caret, a selection, text scrolled past the box, an empty box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <memory>

#include "FlatEdit.h"
#include "FormFont.h"

namespace {

const char* const kRule =
    "QLineEdit { background-color: rgb(0, 255, 0); color: black; border: 1px solid black; padding: 0px; }";

struct EditState {
    const char* name;
    const char* text;
    bool readOnly;
    bool focus;
    int selectFrom;  // -1: no selection; the caret goes to the end
    int selectLength;
};

const EditState kStates[] = {
    {"read-only date", "16.12.2026", true, false, -1, 0},
    {"caret at the end", "14:30:20", false, true, -1, 0},
    {"selection", "16.12.2026", false, true, 3, 4},
    {"scrolled past the box", "31.12.2107 23:59:58 and a great deal more text", false, true, -1, 0},
    {"empty with the caret", "", false, true, -1, 0},
    {"placeholder stars", "******", false, false, -1, 0},
};

// The box as the window shows it: made by `make` inside an active top-level
// window in the form's font (as the form builds its boxes), 121 x 21, in the
// given state.
template <typename Make>
QImage drawn(Make make, const EditState& state)
{
    QWidget window;
    window.setFont(quendrel::formFont());
    window.resize(140, 40);
    std::unique_ptr<QLineEdit> owned = make(&window);
    QLineEdit& edit = *owned;
    edit.setGeometry(5, 5, 121, 21);
    edit.setText(QString::fromUtf8(state.text));
    edit.setReadOnly(state.readOnly);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window)) << state.name;
    if (state.focus)
        edit.setFocus();
    if (state.selectFrom >= 0)
        edit.setSelection(state.selectFrom, state.selectLength);
    else
        edit.end(false);
    return edit.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(FlatEdit, DrawsAsTheStyleSheetRuleItStandsFor)
{
    for (const EditState& state : kStates) {
        const QImage expected = drawn(
            [](QWidget* window) {
                auto edit = std::make_unique<QLineEdit>(window);
                edit->setStyleSheet(QString::fromLatin1(kRule));
                return edit;
            },
            state);
        const QImage actual = drawn(
            [](QWidget* window) -> std::unique_ptr<QLineEdit> {
                auto edit = std::make_unique<FlatEdit>(window);
                edit->setColor(QColor(0, 255, 0));
                return edit;
            },
            state);
        ASSERT_EQ(actual.size(), expected.size()) << state.name;
        int differing = 0;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                differing += actual.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(differing, 0) << state.name;
        // Not a blank comparison: the border is black, the inside lime.
        EXPECT_EQ(actual.pixel(0, 0), qRgb(0, 0, 0)) << state.name;
        EXPECT_EQ(actual.pixel(120, 20), qRgb(0, 0, 0)) << state.name;
        EXPECT_EQ(actual.pixel(119, 10), qRgb(0, 255, 0)) << state.name;
    }
}

TEST(FlatEdit, ColourIsTheFill)
{
    FlatEdit edit;
    edit.setColor(QColor(0, 255, 0));
    EXPECT_EQ(edit.color(), QColor(0, 255, 0));
    EXPECT_EQ(edit.palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_FALSE(edit.hasFrame());
}

}  // namespace
