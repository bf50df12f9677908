// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextRender.h"

#include <QFontMetrics>
#include <QList>
#include <QPainter>

#include <cmath>

#include <algorithm>

namespace TextRender {
namespace {

// One line of display text: [start, end) of the display string.
struct LineSpan
{
    qsizetype start;
    qsizetype end;
};

class Layouter
{
public:
    Layouter(const QFontMetrics &fm, const QString &text, bool expandTabs)
        : fm_(fm), text_(text), expandTabs_(expandTabs)
    {
        tabWidth_ = std::max(1, 8 * fm.averageCharWidth());
    }

    // The pen position after the characters [start, end) drawn from x.
    int advance(qsizetype start, qsizetype end, int x) const
    {
        qsizetype seg = start;
        for (qsizetype i = start; i < end; ++i) {
            if (text_.at(i) != u'\t')
                continue;
            x += segmentWidth(seg, i);
            x = tabStop(x);
            seg = i + 1;
        }
        return x + segmentWidth(seg, end);
    }

    int tabStop(int x) const
    {
        if (!expandTabs_)
            return x + fm_.horizontalAdvance(u'\t');
        return (x / tabWidth_ + 1) * tabWidth_;
    }

    int segmentWidth(qsizetype start, qsizetype end) const
    {
        if (end <= start)
            return 0;
        return fm_.horizontalAdvance(QStringView(text_).mid(start, end - start).toString());
    }

    // Splits the text into lines at line breaks and, when maxWidth is
    // given, between words.
    QList<LineSpan> lines(bool wordBreak, int maxWidth) const
    {
        QList<LineSpan> out;
        if (text_.isEmpty())
            return out;
        qsizetype start = 0;
        const qsizetype n = text_.size();
        while (true) {
            qsizetype end = start;
            while (end < n && text_.at(end) != u'\r' && text_.at(end) != u'\n')
                ++end;
            if (wordBreak)
                wrap(start, end, maxWidth, out);
            else
                out.append({start, end});
            if (end >= n)
                break;
            // CR LF counts as one break.
            start = end + 1;
            if (text_.at(end) == u'\r' && start < n && text_.at(start) == u'\n')
                ++start;
        }
        return out;
    }

private:
    static bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

    void wrap(qsizetype start, qsizetype end, int maxWidth, QList<LineSpan> &out) const
    {
        qsizetype lineStart = start;
        qsizetype lineEnd = -1; // end of the last word on the line, -1: none yet
        int x = 0;
        qsizetype i = start;
        // Leading blanks belong to the first line.
        while (true) {
            qsizetype j = i;
            while (j < end && isBlank(text_.at(j)))
                ++j;
            const int afterBlanks = advance(i, j, x);
            qsizetype k = j;
            while (k < end && !isBlank(text_.at(k)))
                ++k;
            if (k == j) {
                // Only blanks are left on this line.
                out.append({lineStart, lineEnd < 0 ? end : lineEnd});
                return;
            }
            const int afterWord = advance(j, k, afterBlanks);
            if (afterWord > maxWidth && lineEnd >= 0) {
                // Break before this word; the blanks between are dropped.
                out.append({lineStart, lineEnd});
                lineStart = j;
                lineEnd = k;
                x = advance(j, k, 0);
            } else {
                lineEnd = k;
                x = afterWord;
            }
            i = k;
            if (k >= end) {
                out.append({lineStart, lineEnd});
                return;
            }
        }
    }

