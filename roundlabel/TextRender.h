// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Text drawing in a rectangle with line breaking, alignment, tab expansion
// and "&" accelerator prefixes, on QPainter and QFontMetrics.
#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

class QPainter;

namespace TextRender {

// Format flags (bit values as the caption code passes them around).
constexpr unsigned DT_LEFT = 0x0000;
constexpr unsigned DT_CENTER = 0x0001;
constexpr unsigned DT_RIGHT = 0x0002;
constexpr unsigned DT_WORDBREAK = 0x0010;
constexpr unsigned DT_EXPANDTABS = 0x0040;
constexpr unsigned DT_CALCRECT = 0x0400;
constexpr unsigned DT_NOPREFIX = 0x0800;
// Lines at their exact advance, between pixels, as the command labels place
// their captions (see drawText()).
constexpr unsigned DT_SUBPIXEL = 0x10000;

// A rectangle by its four edges; Right and Bottom are exclusive, so the
// width is Right - Left.
struct TRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    QRect toQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
    static TRect fromQRect(const QRect &r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
    void Offset(int dx, int dy)
    {
        Left += dx;
        Right += dx;
        Top += dy;
        Bottom += dy;
    }
    bool operator==(const TRect &) const = default;
};

// A caption with "&" accelerator marks as it is shown: "&&" shows one "&"; a
// single "&" is not shown and underlines the character after it (unless that
// is a line break); a lone "&" at the very end has no character to mark and
// shows nothing.
struct PlainCaption
{
    QString text;                // the caption as it reads
    QList<qsizetype> underlined; // positions in `text` of the underlined characters, in order
};
PlainCaption plainCaption(const QString &caption);

// Lays out `text` in `rect` with `font` and the flags above:
// - lines break at CR, LF and CR LF; with DT_WORDBREAK also between words
//   where a line would pass the rectangle's width (a word wider than the
//   rectangle stays whole);
// - DT_EXPANDTABS: a tab advances to the next stop, every eight average
//   character widths from the rectangle's left edge;
// - without DT_NOPREFIX, the accelerator marks follow plainCaption();
// - DT_CALCRECT: nothing is drawn; rect.Right becomes Left plus the widest
//   line and rect.Bottom becomes Top plus the height of all lines (an empty
//   text has no line); Left and Top stay;
// - otherwise each line is placed at the left (DT_LEFT), centred (DT_CENTER)
//   or at the right (DT_RIGHT) of the rectangle, the first line at its top,
//   drawn with the painter's pen colour and clipped to the rectangle; the
//   place and width are whole pixels, or with DT_SUBPIXEL the line's exact
//   advance, and then the underline is the font's own (its underline
//   position below the exact baseline, from the pixel where the marked
//   character starts to the one where it ends).
// The font is measured with QFontMetrics, without any paint device, when
// `painter` is null (only meaningful with DT_CALCRECT).  Returns the height
// of the laid-out text.
int drawText(QPainter *painter, const QFont &font, const QString &text, TRect &rect, unsigned flags);

} // namespace TextRender
