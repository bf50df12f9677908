// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Text drawing in a rectangle with line breaking, alignment, tab expansion
// and "&" accelerator prefixes, on QPainter and QFontMetrics.
#pragma once

#include <QFlags>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

class QPainter;

namespace TextRender {

// How drawText() lays out and draws a text.  The horizontal placement is
// one of AlignLeft (none of the two others), AlignHCenter or AlignRight.
enum class TextFlag : unsigned {
    AlignLeft = 0x00,
    AlignHCenter = 0x01,
    AlignRight = 0x02,
    // Breaks lines between words where they would pass the box's width.
    WordWrap = 0x04,
    // Tabs advance to stops every eight average character widths.
    ExpandTabs = 0x08,
    // Measures the text and draws nothing.
    MeasureOnly = 0x10,
    // "&" is an ordinary character: no accelerator marks.
    NoMnemonics = 0x20,
    // Lines at their exact advance, between pixels, as the command labels
    // place their captions (see drawText()).
    SubpixelPosition = 0x40,
};
Q_DECLARE_FLAGS(TextFlags, TextFlag)

// A rectangle by its four edges; right and bottom are exclusive, so the
// width is right - left (and negative when right lies left of left).
struct Box
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    QRect toRect() const { return QRect(left, top, right - left, bottom - top); }
    void translate(int dx, int dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    bool operator==(const Box &) const = default;
};

// A text with "&" mnemonic marks as it is shown: "&&" shows one "&"; a
// single "&" is not shown and underlines the character after it (unless that
// is a line break); a lone "&" at the very end has no character to mark and
// shows nothing.
struct PlainText
{
    QString text;                // the text as it reads
    QList<qsizetype> underlined; // positions in `text` of the underlined characters, in order
};
PlainText plainText(const QString &marked);

// Lays out `text` in `box` with `font` and the flags above:
// - lines break at CR, LF and CR LF; with WordWrap also between words
//   where a line would pass the box's width (a word wider than the box
//   stays whole);
// - ExpandTabs: a tab advances to the next stop, every eight average
//   character widths from the box's left edge;
// - without NoMnemonics, the mnemonic marks follow plainText();
// - MeasureOnly: nothing is drawn; box.right becomes left plus the widest
//   line and box.bottom becomes top plus the height of all lines (an empty
//   text has no line); left and top stay;
// - otherwise each line is placed at the left (AlignLeft), centred
//   (AlignHCenter) or at the right (AlignRight) of the box, the first line
//   at its top, drawn with the painter's pen colour and clipped to the box;
//   the place and width are whole pixels, or with SubpixelPosition the
//   line's exact advance, and then the underline is the font's own (its
//   underline position below the exact baseline, from the pixel where the
//   marked character starts to the one where it ends).
// The font is measured with QFontMetrics, without any paint device, when
// `painter` is null (only meaningful with MeasureOnly).  Returns the height
// of the laid-out text.
int drawText(QPainter *painter, const QFont &font, const QString &text, Box &box, TextFlags flags);

} // namespace TextRender

Q_DECLARE_OPERATORS_FOR_FLAGS(TextRender::TextFlags)