    const QFontMetrics &fm_;
    const QString &text_;
    bool expandTabs_;
    int tabWidth_;
};

} // namespace

PlainText plainText(const QString &marked)
{
    PlainText out;
    out.text.reserve(marked.size());
    for (qsizetype i = 0; i < marked.size(); ++i) {
        const QChar c = marked.at(i);
        if (c != u'&') {
            out.text.append(c);
            continue;
        }
        if (i + 1 >= marked.size())
            break; // a lone "&" at the end marks nothing and shows nothing
        const QChar next = marked.at(i + 1);
        if (next == u'&') {
            out.text.append(next);
            ++i;
            continue;
        }
        if (next != u'\r' && next != u'\n')
            out.underlined.append(out.text.size());
    }
    return out;
}

int drawText(QPainter *painter, const QFont &font, const QString &text, Box &box, TextFlags flags)
{
    const QFontMetrics fm = painter ? QFontMetrics(font, painter->device()) : QFontMetrics(font);
    const PlainText shown = flags.testFlag(TextFlag::NoMnemonics) ? PlainText{text, {}} : plainText(text);
    const Layouter layouter(fm, shown.text, flags.testFlag(TextFlag::ExpandTabs));
    const QList<LineSpan> lines = layouter.lines(flags.testFlag(TextFlag::WordWrap), box.width());
    const int lineHeight = fm.height();
    const int height = int(lines.size()) * lineHeight;

    if (flags.testFlag(TextFlag::MeasureOnly)) {
        int widest = 0;
        for (const LineSpan &line : lines)
            widest = std::max(widest, layouter.advance(line.start, line.end, 0));
        box.right = box.left + widest;
        box.bottom = box.top + height;
        return height;
    }
    // Everything is clipped to the box: an empty one shows nothing.
    if (painter == nullptr || box.width() <= 0 || box.height() <= 0)
        return height;

    painter->save();
    painter->setClipRect(box.toRect(), Qt::IntersectClip);
    painter->setFont(font);
    const QColor colour = painter->pen().color();
    const bool subpixel = flags.testFlag(TextFlag::SubpixelPosition);
    const QFontMetricsF fmf(font, painter->device());
    int y = box.top;
    for (const LineSpan &line : lines) {
        // Lines wholly outside the box are clipped away: skip them.
        if (y >= box.bottom)
            break;
        if (y + lineHeight <= box.top) {
            y += lineHeight;
            continue;
        }
        // Whole pixels: the line's width and place as measuring gives them.
        // SubpixelPosition: its exact width, and a place between pixels.
        const qreal width = subpixel ? fmf.horizontalAdvance(shown.text.mid(line.start, line.end - line.start))
                                     : layouter.advance(line.start, line.end, 0);
        qreal x = box.left;
        if (flags.testFlag(TextFlag::AlignRight))
            x = box.right - width;
        else if (flags.testFlag(TextFlag::AlignHCenter))
            x = box.left + (subpixel ? (box.width() - width) / 2 : (box.width() - int(width)) / 2);
        const int baseline = y + fm.ascent();
        // Draw the pieces between tabs at their own positions, keeping the
        // pen position as we go so long lines stay linear.
        int penX = 0;
        qsizetype seg = line.start;
        for (qsizetype i = line.start; i <= line.end; ++i) {
            if (i < line.end && shown.text.at(i) != u'\t')
                continue;
            if (i > seg)
                painter->drawText(QPointF(x + penX, baseline), shown.text.mid(seg, i - seg));
            penX = layouter.advance(seg, i, penX);
            if (i < line.end)
                penX = layouter.tabStop(penX);
            seg = i + 1;
        }
        // Underline the marked characters; positions come in order.
        int markX = 0;
        qsizetype markFrom = line.start;
        for (qsizetype pos : shown.underlined) {
            if (pos < line.start || pos >= line.end)
                continue;
            qsizetype len = 1;
            if (shown.text.at(pos).isHighSurrogate() && pos + 1 < line.end)
                len = 2;
            markX = layouter.advance(markFrom, pos, markX);
            markFrom = pos;
            if (x + markX >= box.right)
                break; // the rest lies beyond the clipped edge
            if (subpixel) {
                // The font's own underline: from the pixel where the
                // character starts to the one where it ends, below the exact
                // baseline by the underline position rounded up and half a
                // line, kept within the descent.
                const qreal from = x + fmf.horizontalAdvance(shown.text.mid(line.start, pos - line.start));
                const qreal to = from + fmf.horizontalAdvance(shown.text.mid(pos, len));
                const qreal below = std::min(std::ceil(fmf.underlinePos()) + 0.5, fmf.descent() - 0.5);
                const int left = int(std::floor(from));
                painter->fillRect(QRect(left, int(std::floor(y + fmf.ascent() + below)), int(std::floor(to)) - left, std::max(1, fm.lineWidth())), colour);
            } else {
                const int uw = layouter.advance(pos, pos + len, markX) - markX;
                painter->fillRect(QRect(int(x) + markX, baseline + fm.underlinePos(), std::max(1, uw), std::max(1, fm.lineWidth())), colour);
            }
        }
        y += lineHeight;
    }
    painter->restore();
    return height;
}

} // namespace TextRender
