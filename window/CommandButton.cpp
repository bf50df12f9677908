// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandButton.h"

#include <QShortcutEvent>
#include <QPainter>

#include "TextRender.h"

CommandButton::CommandButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

bool CommandButton::event(QEvent* event)
{
    // The underlined letter clicks at once, just as the mouse does (a
    // button would show itself pressed for a moment first).
    if (event->type() == QEvent::Shortcut) {
        const auto* shortcutEvent = static_cast<QShortcutEvent*>(event);
        if (!shortcutEvent->isAmbiguous() && shortcutEvent->key() == shortcut()) {
            click();
            return true;
        }
    }
    return QAbstractButton::event(event);
}

void CommandButton::setColor(const QColor& color)
{
    if (color == color_)
        return;
    color_ = color;
    update();
    emit colorChanged(color_);
}

void CommandButton::setNotice(const QString& notice)
{
    if (notice == notice_)
        return;
    notice_ = notice;
    update();
    emit noticeChanged(notice_);
}

void CommandButton::paintEvent(QPaintEvent*)
{
    using namespace TextRender;
    QPainter painter(this);
    const QString shown = notice_.isEmpty() ? text() : notice_;
    if (notice_.isEmpty()) {
        painter.fillRect(rect(), color_);
        painter.setPen(palette().color(QPalette::WindowText));
    } else {
        painter.fillRect(rect(), Qt::black);
        painter.setPen(color_);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // Centred across the width; vertically the text's top lies at half the
    // spare height, rounded down.
    Box box{0, 0, width(), height()};
    drawText(&painter, font(), shown, box, TextFlag::AlignHCenter | TextFlag::MeasureOnly);
    box.translate(0, (height() - box.bottom) / 2);
    box.right = width();
    drawText(&painter, font(), shown, box, TextFlag::AlignHCenter | TextFlag::SubpixelPosition);
}
