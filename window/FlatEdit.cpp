// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FlatEdit.h"

#include <QPainter>
#include <QPalette>

namespace {

constexpr int kBorder = 1;

}  // namespace

FlatEdit::FlatEdit(QWidget* parent)
    : QLineEdit(parent)
{
    // The style draws no frame; the border is drawn below, and the text keeps
    // clear of it by the border's width on every side.
    setFrame(false);
    setTextMargins(kBorder, kBorder, kBorder, kBorder);
    QPalette colours = palette();
    colours.setColor(QPalette::Text, Qt::black);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
}

QColor FlatEdit::color() const
{
    return palette().color(QPalette::Base);
}

void FlatEdit::setColor(const QColor& color)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Base, color);
    colours.setColor(QPalette::Window, color);
    setPalette(colours);
}

void FlatEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    // The border, over the outermost ring of the box (the text never reaches
    // it): top and bottom rows, then the left and right columns between them.
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(0, 0, w, kBorder, Qt::black);
    painter.fillRect(0, h - kBorder, w, kBorder, Qt::black);
    painter.fillRect(0, kBorder, kBorder, h - 2 * kBorder, Qt::black);
    painter.fillRect(w - kBorder, kBorder, kBorder, h - 2 * kBorder, Qt::black);
}
