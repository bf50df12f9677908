// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlainText.h"

#include <QRect>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QToolTip>

namespace quendrel {
namespace {

// The longest stretch left without a place to break, in UTF-16 units.
constexpr qsizetype kLongestStretch = 24;
constexpr QChar kZeroWidthSpace(0x200B);
// The room a tooltip keeps from the screen's edges, in pixels.
constexpr int kToolTipMargin = 24;

}  // namespace

QString breakable(const QString& text)
{
    QString out;
    out.reserve(text.size());
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype to = lines.toNextBoundary();
        if (to < 0)
            to = text.size();
        const QString stretch = text.mid(from, to - from);
        if (stretch.size() <= kLongestStretch) {
            out += stretch;
        } else {
            // A place to break after every character of the stretch.
            QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, stretch);
            qsizetype at = 0;
            for (qsizetype next = characters.toNextBoundary(); next > 0; next = characters.toNextBoundary()) {
                out += QStringView(stretch).mid(at, next - at);
                if (next < stretch.size())
                    out += kZeroWidthSpace;
                at = next;
            }
        }
        from = to;
    }
    return out;
}

QString plainToolTip(const QString& text, const QRect& room)
{
    // Laid out here, in the tooltip's font, at the room's width less a
    // margin; the lines are kept as they are (white-space:pre), every
    // character escaped. A rich-text tooltip would wrap at eighty characters
    // or so, a plain one not at all.
    const QFont font = QToolTip::font();
    const qreal width = qMax(room.width() - 2 * kToolTipMargin, 1);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines.append(paragraph.mid(line.textStart(), line.textLength()).toHtmlEscaped());
        }
        layout.endLayout();
        if (paragraph.isEmpty())
            lines.append(QString());
    }
    return QStringLiteral("<p style=\"white-space:pre\">") + lines.join(QStringLiteral("<br>"))
           + QStringLiteral("</p>");
}

}  // namespace quendrel
